// Cutting speeds of the finish skim. It does not apply to Brass / Aluminum or Brass / Graphite.
// Each line is a thickness band: its upper bound in inches, then its speed in
// inches per hour. The first band starts at 0.05 inch.

#include "engine/pass_kind.h"

namespace velmora {
namespace {

// One band a line.
// clang-format off
// Brass / Copper
constexpr SpeedBand kBrassCopper[] = {
    {0.2, 44.8},
    {0.4, 41.4},
    {0.6, 38.7},
    {0.8, 36.2},
    {1, 35.1},
    {1.2, 34},
    {1.4, 33.4},
    {1.6, 32.8},
    {1.8, 32.3},
    {2, 31.9},
    {2.2, 31.4},
    {2.4, 31},
    {2.6, 30.6},
    {2.8, 30.1},
    {3, 29.7},
    {3.2, 29.2},
    {3.4, 28.8},
    {3.6, 28.3},
    {3.8, 27.8},
    {4, 27.3},
    {5, 24.8},
    {6, 22.4},
};

// Brass / Carbide
constexpr SpeedBand kBrassCarbide[] = {
    {0.2, 103.5},
    {0.4, 88.7},
    {0.6, 80.4},
    {0.8, 72.1},
    {1, 66.1},
    {1.2, 60.1},
    {1.4, 56.1},
    {1.6, 52.1},
    {1.8, 49.6},
    {2, 47.1},
    {2.2, 45.2},
    {2.4, 43.4},
    {2.6, 41.9},
    {2.8, 40.4},
    {3, 39},
    {3.2, 37.8},
    {3.4, 36.7},
    {3.6, 35.8},
    {3.8, 35.1},
    {4, 34.3},
    {5, 30.9},
    {6, 27.6},
};

// Brass / Steel
constexpr SpeedBand kBrassSteel[] = {
    {0.2, 103.2},
    {0.4, 88.5},
    {0.6, 80.2},
    {0.8, 72},
    {1, 65.8},
    {1.2, 59.9},
    {1.4, 55.9},
    {1.6, 52},
    {1.8, 49.5},
    {2, 47},
    {2.2, 45.1},
    {2.4, 43.3},
    {2.6, 41.8},
    {2.8, 40.3},
    {3, 39},
    {3.2, 37.7},
    {3.4, 36.7},
    {3.6, 35.7},
    {3.8, 35},
    {4, 34.3},
    {5, 30.8},
    {6, 27.6},
};

// Zinc Coated / Steel
constexpr SpeedBand kZincCoatedSteel[] = {
    {0.2, 103.4},
    {0.4, 86.2},
    {0.6, 79.1},
    {0.8, 71.9},
    {1, 65.4},
    {1.2, 59.1},
    {1.4, 55.3},
    {1.6, 51.7},
    {1.8, 49.3},
    {2, 46.9},
    {2.2, 45.1},
    {2.4, 43.3},
    {2.6, 41.8},
    {2.8, 40.3},
    {3, 38.9},
    {3.2, 37.7},
    {3.4, 36.6},
    {3.6, 35.6},
    {3.8, 35},
    {4, 34.3},
    {5, 30.9},
    {6, 28.6},
};
// clang-format on

}  // namespace

const PassTables& FinishSkimSpeeds() noexcept {
    static constexpr PassTables kTables{
        .brass_aluminum = kNotApplicable,
        .brass_copper = {kBrassCopper, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_carbide = {kBrassCarbide, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_graphite = kNotApplicable,
        .brass_steel = {kBrassSteel, TooSmallCheck::None, TooBigCheck::NoPowerSetting},
        .zinc_coated_steel = {kZincCoatedSteel, TooSmallCheck::None, TooBigCheck::NoPowerSetting},
    };
    return kTables;
}

}  // namespace velmora
