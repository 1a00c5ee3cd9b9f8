// Cutting speeds of the final skim. It does not apply to Brass / Aluminum or Brass / Graphite.
// Each line is a thickness band: its upper bound in inches, then its speed in
// inches per hour. The first band starts at 0.05 inch.

#include "engine/pass_kind.h"

namespace velmora {
namespace {

// One band a line.
// clang-format off
// Brass / Copper
constexpr SpeedBand kBrassCopper[] = {
    {0.2, 24.5},
    {0.4, 23.2},
    {0.6, 21.9},
    {0.8, 20.7},
    {1, 19.7},
    {1.2, 18.6},
    {1.4, 17.6},
    {1.6, 16.6},
    {1.8, 15.6},
    {2, 14.7},
    {2.2, 13.9},
    {2.4, 13.1},
    {2.6, 12.4},
    {2.8, 11.8},
    {3, 11.2},
    {3.2, 10.7},
    {3.4, 10.2},
    {3.6, 9.7},
    {3.8, 9.2},
    {4, 8.8},
    {5, 6.7},
    {6, 5},
};

// Brass / Carbide
// The first band is slower than the second.
constexpr SpeedBand kBrassCarbide[] = {
    {0.2, 14},
    {0.4, 24.5},
    {0.6, 23.2},
    {0.8, 21.9},
    {1, 20.7},
    {1.2, 19.6},
    {1.4, 18.6},
    {1.6, 17.6},
    {1.8, 16.6},
    {2, 15.7},
    {2.2, 14.9},
    {2.4, 13.3},
    {2.6, 12.6},
    {2.8, 11.9},
    {3, 11.3},
    {3.2, 10.6},
    {3.4, 10.1},
    {3.6, 9.5},
    {3.8, 9},
    {4, 8.5},
    {5, 6.5},
    {6, 5},
};

// Brass / Steel
constexpr SpeedBand kBrassSteel[] = {
    {0.2, 24.5},
    {0.4, 23.1},
    {0.6, 21.9},
    {0.8, 20.7},
    {1, 19.6},
    {1.2, 18.5},
    {1.4, 17.6},
    {1.6, 16.6},
    {1.8, 15.7},
    {2, 14.9},
    {2.2, 14.1},
    {2.4, 13.3},
    {2.6, 12.6},
    {2.8, 11.9},
    {3, 11.3},
    {3.2, 10.7},
    {3.4, 10.1},
    {3.6, 9.5},
    {3.8, 9},
    {4, 8.5},
    {5, 6.5},
    {6, 5},
};

// Zinc Coated / Steel
constexpr SpeedBand kZincCoatedSteel[] = {
    {0.2, 24.5},
    {0.4, 23.2},
    {0.6, 21.9},
    {0.8, 20.7},
    {1, 19.6},
    {1.2, 18.6},
    {1.4, 17.6},
    {1.6, 16.6},
    {1.8, 15.7},
    {2, 14.9},
    {2.2, 14.1},
    {2.4, 13.3},
    {2.6, 12.6},
    {2.8, 11.9},
    {3, 11.3},
    {3.2, 10.6},
    {3.4, 10.1},
    {3.6, 9.5},
    {3.8, 9},
    {4, 8.5},
    {5, 6.5},
    {6, 6.2},
};
// clang-format on

}  // namespace

const PassTables& FinalSkimSpeeds() noexcept {
    static constexpr PassTables kTables{
        .brass_aluminum = kNotApplicable,
        .brass_copper = {kBrassCopper, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_carbide = {kBrassCarbide, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_graphite = kNotApplicable,
        .brass_steel = {kBrassSteel, TooSmallCheck::None, TooBigCheck::None},
        .zinc_coated_steel = {kZincCoatedSteel, TooSmallCheck::None, TooBigCheck::None},
    };
    return kTables;
}

}  // namespace velmora
