/*
 * Checks how a thickness picks a band: FindBand gives the first band whose bound is at or above
 * the thickness, so each band takes everything above the previous bound up to its own. It gives no
 * band outside the table's range or in a table that does not apply, and BandLowerBound gives where
 * each band starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/speed_table.h"

namespace velmora {
namespace {

constexpr SpeedBand kBands[] = {{0.2, 30.0}, {2, 20.0}, {2.2, 10.0}, {6, 5.0}};
constexpr SpeedTable kTable{kBands, TooSmallCheck::PartIsToSmall, TooBigCheck::PartIsToBig};

TEST(FindBand, TakesTheBandThatEndsAtOrAboveTheThickness) {
    struct Case {
        double thickness;
        std::optional<std::size_t> band;
    };
    // Band 0 starts at 0.05 and not at zero: 0.05 is taken but the double just below it is not.
    // Just past 6, zero, negatives, the infinities and NaN find no band.
    const Case cases[] = {
        {0.05, 0},
        {0.1, 0},
        {0.2, 0},
        {std::nextafter(0.2, 1.0), 1},
        {0.20001, 1},
        {2, 1},
        {2.0001, 2},
        {6, 3},
        {0.0499, std::nullopt},
        {std::nextafter(0.05, 0.0), std::nullopt},
        {0, std::nullopt},
        {-0.0, std::nullopt},
        {-1, std::nullopt},
        {std::nextafter(6.0, 7.0), std::nullopt},
        {6.00001, std::nullopt},
        {HUGE_VAL, std::nullopt},
        {-HUGE_VAL, std::nullopt},
        {NAN, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindBand(kTable, c.thickness), c.band) << c.thickness;
    }
}

TEST(FindBand, FindsNoBandInATableThatDoesNotApply) {
    EXPECT_EQ(FindBand(kNotApplicable, 1.0), std::nullopt);
}

// The first band's lower end is 0.05; band 2's is band 1's bound, 2.
TEST(BandLowerBound, IsTheLowestThicknessForTheFirstBandAndThePreviousBoundAfter) {
    EXPECT_EQ(BandLowerBound(kTable, 0), 0.05);
    EXPECT_EQ(BandLowerBound(kTable, 2), 2.0);
}

}  // namespace
}  // namespace velmora
