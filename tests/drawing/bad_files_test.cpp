// Files that are not drawings, or not whole, or hostile: each is refused
// with one message that says what is wrong and where, never a crash, a hang
// or a partial drawing. Large hostile inputs are made here, not committed.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "drawing/drawing.h"

namespace velmora {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(VELMORA_DRAWING_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DrawingReading ReadText(const std::string& text) {
    std::istringstream in(text);
    return ReadDrawing(in);
}

std::string Entities(const std::string& body) {
    return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

std::string Block(const std::string& name, const std::string& body) {
    return "0\nBLOCK\n2\n" + name + "\n10\n0\n20\n0\n" + body + "0\nENDBLK\n";
}

std::string Insert(const std::string& name, const std::string& more = "") {
    return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n0\n20\n0\n" + more;
}

std::string WithBlocks(const std::string& blocks, const std::string& entities) {
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n" + Entities(entities);
}

std::string Square() {
    return "0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1\n20\n1\n10\n0\n20"
           "\n"
           "1\n";
}

// Blocks B0 to B(depth - 1), each inserting the next, the last a square.
std::string Nested(int depth) {
    std::string blocks;
    for (int i = 0; i < depth; ++i) {
        const std::string name = "B" + std::to_string(i);
        blocks += Block(name, i + 1 < depth ? Insert("B" + std::to_string(i + 1)) : Square());
    }
    return WithBlocks(blocks, Insert("B0"));
}

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(15);
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

struct BadFile {
    const char* name;
    std::string text;
    std::string reason;  // a part of the message
    std::uint64_t line;  // where it is found; 0 for the file as a whole
};

std::vector<BadFile> BadFiles() {
    const std::string rectangle = Fixture("bulged_rectangle.dxf");
    const std::size_t entity = rectangle.find("LWPOLYLINE");
    const std::size_t inside = rectangle.find(" 10\n", entity);
    const std::size_t last = rectangle.rfind("  0\nEOF");
    const std::size_t endsec = rectangle.rfind("  0\nENDSEC");
    // The line of the cut: the number of line ends before it.
    auto line_at = [&](std::size_t at) {
        return static_cast<std::uint64_t>(
            std::count(rectangle.begin(), rectangle.begin() + at, '\n'));
    };
    return {
        {"empty", "", "the file is empty", 0},
        {"cut inside an entity", rectangle.substr(0, inside + 4), "cut short", line_at(inside + 4)},
        {"cut at an entity boundary", rectangle.substr(0, endsec), "cut short", line_at(endsec)},
        {"cut just before EOF", rectangle.substr(0, last), "cut short", line_at(last)},
        {"binary DXF", std::string("AutoCAD Binary DXF\r\n\x1a\0", 22) + "\x00\x00SECTION",
         "binary DXF is not read: save the drawing as ASCII DXF", 0},
        {"DWG", std::string("AC1032\0\0\0\0\0\x01", 12) + RandomBytes(100),
         "a DWG drawing is not read", 0},
        {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "a PNG image is not a drawing",
         0},
        {"random bytes", RandomBytes(4096), "not a DXF drawing", 1},
        {"text only", "Dear customer,\nplease find the part attached.\n", "not a DXF drawing", 1},
        {"a block inserting itself", WithBlocks(Block("SELF", Insert("SELF")), Insert("SELF")),
         "block \"SELF\" inserts itself", 13},
        {"two blocks inserting each other",
         WithBlocks(Block("A", Insert("B")) + Block("B", Insert("A")), Insert("A")),
         "inserts itself through", 0},
        {"nesting 20,000 deep", Nested(20000), "nested more than 100 deep", 0},
        {"an array of 10^10 copies",
         WithBlocks(Block("SQ", Square()), Insert("SQ", "70\n100000\n71\n100000\n44\n2\n45\n2\n")),
         "more than 1,000,000 curves", 0},
        {"a NaN coordinate", Entities("0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n1\n21\n0\n"),
         "not a finite number", 10},
        {"a coordinate of 1e300", Entities("0\nLINE\n8\n0\n10\n1e300\n20\n0\n11\n1\n21\n0\n"),
         "beyond the largest number", 10},
        {"a vertex count of 1,073,741,825",
         Entities("0\nLWPOLYLINE\n8\n0\n90\n1073741825\n70\n0\n10\n0\n20\n0\n"),
         "a count of 1073741825 vertices is more than a drawing may hold", 10},
        {"fewer vertices than declared",
         Entities("0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n10\n1\n20\n0\n"),
         "declares 3 vertices and has 2", 5},
        {"a number with more after it", Entities("0\nLINE\n8\n0\n10\n1.5x\n20\n0\n"),
         "is not a number", 10},
        {"an INSERT of an undefined block", Entities(Insert("NONE")),
         "which the drawing does not define", 5},
    };
}

TEST(BadFiles, AreRefusedWithWhatIsWrongAndWhere) {
    for (const BadFile& bad : BadFiles()) {
        const DrawingReading reading = ReadText(bad.text);
        EXPECT_FALSE(reading.content.has_value()) << bad.name;
        EXPECT_NE(reading.problem.reason.find(bad.reason), std::string::npos)
            << bad.name << ": " << reading.problem.Text();
        if (bad.line != 0) {
            EXPECT_EQ(reading.problem.line, bad.line) << bad.name << ": " << reading.problem.Text();
        }
    }
}

TEST(BadFiles, NestingOfOneHundredIsRead) {
    const DrawingReading reading = ReadText(Nested(100));
    ASSERT_TRUE(reading.content.has_value()) << reading.problem.Text();
    EXPECT_EQ(Measure(*reading.content).starts, 1u);
    EXPECT_FALSE(ReadText(Nested(101)).content.has_value());
}

TEST(BadFiles, AnArrayOfAMillionCurvesIsReadAndOneMoreIsNot) {
    const std::string line = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n";
    const std::string million =
        WithBlocks(Block("L", line), Insert("L", "70\n1000\n71\n1000\n44\n2\n45\n2\n"));
    const DrawingReading read = ReadText(million);
    ASSERT_TRUE(read.content.has_value()) << read.problem.Text();
    EXPECT_EQ(read.content->curves.curves.size(), 1'000'000u);
    const DrawingReading refused = ReadText(
        WithBlocks(Block("L", line), Insert("L", "70\n1000\n71\n1000\n44\n2\n45\n2\n") + line));
    EXPECT_FALSE(refused.content.has_value());
}

TEST(LongLines, AFiveMegabyteCommentIsReadOver) {
    const std::string comment = "999\n" + std::string(5'000'000, 'x') + "\n";
    const DrawingReading reading = ReadText(comment + Entities(Square()));
    ASSERT_TRUE(reading.content.has_value()) << reading.problem.Text();
    EXPECT_DOUBLE_EQ(Measure(*reading.content).length_in, 4.0);
}

TEST(LongLines, AFiveMegabyteNumberIsNoNumber) {
    const DrawingReading reading =
        ReadText(Entities("0\nLINE\n8\n0\n10\n" + std::string(5'000'000, '1') + "\n"));
    ASSERT_FALSE(reading.content.has_value());
    EXPECT_EQ(reading.problem.line, 10u);
}

}  // namespace
}  // namespace velmora
