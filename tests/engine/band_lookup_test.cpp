#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/pass_kind.h"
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

TEST(BandLowerBound, IsTheLowestThicknessForTheFirstBandAndThePreviousBoundAfter) {
    EXPECT_EQ(BandLowerBound(kTable, 0), 0.05);
    EXPECT_EQ(BandLowerBound(kTable, 2), 2.0);
}

// Every pass kind's tables: how many bands each has, and where the last ends.
TEST(SpeedTables, HaveTheirBandCountsAndRangesAndRisingBoundsWithPositiveSpeeds) {
    struct Shape {
        PassKind kind;
        TableSlot slot;
        std::size_t bands;
        double last_bound;
    };
    using enum TableSlot;
    const Shape shapes[] = {
        {PassKind::Rough, BrassAluminum, 22, 6},
        {PassKind::Rough, BrassCopper, 22, 6},
        {PassKind::Rough, BrassCarbide, 22, 6},
        {PassKind::Rough, BrassGraphite, 15, 3},
        {PassKind::Rough, BrassSteel, 28, 15.75},
        {PassKind::Rough, ZincCoatedSteel, 28, 15.75},
        {PassKind::SpeedSkim, BrassAluminum, 22, 6},
        {PassKind::SpeedSkim, BrassCopper, 22, 6},
        {PassKind::SpeedSkim, BrassCarbide, 22, 6},
        {PassKind::SpeedSkim, BrassGraphite, 15, 3},
        {PassKind::SpeedSkim, BrassSteel, 27, 15.75},
        {PassKind::SpeedSkim, ZincCoatedSteel, 28, 15.75},
        {PassKind::AccuracySkim, BrassAluminum, 22, 6},
        {PassKind::AccuracySkim, BrassCopper, 22, 6},
        {PassKind::AccuracySkim, BrassCarbide, 22, 6},
        {PassKind::AccuracySkim, BrassGraphite, 15, 3},
        {PassKind::AccuracySkim, BrassSteel, 28, 15.75},
        {PassKind::AccuracySkim, ZincCoatedSteel, 28, 15.75},
        {PassKind::FinishSkim, BrassAluminum, 0, 0},
        {PassKind::FinishSkim, BrassCopper, 22, 6},
        {PassKind::FinishSkim, BrassCarbide, 22, 6},
        {PassKind::FinishSkim, BrassGraphite, 0, 0},
        {PassKind::FinishSkim, BrassSteel, 22, 6},
        {PassKind::FinishSkim, ZincCoatedSteel, 22, 6},
        {PassKind::FinalSkim, BrassAluminum, 0, 0},
        {PassKind::FinalSkim, BrassCopper, 22, 6},
        {PassKind::FinalSkim, BrassCarbide, 22, 6},
        {PassKind::FinalSkim, BrassGraphite, 0, 0},
        {PassKind::FinalSkim, BrassSteel, 22, 6},
        {PassKind::FinalSkim, ZincCoatedSteel, 22, 6},
    };
    for (const auto& s : shapes) {
        const SpeedTable& table = TablesOf(s.kind).For(s.slot);
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(s.kind) << " slot "
                                        << static_cast<int>(s.slot));
        ASSERT_EQ(table.bands.size(), s.bands);
        if (s.bands == 0) {
            continue;
        }
        EXPECT_EQ(table.bands.back().upper_bound, s.last_bound);
        double previous = kLowestThickness;
        for (const SpeedBand& band : table.bands) {
            EXPECT_GT(band.upper_bound, previous);
            EXPECT_GT(band.speed, 0.0);
            previous = band.upper_bound;
        }
    }
}

TEST(SpeedTables, HaveTheIrregularBandsAsPrinted) {
    // The speed skim's Brass / Steel runs one band over 0.4 to 0.8.
    const SpeedTable& speed_steel = SpeedSkimSpeeds().brass_steel;
    EXPECT_EQ(speed_steel.bands[2].upper_bound, 0.8);
    EXPECT_EQ(speed_steel.bands[2].speed, 19.1);
    // The Steel bands widen above 4 and the last runs over 14 to 15.75.
    const SpeedTable& rough_steel = RoughCutSpeeds().brass_steel;
    const double wide_bounds[] = {5, 6, 7, 8, 10, 12, 14, 15.75};
    for (std::size_t i = 0; i < std::size(wide_bounds); ++i) {
        EXPECT_EQ(rough_steel.bands[20 + i].upper_bound, wide_bounds[i]);
    }
    // The final skim's Carbide starts slower than its second band.
    EXPECT_EQ(FinalSkimSpeeds().brass_carbide.bands[0].speed, 14);
    EXPECT_EQ(FinalSkimSpeeds().brass_carbide.bands[1].speed, 24.5);
}

}  // namespace
}  // namespace velmora
