// Cutting speeds of the rough cut, the first pass of every plan.
// Each line is a thickness band: its upper bound in inches, then its speed in
// inches per hour. The first band starts at 0.05 inch.

#include "engine/pass_kind.h"

namespace velmora {
namespace {

// One band a line.
// clang-format off
// Brass / Aluminum
constexpr SpeedBand kBrassAluminum[] = {
    {0.2, 100.9},
    {0.4, 63.5},
    {0.6, 56.3},
    {0.8, 49.2},
    {1, 44.5},
    {1.2, 39.7},
    {1.4, 34.9},
    {1.6, 30.3},
    {1.8, 27.6},
    {2, 24.9},
    {2.2, 22.2},
    {2.4, 19.7},
    {2.6, 18.2},
    {2.8, 16.7},
    {3, 15.2},
    {3.2, 13.7},
    {3.4, 12.2},
    {3.6, 10.7},
    {3.8, 9.2},
    {4, 8.1},
    {5, 5.8},
    {6, 3.7},
};

// Brass / Copper
constexpr SpeedBand kBrassCopper[] = {
    {0.2, 25.8},
    {0.4, 21.1},
    {0.6, 18.2},
    {0.8, 15.4},
    {1, 13.5},
    {1.2, 11.7},
    {1.4, 10.3},
    {1.6, 9},
    {1.8, 8.1},
    {2, 7.1},
    {2.2, 6.5},
    {2.4, 5.9},
    {2.6, 5.4},
    {2.8, 5},
    {3, 4.7},
    {3.2, 4.4},
    {3.4, 4.1},
    {3.6, 3.8},
    {3.8, 3.6},
    {4, 3.4},
    {5, 2.5},
    {6, 1.8},
};

// Brass / Carbide
constexpr SpeedBand kBrassCarbide[] = {
    {0.2, 12.8},
    {0.4, 9.3},
    {0.6, 7.5},
    {0.8, 5.8},
    {1, 5.1},
    {1.2, 4.4},
    {1.4, 3.9},
    {1.6, 3.4},
    {1.8, 3.1},
    {2, 2.7},
    {2.2, 2.5},
    {2.4, 2.3},
    {2.6, 2.1},
    {2.8, 1.9},
    {3, 1.8},
    {3.2, 1.7},
    {3.4, 1.6},
    {3.6, 1.4},
    {3.8, 1.3},
    {4, 1.2},
    {5, 0.9},
    {6, 0.8},
};

// Brass / Graphite
constexpr SpeedBand kBrassGraphite[] = {
    {0.2, 17.1},
    {0.4, 13.6},
    {0.6, 11.7},
    {0.8, 9.8},
    {1, 8.7},
    {1.2, 7.5},
    {1.4, 6.4},
    {1.6, 5.3},
    {1.8, 4.8},
    {2, 4.4},
    {2.2, 3.9},
    {2.4, 3.4},
    {2.6, 3.1},
    {2.8, 2.8},
    {3, 2.5},
};

// Brass / Steel
constexpr SpeedBand kBrassSteel[] = {
    {0.2, 23.6},
    {0.4, 22.3},
    {0.6, 18.6},
    {0.8, 15.1},
    {1, 12.6},
    {1.2, 11.1},
    {1.4, 9.8},
    {1.6, 8.7},
    {1.8, 7.7},
    {2, 6.9},
    {2.2, 6.3},
    {2.4, 5.7},
    {2.6, 5.2},
    {2.8, 4.7},
    {3, 4.3},
    {3.2, 3.9},
    {3.4, 3.5},
    {3.6, 3.3},
    {3.8, 3},
    {4, 2.9},
    {5, 2.1},
    {6, 1.44},
    {7, 1.13},
    {8, 0.94},
    {10, 0.69},
    {12, 0.47},
    {14, 0.38},
    {15.75, 0.31},
};

// Zinc Coated / Steel
constexpr SpeedBand kZincCoatedSteel[] = {
    {0.2, 29.7},
    {0.4, 27.2},
    {0.6, 22.2},
    {0.8, 17.6},
    {1, 14.8},
    {1.2, 13.1},
    {1.4, 11.7},
    {1.6, 10.4},
    {1.8, 9.3},
    {2, 8.5},
    {2.2, 7.7},
    {2.4, 7},
    {2.6, 6.3},
    {2.8, 5.8},
    {3, 5.3},
    {3.2, 4.8},
    {3.4, 4.4},
    {3.6, 4},
    {3.8, 3.8},
    {4, 3.5},
    {5, 2.6},
    {6, 1.94},
    {7, 1.44},
    {8, 1.16},
    {10, 0.8},
    {12, 0.59},
    {14, 0.47},
    {15.75, 0.4},
};
// clang-format on

}  // namespace

// Returns the rough cut's tables, one for each TableSlot. Every one has bands and uses
// PartIsToSmall below 0.05 inch and PartIsToBig above its last bound, so no rough cut selection is
// NotApplicable.
const PassTables& RoughCutSpeeds() noexcept {
    // Being static constexpr, the tables are built at compile time, and their spans point into the
    // namespace-scope arrays, so the returned reference stays valid for the whole run. The
    // designated initializers must keep PassTables member order. Each array must list rising upper
    // bounds, because FindBand takes the first band whose bound is at least the thickness. The
    // Graphite table ends at 3 inches, the two Steel tables at 15.75, and the rest at 6.
    static constexpr PassTables kTables{
        .brass_aluminum = {kBrassAluminum, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_copper = {kBrassCopper, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_carbide = {kBrassCarbide, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_graphite = {kBrassGraphite, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_steel = {kBrassSteel, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .zinc_coated_steel = {kZincCoatedSteel, TooSmallCheck::PartIsToSmall,
                              TooBigCheck::PartIsToBig},
    };
    // As an example, Brass / Aluminum at 0.5 inch passes the bounds 0.2 and 0.4 and stops at {0.6,
    // 56.3}. At 7 inches the same table runs past its last bound of 6, and its TooBigCheck decides
    // the report.
    return kTables;
}

}  // namespace velmora
