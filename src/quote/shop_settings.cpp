/*
 * Checks, seeds and counts from the shop's settings. SettingsProblem passes the settings through
 * the job and tax readers, the validity range, a byte cap on texts and, for a records address, the
 * PostgreSQL scheme and password checks defined below it. DefaultJob and NewQuoteHeader copy
 * settings into a new line's job texts and a new quote's header, and FollowingQuoteNumber counts a
 * quote number up. None of them keeps state, so they can be called in any order.
 */
#include "quote/shop_settings.h"

#include <array>
#include <utility>

#include "engine/text_forms.h"

namespace velmora {

// Only the first problem is given, checked in this order: the five job texts, the tax, the
// validity, the text lengths, then the records address.
std::optional<std::string> SettingsProblem(const ShopSettings& settings) {
    const std::pair<JobField, const std::string*> job[] = {
        {JobField::RatePerHour, &settings.rate_per_hour},
        {JobField::MinimumCharge, &settings.minimum_charge},
        {JobField::SetupMinutes, &settings.setup_minutes},
        {JobField::MinutesPerStart, &settings.minutes_per_start},
        {JobField::AllowancePercent, &settings.allowance_percent},
    };
    for (const auto& [field, text] : job) {
        if (!JobTextAccepted(field, *text)) {
            return std::string(JobFieldRule(field));
        }
    }
    if (!ReadTaxPercent(settings.tax_percent)) {
        return std::string(kTaxMessage);
    }
    if (settings.validity_days < 0 || settings.validity_days > kMaxValidityDays) {
        return "The validity is a number of days from 0 to " + std::to_string(kMaxValidityDays);
    }
    for (const std::string* text :
         {&settings.name, &settings.address, &settings.phone, &settings.email,
          &settings.currency_symbol, &settings.payment_terms, &settings.next_quote_number,
          &settings.records}) {
        if (text->size() > kMaxTextBytes) {
            return "A text of the settings is longer than " + std::to_string(kMaxTextBytes) +
                   " bytes";
        }
    }
    // An empty records text stands for this computer's own file and skips both URL checks; a
    // non-empty one must have a PostgreSQL scheme and then carry no password.
    if (!settings.records.empty()) {
        if (!IsPostgreSqlUrl(settings.records)) {
            return "Where the records are is empty, for this computer's own file, or a "
                   "PostgreSQL server's address, postgresql://user@host:port/database";
        }
        if (auto problem = UrlPasswordProblem(settings.records)) {
            return problem;
        }
    }
    return std::nullopt;
}

JobTexts DefaultJob(const ShopSettings& settings) {
    // Only the five job values are copied; every other member keeps the value a JobTexts starts
    // with.
    JobTexts job;
    job.rate_per_hour = settings.rate_per_hour;
    job.minimum_charge = settings.minimum_charge;
    job.setup_minutes = settings.setup_minutes;
    job.minutes_per_start = settings.minutes_per_start;
    job.allowance_percent = settings.allowance_percent;
    return job;
}

QuoteHeader NewQuoteHeader(const ShopSettings& settings, std::string_view today) {
    // The number is the shop's records' to give, on the quote's first save.
    QuoteHeader header;
    header.date = std::string(today);
    header.validity_days = settings.validity_days;
    header.payment_terms = settings.payment_terms;
    header.currency_symbol = settings.currency_symbol;
    header.tax_percent = settings.tax_percent;
    return header;
}

namespace {

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
    // Upper and lower case are both taken, so 'B' and 'b' give 11.
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = LowerAscii(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

}  // namespace

bool IsPostgreSqlUrl(std::string_view text) {
    for (const std::string_view scheme : {"postgresql://", "postgres://"}) {
        if (text.size() >= scheme.size() &&
            SameIgnoringCase(text.substr(0, scheme.size()), scheme)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> UrlPasswordProblem(std::string_view url) {
    const std::size_t scheme_end = url.find("://");
    const std::string_view rest =
        scheme_end == std::string_view::npos ? url : url.substr(scheme_end + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    const bool in_user =
        at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos;
    // The query's names as libpq reads them: with their %XX escapes
    // decoded, so that "pass%77ord" is found as well.
    const std::size_t query = rest.find('?');
    // Starting with '&' lets the first parameter match "&password=" like any later one:
    // "?sslmode=require&Pass%77ord=x" becomes "&sslmode=require&password=x".
    std::string query_text = "&";
    if (query != std::string_view::npos) {
        const std::string_view text = rest.substr(query + 1);
        for (std::size_t at = 0; at < text.size(); ++at) {
            // An escape is decoded only when two characters follow the '%' and both are hex
            // digits; "%7" at the end, or "%zz", is copied as it stands.
            const int high = at + 2 < text.size() ? HexValue(text[at + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[at + 2]) : -1;
            if (text[at] == '%' && low >= 0) {
                query_text += LowerAscii(static_cast<char>(high * 16 + low));
                at += 2;
            } else {
                query_text += LowerAscii(text[at]);
            }
        }
    }
    if (in_user || query_text.find("&password=") != std::string::npos) {
        return "The records' address holds a password: leave it out, and give it in ~/.pgpass, "
               "PGPASSWORD or a service file";
    }
    return std::nullopt;
}

std::string FollowingQuoteNumber(std::string_view number) {
    std::string next(number);
    std::size_t end = next.size();
    // Characters after the last digit are kept: "A7B" finds its run ending at the '7' and gives
    // "A8B".
    while (end > 0 && !(next[end - 1] >= '0' && next[end - 1] <= '9')) {
        --end;
    }
    if (end == 0) {
        return next + "1";  // no digits to count up
    }
    std::size_t at = end;
    while (at > 0) {
        char& digit = next[at - 1];
        if (digit < '0' || digit > '9') {
            break;
        }
        if (digit != '9') {
            ++digit;
            return next;
        }
        // Each 9 becomes 0 and the carry moves left, stopping at the first non-digit: "Q-99" turns
        // both 9s to 0 and stops at the '-', so the 1 is inserted at index 2, giving "Q-100".
        digit = '0';
        --at;
    }
    // Every digit of the run was 9: one more digit in front of it.
    next.insert(at, 1, '1');
    return next;
}

}  // namespace velmora
