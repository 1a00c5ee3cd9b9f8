// Small drawings whose lengths are worked out by hand, read from their
// files and measured.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "drawing/drawing.h"
#include "drawing/measurements_text.h"

namespace velmora {
namespace {

constexpr double kPi = std::numbers::pi;
// The complete elliptic integral of the second kind E(m) for m = k^2 = 0.75,
// an ellipse of axes 2 and 1 (1 - 1/4), by the arithmetic-geometric mean
// to 40 digits: 1.2110560275684595248...
constexpr double kE075 = 1.2110560275684595248;

Drawing MeasureFixture(const std::string& name, MeasureOptions options = {}) {
    const DrawingReading reading =
        ReadDrawingFile(std::string(VELMORA_DRAWING_FIXTURES) + "/" + name);
    EXPECT_TRUE(reading.content.has_value()) << name << ": " << reading.problem.Text();
    if (!reading.content) {
        return Drawing{};
    }
    return Measure(*reading.content, options);
}

struct FixtureCase {
    const char* file;
    double length_in;
    std::size_t starts;
    std::size_t closed;
};

class FixtureLengths : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureLengths, MeasureTheirHandWorkedLengthAndStarts) {
    const FixtureCase& c = GetParam();
    const Drawing drawing = MeasureFixture(c.file);
    EXPECT_NEAR(drawing.length_in, c.length_in, 1e-9 * c.length_in) << c.file;
    EXPECT_EQ(drawing.starts, c.starts) << c.file;
    EXPECT_EQ(drawing.closed_starts, c.closed) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    HandWorked, FixtureLengths,
    testing::Values(
        // 4 x 2 in with corners of radius 0.5 as bulges of tan(22.5 deg):
        // straights 2 x 3 + 2 x 1 = 8, four quarter circles = 2 pi 0.5 = pi.
        FixtureCase{"bulged_rectangle.dxf", 8.0 + kPi, 1, 1},
        // The same outline as four LINEs and four ARCs, in scrambled order and
        // direction.
        FixtureCase{"scrambled_outline.dxf", 8.0 + kPi, 1, 1},
        // A slot 3 in between centres, radius 1, its arcs written with
        // extrusion (0, 0, -1): 2 x 3 + 2 pi 1. Unmirrored arcs would leave it
        // open.
        FixtureCase{"slot_extrusion.dxf", 6.0 + 2.0 * kPi, 1, 1},
        // A rational quadratic spline of nine control points, weights 1 and
        // sqrt(1/2), drawing a circle of radius 2: 2 pi 2.
        FixtureCase{"spline_circle.dxf", 4.0 * kPi, 1, 1},
        // A quarter of an ellipse of semi-axes 2 and 1 (parameters 0 to pi/2):
        // a E(m) with a = 2, m = 1 - (1/2)^2.
        FixtureCase{"partial_ellipse.dxf", 2.0 * kE075, 1, 0},
        // Unit squares (4) rotated 30 deg: 4; a D of a 2 in line and a half
        // circle of radius 1, mirrored: 2 + pi; a square scaled 2 x 3: 10; an
        // array of 3 x 2 squares: 24; a block of two squares at half scale,
        // inserted at twice: 2 x 4; a circle of radius 1 scaled 2 x 1, an
        // ellipse of semi-axes 2 and 1: 4 x 2 E(0.75).
        FixtureCase{"blocks.dxf", 4.0 + (2.0 + kPi) + 10.0 + 24.0 + 8.0 + 8.0 * kE075, 12, 12},
        // Two circles of radius 1 counted once, 2 pi; lines from 0 to 4 and
        // from 6 back to 2 on one line, cut once from 0 to 6.
        FixtureCase{"duplicates.dxf", 2.0 * kPi + 6.0, 2, 1},
        // Two unit squares with one side short of its corner: by 0.00009 in,
        // closed within the tolerance of 0.0001 in; by 0.00011, left open.
        FixtureCase{"gaps.dxf", (4.0 - 0.00009) + (4.0 - 0.00011), 2, 1},
        // A slit 1 in deep and 0.01 in wide, open at its top: 1 + 0.01 + 1.
        FixtureCase{"open_slit.dxf", 2.01, 1, 0},
        // A 2 in square among a text, an mtext, a dimension (its block of
        // lines is not cut), a hatch and a point on the same layer: 8.
        FixtureCase{"annotations.dxf", 8.0, 1, 1},
        // A line of 3 on a layer that is on; 5 on a layer that is off and 7 on
        // a frozen one are not counted.
        FixtureCase{"layers.dxf", 3.0, 1, 0},
        // Fit points (0,0), (1,0), (3,0) without tangents: the cubic through
        // them with no bending at the ends is the straight line, 3 long.
        FixtureCase{"fit_points_line.dxf", 3.0, 1, 0},
        // A plate 6.4 x 4.4 in: 21.6; an array of 30 x 20 holes of radius
        // 0.05 at a pitch of 0.2: 600 x 2 pi 0.05 = 60 pi.
        FixtureCase{"dense_holes.dxf", 21.6 + 60.0 * kPi, 601, 601},
        // A 10 x 10 square in inches: 40.
        FixtureCase{"units_in.dxf", 40.0, 1, 1},
        // The same in millimetres, by $INSUNITS 4: 40 / 25.4.
        FixtureCase{"units_mm.dxf", 40.0 / 25.4, 1, 1},
        // The same with $INSUNITS 0 and $MEASUREMENT 1, millimetres.
        FixtureCase{"units_measurement.dxf", 40.0 / 25.4, 1, 1},
        // A plate 120 x 80 mm: its outline of 100 + 60 + 35 + 35 + 60
        // straight, a V notch of two sides of 15 sqrt 2 and four corners of
        // radius 10 (2 pi 10); holes of radius 6, 6, 4 and 4 (2 pi 20); a
        // slot of 30 between centres, radius 5 (60 + 2 pi 5); an open slit of
        // 12 from the bottom edge; and a dimension line of 120 on a layer of
        // its own, counted while that layer is on: 8 starts, 6 closed.
        FixtureCase{"plate.dxf",
                    (290.0 + 30.0 * std::sqrt(2.0) + 20.0 * kPi + 40.0 * kPi + 60.0 + 10.0 * kPi +
                     12.0 + 120.0) /
                        25.4,
                    8, 6}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name) {
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

TEST(DrawingUnits, AreReadFromTheHeaderOrLeftUnknown) {
    const struct {
        const char* file;
        Units units;
    } cases[] = {{"units_in.dxf", Units::Inches},
                 {"units_mm.dxf", Units::Millimetres},
                 {"units_measurement.dxf", Units::Millimetres},
                 {"units_unset.dxf", Units::Unknown}};
    for (const auto& c : cases) {
        const Drawing drawing = MeasureFixture(c.file);
        EXPECT_EQ(drawing.units, c.units) << c.file;
        EXPECT_FALSE(drawing.units_given) << c.file;
    }
}

TEST(DrawingUnits, GivenUnitsOverrideTheFile) {
    MeasureOptions options;
    options.units = Units::Millimetres;
    EXPECT_NEAR(MeasureFixture("units_in.dxf", options).length_in, 40.0 / 25.4, 1e-12);
    options.units = Units::Metres;
    const Drawing drawing = MeasureFixture("units_mm.dxf", options);
    EXPECT_NEAR(drawing.length_in, 40.0 * 1000.0 / 25.4, 1e-9);
    EXPECT_TRUE(drawing.units_given);
    EXPECT_EQ(drawing.units, Units::Metres);
}

TEST(DrawingUnits, HeaderCodesNameTheirUnitsAndOthersCountAsUnset) {
    const struct {
        std::int64_t insunits;
        std::int64_t measurement;
        Units units;
    } cases[] = {
        {1, -1, Units::Inches},      {2, -1, Units::Feet},    {4, 0, Units::Millimetres},
        {5, -1, Units::Centimetres}, {6, -1, Units::Metres},  {8, -1, Units::Microinches},
        {9, -1, Units::Mils},        {10, -1, Units::Yards},  {13, -1, Units::Micrometres},
        {14, -1, Units::Decimetres}, {0, 0, Units::Inches},   {0, 1, Units::Millimetres},
        {3, 1, Units::Millimetres},  {7, -1, Units::Unknown}, {0, -1, Units::Unknown},
        {-5, 2, Units::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitsOfHeader(c.insunits, c.measurement), c.units)
            << c.insunits << " " << c.measurement;
    }
}

TEST(DrawingUnits, AreInDoubtWhenAPartTooLargeForTheirUnitsWouldFitInMillimetres) {
    const struct {
        Units units;
        Point size;  // in the file's own values
        bool doubt;
    } cases[] = {
        {Units::Inches, {60, 60}, true},
        {Units::Inches, {10, 60}, true},   // the larger side counts, whichever it is
        {Units::Inches, {30, 30}, false},  // a 30 in part drawn in inches
        {Units::Inches, {40, 40}, false},  // 40 in is not above 40
        {Units::Inches, {40.001, 1}, true},
        {Units::Inches, {1016, 1}, true},   // 1016 mm is 40 in, not more
        {Units::Inches, {1017, 1}, false},  // too large in either units
        {Units::Centimetres, {120, 10}, true},
        {Units::Feet, {4, 1}, true},
        {Units::Metres, {2, 1}, true},
        {Units::Yards, {2, 1}, true},
        {Units::Millimetres, {5000, 5000}, false},  // whatever its size
        {Units::Mils, {50000, 1}, false},           // smaller than a millimetre
        {Units::Unknown, {60, 60}, false},
    };
    for (const auto& c : cases) {
        const std::optional<UnitsDoubt> doubt = UnitsInDoubt(c.units, c.size);
        EXPECT_EQ(doubt.has_value(), c.doubt)
            << UnitsName(c.units) << " " << c.size.x << " x " << c.size.y;
    }
}

TEST(DrawingUnits, InDoubtKeepTheFilesUnitsAndSayBothReadingsFirst) {
    const Drawing drawing = MeasureFixture("units_doubt.dxf");
    EXPECT_EQ(drawing.units, Units::Inches);
    EXPECT_NEAR(drawing.length_in, 240.0, 1e-9);
    ASSERT_TRUE(drawing.units_doubt.has_value());
    EXPECT_NEAR(drawing.units_doubt->size_as_millimetres_in.x, 60.0 / 25.4, 1e-12);
    ASSERT_FALSE(drawing.notes.empty());
    EXPECT_EQ(drawing.notes.front(),
              "The file says inches, but its values may be millimetres: 60.000 × 60.000 in as "
              "the file says; 2.362 × 2.362 in if its values are millimetres");

    // Units given settle it, either way.
    for (const Units units : {Units::Inches, Units::Millimetres}) {
        MeasureOptions options;
        options.units = units;
        const Drawing given = MeasureFixture("units_doubt.dxf", options);
        EXPECT_FALSE(given.units_doubt.has_value()) << UnitsName(units);
        EXPECT_TRUE(given.notes.empty()) << UnitsName(units);
    }
    EXPECT_FALSE(MeasureFixture("units_in.dxf").units_doubt.has_value());
}

TEST(DrawingUnits, ADoubtOfUnitsOtherThanInchesNamesThemAndGivesInches) {
    const UnitsDoubt doubt = UnitsInDoubt(Units::Centimetres, {120, 10}).value();
    EXPECT_EQ(UnitsDoubtNote(doubt),
              "The file says centimetres, but its values may be millimetres: 47.244 × 3.937 in "
              "as the file says; 4.724 × 0.394 in if its values are millimetres");
}

TEST(DrawingFigures, ThatRoundToZeroHaveNoSign) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.0, 4, "0.0000"},      {-0.00001, 4, "0.0000"}, {-0.4, 0, "0"},
        {-0.00006, 4, "-0.0001"}, {-2.5, 1, "-2.5"},       {2.36220472, 4, "2.3622"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text) << c.value;
    }

    Drawing drawing;
    Contour contour;
    contour.closed = true;
    contour.start_in = {2.3622047, -1e-9};
    drawing.contours.push_back(contour);
    const std::string text = MeasurementsText("part.dxf", drawing);
    EXPECT_NE(text.find("start (2.3622, 0.0000) in"), std::string::npos) << text;
    EXPECT_EQ(text.find("-0"), std::string::npos) << text;
}

TEST(DrawingContours, TellClosedFromOpenWithTheirStartsAndFreeEnds) {
    const Drawing slit = MeasureFixture("open_slit.dxf");
    ASSERT_EQ(slit.contours.size(), 1u);
    const Contour& contour = slit.contours[0];
    EXPECT_FALSE(contour.closed);
    EXPECT_EQ(contour.pieces, 3u);
    ASSERT_EQ(contour.free_ends_in.size(), 2u);
    // The first piece runs from (0, 1) down: its free end is the start.
    EXPECT_EQ(contour.start_in.x, 0.0);
    EXPECT_EQ(contour.start_in.y, 1.0);

    const Drawing rectangle = MeasureFixture("bulged_rectangle.dxf");
    ASSERT_EQ(rectangle.contours.size(), 1u);
    EXPECT_TRUE(rectangle.contours[0].free_ends_in.empty());
    EXPECT_EQ(rectangle.contours[0].pieces, 8u);
    EXPECT_EQ(rectangle.contours[0].start_in.x, 0.5);
    EXPECT_EQ(rectangle.contours[0].start_in.y, 0.0);
    EXPECT_NEAR(rectangle.size_in.x, 4.0, 1e-12);
    EXPECT_NEAR(rectangle.size_in.y, 2.0, 1e-12);
}

TEST(DrawingContours, SizeOfCurvesIsTheirExtentNotTheirEnds) {
    // The spline circle of radius 2 about (1, 1) starts and ends at (3, 1).
    const Drawing circle = MeasureFixture("spline_circle.dxf");
    EXPECT_NEAR(circle.size_in.x, 4.0, 1e-6);
    EXPECT_NEAR(circle.size_in.y, 4.0, 1e-6);
    // The quarter ellipse about (1, 2) from (3, 2) to (1, 3).
    const Drawing ellipse = MeasureFixture("partial_ellipse.dxf");
    EXPECT_NEAR(ellipse.size_in.x, 2.0, 1e-12);
    EXPECT_NEAR(ellipse.size_in.y, 1.0, 1e-12);
}

TEST(DrawingBlocks, EntitiesOnLayerZeroTakeTheInsertsLayer) {
    const Drawing drawing = MeasureFixture("blocks.dxf");
    double parts = -1.0;
    double rings = -1.0;
    for (const LayerTotal& layer : drawing.layers) {
        if (layer.name == "PARTS") {
            parts = layer.length_in;
            EXPECT_EQ(layer.contours, 11u);
        }
        if (layer.name == "RINGS") {
            rings = layer.length_in;
            EXPECT_EQ(layer.contours, 1u);
        }
    }
    EXPECT_NEAR(parts, 48.0 + kPi, 1e-9);
    EXPECT_NEAR(rings, 8.0 * kE075, 1e-9);
}

TEST(DrawingSkips, CountTextsDimensionsHatchesAndPointsByKindWithoutTheirBlocks) {
    const Drawing drawing = MeasureFixture("annotations.dxf");
    const std::map<std::string, std::uint64_t> expected{
        {"DIMENSION", 1}, {"HATCH", 1}, {"MTEXT", 1}, {"POINT", 1}, {"TEXT", 1}};
    EXPECT_EQ(drawing.skipped, expected);
}

TEST(DrawingDuplicates, AreCountedOnceAndReported) {
    const Drawing drawing = MeasureFixture("duplicates.dxf");
    EXPECT_EQ(drawing.duplicates, 2u);
    EXPECT_FALSE(drawing.notes.empty());
}

TEST(DrawingGaps, JustInsideTheToleranceAreClosedAndCounted) {
    const Drawing drawing = MeasureFixture("gaps.dxf");
    EXPECT_EQ(drawing.gaps_closed, 1u);
    // A wider tolerance closes the other square too; none closes neither.
    MeasureOptions wide;
    wide.tolerance_in = 0.0002;
    EXPECT_EQ(MeasureFixture("gaps.dxf", wide).closed_starts, 2u);
    MeasureOptions exact;
    exact.tolerance_in = 0.0;
    EXPECT_EQ(MeasureFixture("gaps.dxf", exact).closed_starts, 0u);
}

}  // namespace
}  // namespace velmora
