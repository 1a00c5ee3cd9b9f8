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
    std::string_view name;
    std::string_view kind;  // what the value is: "a whole number", "a percentage"
};

constexpr std::array<FieldRule, kJobFieldCount> kRules{{
    {true, false, 1, static_cast<double>(kMaxQuantity), "Quantity", "a whole number"},
    {true, false, 0, static_cast<double>(kMaxStartsPerPart), "Starts per part", "a whole number"},
    {false, false, 0, kMaxMinutesPerStart, "Minutes per start", "a number"},
    {false, false, 0, kMaxSetupMinutes, "Setup", "a number of minutes"},
    {false, false, 0, kMaxAllowancePercent, "Allowance", "a percentage"},
    {false, true, 0, kMaxRatePerHour, "Rate per hour", "a number"},
    {false, true, 0, kMaxMinimumCharge, "Minimum charge", "a number"},
}};

const FieldRule& RuleOf(JobField field) {
    return kRules[static_cast<std::size_t>(field)];
}

// What a box takes, said from its range: "Quantity is a whole number from 1
// to 100000", "Rate per hour is none (empty) or a number from 0 to 1000000
// with at most two decimals".
std::string RuleText(const FieldRule& rule) {
    return std::string(rule.name) + " is " + (rule.optional ? "none (empty) or " : "") +
           std::string(rule.kind) + " from " + WholeText(static_cast<std::int64_t>(rule.minimum)) +
           " to " + WholeText(static_cast<std::int64_t>(rule.maximum)) +
           (rule.whole ? "" : " with at most two decimals");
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
    static const std::array<std::string, kJobFieldCount> texts = [] {
        std::array<std::string, kJobFieldCount> built;
        for (std::size_t index = 0; index < kJobFieldCount; ++index) {
            built[index] = RuleText(kRules[index]);
        }
        return built;
    }();
    return texts[static_cast<std::size_t>(field)];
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
