#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimate/job_quote.h"

namespace velmora {

// The job quote's inputs as the operator typed them, box by box.
struct JobTexts {
    std::string quantity = "1";
    std::string starts_per_part = "1";
    std::string minutes_per_start = "0";
    std::string setup_minutes = "0";
    std::string allowance_percent = "0";
    std::string rate_per_hour;   // empty (or "none") for none
    std::string minimum_charge;  // empty (or "none") for none

    friend bool operator==(const JobTexts&, const JobTexts&) = default;
};

// The boxes, in the order of JobTexts.
enum class JobField {
    Quantity,
    StartsPerPart,
    MinutesPerStart,
    SetupMinutes,
    AllowancePercent,
    RatePerHour,
    MinimumCharge,
};
inline constexpr std::size_t kJobFieldCount = 7;

// The text of one box.
std::string& TextOf(JobTexts& texts, JobField field);
const std::string& TextOf(const JobTexts& texts, JobField field);

// What a box takes, for the operator: "Quantity is a whole number from 1 to
// 100000", "Minutes per start is a number from 0 to 10000 with at most two
// decimals", "Rate per hour is none (empty) or a number from 0 to 1000000
// with at most two decimals".
std::string_view JobFieldRule(JobField field);

// The job's inputs read from its texts, for a part of cutting_minutes: each
// box holds a plain number of its kind with blanks around it and nothing
// else, and within its range. A whole number is digits alone ("10"); a
// decimal is digits with "." as the decimal point and at most two decimals
// ("1.5", ".5", "95.50"), without a sign, an exponent, a comma or a unit. An
// optional amount that is empty or "none" in any case is none. Nothing is
// ever turned into another number: a text that is not such a number, or is
// outside its range, leaves no inputs and names the field, every such field
// in the order of JobTexts.
struct JobTextsRead {
    std::optional<JobInputs> inputs;  // when every box holds a number it can use
    std::vector<JobField> refused;    // the boxes that do not, in order
};
JobTextsRead ReadJobTexts(const JobTexts& texts, std::int64_t cutting_minutes);

// Whether one box's text is accepted.
bool JobTextAccepted(JobField field, std::string_view text);

}  // namespace velmora
