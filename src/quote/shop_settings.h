#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "estimate/job_texts.h"
#include "quote/quote.h"

namespace velmora {

// The paper the sheets are laid out on.
enum class Paper { Letter, A4 };

// The shop's own details and the values new quotes and new lines start
// from. Kept by the window in the user's configuration folder.
struct ShopSettings {
    std::string name;
    std::string address;
    std::string phone;
    std::string email;
    std::string currency_symbol = "$";
    std::string tax_percent;  // as a quote's header holds it; empty for none
    // The job values new lines and the job quote start from; the quantity
    // and the starts per part are always 1.
    std::string rate_per_hour;
    std::string minimum_charge;
    std::string setup_minutes = "0";
    std::string minutes_per_start = "0";
    std::string allowance_percent = "0";
    std::int64_t validity_days = 30;
    std::string payment_terms;
    std::string next_quote_number = "1";
    Paper paper = Paper::Letter;  // the program works in inches

    friend bool operator==(const ShopSettings&, const ShopSettings&) = default;
};

// What is wrong with settings, named by the setting ("Rate per hour is …"),
// or none: every job value as the job quote's box takes it, the tax as a
// quote takes it, the validity from 0 to kMaxValidityDays, and no text
// longer than kMaxTextBytes.
std::optional<std::string> SettingsProblem(const ShopSettings& settings);

// The job values a new line starts from.
JobTexts DefaultJob(const ShopSettings& settings);

// A new quote's header: the next quote number, the date given, and the
// shop's currency, tax, validity and payment terms.
QuoteHeader NewQuoteHeader(const ShopSettings& settings, std::string_view today);

// The quote number after this one: the last run of digits counted up,
// keeping its width ("Q-0041" gives "Q-0042", "99" gives "100"), or "1"
// appended when it has no digits ("A" gives "A1"; empty gives "1").
std::string FollowingQuoteNumber(std::string_view number);

}  // namespace velmora
