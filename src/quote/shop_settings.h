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
    // The number the shop's records give their first new quote, in the
    // shop's form; the records count up from it.
    std::string next_quote_number = "1";
    // Where the shop's records are: empty for this computer's own file, or
    // a shared PostgreSQL server's URL, never with a password in it.
    std::string records;
    Paper paper = Paper::Letter;  // the program works in inches

    friend bool operator==(const ShopSettings&, const ShopSettings&) = default;
};

// What is wrong with settings, named by the setting ("Rate per hour is …"),
// or none: every job value as the job quote's box takes it, the tax as a
// quote takes it, the validity from 0 to kMaxValidityDays, no text longer
// than kMaxTextBytes, and the records empty or a PostgreSQL server's
// address without a password.
std::optional<std::string> SettingsProblem(const ShopSettings& settings);

// Whether a text names a PostgreSQL server (postgresql:// or postgres://,
// in any case) rather than a file.
bool IsPostgreSqlUrl(std::string_view text);

// Why a PostgreSQL URL can't be kept in the shop's settings: it holds a
// password, which only libpq's own ways give (PGPASSWORD, ~/.pgpass, a
// service file). None when it holds none.
std::optional<std::string> UrlPasswordProblem(std::string_view url);

// The job values a new line starts from.
JobTexts DefaultJob(const ShopSettings& settings);

// A new quote's header: no number yet, the date given, and the shop's
// currency, tax, validity and payment terms.
QuoteHeader NewQuoteHeader(const ShopSettings& settings, std::string_view today);

// The quote number after this one: the last run of digits counted up,
// keeping its width ("Q-0041" gives "Q-0042", "99" gives "100"), or "1"
// appended when it has no digits ("A" gives "A1"; empty gives "1").
std::string FollowingQuoteNumber(std::string_view number);

}  // namespace velmora
