// The speed tables of all five pass kinds, checked by how they behave rather
// than by their numbers: where each table's bands end, what a pass gives for a
// thickness outside them, which way the speeds go as the thickness rises.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "engine/pass_kind.h"
#include "engine/pass_time.h"
#include "engine/selection.h"
#include "engine/speed_table.h"

namespace velmora {
namespace {

using enum TableSlot;

constexpr std::string_view kKindNames[] = {"rough", "speed skim", "accuracy skim", "finish skim",
                                           "final skim"};

std::string_view Name(PassKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

// The six selections with cutting data, as the operator picks them.
struct Slot {
    TableSlot slot;
    Selection selection;
    std::string_view name;
};
constexpr Slot kSlots[] = {
    {BrassAluminum, {0, 0, true}, "Brass/Aluminum"},
    {BrassCopper, {0, 1, true}, "Brass/Copper"},
    {BrassCarbide, {0, 2, true}, "Brass/Carbide"},
    {BrassGraphite, {0, 3, true}, "Brass/Graphite"},
    {BrassSteel, {0, 4, true}, "Brass/Steel"},
    {ZincCoatedSteel, {1, 4, true}, "Zinc Coated/Steel"},
};

const Slot& SlotOf(TableSlot slot) {
    for (const Slot& s : kSlots) {
        if (s.slot == slot) {
            return s;
        }
    }
    return kSlots[0];
}

// Where the last band of each table ends, by pass kind in the order rough,
// speed skim, accuracy skim, finish skim, final skim. Graphite stops at 3;
// Steel, with either wire, runs to 15.75 in the first three passes; every
// other table stops at 6. The finish and final skims do not apply to
// Aluminum or Graphite.
constexpr double kNoBands = 0;
struct Reach {
    TableSlot slot;
    std::array<double, kPassKinds.size()> last_bound;
};
// clang-format off
constexpr Reach kReaches[] = {
    {BrassAluminum,   {6,     6,     6,     kNoBands, kNoBands}},
    {BrassCopper,     {6,     6,     6,     6,        6}},
    {BrassCarbide,    {6,     6,     6,     6,        6}},
    {BrassGraphite,   {3,     3,     3,     kNoBands, kNoBands}},
    {BrassSteel,      {15.75, 15.75, 15.75, 6,        6}},
    {ZincCoatedSteel, {15.75, 15.75, 15.75, 6,        6}},
};
// clang-format on

double LastBound(PassKind kind, TableSlot slot) {
    for (const Reach& r : kReaches) {
        if (r.slot == slot) {
            return r.last_bound[static_cast<std::size_t>(kind)];
        }
    }
    return kNoBands;
}

// The bounds that bands end at: every 0.2 inch up to 4, then every inch up
// to 8, every two inches up to 14, and last 15.75. A table takes them all up
// to its last bound, but for the one that leaves a bound out.
struct Gap {
    PassKind kind;
    TableSlot slot;
    double missing_bound;
};
// The speed skim's Brass/Steel runs one band over 0.4 to 0.8.
constexpr Gap kGaps[] = {{PassKind::SpeedSkim, BrassSteel, 0.6}};

std::vector<double> ExpectedBounds(PassKind kind, TableSlot slot, double last_bound) {
    std::vector<double> ladder;
    // k / 5.0 is the double nearest to k fifths: the same double as a bound
    // written as a decimal (3 / 5.0 == 0.6), where 0.2 * 3 would not be.
    for (int fifths = 1; fifths <= 20; ++fifths) {
        ladder.push_back(fifths / 5.0);
    }
    for (int inches = 5; inches <= 8; ++inches) {
        ladder.push_back(inches);
    }
    for (int inches = 10; inches <= 14; inches += 2) {
        ladder.push_back(inches);
    }
    ladder.push_back(15.75);

    std::vector<double> bounds;
    for (double bound : ladder) {
        bool missing = false;
        for (const Gap& gap : kGaps) {
            missing =
                missing || (gap.kind == kind && gap.slot == slot && gap.missing_bound == bound);
        }
        if (bound <= last_bound && !missing) {
            bounds.push_back(bound);
        }
    }
    return bounds;
}

std::vector<double> BoundsOf(const SpeedTable& table) {
    std::vector<double> bounds;
    for (const SpeedBand& band : table.bands) {
        bounds.push_back(band.upper_bound);
    }
    return bounds;
}

TEST(SpeedTables, EndTheirBandsOnTheCommonLadderOfBoundsOrHaveNoneWhereThePassDoesNotApply) {
    for (PassKind kind : kPassKinds) {
        for (const Slot& s : kSlots) {
            SCOPED_TRACE(testing::Message() << Name(kind) << ", " << s.name);
            const SpeedTable& table = TablesOf(kind).For(s.slot);
            const double last_bound = LastBound(kind, s.slot);
            if (last_bound == kNoBands) {
                EXPECT_TRUE(table.NotApplicable());
                continue;
            }
            EXPECT_EQ(BoundsOf(table), ExpectedBounds(kind, s.slot, last_bound));
        }
    }
}

TEST(SpeedTables, CutAtASpeedAboveZeroInEveryBand) {
    for (PassKind kind : kPassKinds) {
        for (const Slot& s : kSlots) {
            for (const SpeedBand& band : TablesOf(kind).For(s.slot).bands) {
                EXPECT_GT(band.speed, 0.0)
                    << Name(kind) << ", " << s.name << " up to " << band.upper_bound;
                EXPECT_TRUE(std::isfinite(band.speed));
            }
        }
    }
}

// A band that cuts faster than the band before it, named by its upper bound.
struct Rise {
    PassKind kind;
    TableSlot slot;
    double upper_bound;
    friend bool operator==(const Rise&, const Rise&) = default;
};

std::ostream& operator<<(std::ostream& out, const Rise& rise) {
    return out << Name(rise.kind) << ", " << SlotOf(rise.slot).name << ", band up to "
               << rise.upper_bound;
}

TEST(SpeedTables, SlowDownOrHoldAsTheThicknessRisesExceptInTheFourBandsThatSpeedUp) {
    // Everywhere else a thicker band cuts at most as fast as the one before.
    const std::vector<Rise> printed_rises = {
        // Zinc Coated/Steel speeds up over 4 to 5 and slows again after.
        {PassKind::SpeedSkim, ZincCoatedSteel, 5},
        // Brass/Steel speeds up over 5 to 6 and slows again after.
        {PassKind::AccuracySkim, BrassSteel, 6},
        // Zinc Coated/Steel speeds up over 4 to 5 and slows again after.
        {PassKind::AccuracySkim, ZincCoatedSteel, 5},
        // Brass/Carbide's first band is slower than its second.
        {PassKind::FinalSkim, BrassCarbide, 0.4},
    };
    std::vector<Rise> rises;
    for (PassKind kind : kPassKinds) {
        for (const Slot& s : kSlots) {
            const auto bands = TablesOf(kind).For(s.slot).bands;
            for (std::size_t i = 1; i < bands.size(); ++i) {
                if (bands[i].speed > bands[i - 1].speed) {
                    rises.push_back({kind, s.slot, bands[i].upper_bound});
                }
            }
        }
    }
    EXPECT_EQ(rises, printed_rises);
}

TEST(SpeedTables, GiveTheAccuracySkimTheSpeedSkimsBandsForAllButSteel) {
    for (TableSlot slot : {BrassAluminum, BrassCopper, BrassCarbide, BrassGraphite}) {
        const SpeedTable& accuracy = TablesOf(PassKind::AccuracySkim).For(slot);
        const SpeedTable& speed = TablesOf(PassKind::SpeedSkim).For(slot);
        SCOPED_TRACE(SlotOf(slot).name);
        ASSERT_EQ(accuracy.bands.size(), speed.bands.size());
        for (std::size_t i = 0; i < accuracy.bands.size(); ++i) {
            EXPECT_EQ(accuracy.bands[i].upper_bound, speed.bands[i].upper_bound) << i;
            EXPECT_EQ(accuracy.bands[i].speed, speed.bands[i].speed) << i;
        }
    }
}

// What a pass gives for a thickness outside its table's bands.
enum Outside { PartIsToSmall, PartIsToBig, NoPowerSetting, Silent, NotApplicable };

struct LimitCase {
    PassKind kind;
    TableSlot slot;
    Outside below;  // below 0.05
    Outside above;  // above the last band
};

void ExpectOutside(const PassOutcome& outcome, Outside expected) {
    switch (expected) {
        case PartIsToSmall:
            EXPECT_EQ(outcome.status, PassStatus::TooSmall);
            EXPECT_EQ(outcome.message, kPartTooSmall);
            break;
        case PartIsToBig:
            EXPECT_EQ(outcome.status, PassStatus::TooBig);
            EXPECT_EQ(outcome.message, kPartTooBig);
            break;
        case NoPowerSetting:
            EXPECT_EQ(outcome.status, PassStatus::TooBig);
            EXPECT_EQ(outcome.message, kNoPowerSetting);
            break;
        case Silent:
            EXPECT_EQ(outcome.status, PassStatus::OutsideUnchecked);
            EXPECT_EQ(outcome.message, "");
            break;
        case NotApplicable:
            EXPECT_EQ(outcome.status, PassStatus::NotApplicable);
            EXPECT_EQ(outcome.message, "");
            EXPECT_EQ(outcome.speed, 0.0);
            break;
    }
    EXPECT_EQ(outcome.band, std::nullopt);
}

TEST(SpeedTables, ReportAThicknessOutsideTheirBandsWithEachTablesOwnChecks) {
    // clang-format off
    const LimitCase cases[] = {
        {PassKind::Rough,        BrassAluminum,   PartIsToSmall, PartIsToBig},
        {PassKind::Rough,        BrassCopper,     PartIsToSmall, PartIsToBig},
        {PassKind::Rough,        BrassCarbide,    PartIsToSmall, PartIsToBig},
        {PassKind::Rough,        BrassGraphite,   PartIsToSmall, PartIsToBig},
        {PassKind::Rough,        BrassSteel,      PartIsToSmall, PartIsToBig},
        {PassKind::Rough,        ZincCoatedSteel, PartIsToSmall, PartIsToBig},
        {PassKind::SpeedSkim,    BrassAluminum,   PartIsToSmall, PartIsToBig},
        {PassKind::SpeedSkim,    BrassCopper,     PartIsToSmall, PartIsToBig},
        {PassKind::SpeedSkim,    BrassCarbide,    PartIsToSmall, PartIsToBig},
        {PassKind::SpeedSkim,    BrassGraphite,   PartIsToSmall, PartIsToBig},
        {PassKind::SpeedSkim,    BrassSteel,      Silent,        Silent},
        {PassKind::SpeedSkim,    ZincCoatedSteel, Silent,        Silent},
        {PassKind::AccuracySkim, BrassAluminum,   PartIsToSmall, PartIsToBig},
        {PassKind::AccuracySkim, BrassCopper,     PartIsToSmall, PartIsToBig},
        {PassKind::AccuracySkim, BrassCarbide,    PartIsToSmall, PartIsToBig},
        {PassKind::AccuracySkim, BrassGraphite,   PartIsToSmall, PartIsToBig},
        {PassKind::AccuracySkim, BrassSteel,      Silent,        Silent},
        {PassKind::AccuracySkim, ZincCoatedSteel, Silent,        Silent},
        {PassKind::FinishSkim,   BrassAluminum,   NotApplicable, NotApplicable},
        {PassKind::FinishSkim,   BrassCopper,     PartIsToSmall, PartIsToBig},
        {PassKind::FinishSkim,   BrassCarbide,    PartIsToSmall, PartIsToBig},
        {PassKind::FinishSkim,   BrassGraphite,   NotApplicable, NotApplicable},
        {PassKind::FinishSkim,   BrassSteel,      Silent,        NoPowerSetting},
        {PassKind::FinishSkim,   ZincCoatedSteel, Silent,        NoPowerSetting},
        {PassKind::FinalSkim,    BrassAluminum,   NotApplicable, NotApplicable},
        {PassKind::FinalSkim,    BrassCopper,     PartIsToSmall, PartIsToBig},
        {PassKind::FinalSkim,    BrassCarbide,    PartIsToSmall, PartIsToBig},
        {PassKind::FinalSkim,    BrassGraphite,   NotApplicable, NotApplicable},
        {PassKind::FinalSkim,    BrassSteel,      Silent,        Silent},
        {PassKind::FinalSkim,    ZincCoatedSteel, Silent,        Silent},
    };
    // clang-format on
    constexpr double kLength = 7;
    for (const LimitCase& c : cases) {
        const Slot& s = SlotOf(c.slot);
        SCOPED_TRACE(testing::Message() << Name(c.kind) << ", " << s.name);
        ASSERT_EQ(FindTableSlot(s.selection).slot, c.slot);
        const auto run = [&](double thickness) {
            return RunPass(c.kind, {s.selection, thickness, kLength});
        };
        for (double thickness : {std::nextafter(kLowestThickness, 0.0), 0.0}) {
            SCOPED_TRACE(testing::Message() << "thickness " << thickness);
            ExpectOutside(run(thickness), c.below);
        }
        const double last_bound = LastBound(c.kind, c.slot);
        if (last_bound == kNoBands) {
            for (double thickness : {kLowestThickness, 3.0, 100.0}) {
                SCOPED_TRACE(testing::Message() << "thickness " << thickness);
                ExpectOutside(run(thickness), c.above);
            }
            continue;
        }
        for (double thickness : {std::nextafter(last_bound, HUGE_VAL), last_bound + 1}) {
            SCOPED_TRACE(testing::Message() << "thickness " << thickness);
            ExpectOutside(run(thickness), c.above);
        }
        // Both ends of the range itself are cut.
        const std::size_t last_band = TablesOf(c.kind).For(c.slot).bands.size() - 1;
        EXPECT_EQ(run(kLowestThickness).band, std::optional<std::size_t>{0});
        EXPECT_EQ(run(last_bound).band, std::optional<std::size_t>{last_band});
        EXPECT_EQ(run(last_bound).status, PassStatus::Timed);
    }
}

}  // namespace
}  // namespace velmora
