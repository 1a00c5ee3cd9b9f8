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
    PassResult result;                // the time cut to whole minutes

    constexpr bool HasResult() const {
        return status == PassStatus::Timed || status == PassStatus::NotApplicable;
    }
};

// One pass of a kind over its tables. Only an outcome with a result has a
// speed, a time and a result; TooSmall and TooBig carry their message.
PassOutcome RunPass(PassKind kind, const PassInput& input) noexcept;

// The time of a cut of length inches at speed inches per hour, cut to the
// whole minutes it holds and split into hours and minutes. The minutes are
// worked out exactly on the shortest decimals of length and speed
// (FloorOfScaledQuotient), so a time of a whole number of minutes keeps its
// last minute (7 inches at 4.2 is 1 hour 40, not 1 hour 39) and none is
// rounded up (63.4999999999999 inches at 63.5 is 0 hours 59). Expects what
// RunPass passes: a usable length and a finite speed above 0; a length that
// is not above 0 gives 0 hours and 0 minutes.
PassResult TimeOfCut(double length, double speed) noexcept;

// The total of several passes: the sums of their hours and of their minutes,
// and the time with every 60 minutes carried into an hour.
struct Total {
    std::int64_t hour_sum = 0;
    std::int64_t minute_sum = 0;
    PassResult time;

    constexpr std::int64_t Carried() const { return minute_sum / 60; }
};
Total AddUp(std::span<const PassResult> passes) noexcept;

}  // namespace velmora
