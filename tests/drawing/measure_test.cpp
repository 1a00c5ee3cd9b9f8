// Measuring again for other layers, units or tolerance, from what was read
// once.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

}  // namespace
}  // namespace velmora
