// Measuring again for other layers, units or tolerance, from what was read
// once.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include <boost/math/special_functions/ellint_2.hpp>

#include "drawing/drawing.h"

namespace velmora {
namespace {

DrawingContent Read(const std::string& text) {
    std::istringstream in(text);
    DrawingReading reading = ReadDrawing(in);
    EXPECT_TRUE(reading.content.has_value()) << reading.problem.Text();
    return reading.content ? std::move(*reading.content) : DrawingContent{};
}

std::string Line(double x0, double y0, double x1, double y1, const char* layer) {
    return "0\nLINE\n8\n" + std::string(layer) + "\n10\n" + std::to_string(x0) + "\n20\n" +
           std::to_string(y0) + "\n11\n" + std::to_string(x1) + "\n21\n" + std::to_string(y1) +
           "\n";
}

std::string Drawn(const std::string& entities) {
    return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
           entities + "0\nENDSEC\n0\nEOF\n";
}

TEST(MeasureAgain, CountsOnlyTheChosenLayersAndSplitsContoursAcrossThem) {
    // A square whose top side is on layer B: with B unchecked it is one open
    // contour of three sides.
    const DrawingContent content = Read(Drawn(Line(0, 0, 1, 0, "A") + Line(1, 0, 1, 1, "A") +
                                              Line(1, 1, 0, 1, "B") + Line(0, 1, 0, 0, "A")));
    const Drawing all = Measure(content);
    EXPECT_DOUBLE_EQ(all.length_in, 4.0);
    EXPECT_EQ(all.closed_starts, 1u);
    ASSERT_EQ(all.contours.size(), 1u);
    EXPECT_EQ(all.contours[0].layers, (std::vector<std::string>{"A", "B"}));

    MeasureOptions only_a;
    only_a.layers = std::vector<std::string>{"a"};
    const Drawing a = Measure(content, only_a);
    EXPECT_DOUBLE_EQ(a.length_in, 3.0);
    EXPECT_EQ(a.starts, 1u);
    EXPECT_EQ(a.closed_starts, 0u);
    for (const LayerTotal& layer : a.layers) {
        if (layer.name == "B") {
            EXPECT_FALSE(layer.counted);
            EXPECT_DOUBLE_EQ(layer.length_in, 1.0);
        }
    }
}

TEST(MeasureAgain, ChecksLayersThatAreOffWhenAsked) {
    const std::string table =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nOFF\n70\n0\n62\n-7\n0\nENDTAB\n0\n"
        "ENDSEC\n";
    const DrawingContent content =
        Read(table + "0\nSECTION\n2\nENTITIES\n" + Line(0, 0, 2, 0, "OFF") + Line(0, 5, 1, 5, "0") +
             "0\nENDSEC\n0\nEOF\n");
    const Drawing on_only = Measure(content);
    EXPECT_DOUBLE_EQ(on_only.length_in, 1.0);
    EXPECT_EQ(on_only.skipped.at("on a layer not counted"), 1u);
    MeasureOptions both;
    both.layers = std::vector<std::string>{"0", "OFF"};
    EXPECT_DOUBLE_EQ(Measure(content, both).length_in, 3.0);
}

TEST(MeasureAgain, DropsPiecesWithoutLength) {
    const DrawingContent content = Read(Drawn(Line(0, 0, 1, 0, "0") + Line(5, 5, 5, 5, "0")));
    const Drawing drawing = Measure(content);
    EXPECT_EQ(drawing.zero_length, 1u);
    EXPECT_EQ(drawing.starts, 1u);
}

TEST(MeasureAgain, JoinsTouchingCollinearLinesWithoutCallingThemDuplicates) {
    const DrawingContent content =
        Read(Drawn(Line(0, 0, 1, 0, "0") + Line(1, 0, 2, 0, "0") + Line(2, 0, 1.5, 0, "0")));
    const Drawing drawing = Measure(content);
    // 0-1 and 1-2 touch; 2-1.5 lies on 1-2 and is cut once.
    EXPECT_DOUBLE_EQ(drawing.length_in, 2.0);
    EXPECT_EQ(drawing.duplicates, 1u);
    EXPECT_EQ(drawing.starts, 1u);
}

TEST(MeasureAgain, KeepsArcsThatShareEndsAndCentreButTurnTheOtherWay) {
    // The upper and lower halves of a circle: same ends, centre and radius.
    const std::string arcs =
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n0\n51\n180\n"
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n180\n51\n360\n"
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n1\n50\n180\n51\n0\n";
    const Drawing drawing = Measure(Read(Drawn(arcs)));
    EXPECT_NEAR(drawing.length_in, 2.0 * 3.141592653589793, 1e-12);
    EXPECT_EQ(drawing.duplicates, 1u);
    EXPECT_EQ(drawing.closed_starts, 1u);
}

TEST(MeasureAgain, SquaresSideBySideEachMakeOneClosedContour) {
    // Squares 1 apart: their ends share grid cells with their neighbours'.
    std::string entities;
    for (int i = 0; i < 2000; ++i) {
        const double x = 2.0 * i;
        entities += Line(x, 0, x + 1, 0, "0") + Line(x + 1, 0, x + 1, 1, "0") +
                    Line(x + 1, 1, x, 1, "0") + Line(x, 1, x, 0, "0");
    }
    const Drawing drawing = Measure(Read(Drawn(entities)));
    EXPECT_EQ(drawing.starts, 2000u);
    EXPECT_EQ(drawing.closed_starts, 2000u);
    EXPECT_NEAR(drawing.length_in, 8000.0, 1e-6);
}

// A drawing whose one block holds a line from (0, 0) to (length, 0), placed
// by one INSERT as an array of columns x rows copies, spacing apart, and
// other entities beside it.
std::string ArrayOfOneLine(double length, int columns, int rows, const std::string& spacing,
                           const std::string& beside = "") {
    return "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n"
           "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nL\n10\n0\n20\n0\n" +
           Line(0, 0, length, 0, "0") +
           "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
           "0\nINSERT\n8\n0\n2\nL\n10\n0\n20\n0\n70\n" +
           std::to_string(columns) + "\n71\n" + std::to_string(rows) + "\n" + spacing + beside +
           "0\nENDSEC\n0\nEOF\n";
}

bool SaysSomeOverlapsMayBeCutTwice(const Drawing& drawing) {
    for (const std::string& note : drawing.notes) {
        if (note.find("cut twice") != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(MeasureAgain, StacksOfOneLineAreCutOnce) {
    // Copies laid on one another, as an array with no spacing leaves them:
    // each is compared with the one copy still reaching past it, so that
    // tens of thousands of them take no longer than as many lines apart.
    struct Case {
        const char* what;
        int columns;
        int rows;
        std::string spacing;  // the INSERT's column (44) and row (45) spacing
        std::string beside;
        double length_in;
        std::size_t starts;
    };
    const Case cases[] = {
        {"exact copies", 1, 50000, "", "", 1.0, 1},
        {"each a hair across the last, within the tolerance", 1, 50000, "45\n0.000000001\n", "",
         1.0, 1},
        // The ends of the copies within the tolerance of one another are one.
        {"each a hair along the last", 50000, 1, "44\n0.00000001\n", "", 1.0 + 49999 * 1e-8, 1},
        // Just beyond the tolerance, in the next cell across: the stack is
        // swept together with it and stays one line there too.
        {"exact copies beside a line of their own", 1, 50000, "", Line(0, 0.00015, 1, 0.00015, "0"),
         2.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawing drawing =
            Measure(Read(ArrayOfOneLine(1.0, c.columns, c.rows, c.spacing, c.beside)));
        EXPECT_NEAR(drawing.length_in, c.length_in, kDefaultToleranceInches);
        EXPECT_EQ(drawing.duplicates, 49999u);
        EXPECT_EQ(drawing.starts, c.starts);
        EXPECT_FALSE(SaysSomeOverlapsMayBeCutTwice(drawing));
    }
}

TEST(MeasureAgain, LinesOfOneCutOnceWhetherLongerShorterOrReachingOn) {
    // 2-4 lies inside 0-10, which 3-12 reaches past; 20-21 touches none.
    const Drawing drawing = Measure(Read(Drawn(Line(0, 0, 10, 0, "0") + Line(2, 0, 4, 0, "0") +
                                               Line(3, 0, 12, 0, "0") + Line(20, 0, 21, 0, "0"))));
    EXPECT_DOUBLE_EQ(drawing.length_in, 13.0);
    EXPECT_EQ(drawing.duplicates, 2u);
    EXPECT_EQ(drawing.starts, 2u);
}

TEST(MeasureAgain, SaysWhenTooManyLinesLieAlongOneAnotherToCompare) {
    // A fan of 256 lines 1e12 in long from one point, each turned 1e-12
    // degrees from the next: too little to tell their directions apart, but
    // their far ends lie inches apart, so none lies on another.
    std::string blocks =
        "0\nBLOCK\n2\nB0\n10\n0\n20\n0\n" + Line(0, 0, 1e12, 0, "0") + "0\nENDBLK\n";
    for (int k = 1; k <= 8; ++k) {
        const std::string inner = "B" + std::to_string(k - 1);
        blocks += "0\nBLOCK\n2\nB" + std::to_string(k) + "\n10\n0\n20\n0\n" +
                  "0\nINSERT\n8\n0\n2\n" + inner + "\n10\n0\n20\n0\n" + "0\nINSERT\n8\n0\n2\n" +
                  inner + "\n10\n0\n20\n0\n50\n" + std::to_string(1 << (k - 1)) +
                  "e-12\n0\nENDBLK\n";
    }
    const Drawing drawing = Measure(
        Read("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n" +
             blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB8\n10\n0\n20\n0\n" +
             "0\nENDSEC\n0\nEOF\n"));
    EXPECT_EQ(drawing.duplicates, 0u);
    EXPECT_NEAR(drawing.length_in, 256e12, 1.0);
    EXPECT_TRUE(SaysSomeOverlapsMayBeCutTwice(drawing));
}

TEST(MeasureAgain, SplinesOfAnArrayStretchedUnevenlyEachTakeTheStretchedLength) {
    // A rational spline circle of radius 2 about (1, 1), stretched twice as
    // wide: an ellipse of half-axes 4 and 2, placed 3 x 2 times.
    const std::string circle =
        "0\nSPLINE\n8\n0\n210\n0.0\n220\n0.0\n230\n1.0\n70\n13\n71\n2\n72\n12\n73\n9\n74\n0\n40\n0."
        "0\n40\n0.0\n40\n0.0\n40\n0.25\n40\n0.25\n40\n0.5\n40\n0.5\n40\n0.75\n40\n0.75\n40\n1."
        "0\n40\n1.0\n40\n1.0\n41\n1.0\n41\n0.7071067811865476\n41\n1.0\n41\n0."
        "7071067811865476\n41\n1.0\n41\n0.7071067811865476\n41\n1.0\n41\n0.7071067811865476\n41\n1."
        "0\n10\n3.0\n20\n1.0\n30\n0.0\n10\n3.0\n20\n3.0\n30\n0.0\n10\n1.0\n20\n3.0\n30\n0.0\n10\n-"
        "1.0\n20\n3.0\n30\n0.0\n10\n-1.0\n20\n1.0\n30\n0.0\n10\n-1.0\n20\n-1.0\n30\n0.0\n10\n1."
        "0\n20\n-1.0\n30\n0.0\n10\n3.0\n20\n-1.0\n30\n0.0\n10\n3.0\n20\n1.0\n30\n0.0\n";
    const Drawing drawing = Measure(
        Read("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n1\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n"
             "0\nBLOCK\n2\nC\n10\n0\n20\n0\n" +
             circle +
             "0\nENDBLK\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nC\n10\n0\n20\n0\n"
             "41\n2\n42\n1\n70\n3\n71\n2\n44\n20\n45\n20\n0\nENDSEC\n0\nEOF\n"));
    const double perimeter = 4.0 * 4.0 * boost::math::ellint_2(std::sqrt(0.75));
    EXPECT_NEAR(drawing.length_in, 6.0 * perimeter, 1e-9);
    EXPECT_EQ(drawing.closed_starts, 6u);
}

// A measure that may be cancelled gives what the plain one gives while its
// cancel stays down, and nothing at all once it is raised: never part of a
// drawing taken for the whole.
TEST(MeasureAgain, ACancelledMeasureGivesNoDrawing) {
    for (const char* name : {"plate.dxf", "layers.dxf", "duplicates.dxf", "gaps.dxf",
                             "dense_holes.dxf", "units_doubt.dxf"}) {
        SCOPED_TRACE(name);
        const DrawingReading reading =
            ReadDrawingFile(std::string(VELMORA_DRAWING_FIXTURES) + "/" + name);
        ASSERT_TRUE(reading.content) << reading.problem.Text();
        const Drawing plain = Measure(*reading.content);
        const std::atomic<bool> down{false};
        const std::optional<Drawing> whole = Measure(*reading.content, {}, down);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->length_in, plain.length_in);
        EXPECT_EQ(whole->starts, plain.starts);
        EXPECT_EQ(whole->closed_starts, plain.closed_starts);
        EXPECT_EQ(whole->pieces.curves.size(), plain.pieces.curves.size());
        EXPECT_EQ(whole->notes, plain.notes);

        const std::atomic<bool> raised{true};
        EXPECT_FALSE(Measure(*reading.content, {}, raised));
    }
}

}  // namespace
}  // namespace velmora
