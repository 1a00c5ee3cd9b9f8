// Cutting speeds of the speed skim.
// Each line is a thickness band: its upper bound in inches, then its speed in
// inches per hour. The first band starts at 0.05 inch.

#include "engine/pass_kind.h"

namespace velmora {
namespace {

// One band a line.
// clang-format off
// Brass / Aluminum
constexpr SpeedBand kBrassAluminum[] = {
    {0.2, 38.9},
    {0.4, 25.6},
    {0.6, 21.2},
    {0.8, 17},
    {1, 15.1},
    {1.2, 13.4},
    {1.4, 12.3},
    {1.6, 11.3},
    {1.8, 10.6},
    {2, 9.9},
    {2.2, 9.4},
    {2.4, 8.9},
    {2.6, 8.5},
    {2.8, 8.1},
    {3, 7.8},
    {3.2, 7.5},
    {3.4, 7.2},
    {3.6, 7},
    {3.8, 6.8},
    {4, 6.6},
    {5, 5.8},
    {6, 5.2},
};

// Brass / Copper
constexpr SpeedBand kBrassCopper[] = {
    {0.2, 28.2},
    {0.4, 21.1},
    {0.6, 18.3},
    {0.8, 15.4},
    {1, 13.4},
    {1.2, 11.4},
    {1.4, 10.1},
    {1.6, 8.8},
    {1.8, 8.2},
    {2, 7.6},
    {2.2, 7.2},
    {2.4, 6.8},
    {2.6, 6.6},
    {2.8, 6.3},
    {3, 6},
    {3.2, 5.8},
    {3.4, 5.5},
    {3.6, 5.2},
    {3.8, 4.9},
    {4, 4.7},
    {5, 3.2},
    {6, 1.8},
};

// Brass / Carbide
constexpr SpeedBand kBrassCarbide[] = {
    {0.2, 14},
    {0.4, 9.8},
    {0.6, 8.5},
    {0.8, 7.2},
    {1, 6.5},
    {1.2, 5.8},
    {1.4, 5.3},
    {1.6, 4.9},
    {1.8, 4.5},
    {2, 4.2},
    {2.2, 3.9},
    {2.4, 3.6},
    {2.6, 3.4},
    {2.8, 3.2},
    {3, 3},
    {3.2, 2.9},
    {3.4, 2.8},
    {3.6, 2.7},
    {3.8, 2.6},
    {4, 2.5},
    {5, 2},
    {6, 1.6},
};

// Brass / Graphite
constexpr SpeedBand kBrassGraphite[] = {
    {0.2, 46.1},
    {0.4, 44.7},
    {0.6, 42.1},
    {0.8, 39.4},
    {1, 36.6},
    {1.2, 33.7},
    {1.4, 30.8},
    {1.6, 28.1},
    {1.8, 26.6},
    {2, 25.1},
    {2.2, 23.6},
    {2.4, 22.2},
    {2.6, 21},
    {2.8, 19.8},
    {3, 18.6},
};

// Brass / Steel
// Brass / Steel has no band that ends at 0.6: 19.1 covers over 0.4 to 0.8.
constexpr SpeedBand kBrassSteel[] = {
    {0.2, 23.6},
    {0.4, 20.5},
    {0.8, 19.1},
    {1, 18.2},
    {1.2, 17.3},
    {1.4, 16.3},
    {1.6, 16},
    {1.8, 15.3},
    {2, 14.7},
    {2.2, 14.1},
    {2.4, 13.6},
    {2.6, 13.1},
    {2.8, 12.7},
    {3, 12.2},
    {3.2, 11.8},
    {3.4, 11.4},
    {3.6, 11},
    {3.8, 10.7},
    {4, 10.3},
    {5, 8.6},
    {6, 7.1},
    {7, 6},
    {8, 5.6},
    {10, 4.9},
    {12, 4.2},
    {14, 3.4},
    {15.75, 2.8},
};

// Zinc Coated / Steel
constexpr SpeedBand kZincCoatedSteel[] = {
    {0.2, 31.7},
    {0.4, 27.4},
    {0.6, 24.2},
    {0.8, 21.1},
    {1, 19.6},
    {1.2, 18.2},
    {1.4, 17.5},
    {1.6, 16.8},
    {1.8, 16.2},
    {2, 15.5},
    {2.2, 14.9},
    {2.4, 14.3},
    {2.6, 13.9},
    {2.8, 13.7},
    {3, 12.7},
    {3.2, 12.2},
    {3.4, 11.8},
    {3.6, 11.4},
    {3.8, 11.1},
    {4, 10.7},
    {5, 11.7},
    {6, 10.5},
    {7, 9.9},
    {8, 9.3},
    {10, 8.1},
    {12, 6.8},
    {14, 5.4},
    {15.75, 4.2},
};
// clang-format on

}  // namespace

const PassTables& SpeedSkimSpeeds() noexcept {
    static constexpr PassTables kTables{
        .brass_aluminum = {kBrassAluminum, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_copper = {kBrassCopper, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_carbide = {kBrassCarbide, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_graphite = {kBrassGraphite, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig},
        .brass_steel = {kBrassSteel, TooSmallCheck::None, TooBigCheck::None},
        .zinc_coated_steel = {kZincCoatedSteel, TooSmallCheck::None, TooBigCheck::None},
    };
    return kTables;
}

}  // namespace velmora
