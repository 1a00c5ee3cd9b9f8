#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "engine/selection.h"

namespace velmora {

// Every table starts at this thickness, in inches, inclusive.
inline constexpr double kLowestThickness = 0.05;

// One band of a table: it covers the thicknesses above the band before it
// (or from kLowestThickness, for the first band) up to its upper bound
// inclusive, and cuts at its speed.
struct SpeedBand {
    double upper_bound;  // inches
    double speed;        // inches per hour, above 0
};

// What a table reports of a thickness below its first band, and above its last.
enum class TooSmallCheck { None, PartIsToSmall };
enum class TooBigCheck { None, PartIsToBig, NoPowerSetting };

// The speeds of one pass kind for one selection. A table without bands does
// not apply: the pass takes no time for that selection.
struct SpeedTable {
    std::span<const SpeedBand> bands;
    TooSmallCheck too_small_check = TooSmallCheck::None;
    TooBigCheck too_big_check = TooBigCheck::None;

    constexpr bool NotApplicable() const { return bands.empty(); }
};

// A pass kind's tables, one for each selection with cutting data.
struct PassTables {
    SpeedTable brass_aluminum;
    SpeedTable brass_copper;
    SpeedTable brass_carbide;
    SpeedTable brass_graphite;
    SpeedTable brass_steel;
    SpeedTable zinc_coated_steel;

    const SpeedTable& For(TableSlot slot) const noexcept;
};

inline constexpr SpeedTable kNotApplicable{};

// The band that a thickness falls in: the first whose upper bound is at
// least the thickness, when the thickness lies from kLowestThickness to the
// last upper bound; none outside that range.
std::optional<std::size_t> FindBand(const SpeedTable& table, double thickness) noexcept;

// Where band `band` of the table starts: kLowestThickness for the first,
// else the upper bound of the band before (exclusive).
double BandLowerBound(const SpeedTable& table, std::size_t band) noexcept;

}  // namespace velmora
