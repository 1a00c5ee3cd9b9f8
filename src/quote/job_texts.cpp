/*
 * Turns the typed job values of a quote line into JobInputs. Whole numbers are read digit by
 * digit, and decimals are read as integer hundredths, so each limit is checked before a value can
 * overflow. ReadJobTexts reads the fields in a fixed order and returns at the first one that
 * fails, carrying the sentence JobFieldMessage gives for that field. The rate and the minimum
 * charge are read only when they are not blank.
 */
#include "quote/job_texts.h"

#include <charconv>
#include <iterator>

namespace velmora {
namespace {

// Only spaces and tabs are trimmed, and a text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // The length runs from the first non-blank to the last one inclusive: for " 12 " the first is
    // 1 and the last is 2, so substr(1, 2) gives "12".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string WholeText(std::int64_t value) {
    // Any std::int64_t, sign included, takes at most 20 characters, so the conversion always fits
    // the buffer.
    char buffer[24];
    const auto converted = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, converted.ptr);
}

std::string WholeText(double value) {
    // The cast drops any fraction, so a limit is printed as its whole part.
    return WholeText(static_cast<std::int64_t>(value));
}

// Hundredths as the double nearest to their decimal: one correctly rounded
// division, so 150 gives exactly the double that "1.5" reads as.
double FromHundredths(std::int64_t hundredths) {
    return static_cast<double>(hundredths) / 100;
}

}  // namespace

std::optional<std::int64_t> ReadDecimalText(std::string_view text, int decimals,
                                            std::int64_t max_units) {
    text = Trimmed(text);
    std::int64_t units = 0;
    int digits = 0;
    int after_point = -1;  // decimals read, once the point is read
    for (const char c : text) {
        // Only the first point switches to decimals. A second point falls to the digit test below
        // and fails, so "1.2.3" is refused.
        if (c == '.' && after_point < 0) {
            after_point = 0;
            continue;
        }
        // A digit beyond the allowed decimals fails. With 2 decimals, "1.234" stops at the 4,
        // because after_point is already 2.
        if (!IsDigit(c) || after_point == decimals) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        if (units > max_units) {  // before it could grow out of range
            return std::nullopt;
        }
        ++digits;
        if (after_point >= 0) {
            ++after_point;
        }
    }
    if (digits == 0 || after_point == 0) {  // nothing, ".", or "5."
        return std::nullopt;
    }
    // Pads the missing decimals with zeros: "1.5" with 2 decimals has read 15 with one decimal and
    // becomes 150, and "30" becomes 3000. The limit is checked at each step, because the padding
    // alone can push a value over it.
    for (int place = after_point < 0 ? 0 : after_point; place < decimals; ++place) {
        units *= 10;
        if (units > max_units) {
            return std::nullopt;
        }
    }
    return units;
}

std::optional<std::int64_t> ReadWholeText(std::string_view text, std::int64_t min,
                                          std::int64_t max) {
    text = Trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    // Leading zeros are accepted, and the check after each digit keeps value within max. The
    // minimum is tested only at the end, so "0" passes for starts per part but not for quantity.
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > max) {
            return std::nullopt;
        }
    }
    if (value < min) {
        return std::nullopt;
    }
    return value;
}

std::string JobFieldMessage(JobField field) {
    constexpr std::string_view decimals = " with at most two decimals";
    switch (field) {
        case JobField::Quantity:
            return "Quantity is a whole number from 1 to " + WholeText(kMaxQuantity);
        case JobField::StartsPerPart:
            return "Starts per part is a whole number from 0 to " + WholeText(kMaxStartsPerPart);
        case JobField::MinutesPerStart:
            return "Minutes per start is a number from 0 to " + WholeText(kMaxMinutesPerStart) +
                   std::string(decimals);
        case JobField::SetupMinutes:
            return "Setup minutes is a number from 0 to " + WholeText(kMaxSetupMinutes) +
                   std::string(decimals);
        case JobField::AllowancePercent:
            return "Allowance is a percentage from 0 to " + WholeText(kMaxAllowancePercent) +
                   std::string(decimals);
        case JobField::RatePerHour:
            return "Rate per hour is a number from 0 to " + WholeText(kMaxRatePerHour) +
                   std::string(decimals) + ", or nothing for no rate";
        case JobField::MinimumCharge:
            return "Minimum charge is a number from 0 to " + WholeText(kMaxMinimumCharge) +
                   std::string(decimals) + ", or nothing for none";
    }
    // Reached only for a value outside the named fields, and the message is then empty.
    return {};
}

std::variant<JobInputs, JobTextProblem> ReadJobTexts(const JobTexts& texts,
                                                     std::int64_t cutting_minutes) {
    auto problem = [](JobField field) { return JobTextProblem{field, JobFieldMessage(field)}; };
    // Limits are in whole units and are scaled to hundredths, so a limit of 600 would allow 60000.
    // The cast drops any fraction of the limit before the scaling.
    auto hundredths = [](std::string_view text, double max) {
        return ReadDecimalText(text, 2, static_cast<std::int64_t>(max) * 100);
    };
    JobInputs inputs;
    // Passed through as given, since no text is read for it.
    inputs.cutting_minutes = cutting_minutes;
    const auto quantity = ReadWholeText(texts.quantity, 1, kMaxQuantity);
    if (!quantity) {
        return problem(JobField::Quantity);
    }
    inputs.quantity = *quantity;
    const auto starts = ReadWholeText(texts.starts_per_part, 0, kMaxStartsPerPart);
    if (!starts) {
        return problem(JobField::StartsPerPart);
    }
    inputs.starts_per_part = *starts;
    const auto per_start = hundredths(texts.minutes_per_start, kMaxMinutesPerStart);
    if (!per_start) {
        return problem(JobField::MinutesPerStart);
    }
    inputs.minutes_per_start = FromHundredths(*per_start);
    const auto setup = hundredths(texts.setup_minutes, kMaxSetupMinutes);
    if (!setup) {
        return problem(JobField::SetupMinutes);
    }
    inputs.setup_minutes = FromHundredths(*setup);
    const auto allowance = hundredths(texts.allowance_percent, kMaxAllowancePercent);
    if (!allowance) {
        return problem(JobField::AllowancePercent);
    }
    inputs.allowance_percent = FromHundredths(*allowance);
    // A blank rate leaves rate_per_hour as JobInputs holds it. Only a non-blank text is read and
    // checked, and the minimum charge below follows the same rule.
    if (!Trimmed(texts.rate_per_hour).empty()) {
        const auto rate = hundredths(texts.rate_per_hour, kMaxRatePerHour);
        if (!rate) {
            return problem(JobField::RatePerHour);
        }
        inputs.rate_per_hour = FromHundredths(*rate);
    }
    if (!Trimmed(texts.minimum_charge).empty()) {
        const auto minimum = hundredths(texts.minimum_charge, kMaxMinimumCharge);
        if (!minimum) {
            return problem(JobField::MinimumCharge);
        }
        inputs.minimum_charge = FromHundredths(*minimum);
    }
    return inputs;
}

}  // namespace velmora
