#include "estimate/job_texts.h"

#include <cstdint>

#include "engine/plain_numbers.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

struct FieldRule {
    bool whole;     // a whole number; otherwise a decimal with at most two decimals
    bool optional;  // may be none
    double minimum;
    double maximum;
    std::string_view rule;
};

constexpr std::array<FieldRule, kJobFieldCount> kRules{{
    {true, false, 1, static_cast<double>(kMaxQuantity),
     "Quantity is a whole number from 1 to 100000"},
    {true, false, 0, static_cast<double>(kMaxStartsPerPart),
     "Starts per part is a whole number from 0 to 10000"},
    {false, false, 0, kMaxMinutesPerStart,
     "Minutes per start is a number from 0 to 10000 with at most two decimals"},
    {false, false, 0, kMaxSetupMinutes,
     "Setup is a number of minutes from 0 to 1000000 with at most two decimals"},
    {false, false, 0, kMaxAllowancePercent,
     "Allowance is a percentage from 0 to 1000 with at most two decimals"},
    {false, true, 0, kMaxRatePerHour,
     "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two decimals"},
    {false, true, 0, kMaxMinimumCharge,
     "Minimum charge is none (empty) or a number from 0 to 100000000 with at most two "
     "decimals"},
}};
static_assert(kMaxQuantity == 100'000 && kMaxStartsPerPart == 10'000 &&
                  kMaxMinutesPerStart == 10'000 && kMaxSetupMinutes == 1'000'000 &&
                  kMaxAllowancePercent == 1'000 && kMaxRatePerHour == 1'000'000 &&
                  kMaxMinimumCharge == 100'000'000,
              "the rules name the ranges");

const FieldRule& RuleOf(JobField field) {
    return kRules[static_cast<std::size_t>(field)];
}

bool IsNone(std::string_view text) {
    return text.empty() || SameIgnoringCase(text, "none");
}

// The value of a box when it is accepted; none for an optional box left
// empty, or when it is refused (then refused is set).
std::optional<double> ValueOf(JobField field, std::string_view typed, bool& refused) {
    const FieldRule& rule = RuleOf(field);
    const std::string_view text = WithoutBlanksAround(typed);
    refused = false;
    if (rule.optional && IsNone(text)) {
        return std::nullopt;
    }
    // Hundredths for a decimal: the double nearest their quotient by 100 is
    // the double nearest the decimal typed.
    const auto units =
        rule.whole ? ReadWholeText(text, static_cast<std::int64_t>(rule.minimum),
                                   static_cast<std::int64_t>(rule.maximum))
                   : ReadDecimalText(text, 2, static_cast<std::int64_t>(rule.maximum) * 100);
    if (!units || (!rule.whole && static_cast<double>(*units) < rule.minimum * 100)) {
        refused = true;
        return std::nullopt;
    }
    return rule.whole ? static_cast<double>(*units) : static_cast<double>(*units) / 100;
}

}  // namespace

std::string& TextOf(JobTexts& texts, JobField field) {
    switch (field) {
        case JobField::Quantity:
            return texts.quantity;
        case JobField::StartsPerPart:
            return texts.starts_per_part;
        case JobField::MinutesPerStart:
            return texts.minutes_per_start;
        case JobField::SetupMinutes:
            return texts.setup_minutes;
        case JobField::AllowancePercent:
            return texts.allowance_percent;
        case JobField::RatePerHour:
            return texts.rate_per_hour;
        case JobField::MinimumCharge:
            break;
    }
    return texts.minimum_charge;
}

const std::string& TextOf(const JobTexts& texts, JobField field) {
    return TextOf(const_cast<JobTexts&>(texts), field);
}

std::string_view JobFieldRule(JobField field) {
    return RuleOf(field).rule;
}

bool JobTextAccepted(JobField field, std::string_view text) {
    bool refused = false;
    ValueOf(field, text, refused);
    return !refused;
}

JobTextsRead ReadJobTexts(const JobTexts& texts, std::int64_t cutting_minutes) {
    std::array<std::optional<double>, kJobFieldCount> values;
    JobTextsRead read;
    for (std::size_t i = 0; i < kJobFieldCount; ++i) {
        const auto field = static_cast<JobField>(i);
        bool refused = false;
        values[i] = ValueOf(field, TextOf(texts, field), refused);
        if (refused) {
            read.refused.push_back(field);
        }
    }
    if (!read.refused.empty()) {
        return read;
    }
    // The whole numbers are within their ranges, so they convert exactly.
    JobInputs inputs;
    inputs.cutting_minutes = cutting_minutes;
    inputs.quantity = static_cast<std::int64_t>(*values[0]);
    inputs.starts_per_part = static_cast<std::int64_t>(*values[1]);
    inputs.minutes_per_start = *values[2];
    inputs.setup_minutes = *values[3];
    inputs.allowance_percent = *values[4];
    inputs.rate_per_hour = values[5];
    inputs.minimum_charge = values[6];
    read.inputs = inputs;
    return read;
}

}  // namespace velmora
