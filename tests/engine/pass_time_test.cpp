/*
 * Tests the pass-time engine. TimeOfCut turns a length and a speed into whole hours and minutes.
 * RunPass looks up a speed for a pass kind, a wire-and-material selection and a thickness, and
 * gives a status with a time or a message. FindTableSlot names the table for a selection or the
 * reason there is none, and AddUp totals pass results. The case tables pin the band edges: a
 * thickness exactly on a bound stays in the band ending there, and the smallest step above moves
 * to the next band or out of range.
 */
#include "engine/pass_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// The time is the length divided by the speed, in hours, with the fraction cut to whole minutes.
TEST(TimeOfCut, CutsTheTimeToTheWholeMinutesItHoldsAndCarriesThemIntoHours) {
    struct Case {
        double length;
        double speed;
        PassResult result;
    };
    // For example, 1.15 at 1 is 1.15 h, and 0.15 × 60 = 9 min, giving {1, 9}. Likewise 1,000,000
    // at 0.31 is 3,225,806.45 h, and 0.45 h cuts to 27 min. The neighbours of 7 at 4.2 show that
    // only the exact length reaches 1:40, while the double just below gives 1:39.
    const Case cases[] = {
        {0.5, 1, {0, 30}},
        {1, 1, {1, 0}},
        {2, 1, {2, 0}},
        {1.15, 1, {1, 9}},
        {1.45, 1, {1, 27}},
        {1.55, 1, {1, 33}},
        {59.9, 60, {0, 59}},
        {61, 60, {1, 1}},
        // Whole numbers of minutes that the doubles land a hair below.
        {7, 4.2, {1, 40}},
        {66, 17.6, {3, 45}},
        {58.5, 35.1, {1, 40}},
        {100.9, 100.9, {1, 0}},
        {12, 2.5, {4, 48}},
        {3, 2.5, {1, 12}},
        // Cut, never rounded up.
        {63.4999999999999, 63.5, {0, 59}},
        {7, 12.6, {0, 33}},
        {7, 18.2, {0, 23}},
        {100.85, 100.9, {0, 59}},
        {1'000'000, 0.31, {3225806, 27}},
        {std::nextafter(7.0, 0.0), 4.2, {1, 39}},
        {std::nextafter(7.0, 8.0), 4.2, {1, 40}},
        {999999.9999999999, 0.31, {3225806, 27}},
        {451901.70666666667, 17.6, {25676, 14}},
        {734150.5043333332, 0.31, {2368227, 25}},
    };
    // PassResult is compared whole, hours and minutes together.
    for (const auto& c : cases) {
        EXPECT_EQ(TimeOfCut(c.length, c.speed), c.result) << c.length << " at " << c.speed;
    }
}

// Zero, negative zero, negative lengths and NaN all give {0, 0}, never a negative or undefined
// time.
TEST(TimeOfCut, GivesNoTimeForLengthsThatAreNotAboveZero) {
    for (double length : {0.0, -0.0, -7.0, std::nan("")}) {
        EXPECT_EQ(TimeOfCut(length, 4.2), (PassResult{0, 0})) << length;
    }
}

// Wire 0 and material 4, which is Steel in the list order below. The third field must be true for
// FindTableSlot to find a table.
constexpr Selection kStart{0, 4, true};  // Brass / Steel, as the window starts

// The material list's entries, in list order.
enum Material { Aluminum, Copper, Carbide, Graphite, Steel };

// Builds a wire-0 selection from a material's list index, with the third field true.
Selection Brass(Material material) {
    return {0, material, true};
}
// Wire 1 with Steel. FindTableSlot finds no table for wire 1 with materials 0 to 3.
constexpr Selection kZincCoatedSteel{1, 4, true};

// One RunPass row. Check compares speed and result only for the statuses it names.
struct PassCase {
    PassKind kind;
    Selection selection;
    double thickness;
    double length;
    PassStatus status;
    double speed;       // when timed
    PassResult result;  // when timed or not applicable
};

// Runs one pass and checks what each status promises. Timed carries its speed and result with no
// message, NotApplicable carries zeros and no message, TooSmall and TooBig carry their messages,
// and every other status carries no message. HasResult must hold exactly for Timed and
// NotApplicable.
void Check(const PassCase& c) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " wire "
                                    << c.selection.wire << " material " << c.selection.material
                                    << " thickness " << c.thickness << " length " << c.length);
    const PassOutcome outcome = RunPass(c.kind, {c.selection, c.thickness, c.length});
    EXPECT_EQ(outcome.status, c.status);
    switch (c.status) {
        case PassStatus::Timed:
            EXPECT_EQ(outcome.speed, c.speed);
            EXPECT_EQ(outcome.result, c.result);
            EXPECT_TRUE(outcome.message.empty());
            break;
        case PassStatus::NotApplicable:
            EXPECT_EQ(outcome.speed, 0.0);
            EXPECT_EQ(outcome.result, (PassResult{0, 0}));
            EXPECT_TRUE(outcome.message.empty());
            break;
        case PassStatus::TooSmall:
            EXPECT_EQ(outcome.message, "Part is to small, try a bigger thichness");
            break;
        // TooBig has two messages, and the FinishSkim test below shows which selection gets which
        // one.
        case PassStatus::TooBig:
            EXPECT_TRUE(outcome.message == "Part is to big" ||
                        outcome.message == " No POWER SETTING for this height");
            break;
        default:
            EXPECT_TRUE(outcome.message.empty());
            break;
    }
    EXPECT_EQ(outcome.HasResult(),
              c.status == PassStatus::Timed || c.status == PassStatus::NotApplicable);
}

using enum Material;
using enum PassStatus;
// This length makes the minutes depend on the speed: 7 at 38.9 is 0.18 h, which cuts to 10 min.
constexpr double kL = 7;  // a length for cases about the speed alone

// Rough cuts give TooSmall or TooBig outside a material's band. For Aluminum, 6 is still timed but
// 6.00001 is not. Steel at 15.75 with a length of 0.31 at speed 0.31 gives exactly one hour.
TEST(RoughCutTime, FindsTheSpeedOfTheBandOrReportsTheThickness) {
    const PassCase cases[] = {
        {PassKind::Rough, kStart, 0.9, 7, Timed, 12.6, {0, 33}},
        {PassKind::Rough, Brass(Aluminum), 0.05, 100.9, Timed, 100.9, {1, 0}},
        {PassKind::Rough, Brass(Aluminum), 6, kL, Timed, 3.7, {1, 53}},
        {PassKind::Rough, Brass(Aluminum), 6.00001, kL, TooBig, 0, {}},
        {PassKind::Rough, Brass(Aluminum), 7, kL, TooBig, 0, {}},
        {PassKind::Rough, Brass(Copper), 2.0001, 6.5, Timed, 6.5, {1, 0}},
        {PassKind::Rough, Brass(Graphite), 3, 3, Timed, 2.5, {1, 12}},
        {PassKind::Rough, Brass(Graphite), 3.1, kL, TooBig, 0, {}},
        {PassKind::Rough, Brass(Steel), 15, 0.31, Timed, 0.31, {1, 0}},
        {PassKind::Rough, Brass(Steel), 15.75, 0.31, Timed, 0.31, {1, 0}},
        {PassKind::Rough, Brass(Steel), 15.8, kL, TooBig, 0, {}},
        {PassKind::Rough, kZincCoatedSteel, 15.75, 1, Timed, 0.4, {2, 30}},
        {PassKind::Rough, Brass(Carbide), 0.04, kL, TooSmall, 0, {}},
        {PassKind::Rough, kZincCoatedSteel, 0, kL, TooSmall, 0, {}},
    };
    for (const auto& c : cases) {
        Check(c);
    }
    // The first row again, read through .result alone: 7 / 12.6 is 0.556 h, or 33.3 min, which
    // cuts to 33.
    EXPECT_EQ(RunPass(PassKind::Rough, {kStart, 0.9, 7}).result, (PassResult{0, 33}));
}

// Skims can also give OutsideUnchecked, with no message. Brass with Steel at 0.04 or 16 gives it,
// while Carbide below or above its band gives TooSmall or TooBig.
TEST(SpeedSkimTime, FindsTheSpeedOfTheBandOrReportsTheThickness) {
    const PassCase cases[] = {
        {PassKind::SpeedSkim, kStart, 0.9, 7, Timed, 18.2, {0, 23}},
        {PassKind::SpeedSkim, Brass(Aluminum), 0.05, kL, Timed, 38.9, {0, 10}},
        {PassKind::SpeedSkim, Brass(Aluminum), 0.2, kL, Timed, 38.9, {0, 10}},
        {PassKind::SpeedSkim, Brass(Aluminum), 0.20001, kL, Timed, 25.6, {0, 16}},
        {PassKind::SpeedSkim, Brass(Copper), 2.0001, kL, Timed, 7.2, {0, 58}},
        {PassKind::SpeedSkim, Brass(Carbide), 6, kL, Timed, 1.6, {4, 22}},
        {PassKind::SpeedSkim, Brass(Carbide), 6.00001, kL, TooBig, 0, {}},
        {PassKind::SpeedSkim, Brass(Carbide), 0.0499, kL, TooSmall, 0, {}},
        {PassKind::SpeedSkim, Brass(Carbide), 3.9, 12, Timed, 2.5, {4, 48}},
        {PassKind::SpeedSkim, Brass(Graphite), 3, kL, Timed, 18.6, {0, 22}},
        {PassKind::SpeedSkim, Brass(Graphite), 3.1, kL, TooBig, 0, {}},
        {PassKind::SpeedSkim, Brass(Steel), 0.5, kL, Timed, 19.1, {0, 21}},
        {PassKind::SpeedSkim, Brass(Steel), 0.8, kL, Timed, 19.1, {0, 21}},
        {PassKind::SpeedSkim, Brass(Steel), 0.81, kL, Timed, 18.2, {0, 23}},
        {PassKind::SpeedSkim, Brass(Steel), 11, kL, Timed, 4.2, {1, 40}},
        {PassKind::SpeedSkim, Brass(Steel), 15.75, kL, Timed, 2.8, {2, 30}},
        {PassKind::SpeedSkim, Brass(Steel), 0.04, kL, OutsideUnchecked, 0, {}},
        {PassKind::SpeedSkim, Brass(Steel), 16, kL, OutsideUnchecked, 0, {}},
        {PassKind::SpeedSkim, kZincCoatedSteel, 0.6, kL, Timed, 24.2, {0, 17}},
        {PassKind::SpeedSkim, kZincCoatedSteel, 0.61, kL, Timed, 21.1, {0, 19}},
        {PassKind::SpeedSkim, kZincCoatedSteel, 4.5, kL, Timed, 11.7, {0, 35}},
        {PassKind::SpeedSkim, kZincCoatedSteel, 15.75, kL, Timed, 4.2, {1, 40}},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// Brass with Steel speeds up from 5.8 at 4.5 to 6.3 at 5.5, so a thicker band here is not slower.
// Zinc-coated steel is timed up to 15.75 and gives OutsideUnchecked beyond either end.
TEST(AccuracySkimTime, FindsTheSpeedOfTheBandOrReportsTheThickness) {
    const PassCase cases[] = {
        {PassKind::AccuracySkim, kStart, 0.9, 7, Timed, 12.8, {0, 32}},
        {PassKind::AccuracySkim, Brass(Copper), 0.05, kL, Timed, 28.2, {0, 14}},
        {PassKind::AccuracySkim, Brass(Copper), 0.2, kL, Timed, 28.2, {0, 14}},
        {PassKind::AccuracySkim, Brass(Copper), 0.20001, kL, Timed, 21.1, {0, 19}},
        {PassKind::AccuracySkim, Brass(Copper), 6, kL, Timed, 1.8, {3, 53}},
        {PassKind::AccuracySkim, Brass(Copper), 6.00001, kL, TooBig, 0, {}},
        {PassKind::AccuracySkim, Brass(Copper), 0.0499, kL, TooSmall, 0, {}},
        {PassKind::AccuracySkim, Brass(Carbide), 2.0001, kL, Timed, 3.9, {1, 47}},
        {PassKind::AccuracySkim, Brass(Graphite), 3, kL, Timed, 18.6, {0, 22}},
        {PassKind::AccuracySkim, Brass(Graphite), 3.1, kL, TooBig, 0, {}},
        {PassKind::AccuracySkim, Brass(Steel), 0.6, kL, Timed, 16.5, {0, 25}},
        {PassKind::AccuracySkim, Brass(Steel), 0.61, kL, Timed, 14.1, {0, 29}},
        {PassKind::AccuracySkim, Brass(Steel), 4.5, kL, Timed, 5.8, {1, 12}},
        {PassKind::AccuracySkim, Brass(Steel), 5.5, kL, Timed, 6.3, {1, 6}},
        {PassKind::AccuracySkim, Brass(Steel), 11, 7, Timed, 4.2, {1, 40}},
        {PassKind::AccuracySkim, Brass(Steel), 15.75, kL, Timed, 2.8, {2, 30}},
        {PassKind::AccuracySkim, Brass(Steel), 0.04, kL, OutsideUnchecked, 0, {}},
        {PassKind::AccuracySkim, Brass(Steel), 16, kL, OutsideUnchecked, 0, {}},
        {PassKind::AccuracySkim, kZincCoatedSteel, 4, kL, Timed, 7.7, {0, 54}},
        {PassKind::AccuracySkim, kZincCoatedSteel, 4.5, kL, Timed, 11.7, {0, 35}},
        {PassKind::AccuracySkim, kZincCoatedSteel, 15.75, kL, Timed, 4.2, {1, 40}},
        {PassKind::AccuracySkim, kZincCoatedSteel, 0.04, kL, OutsideUnchecked, 0, {}},
        {PassKind::AccuracySkim, kZincCoatedSteel, 16, kL, OutsideUnchecked, 0, {}},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// Aluminum and Graphite have no finish skim. Any thickness, even 0 or 100, gives NotApplicable,
// which still counts as a result.
TEST(FinishSkimTime, FindsTheSpeedOfTheBandOrReportsTheThickness) {
    const PassCase cases[] = {
        {PassKind::FinishSkim, kStart, 0.9, 7, Timed, 65.8, {0, 6}},
        {PassKind::FinishSkim, Brass(Copper), 0.05, kL, Timed, 44.8, {0, 9}},
        {PassKind::FinishSkim, Brass(Copper), 0.2, kL, Timed, 44.8, {0, 9}},
        {PassKind::FinishSkim, Brass(Copper), 0.20001, kL, Timed, 41.4, {0, 10}},
        {PassKind::FinishSkim, Brass(Copper), 0.9, 7, Timed, 35.1, {0, 11}},
        {PassKind::FinishSkim, Brass(Copper), 1, 58.5, Timed, 35.1, {1, 40}},
        {PassKind::FinishSkim, Brass(Carbide), 2.1, 50, Timed, 45.2, {1, 6}},
        {PassKind::FinishSkim, Brass(Carbide), 0.04, kL, TooSmall, 0, {}},
        {PassKind::FinishSkim, Brass(Carbide), 6.5, kL, TooBig, 0, {}},
        {PassKind::FinishSkim, kZincCoatedSteel, 5.5, kL, Timed, 28.6, {0, 14}},
        {PassKind::FinishSkim, Brass(Steel), 5.5, kL, Timed, 27.6, {0, 15}},
        {PassKind::FinishSkim, Brass(Steel), 6, kL, Timed, 27.6, {0, 15}},
        {PassKind::FinishSkim, Brass(Steel), 6.01, kL, TooBig, 0, {}},
        {PassKind::FinishSkim, kZincCoatedSteel, 6.01, kL, TooBig, 0, {}},
        {PassKind::FinishSkim, Brass(Steel), 0.04, kL, OutsideUnchecked, 0, {}},
        {PassKind::FinishSkim, Brass(Aluminum), 0, kL, NotApplicable, 0, {}},
        {PassKind::FinishSkim, Brass(Aluminum), 3, kL, NotApplicable, 0, {}},
        {PassKind::FinishSkim, Brass(Graphite), 100, kL, NotApplicable, 0, {}},
    };
    for (const auto& c : cases) {
        Check(c);
    }
    // Steel past its top bound gets the power-setting message and Copper gets the plain one; the
    // case table above accepts either.
    EXPECT_EQ(RunPass(PassKind::FinishSkim, {Brass(Steel), 6.01, kL}).message,
              " No POWER SETTING for this height");
    EXPECT_EQ(RunPass(PassKind::FinishSkim, {Brass(Copper), 6.01, kL}).message, "Part is to big");
}

// Carbide speeds up from 14 at 0.1 to 24.5 at 0.3. Past 6, zinc-coated steel gives
// OutsideUnchecked while Carbide gives TooBig.
TEST(FinalSkimTime, FindsTheSpeedOfTheBandOrReportsTheThickness) {
    const PassCase cases[] = {
        {PassKind::FinalSkim, kStart, 0.9, 7, Timed, 19.6, {0, 21}},
        {PassKind::FinalSkim, Brass(Carbide), 0.1, 7, Timed, 14, {0, 30}},
        {PassKind::FinalSkim, Brass(Carbide), 0.3, kL, Timed, 24.5, {0, 17}},
        {PassKind::FinalSkim, Brass(Copper), 0.05, kL, Timed, 24.5, {0, 17}},
        {PassKind::FinalSkim, Brass(Copper), 0.2, kL, Timed, 24.5, {0, 17}},
        {PassKind::FinalSkim, Brass(Copper), 0.20001, kL, Timed, 23.2, {0, 18}},
        {PassKind::FinalSkim, Brass(Copper), 5.5, kL, Timed, 5, {1, 24}},
        {PassKind::FinalSkim, Brass(Copper), 0.9, 7, Timed, 19.7, {0, 21}},
        {PassKind::FinalSkim, Brass(Copper), 1.3, 66, Timed, 17.6, {3, 45}},
        {PassKind::FinalSkim, kZincCoatedSteel, 6, 12, Timed, 6.2, {1, 56}},
        {PassKind::FinalSkim, Brass(Copper), 0.04, kL, TooSmall, 0, {}},
        {PassKind::FinalSkim, Brass(Carbide), 6.5, kL, TooBig, 0, {}},
        {PassKind::FinalSkim, Brass(Steel), 0.04, kL, OutsideUnchecked, 0, {}},
        {PassKind::FinalSkim, kZincCoatedSteel, 6.5, kL, OutsideUnchecked, 0, {}},
        {PassKind::FinalSkim, Brass(Aluminum), 100, kL, NotApplicable, 0, {}},
        {PassKind::FinalSkim, Brass(Graphite), 0, kL, NotApplicable, 0, {}},
    };
    for (const auto& c : cases) {
        Check(c);
    }
}

// The rows fix the order of the checks. An out-of-range wire gives NoWire even when the material
// is also out. Next comes NoMaterial, even with the third field false. Then a false third field
// gives WireDiameter, even for wire 1 with Aluminum. Last, wire 1 with a material other than Steel
// gives ZincCoatedWithOther.
TEST(FindTableSlot, FindsTheSixSelectionsWithDataOrSaysWhyThereIsNone) {
    struct Case {
        Selection selection;
        std::optional<TableSlot> slot;
        NoCuttingData reason;
    };
    using enum NoCuttingData;
    const Case cases[] = {
        {{0, 0, true}, TableSlot::BrassAluminum, {}},
        {{0, 3, true}, TableSlot::BrassGraphite, {}},
        {{0, 4, true}, TableSlot::BrassSteel, {}},
        {{1, 4, true}, TableSlot::ZincCoatedSteel, {}},
        {{1, 0, true}, std::nullopt, ZincCoatedWithOther},
        {{1, 3, true}, std::nullopt, ZincCoatedWithOther},
        {{-1, 4, true}, std::nullopt, NoWire},
        {{2, -1, true}, std::nullopt, NoWire},
        {{0, -1, true}, std::nullopt, NoMaterial},
        {{0, 5, false}, std::nullopt, NoMaterial},
        {{0, 4, false}, std::nullopt, WireDiameter},
        {{1, 0, false}, std::nullopt, WireDiameter},
    };
    for (const auto& c : cases) {
        const TableLookup lookup = FindTableSlot(c.selection);
        EXPECT_EQ(lookup.slot, c.slot) << c.selection.wire << " " << c.selection.material;
        // The reason is compared only when no slot is expected, because rows with a slot leave it
        // at its default.
        if (!c.slot) {
            EXPECT_EQ(lookup.reason, c.reason) << c.selection.wire << " " << c.selection.material;
        }
    }
}

// Every pass kind gives NoTable, with no message and no result, for each selection that has no
// table, even at a thickness and length that would otherwise be timed.
TEST(RunPass, FindsNoTableForSelectionsWithoutCuttingData) {
    const Selection without_data[] = {
        {1, 0, true},  {1, 1, true},  {1, 2, true}, {1, 3, true}, {-1, 4, true},
        {0, -1, true}, {0, 4, false}, {2, 4, true}, {0, 5, true},
    };
    for (PassKind kind : kPassKinds) {
        for (const Selection& selection : without_data) {
            const PassOutcome outcome = RunPass(kind, {selection, 0.9, 7});
            EXPECT_EQ(outcome.status, NoTable);
            EXPECT_TRUE(outcome.message.empty());
            EXPECT_FALSE(outcome.HasResult());
        }
    }
}

// The length must be above zero and at most 1,000,000. The final check shows that 1,000,000 itself
// is timed: at 0.31 it gives 3,225,806 h 27 min.
TEST(RunPass, TimesNoLengthThatIsNotAboveZeroOrIsBeyondTheLongestCut) {
    for (double length : {0.0, -0.0, -7.0, 1'000'000.5, HUGE_VAL, std::nan("")}) {
        EXPECT_EQ(RunPass(PassKind::Rough, {kStart, 0.9, length}).status, UnusableLength) << length;
    }
    EXPECT_EQ(RunPass(PassKind::Rough, {kStart, 15.75, 1'000'000}).result,
              (PassResult{3225806, 27}));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(AddUp, CarriesEverySixtyMinutesIntoAnHour) {
    struct Case {
        std::vector<PassResult> passes;
        PassResult total;
    };
    // An empty list totals {0, 0}. The last row adds 15 h and 295 min, and 295 min carries as 4 h
    // 55 min, giving 19:55.
    const Case cases[] = {
        {{}, {0, 0}},
        {{{0, 33}, {0, 23}}, {0, 56}},
        {{{0, 30}, {0, 29}}, {0, 59}},
        {{{0, 30}, {0, 30}}, {1, 0}},
        {{{0, 30}, {0, 31}}, {1, 1}},
        {{{0, 40}, {0, 24}}, {1, 4}},
        {{{0, 40}, {0, 25}}, {1, 5}},
        {{{1, 45}, {0, 30}}, {2, 15}},
        {{{0, 59}, {0, 59}, {0, 2}}, {2, 0}},
        {{{1, 59}, {2, 59}, {3, 59}, {4, 59}, {5, 59}}, {19, 55}},
    };
    for (const auto& c : cases) {
        // The hours and minutes total is read from the time field of AddUp's result.
        EXPECT_EQ(AddUp(c.passes).time, c.total);
    }
}

}  // namespace
}  // namespace velmora
