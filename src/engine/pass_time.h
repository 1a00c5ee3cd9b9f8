#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/pass_kind.h"
#include "engine/selection.h"

namespace velmora {

inline constexpr std::string_view kPartTooSmall = "Part is to small, try a bigger thichness";
inline constexpr std::string_view kPartTooBig = "Part is to big";
inline constexpr std::string_view kNoPowerSetting = " No POWER SETTING for this height";

// The longest cut that is estimated, in inches; up to it every time fits the
// whole numbers shown with room to spare.
inline constexpr double kLongestCut = 1'000'000.0;

// A length of cut that can be estimated: above 0 and at most kLongestCut.
constexpr bool IsUsableLength(double length) {
    return length > 0.0 && length <= kLongestCut;
}

struct PassInput {
    Selection selection;
    double thickness = 0.0;  // inches
    double length = 0.0;     // inches of cut
};

// A pass's time in whole hours and the whole minutes left over (0 to 59).
struct PassResult {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;

    constexpr std::int64_t TotalMinutes() const { return hours * 60 + minutes; }
    friend constexpr bool operator==(const PassResult&, const PassResult&) = default;
};

enum class PassStatus {
    Timed,             // a band was found: time = length / speed
    NotApplicable,     // the pass takes no time for this selection
    NoTable,           // no cutting data for the selection
    TooSmall,          // below the table's range, reported
    TooBig,            // above the table's range, reported
    OutsideUnchecked,  // outside the table's range on a side it does not report
    UnusableLength,    // the length of cut is not one that can be estimated
};

struct PassOutcome {
    PassStatus status = PassStatus::NoTable;
    std::string_view message;         // to show the operator; empty when none
    std::optional<std::size_t> band;  // the band that applied
    double speed = 0.0;               // inches per hour; 0 when not applicable
    double time = 0.0;                // hours
    PassResult result;                // the time cut to whole minutes

    constexpr bool HasResult() const {
        return status == PassStatus::Timed || status == PassStatus::NotApplicable;
    }
};

// One pass of a kind over its tables. Only an outcome with a result has a
// speed, a time and a result; TooSmall and TooBig carry their message.
PassOutcome RunPass(PassKind kind, const PassInput& input) noexcept;

PassOutcome RoughCutTime(const PassInput& input) noexcept;
PassOutcome SpeedSkimTime(const PassInput& input) noexcept;
PassOutcome AccuracySkimTime(const PassInput& input) noexcept;
PassOutcome FinishSkimTime(const PassInput& input) noexcept;
PassOutcome FinalSkimTime(const PassInput& input) noexcept;

// Cuts a time in hours (0 or more, finite) to the whole minutes it holds,
// then into hours and minutes. A time whose true value is a whole number of
// minutes keeps that minute even where the double lies a few units of the
// last place below it (7 / 4.2 hours is 100 minutes, not 99).
PassResult SplitTime(double hours) noexcept;

// The total of several passes: their hours, and their minutes with every 60
// carried into an hour.
PassResult AddUp(std::span<const PassResult> passes) noexcept;

}  // namespace velmora
