/*
 * Drives Calculate through Window, a test struct that holds the EstimateInputs the form holds plus
 * the ResultArea built from the last Estimate. The tests check the messages, fault, texts,
 * visibility and dimming of the result elements. Each starts from the values StartWindow loads and
 * changes only the inputs under test. Together they cover each pass plan's rows and totals, the
 * order in which the selection, length and thickness checks are reported, units and fractions in
 * typed numbers, extreme texts, and that an outcome depends on the inputs alone.
 */
#include "estimate/estimate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/number_reading.h"
#include "engine/pass_time.h"
#include "engine/result_forms.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

using enum ElementId;

// The messages, as the operator reads them.
const std::string small = "Part is to small, try a bigger thichness";
const std::string big = "Part is to big";
// The leading blank is part of this message as the window shows it.
const std::string no_power = " No POWER SETTING for this height";
const std::string not_positive = "The length of cut must be a number greater than 0";
// The tests reach this limit with 1000000.5 inches, 1e7 and 25400001 mm, while exactly 1000000
// inches is still estimated.
const std::string too_large = "The length of cut is too large, it can be at most 1000000 inches";
const std::string length_comma =
    "Type the length of cut with \".\" as the decimal point and no thousands separator";
const std::string thickness_comma =
    "Type the thickness with \".\" as the decimal point and no thousands separator";
const std::string length_other =
    "Type the length of cut in inches (7.5, 7 1/2 or 7.5 in) or millimetres (190.5 mm)";
const std::string thickness_other =
    "Type the thickness in inches (0.9, 7/8 or 0.9 in) or millimetres (22.86 mm)";
const std::string no_plan = "Choose a pass plan from the list";

// The inputs of a Calculate as the window holds them, and what its result
// area shows after the last one.
struct Window : EstimateInputs {
    // Built from a default Estimate, so a Window that has never calculated still has a result area
    // to read.
    ResultArea area{Estimate{}};
    const Element& operator[](ElementId id) const { return area[id]; }
};

// The window as it stands after it has loaded: Brass, Steel, 0.9 and 7.
Window StartWindow(int passes_index) {
    Window window;
    // The cases elsewhere read wire 0 as Brass and wire 1 as Zinc Coated, and materials 0 to 4 as
    // Aluminum, Copper, Carbide, Graphite and Steel.
    window.wire_index = 0;
    window.material_index = 4;
    window.thickness_text = "0.9";
    window.length_text = "7";
    window.passes_index = passes_index;
    return window;
}

// Calculate on the window's inputs: the messages it shows, in order.
std::vector<std::string> Calculate(Window& window) {
    // The qualified name together with the cast to const EstimateInputs& leaves only the library
    // Calculate viable, since this helper takes a non-const Window, so the call does not recurse.
    const Estimate estimate = velmora::Calculate(static_cast<const EstimateInputs&>(window));
    // The area is rebuilt from this estimate alone rather than updated in place.
    window.area = ResultArea(estimate);
    return estimate.messages;
}

// The hours and minutes boxes of grid rows one to five and of the totals. Row six's Text13 and
// Text14 are left out, because they read empty rather than 0 when unused.
constexpr ElementId kResultBoxes[] = {Text3, Text4,  Text5,  Text6,  Text7,  Text8,
                                      Text9, Text10, Text11, Text12, Text15, Text16};

TEST(Command1Click, WithNoPlanChosenZeroesTheBoxesAndAsksForOne) {
    // A plan index of -1 means that no plan is chosen.
    Window window = StartWindow(-1);
    EXPECT_EQ(Calculate(window), std::vector<std::string>{no_plan});
    EXPECT_FALSE(window[Time].visible);
    for (ElementId id : kResultBoxes) {
        EXPECT_EQ(window[id].text, "0");
    }
    // Row six's boxes are blank, not 0, when nothing fills them.
    EXPECT_EQ(window[Text13].text, "");
    EXPECT_EQ(window[Text14].text, "");
}

// Each plan with the window's start values: what it shows in rows 1 to 5 and
// the totals, and which separator pair it shows.
TEST(Command1Click, ShowsEachPlansRowsAndTotalsWithTheStartValues) {
    struct Case {
        int plan;
        std::vector<std::pair<const char*, const char*>> rows;  // rows shown, from row 1
        const char* hours;
        const char* minutes;
    };
    // Rough 0 h 33, speed skim 23 min, accuracy skim 32, finish skim 6, final skim 21.
    const Case cases[] = {
        {0, {{"0", "33"}}, "0", "33"},
        {1, {{"0", "33"}, {"0", " 23"}}, "0", "56"},
        {2, {{"0", "33"}, {"0", " 23"}, {"0", " 23"}}, "1", "19"},
        {3, {{"0", "33"}, {"0", " 32"}, {"0", " 32"}}, "1", "37"},
        {4, {{"0", "33"}, {"0", " 32"}, {"0", " 6"}}, "1", "11"},
        {5, {{"0", "33"}, {"0", " 32"}, {"0", " 32"}, {"0", " 6"}}, "1", "43"},
        {6, {{"0", "33"}, {"0", " 32"}, {"0", " 6"}, {"0", "21"}}, "1", "32"},
        {7, {{"0", "33"}, {"0", " 32"}, {"0", " 32"}, {"0", " 6"}, {"0", "21"}}, "2", "4"},
    };
    // A plan that repeats a skim shows the same time in both rows, as plan 2 does with 23 and
    // plans 3 and 5 do with 32. The totals add up the rows: plan 7 is 33 + 32 + 32 + 6 + 21 = 124
    // minutes, shown as 2 h 4.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "plan " << c.plan);
        Window window = StartWindow(c.plan);
        EXPECT_TRUE(Calculate(window).empty());
        EXPECT_TRUE(window[Time].visible);
        const std::size_t shown = c.rows.size();
        for (std::size_t row = 0; row < kGridRows.size(); ++row) {
            const GridRow& cells = kGridRows[row];
            const bool is_shown = row < shown;
            EXPECT_EQ(window[cells.label].visible, is_shown) << "row " << row + 1;
            EXPECT_EQ(window[cells.hours].visible, is_shown) << "row " << row + 1;
            EXPECT_EQ(window[cells.minutes].visible, is_shown) << "row " << row + 1;
            // The two separator lines show only on row one and on the last shown row; with a
            // single row shown, both conditions pick row one.
            const bool lines_shown = row == 0 || row == shown - 1;
            EXPECT_EQ(window[cells.line_a].visible, lines_shown) << "row " << row + 1;
            EXPECT_EQ(window[cells.line_b].visible, lines_shown) << "row " << row + 1;
            // A hidden row's boxes read 0, except row six's (index 5), which are blank.
            const char* hours = is_shown ? c.rows[row].first : (row == 5 ? "" : "0");
            const char* minutes = is_shown ? c.rows[row].second : (row == 5 ? "" : "0");
            EXPECT_EQ(window[cells.hours].text, hours) << "row " << row + 1;
            EXPECT_EQ(window[cells.minutes].text, minutes) << "row " << row + 1;
        }
        EXPECT_EQ(window[Text15].text, c.hours);
        EXPECT_EQ(window[Text16].text, c.minutes);
        EXPECT_TRUE(window[Text15].visible);
        EXPECT_TRUE(window[Text16].visible);
    }
}

TEST(Command1Click, AfterAPlanWithManyRowsAPlanWithFewShowsOnlyItsOwn) {
    Window window = StartWindow(7);
    Calculate(window);
    // Going from plan 7 down to plan 1 must hide rows three to six and their lines, not only
    // rewrite the first two rows.
    window.passes_index = 1;
    Calculate(window);
    for (ElementId id : {Label6, Text3, Text4, l1a, l1b, Label7, Text5, Text6, l2a, l2b}) {
        EXPECT_TRUE(window[id].visible) << static_cast<int>(id);
    }
    for (ElementId id :
         {Label8, Label9, Label10, Label11, Text7, Text8, Text9, Text10, Text11, Text12,
          Text13, Text14, l3a,     l3b,     l4a,   l4b,   l5a,   l5b,    l6a,    l6b}) {
        EXPECT_FALSE(window[id].visible) << static_cast<int>(id);
    }
    // The hidden row three is reset to 0, and the total is plan 1's 33 + 23 = 56 minutes alone.
    EXPECT_EQ(window[Text7].text, "0");
    EXPECT_EQ(window[Text16].text, "56");
}

TEST(Command1Click, ShowsOneMessageForEachPassThatRejectsTheThicknessInRunOrder) {
    struct Case {
        int wire;
        int material;
        const char* thickness;
        int plan;
        std::vector<std::string> messages;
    };
    // Plan 7 shows five rows but gives at most four messages, so a repeated skim adds no second
    // message. A thickness that cannot be read stops the command before any pass runs.
    const Case cases[] = {
        {0, 1, "0.04", 7, {small, small, small, small}},
        {0, 2, "6.5", 6, {big, big, big, big}},
        {0, 1, "0", 1, {small, small}},
        {0, 1, "abc", 7, {thickness_other}},  // once, not once a pass
        {0, 3, "3.5", 2, {big, big}},
        {0, 0, "6.5", 7, {big, big}},  // the finish and final skims do not apply
        {0, 4, "7", 7, {no_power}},
        {1, 4, "7", 4, {no_power}},
        {0, 4, "7", 2, {}},
        {0, 4, "16", 1, {big}},
        {1, 4, "0.04", 7, {small}},
        {0, 4, "-1", 6, {small}},
        {0, 4, "1e400", 7, {big, no_power}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "material " << c.material << " thickness " << c.thickness
                                        << " plan " << c.plan);
        Window window = StartWindow(c.plan);
        window.wire_index = c.wire;
        window.material_index = c.material;
        window.thickness_text = c.thickness;
        EXPECT_EQ(Calculate(window), c.messages);
        // The Time element shows exactly when no message was shown.
        EXPECT_EQ(window[Time].visible, c.messages.empty());
    }
}

TEST(Command1Click, AfterAMessageKeepsWhatItWroteHiddenAndShowsNoTimeForRejectedPasses) {
    // Brass / Steel at 7 inches: the rough cut and the accuracy skim have
    // speeds for it, the finish skim reports it, the final skim has none.
    Window window = StartWindow(7);
    window.thickness_text = "7";
    EXPECT_EQ(Calculate(window), std::vector<std::string>{" No POWER SETTING for this height"});
    EXPECT_FALSE(window[Time].visible);
    // The boxes of a refused pass stay 0, while the passes that ran keep their times, and the
    // totals add only those: 6 h 11 + 1 h 10 + 1 h 10 = 8 h 31.
    const std::pair<ElementId, const char*> texts[] = {
        {Text3, "6"}, {Text4, "11"}, {Text5, " 1"}, {Text6, " 10"}, {Text7, " 1"}, {Text8, " 10"},
        {Text9, "0"}, {Text10, "0"}, {Text11, "0"}, {Text12, "0"},  {Text15, "8"}, {Text16, "31"},
    };
    for (const auto& [id, text] : texts) {
        EXPECT_EQ(window[id].text, text) << static_cast<int>(id);
    }
}

// A skim that does not apply to the material shows its "0" texts dimmed, so
// that it does not read as a cut of no time; the passes that apply are not.
TEST(Command1Click, DimsTheRowsOfPassesThatDoNotApply) {
    Window window = StartWindow(7);
    window.material_index = 0;  // Aluminum: no finish or final skim
    EXPECT_TRUE(Calculate(window).empty());
    // Plan 7's rows are rough, accuracy, accuracy, finish and final, so rows four and five belong
    // to the skims that Aluminum lacks; they are the ones dimmed.
    const std::pair<ElementId, bool> dimmed[] = {
        {Label6, false}, {Text3, false}, {Label7, false}, {Text5, false},  {Text6, false},
        {Label8, false}, {Text8, false}, {Label9, true},  {Text9, true},   {Text10, true},
        {Label10, true}, {Text11, true}, {Text12, true},  {Text15, false}, {Text16, false},
    };
    for (const auto& [id, expected] : dimmed) {
        EXPECT_EQ(window[id].dimmed, expected) << ElementName(id);
    }
    EXPECT_EQ(window[Text10].text, " 0");  // the finish skim's signed form
    EXPECT_EQ(window[Text12].text, "0");
    // Steel has every pass, so the dimming left by the Aluminum run must be cleared on every
    // element.
    window.material_index = 4;
    EXPECT_TRUE(Calculate(window).empty());
    for (std::size_t id = 0; id < kElementCount; ++id) {
        EXPECT_FALSE(window[static_cast<ElementId>(id)].dimmed) << id;
    }
}

TEST(Command1Click, CopiesRowTwoIntoRowThreeForTwoSpeedSkims) {
    Window window = StartWindow(2);
    window.thickness_text = "15.75";
    window.length_text = "14";
    EXPECT_TRUE(Calculate(window).empty());
    EXPECT_EQ(window[Text5].text, " 5");
    EXPECT_EQ(window[Text6].text, " 0");
    // Row three repeats row two's texts exactly, down to the blank before the hours, so both read
    // 5 h 0.
    EXPECT_EQ(window[Text7].text, " 5");
    EXPECT_EQ(window[Text8].text, " 0");
}

TEST(Command1Click, ReportsASelectionWithoutCuttingDataOnceAndRunsNoPass) {
    struct Case {
        int wire;
        int material;
        bool w010;
        const char* message;
    };
    // Wire index 2 and material index 5 lie past the lists and read as no choice. A missing choice
    // is reported before missing cutting data, and the selection before the bad length.
    const Case cases[] = {
        {1, 0, true, "There is no cutting data for Zinc Coated wire with Aluminum"},
        {1, 1, true, "There is no cutting data for Zinc Coated wire with Copper"},
        {1, 2, true, "There is no cutting data for Zinc Coated wire with Carbide"},
        {1, 3, true, "There is no cutting data for Zinc Coated wire with Graphite"},
        {-1, 4, true, "Choose a wire from the list"},
        {0, -1, true, "Choose a material from the list"},
        {-1, -1, true, "Choose a wire and a material from the lists"},
        {2, 4, true, "Choose a wire from the list"},
        {0, 5, true, "Choose a material from the list"},
        {0, 4, false, "There is no cutting data for this wire diameter, choose .010"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // An estimate first, so that nothing of it may show afterwards.
        Window window = StartWindow(7);
        Calculate(window);
        window.wire_index = c.wire;
        window.material_index = c.material;
        window.w010 = c.w010;
        window.length_text = "abc";  // also wrong, but only the selection is reported
        EXPECT_EQ(Calculate(window), std::vector<std::string>{c.message});
        EXPECT_FALSE(window[Time].visible);
        for (ElementId id : kResultBoxes) {
            EXPECT_EQ(window[id].text, "0");
        }
        // With the plan unset as well, there is still one message: missing choices are joined into
        // one sentence, and a missing plan outranks a lack of cutting data.
        window.passes_index = -1;
        EXPECT_EQ(Calculate(window).size(), 1u);
    }
}

// The checks at Calculate, in order: the lists, the selection's cutting
// data, the length (a comma, other text, not above 0, too large), the
// thickness (a comma, other text or no number). Only the first that fails
// is reported, and then no pass runs and the results stay hidden.
TEST(Command1Click, ReportsOnlyTheFirstCheckThatFails) {
    struct Case {
        int wire;
        int material;
        int plan;
        const char* thickness;
        const char* length;
        std::string message;
    };
    // Text with no number at all, such as abc or an empty length, counts as not above 0. A number
    // followed by text that cannot be read takes the other-text message, as do 7, and 7 ,5 despite
    // their commas. A length that is too large is reported even when the thickness is unreadable.
    // 25400001 mm is about 1000000.04 inches, just past the limit.
    const Case cases[] = {
        {0, 4, -1, "0.9", "7", no_plan},
        {-1, 4, -1, "0.9", "7", "Choose a wire and a pass plan from the lists"},
        {0, -1, -1, "0,9", "7,5", "Choose a material and a pass plan from the lists"},
        {-1, -1, -1, "0,9", "", "Choose a wire, a material and a pass plan from the lists"},
        {-1, -1, 7, "0,9", "", "Choose a wire and a material from the lists"},
        {1, 0, -1, "0.9", "7", no_plan},
        {1, 0, 7, "0,9", "7,5", "There is no cutting data for Zinc Coated wire with Aluminum"},
        {0, 4, 7, "0,9", "7,5", length_comma},
        {0, 4, 7, "0,9", "1,500", length_comma},
        {0, 4, 7, "0.9", ",5", length_comma},
        {0, 4, 7, "0.9", "7,5in", length_comma},
        {0, 4, 7, "0.9", "1.234,5", length_comma},
        {0, 4, 7, "0,9", "7,5 ft", length_comma},
        {0, 4, 7, "0,9", "7,", length_other},
        {0, 4, 7, "0,9", "-7 ft", length_other},
        {0, 4, 7, "0,9", "7 ,5", length_other},
        {0, 4, 7, "abc", "abc", not_positive},
        {0, 4, 7, "0,9", "-7", not_positive},
        {0, 4, 7, "0,9", "2e6", too_large},
        {0, 4, 7, "abc", "2e6", too_large},
        {0, 4, 7, "0.9 ft", "7", thickness_other},
        {0, 4, 7, "0.9,", "7", thickness_other},
        {0, 4, 7, "", "7", thickness_other},
        {0, 4, 7, "abc", "7", thickness_other},
        {0, 4, 7, "1/0", "7", thickness_other},
        {0, 4, 7, "0,9", "7", thickness_comma},
        {0, 4, 7, "1,5", "7mm", thickness_comma},
        {0, 4, 7, ",5", "7", thickness_comma},
        {0, 4, 7, "0.9", "25400001mm", too_large},
        {0, 4, 7, "0.9", "0 mm", not_positive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness << " length " << c.length);
        Window window = StartWindow(c.plan);
        window.wire_index = c.wire;
        window.material_index = c.material;
        window.thickness_text = std::string(c.thickness);
        window.length_text = std::string(c.length);
        EXPECT_EQ(Calculate(window), std::vector<std::string>{c.message});
        EXPECT_FALSE(window[Time].visible);
        for (ElementId id : kResultBoxes) {
            EXPECT_EQ(window[id].text, "0");
        }
    }
}

// What stopped a Calculate is named with its first message, for whoever
// has to point at the input (a quote's line, a parts list's column).
TEST(Command1Click, NamesTheInputThatStoppedIt) {
    struct Case {
        int wire;
        int material;
        int plan;
        bool w010;
        const char* thickness;
        const char* length;
        EstimateFault fault;
    };
    using enum EstimateFault;
    // TableLimit covers both too small and too big, even when a missing power setting follows, as
    // it does for 1e400. NoPowerSetting is named only when that is the sole refusal.
    const Case cases[] = {
        {0, 4, 7, true, "0.9", "7", None},          // the start values
        {-1, -1, -1, true, "abc", "", Wire},        // every list, then all else
        {0, -1, -1, true, "abc", "", Material},     // the material and the plan
        {0, 4, -1, true, "abc", "", Plan},          // the plan alone
        {1, 0, 7, true, "abc", "", CuttingData},    // Zinc Coated in Aluminum
        {0, 4, 7, false, "abc", "", CuttingData},   // another diameter
        {0, 4, 7, true, "abc", "7,5", Length},      // before the thickness
        {0, 4, 7, true, "abc", "", Length},         // no length
        {0, 4, 7, true, "1", "2e6", Length},        // too long
        {0, 4, 7, true, "0,9", "7", Thickness},     // a comma
        {0, 4, 7, true, "", "7", Thickness},        // no thickness
        {0, 1, 7, true, "0.04", "7", TableLimit},   // too small
        {0, 4, 1, true, "16", "7", TableLimit},     // too big
        {0, 4, 7, true, "1e400", "7", TableLimit},  // too big, then no power setting
        {0, 4, 7, true, "7", "7", NoPowerSetting},  // the finish skim has none
        {0, 4, 2, true, "7", "7", None},            // a plan without a finish skim
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "wire " << c.wire << " material " << c.material << " plan " << c.plan
                     << " thickness " << c.thickness << " length " << c.length);
        EstimateInputs inputs;
        inputs.wire_index = c.wire;
        inputs.material_index = c.material;
        inputs.passes_index = c.plan;
        inputs.w010 = c.w010;
        inputs.thickness_text = c.thickness;
        inputs.length_text = c.length;
        const Estimate estimate = velmora::Calculate(inputs);
        EXPECT_EQ(estimate.fault, c.fault);
        // Messages appear exactly when the fault is None's opposite, so a clean estimate carries
        // none.
        EXPECT_EQ(estimate.messages.empty(), c.fault == None);
    }
}

// A number is read with its unit, and a fraction as the number it is.
TEST(Command1Click, ReadsUnitsAndFractionsAsTheLengthsTheyAre) {
    struct Case {
        const char* thickness;
        const char* length;
        const char* total_hours;
        const char* total_minutes;
    };
    // Most cases spell the start values 0.9 by 7 in another form, and all of those give the same 2
    // h 4. 7/8 lands in the same band as 0.9, and 6 1/2 and 6-1/2 read as 6.5.
    const Case cases[] = {
        {"0.9", "7", "2", "4"},
        {"22.86mm", "177.8 mm", "2", "4"},
        {"22.86 MM", "177.8Mm", "2", "4"},
        {"2.286 cm", "17.78cm", "2", "4"},
        {"0.9in", "7 in.", "2", "4"},
        {"0.9\"", "7 inches", "2", "4"},
        {"9/10", "7/1", "2", "4"},
        {"0.9", "6.5", "1", "54"},
        {"0.9", "6 1/2", "1", "54"},
        {"0.9", "6-1/2", "1", "54"},
        {"7/8", "7", "2", "4"},
        {"0.9", "0 7/1 in", "2", "4"},
        {"0.9", "25.4e1mm", "2", "58"},  // 10 inches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness << " length " << c.length);
        Window window = StartWindow(7);
        window.thickness_text = std::string(c.thickness);
        window.length_text = std::string(c.length);
        EXPECT_TRUE(Calculate(window).empty());
        EXPECT_EQ(window[Text15].text, c.total_hours);
        EXPECT_EQ(window[Text16].text, c.total_minutes);
    }
    // A thickness in millimetres on a band's bound takes the band that ends
    // there, as the same thickness in inches does.
    for (const auto& [millimetres, inches] :
         {std::pair{"15.24mm", "0.6"}, {"76.2 mm", "3"}, {"152.4mm", "6"}, {"400.05mm", "15.75"}}) {
        // Graphite's tables end at 3 and Steel's reach 15.75, so these pairs put a converted
        // thickness exactly on each last bound as well as on inner ones. A millimetre value must
        // compare equal to the bound after dividing by 25.4, or it would fall into the next band
        // or off the table.
        for (int material : {3, 4}) {
            Window in_mm = StartWindow(7);
            Window in_inches = StartWindow(7);
            in_mm.material_index = in_inches.material_index = material;
            in_mm.thickness_text = millimetres;
            in_inches.thickness_text = inches;
            EXPECT_EQ(Calculate(in_mm), Calculate(in_inches)) << millimetres;
            EXPECT_EQ(in_mm[Text16].text, in_inches[Text16].text) << millimetres;
            EXPECT_EQ(in_mm[Text15].text, in_inches[Text15].text) << millimetres;
        }
    }
    // 25 mm is a length of 0.984... inches, not 25.
    Window window = StartWindow(0);
    window.length_text = "25mm";
    EXPECT_TRUE(Calculate(window).empty());
    // The rough cut for 0.984 inch reads 4 minutes, far below the 33 minutes it takes for 7
    // inches.
    EXPECT_EQ(window[Text4].text, "4");
}

TEST(Command1Click, ReportsALengthOfCutThatCannotBeEstimatedOnceAndRunsNoPass) {
    // Zero, negative zero and 1e-400, which underflows to zero, all count as not above 0. Anything
    // over 1000000 is too large, including 1e400, which overflows, and 500 nines.
    const std::pair<std::string, std::string> cases[] = {
        {"", not_positive},       {"abc", not_positive},
        {"0", not_positive},      {"-7", not_positive},
        {"-0", not_positive},     {"1e-400", not_positive},
        {"1000000.5", too_large}, {"1e7", too_large},
        {"1e400", too_large},     {std::string(500, '9'), too_large},
    };
    for (const auto& [length, message] : cases) {
        SCOPED_TRACE(length);
        Window window = StartWindow(7);
        Calculate(window);
        window.length_text = length;
        window.thickness_text = "0.01";  // also wrong, but no pass runs
        EXPECT_EQ(Calculate(window), std::vector<std::string>{message});
        EXPECT_FALSE(window[Time].visible);
        EXPECT_EQ(window[Text4].text, "0");
    }
}

TEST(Command1Click, ShowsTheLongestCutExactly) {
    Window window = StartWindow(0);
    window.thickness_text = "15.75";
    window.length_text = "1000000";
    EXPECT_TRUE(Calculate(window).empty());
    // The rough cut is plan 0's only pass, so its row and the totals carry the same 3225806 h 27
    // at the largest length allowed.
    EXPECT_EQ(window[Text3].text, "3225806");
    EXPECT_EQ(window[Text4].text, "27");
    EXPECT_EQ(window[Text15].text, "3225806");
    EXPECT_EQ(window[Text16].text, "27");
}

// Whatever is typed, the window shows an estimate in plain digits or the
// messages of the thickness and length rules.
TEST(Command1Click, AnswersExtremeTextsWithAnEstimateOrTheirMessages) {
    const std::string digits_500 = std::string(500, '9');
    // 0.9 padded to 100000 characters with trailing blanks, which may follow a number.
    const std::string long_start = "0.9" + std::string(99'997, ' ');
    // A 1 followed by 99999 zeros, far beyond the range of a double.
    const std::string long_number = "1" + std::string(99'999, '0');
    struct Case {
        std::string thickness;
        std::string length;
        std::vector<std::string> messages;
        const char* total_hours;  // when estimated
        const char* total_minutes;
    };
    // Thicknesses too big for a double read as too big, while tiny positives and negative zero
    // read as too small. A control byte or an embedded NUL makes the text unreadable. A length
    // that starts with a tab and a newline counts as no number. 1e-308 and 4.9e-324 are accepted
    // as lengths and cost 0 h 0.
    const Case cases[] = {
        // Thicknesses, over Brass / Steel with the best plan.
        {"1e308", "7", {big, no_power}, "", ""},
        {"1e400", "7", {big, no_power}, "", ""},
        {"99999999999999999999", "7", {big, no_power}, "", ""},
        {digits_500, "7", {big, no_power}, "", ""},
        {long_number, "7", {big, no_power}, "", ""},
        {"1e-308", "7", {small}, "", ""},
        {"4.9e-324", "7", {small}, "", ""},
        {"-0", "7", {small}, "", ""},
        {std::string("\x01"
                     "0.9"),
         "7",
         {thickness_other},
         "",
         ""},
        {std::string("0.9\0"
                     "5",
                     5),
         "7",
         {thickness_other},
         "",
         ""},
        {long_start, "7", {}, "2", "4"},
        // Lengths.
        {"0.9", "1e308", {too_large}, "", ""},
        {"0.9", "1e400", {too_large}, "", ""},
        {"0.9", "99999999999999999999", {too_large}, "", ""},
        {"0.9", digits_500, {too_large}, "", ""},
        {"0.9", "-0", {not_positive}, "", ""},
        {"0.9", "\t\n7", {not_positive}, "", ""},
        {"0.9", "1e-308", {}, "0", "0"},
        {"0.9", "4.9e-324", {}, "0", "0"},
        {"0.9",
         std::string("7\0"
                     "00",
                     4),
         {length_other},
         "",
         ""},
        {"0.9", "7" + std::string(99'999, 'x'), {length_other}, "", ""},
        {"0.9", "7" + std::string(99'999, ' '), {}, "2", "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "thickness " << c.thickness.substr(0, 24) << " length "
                                        << c.length.substr(0, 24));
        Window window = StartWindow(7);
        window.thickness_text = c.thickness;
        window.length_text = c.length;
        EXPECT_EQ(Calculate(window), c.messages);
        EXPECT_EQ(window[Time].visible, c.messages.empty());
        if (!c.messages.empty()) {
            continue;
        }
        for (ElementId id : kResultBoxes) {
            const std::string& text = window[id].text;
            // Each shown box may hold only blanks and digits, so no minus sign, exponent or
            // non-numeric text reaches the window.
            EXPECT_EQ(text.find_first_not_of(" 0123456789"), std::string::npos) << text;
        }
        EXPECT_EQ(window[Text15].text, c.total_hours);
        EXPECT_EQ(window[Text16].text, c.total_minutes);
    }
}

// For every plan, selection with data and thickness: the results are hidden
// exactly when a message was shown, and shown results are each pass's own.
TEST(Command1Click, HidesTheResultsExactlyWhenItShowedAMessage) {
    // Thicknesses on, just inside and just past the band ends, plus values below the range and
    // texts that are unreadable or fractions.
    const char* thicknesses[] = {"-1",     "0",     "0.04", "0.0499", "0.05", "0.2",  "0.9",
                                 "2.0001", "3",     "3.1",  "5.5",    "6",    "6.01", "6.5",
                                 "7",      "15.75", "15.8", "16",     "100",  "abc",  "7/8"};
    const std::pair<int, int> selections[] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 4}};
    for (std::size_t plan = 0; plan < PassPlans().size(); ++plan) {
        for (const auto& [wire, material] : selections) {
            for (const char* thickness : thicknesses) {
                SCOPED_TRACE(testing::Message()
                             << "plan " << plan << " wire " << wire << " material " << material
                             << " thickness " << thickness);
                Window window = StartWindow(static_cast<int>(plan));
                window.wire_index = wire;
                window.material_index = material;
                window.thickness_text = thickness;
                const auto messages = Calculate(window);
                ASSERT_EQ(window[Time].visible, messages.empty());
                if (!messages.empty()) {
                    continue;
                }
                const PassPlan& passes = PassPlans()[plan];
                // The thickness is read the same way Calculate reads it. Each pass is then run on
                // its own, and every pass in the plan's run list must give a time once no message
                // was shown.
                const PassInput input{
                    {wire, material, true}, ReadTypedNumber(thickness).Inches(), 7};
                const PassOutcome rough = RunPass(PassKind::Rough, input);
                ASSERT_TRUE(rough.HasResult());
                // Only the rough minutes are compared with the window, through the same row form
                // the window uses.
                EXPECT_EQ(window[Text4].text, PassRowTexts(PassKind::Rough, rough.result).minutes);
                for (PassKind kind : passes.run_list) {
                    EXPECT_TRUE(RunPass(kind, input).HasResult()) << static_cast<int>(kind);
                }
            }
        }
    }
}

// A command's outcome depends on the inputs alone, never on the commands
// before it.
TEST(Command1Click, GivesTheSameOutcomeWhateverCameBefore) {
    // A fixed seed makes the 400 random steps the same on every run, so a failing step can be
    // replayed.
    std::mt19937 random(20261211);
    const char* texts[] = {"0.9", "7", "0.04", "6.5", "16", "abc", "", "2.0001", "15.75", "-7"};
    auto pick = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    Window running = StartWindow(-1);
    for (int step = 0; step < 400; ++step) {
        running.wire_index = pick(-1, 1);
        running.material_index = pick(-1, 4);
        running.passes_index = pick(-1, 7);
        running.thickness_text = texts[pick(0, 9)];
        running.length_text = texts[pick(0, 9)];
        const auto messages = Calculate(running);

        // A fresh Window has never calculated, so it matches running only if no text or visibility
        // carries over from earlier steps.
        Window fresh;
        fresh.wire_index = running.wire_index;
        fresh.material_index = running.material_index;
        fresh.passes_index = running.passes_index;
        fresh.thickness_text = running.thickness_text;
        fresh.length_text = running.length_text;
        ASSERT_EQ(Calculate(fresh), messages) << "step " << step;
        for (std::size_t id = 0; id < kElementCount; ++id) {
            const auto element = static_cast<ElementId>(id);
            ASSERT_EQ(running[element].text, fresh[element].text) << "step " << step << " " << id;
            ASSERT_EQ(running[element].visible, fresh[element].visible)
                << "step " << step << " " << id;
        }
        ASSERT_EQ(running[Time].visible, messages.empty()) << "step " << step;
    }
}

}  // namespace
}  // namespace velmora
