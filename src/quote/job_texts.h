#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "estimate/job_quote.h"

namespace velmora {

// The job values of a quote line as typed, read each time the line is
// priced. A whole number is digits alone ("10"); a decimal is digits with
// "." as the point and at most two decimals ("1.5", ".25", "30"). Blanks
// around a value are ignored; nothing else is: no sign, exponent, comma or
// unit. The rate and the minimum charge may be empty, for none.
struct JobTexts {
    std::string quantity = "1";           // whole, 1 to kMaxQuantity
    std::string starts_per_part = "1";    // whole, 0 to kMaxStartsPerPart
    std::string minutes_per_start = "0";  // decimal, 0 to kMaxMinutesPerStart
    std::string setup_minutes = "0";      // decimal, 0 to kMaxSetupMinutes
    std::string allowance_percent = "0";  // decimal, 0 to kMaxAllowancePercent
    std::string rate_per_hour;            // decimal, 0 to kMaxRatePerHour, or empty
    std::string minimum_charge;           // decimal, 0 to kMaxMinimumCharge, or empty

    friend bool operator==(const JobTexts&, const JobTexts&) = default;
};

// Which job value a problem is with.
enum class JobField {
    Quantity,
    StartsPerPart,
    MinutesPerStart,
    SetupMinutes,
    AllowancePercent,
    RatePerHour,
    MinimumCharge,
};

// The first job value, in the order of JobTexts, that is not a number of
// its kind within its range, and the message that says what it must be:
// "Quantity is a whole number from 1 to 100000".
struct JobTextProblem {
    JobField field = JobField::Quantity;
    std::string message;

    friend bool operator==(const JobTextProblem&, const JobTextProblem&) = default;
};

// The job's inputs from the texts, for a part of `cutting_minutes`, or the
// first value that cannot be read.
std::variant<JobInputs, JobTextProblem> ReadJobTexts(const JobTexts& texts,
                                                     std::int64_t cutting_minutes);

// The message for a value of the field that cannot be read.
std::string JobFieldMessage(JobField field);

// A decimal text in units of 10^-decimals ("1.5" with 2 decimals is 150),
// by the rule above with at most `decimals` decimals; none when the text is
// not such a number or its value is above `max_units`.
std::optional<std::int64_t> ReadDecimalText(std::string_view text, int decimals,
                                            std::int64_t max_units);

// A whole number text by the rule above; none when it is not one or it is
// outside min to max.
std::optional<std::int64_t> ReadWholeText(std::string_view text, std::int64_t min,
                                          std::int64_t max);

}  // namespace velmora
