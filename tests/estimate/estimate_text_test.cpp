/*
 * Checks the text written from a calculated Estimate. RowWorkingText spells out one row's band,
 * speed and time. TotalsWorkingText adds the rows' minutes and carries whole hours. EstimateText
 * lays out the inputs and rows in columns for copying. Each test builds its Estimate with
 * examples::Calculated from list indices, the typed thickness and length, and a plan index, and
 * asserts that results are shown before reading any text; when results are not shown, EstimateText
 * gives no value.
 */
#include "estimate/estimate_text.h"

#include <gtest/gtest.h>

#include <string>

#include "estimate/estimate.h"
#include "examples.h"

namespace velmora {
namespace {

using examples::Calculated;

TEST(RowWorkingText, ShowsTheBandTheSpeedAndLengthOverSpeed) {
    // Material 4 with plan 1 gives a rough cut and a speed skim, and 0.9 in falls in the band over
    // 0.8 to 1 in.
    const Estimate estimate = Calculated(0, 4, "0.9", "7", 1);
    ASSERT_TRUE(estimate.ResultsShown());
    // Worked: 7 / 12.6 = 0.5555… h, cut to 0.555; × 60 = 33.333… min, cut to 33.33; whole minutes
    // 33.
    EXPECT_EQ(RowWorkingText(estimate, 0),
              "Rough cut, Brass wire, Steel\n"
              "Band over 0.8 to 1 in: 12.6 in/h\n"
              "7 in / 12.6 in/h = 0.555 h = 33.33 min = 0 h 33 min");
    EXPECT_EQ(RowWorkingText(estimate, 1),
              "Speed skim, Brass wire, Steel\n"
              "Band over 0.8 to 1 in: 18.2 in/h\n"
              "7 in / 18.2 in/h = 0.384 h = 23.07 min = 0 h 23 min");
    // This plan shows no third row, and asking for one gives an empty working.
    EXPECT_EQ(RowWorkingText(estimate, 2), "");
}

TEST(RowWorkingText, NamesTheFirstBandFromItsStartAndThePassThatDoesNotApply) {
    // 0.1 in falls in the first band, which is written from its start ("0.05 to") rather than
    // "over". At 100.9 in/h a 100.9 in length takes exactly 1 h.
    const Estimate estimate = Calculated(0, 0, "0.1", "100.9", 4);
    ASSERT_TRUE(estimate.ResultsShown());
    EXPECT_EQ(RowWorkingText(estimate, 0),
              "Rough cut, Brass wire, Aluminum\n"
              "Band 0.05 to 0.2 in: 100.9 in/h\n"
              "100.9 in / 100.9 in/h = 1.000 h = 60.00 min = 1 h 0 min");
    // The pass that does not apply to aluminum still gets its heading line, followed by the note
    // and a zero time.
    EXPECT_EQ(RowWorkingText(estimate, 2),
              "Finish skim, Brass wire, Aluminum\n"
              "Does not apply to this material: 0 h 0 min");
}

// Every figure of the working is cut, never rounded up, so it never says
// more time than the whole minutes shown.
TEST(RowWorkingText, CutsEveryFigureSoThatNoneContradictsTheTime) {
    struct Case {
        const char* length;
        const char* working;
    };
    // Worked: 100.85 / 100.9 = 0.99950… h, which rounding would show as 1.000 h and 60 min.
    // Cutting gives 0.999 h, 59.97 min and 59 whole minutes. The lengths a hair under the speed
    // check that no printed figure rounds up across a boundary.
    const Case cases[] = {
        {"100.85", "100.85 in / 100.9 in/h = 0.999 h = 59.97 min = 0 h 59 min"},
        {"63.4999999999999", "63.4999999999999 in / 100.9 in/h = 0.629 h = 37.76 min = 0 h 37 min"},
        {"100.8999999999999",
         "100.8999999999999 in / 100.9 in/h = 0.999 h = 59.99 min = 0 h 59 min"},
    };
    for (const auto& c : cases) {
        // Thickness 0.05 is the first band's very start, so the band line matches the previous
        // test's.
        const Estimate estimate = Calculated(0, 0, "0.05", c.length, 0);
        ASSERT_TRUE(estimate.ResultsShown());
        EXPECT_EQ(RowWorkingText(estimate, 0), std::string("Rough cut, Brass wire, Aluminum\n"
                                                           "Band 0.05 to 0.2 in: 100.9 in/h\n") +
                                                   c.working);
    }
}

// A length or thickness typed in another unit or as a fraction shows with
// what it is in inches, in the working and in the copied estimate.
TEST(RowWorkingText, ShowsTheConversionOfOtherUnitsAndFractions) {
    // Each converted input gets its own line just before the figure it feeds: thickness before the
    // band line, length before the division.
    const Estimate estimate = Calculated(0, 4, "22.86mm", "177.8 mm", 0);
    ASSERT_TRUE(estimate.ResultsShown());
    EXPECT_EQ(RowWorkingText(estimate, 0),
              "Rough cut, Brass wire, Steel\n"
              "Thickness 22.86 mm = 0.9 in\n"
              "Band over 0.8 to 1 in: 12.6 in/h\n"
              "Length 177.8 mm = 7 in\n"
              "7 in / 12.6 in/h = 0.555 h = 33.33 min = 0 h 33 min");
    struct Case {
        const char* thickness;
        const char* length;
        const char* inputs;  // as the copied estimate shows them
    };
    // Unit names are matched ignoring case and shown in lower case. A fraction or an inch mark
    // shows only its inch value, and a repeating value such as 7 1/3 is written to six decimals.
    const Case cases[] = {
        {"22.86mm", "177.8 mm", "Thickness: 22.86 mm = 0.9 in\nLength:    177.8 mm = 7 in\n"},
        {"2.286 CM", "19.05 cm", "Thickness: 2.286 cm = 0.9 in\nLength:    19.05 cm = 7.5 in\n"},
        {"9/10", "7 1/2", "Thickness: 0.9 in\nLength:    7.5 in\n"},
        {"0.9 inches", "7-1/3\"", "Thickness: 0.9 in\nLength:    7.333333 in\n"},
    };
    for (const auto& c : cases) {
        const auto text = EstimateText(Calculated(0, 4, c.thickness, c.length, 0));
        // The length is streamed so that a failing case is named.
        ASSERT_TRUE(text) << c.length;
        EXPECT_NE(text->find(c.inputs), std::string::npos) << *text;
    }
    // In the row working, the conversion line leads straight into the division that uses the inch
    // value.
    EXPECT_NE(RowWorkingText(Calculated(0, 4, "0.9", "19.05 cm", 0), 0)
                  .find("Length 19.05 cm = 7.5 in\n7.5 in / 12.6 in/h = "),
              std::string::npos);
    EXPECT_NE(RowWorkingText(Calculated(0, 4, "0.9", "7 1/2", 0), 0)
                  .find("Length 7.5 in\n7.5 in / 12.6 in/h = "),
              std::string::npos);
}

// Plan 1's rows: 33 + 23 = 56 min, under an hour, so no carry part is written.
TEST(TotalsWorkingText, AddsTheMinutesAndShowsTheCarry) {
    EXPECT_EQ(TotalsWorkingText(Calculated(0, 4, "0.9", "7", 1)),
              "Minutes: 33 + 23 = 56 min\nHours: 0 + 0 = 0 h");
    // Plan 7's five rows add to 124 min. The 2 whole hours in that sum are carried into the hours
    // line, which otherwise adds only each row's own hours.
    EXPECT_EQ(TotalsWorkingText(Calculated(0, 4, "0.9", "7", 7)),
              "Minutes: 33 + 32 + 32 + 6 + 21 = 124 min = 2 h 4 min\n"
              "Hours: 0 + 0 + 0 + 0 + 0 + 2 carried = 2 h");
}

TEST(EstimateText, SummarisesTheInputsAndEveryShownRowInColumns) {
    // "0.9in" with no space is read as inches, and every label is padded so the values line up in
    // one column.
    const auto text = EstimateText(Calculated(0, 4, "0.9in", "7", 7));
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "Wire:      Brass\n"
              "Diameter:  .010\n"
              "Material:  Steel\n"
              "Plan:      Rough + 4 skims (Best)\n"
              "Thickness: 0.9 in\n"
              "Length:    7 in\n"
              "\n"
              "Cut           Hours  Minutes\n"
              "Rough cut         0       33\n"
              "1st skim cut      0       32\n"
              "2nd skim cut      0       32\n"
              "3rd skim cut      0        6\n"
              "4th skim cut      0       21\n"
              "Total             2        4\n");
}

// A skim that does not apply to the material takes no time; it is not a cut
// of 0 hours and 0 minutes.
TEST(EstimateText, SaysThatAPassDoesNotApplyInPlaceOfItsTime) {
    // Aluminum with plan 6: the second and third skims do not apply, and the total counts only the
    // rows that do.
    const auto text = EstimateText(Calculated(0, 0, "0.9", "7", 6));
    ASSERT_TRUE(text);
    // Only the table from its "Cut " heading is compared; the input summary is checked in the
    // other EstimateText tests.
    const auto table = text->substr(text->find("Cut "));
    EXPECT_EQ(table.substr(table.find("2nd")),
              "2nd skim cut  does not apply\n"
              "3rd skim cut  does not apply\n"
              "Total             0       36\n")
        << *text;
}

TEST(EstimateText, WritesTheLongestCutWithoutAnExponent) {
    // A length typed as 1e6 is written in full digits in the summary.
    const auto text = EstimateText(Calculated(0, 4, "15", "1e6", 0));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Length:    1000000 in\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("Thickness: 15 in\n"), std::string::npos) << *text;
}

TEST(EstimateText, GivesNothingWhileNoResultsAreShown) {
    EXPECT_FALSE(EstimateText(Estimate{}));
    // Plan index -1 shows no results, so there is no text to copy.
    EXPECT_FALSE(EstimateText(Calculated(0, 4, "0.9", "7", -1)));
    EXPECT_FALSE(EstimateText(Calculated(0, 4, "7", "7", 7)));  // a message
    // These index choices give no shown results, so no text either.
    EXPECT_FALSE(EstimateText(Calculated(1, 0, "0.9", "7", 7)));
    EXPECT_FALSE(EstimateText(Calculated(-1, 4, "0.9", "7", 7)));
}

}  // namespace
}  // namespace velmora
