/*
 * Tests that ReadJobTexts turns a job's seven box texts into JobInputs only when every box holds a
 * plain number of its kind and range, and otherwise gives no inputs and the refused boxes in
 * order. JobTextAccepted gives the same verdict for one box, and JobFieldRule gives the rule shown
 * for it. Each test builds texts with With or a JobTexts aggregate and reads them with a fixed
 * cutting time.
 */
#include "estimate/job_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using enum JobField;

// Sets one box through the reference TextOf returns, so the other six keep their default texts.
// The tests depend on those defaults being accepted, since each refused case expects exactly one
// refused box.
JobTexts With(JobField field, const std::string& text) {
    JobTexts texts;
    TextOf(texts, field) = text;
    return texts;
}

// Text that is not a plain number of the box's kind, or lies outside its
// range, is refused, never read as another number.
TEST(ReadJobTexts, RefusesEveryTextThatIsNotAPlainNumberOfItsBoxesKindAndRange) {
    struct Case {
        JobField field;
        const char* text;
    };
    const Case refused[] = {
        {RatePerHour, "95,50"},
        {MinutesPerStart, "1,5"},
        {Quantity, "2.5"},
        {StartsPerPart, "1.5"},
        {SetupMinutes, "1e2"},
        {SetupMinutes, "99999999"},
        {Quantity, ""},
        {Quantity, "0"},
        {Quantity, "100001"},
        {Quantity, "-1"},
        {Quantity, "+5"},
        {Quantity, "10 parts"},
        {Quantity, "1 000"},
        {Quantity, "1,000"},
        {StartsPerPart, "10001"},
        {StartsPerPart, ""},
        {MinutesPerStart, "1.234"},
        {MinutesPerStart, "."},
        {MinutesPerStart, "10000.01"},
        {MinutesPerStart, "-0"},
        {AllowancePercent, "10 %"},
        {AllowancePercent, "1000.5"},
        {RatePerHour, "$95"},
        {RatePerHour, "0x10"},
        {RatePerHour, "inf"},
        {RatePerHour, "nan"},
        {MinimumCharge, "100000000.01"},
        {MinimumCharge, "nothing"},
        {Quantity, "\xef\xbc\x91"},  // a full-width 1
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        // The 124 is the cutting time in minutes; it is carried into the inputs, as the second
        // test checks.
        const JobTextsRead read = ReadJobTexts(With(c.field, c.text), 124);
        EXPECT_FALSE(read.inputs);
        EXPECT_EQ(read.refused, std::vector<JobField>{c.field});
        // The one-box check must agree with the full read for every refused text.
        EXPECT_FALSE(JobTextAccepted(c.field, c.text));
    }
}

// Blanks and tabs around a number are dropped, and a dot may lead (".5") or trail ("30."), though
// "." alone is refused. Starts per part takes 0 while quantity starts at 1.
TEST(ReadJobTexts, ReadsPlainNumbersWithBlanksAroundThemAndEmptyAmountsAsNone) {
    JobTexts texts;
    texts.quantity = " 10 ";
    texts.starts_per_part = "0";
    texts.minutes_per_start = "1.5";
    texts.setup_minutes = "\t30.";
    texts.allowance_percent = ".5";
    texts.rate_per_hour = "95.50";
    texts.minimum_charge = "";
    const JobTextsRead read = ReadJobTexts(texts, 124);
    ASSERT_TRUE(read.inputs);
    EXPECT_TRUE(read.refused.empty());
    EXPECT_EQ(read.inputs->cutting_minutes, 124);
    EXPECT_EQ(read.inputs->quantity, 10);
    EXPECT_EQ(read.inputs->starts_per_part, 0);
    EXPECT_EQ(read.inputs->minutes_per_start, 1.5);
    EXPECT_EQ(read.inputs->setup_minutes, 30);
    EXPECT_EQ(read.inputs->allowance_percent, 0.5);
    EXPECT_EQ(read.inputs->rate_per_hour, 95.5);
    EXPECT_EQ(read.inputs->minimum_charge, std::nullopt);

    // An empty or blank amount, or "none" in any letter case with blanks around it, reads as no
    // amount.
    for (const char* none : {"", "  ", "none", "None", " NONE "}) {
        const JobTextsRead amounts = ReadJobTexts(With(MinimumCharge, none), 0);
        ASSERT_TRUE(amounts.inputs) << none;
        EXPECT_EQ(amounts.inputs->minimum_charge, std::nullopt) << none;
    }
    // The ends of the ranges are taken.
    const JobTextsRead largest = ReadJobTexts(
        JobTexts{"100000", "10000", "10000", "1000000", "1000", "1000000", "100000000"}, 0);
    // The upper ends are inclusive: 100000 is taken here while 100001 is refused above, and
    // 100000000 is taken while 100000000.01 is not.
    ASSERT_TRUE(largest.inputs);
    EXPECT_EQ(largest.inputs->quantity, 100000);
    EXPECT_EQ(largest.inputs->minimum_charge, 100000000);
    EXPECT_TRUE(JobTextAccepted(RatePerHour, "0"));
    // A decimal is the double nearest to it, as the quote's other numbers.
    EXPECT_EQ(ReadJobTexts(With(MinutesPerStart, "0.07"), 0).inputs->minutes_per_start, 0.07);
    EXPECT_EQ(ReadJobTexts(With(MinutesPerStart, "9999.99"), 0).inputs->minutes_per_start, 9999.99);
    EXPECT_EQ(ReadJobTexts(With(AllowancePercent, "1.15"), 0).inputs->allowance_percent, 1.15);
}

TEST(ReadJobTexts, NamesEveryRefusedBoxInOrderWithItsRule) {
    // Aggregate order is quantity, starts, minutes per start, setup, allowance, rate, minimum
    // charge. "2.5", "1,5" and "95,50" are refused, while the zeros and the empty charge pass, so
    // three boxes are listed in box order.
    const JobTextsRead read = ReadJobTexts(JobTexts{"2.5", "1", "1,5", "0", "0", "95,50", ""}, 124);
    EXPECT_FALSE(read.inputs);
    EXPECT_EQ(read.refused, (std::vector<JobField>{Quantity, MinutesPerStart, RatePerHour}));
    EXPECT_EQ(JobFieldRule(Quantity), "Quantity is a whole number from 1 to 100000");
    EXPECT_EQ(JobFieldRule(RatePerHour),
              "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two "
              "decimals");
}

}  // namespace
}  // namespace velmora
