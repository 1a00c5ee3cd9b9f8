// The pairs of a file as the tokenizer splits them: line ends, blanks, a
// byte order mark, and where a file that is cut short ends.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drawing/drawing.h"
#include "drawing/read_problem.h"
#include "drawing/tag_reader.h"

namespace velmora {
namespace {

// A closed LWPOLYLINE (flag 70 = 1) round the four corners of the unit square, so every sound
// reading of it measures 4.
constexpr const char* kSquare =
    "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n4\n70\n1\n10\n0\n20\n0\n10\n1\n20\n0\n10\n1"
    "\n"
    "20\n1\n10\n0\n20\n1\n0\nENDSEC\n0\nEOF\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // The next search starts just past the inserted text, so a replacement that contains from, as
    // "\r\n" contains "\n", is not rewritten again. For "a\nb" the match at 1 becomes "a\r\nb" and
    // the search resumes at 3.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A failed reading records its problem as a test failure and gives -1, which matches no expected
// length.
double LengthOf(const std::string& text) {
    std::istringstream in(text);
    const DrawingReading reading = ReadDrawing(in);
    EXPECT_TRUE(reading.content.has_value()) << reading.problem.Text();
    return reading.content ? Measure(*reading.content).length_in : -1.0;
}

TEST(TagReader, ReadsTheSameDrawingWhateverItsLineEndsBlanksAndByteOrderMark) {
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"plain", kSquare},
        {"CRLF", Replaced(kSquare, "\n", "\r\n")},
        {"byte order mark", "\xef\xbb\xbf" + std::string(kSquare)},
        {"right-aligned codes and trailing blanks",
         Replaced(Replaced(kSquare, "\n0\n", "\n  0 \n"), "\n10\n", "\n 10\t\n")},
        {"EOF with a trailing space", Replaced(kSquare, "EOF\n", "EOF \n")},
        {"no line end after EOF", Replaced(kSquare, "EOF\n", "EOF")},
        {"numbers with blanks before them and a plus sign",
         Replaced(kSquare, "\n10\n1\n", "\n10\n +1.0\n")},
        {"a comment between sections", "999\nmade by hand\n" + std::string(kSquare)},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LengthOf(c.text), 4.0) << c.name;
    }
}

TEST(TagReader, NumbersTheLinesOfItsPairs) {
    std::istringstream in("  0\nSECTION\r\n2\nENTITIES  \n");
    TagReader tags(in);
    ASSERT_TRUE(tags.Next());
    EXPECT_EQ(tags.tag().code, 0);
    EXPECT_EQ(tags.tag().value, "SECTION");
    EXPECT_EQ(tags.tag().line, 1u);
    ASSERT_TRUE(tags.Next());
    EXPECT_EQ(tags.tag().code, 2);
    EXPECT_EQ(tags.tag().value, "ENTITIES");
    EXPECT_EQ(tags.tag().line, 3u);
    EXPECT_FALSE(tags.Next());
}

TEST(TagReader, RefusesACodeWithoutItsValueAndACodeThatIsNoNumber) {
    const struct {
        const char* text;
        std::uint64_t line;
        const char* reason;
    } cases[] = {
        {"0\nSECTION\n2\n", 3, "without its value"},
        {"0\nSECTION\nx2\nENTITIES\n", 3, "\"x2\" is not a group code"},
        {"0\nSECTION\n2.0\nENTITIES\n", 3, "is not a group code"},
        {"0\nSECTION\n-1\nENTITIES\n", 3, "is not a group code"},
        {"0\nSECTION\n99999\nENTITIES\n", 3, "is not a group code"},
    };
    // The reported line is that of the bad code, 3 in every case; "2.0", "-1" and "99999" are
    // refused as codes although each reads as a number.
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        try {
            // The reader is built inside the try, so a Refusal from its constructor is caught as
            // well as one from Next; reaching ADD_FAILURE means nothing was refused.
            TagReader tags(in);
            while (tags.Next()) {
            }
            ADD_FAILURE() << c.text;
        } catch (const Refusal& refusal) {
            EXPECT_EQ(refusal.problem().line, c.line) << c.text;
            EXPECT_NE(refusal.problem().reason.find(c.reason), std::string::npos)
                << refusal.problem().reason;
        }
    }
}

TEST(TagReader, ReadsNumbersWholeOrRefusesThem) {
    const struct {
        const char* value;
        bool read;
        double number;
    } cases[] = {
        {"1.5", true, 1.5},    {"-2", true, -2.0}, {"1e3", true, 1000.0}, {" 7", true, 7.0},
        {"+0.25", true, 0.25}, {"1,5", false, 0},  {"1.5.2", false, 0},   {"", false, 0},
        {"inf", false, 0},     {"nan", false, 0},  {"1e400", false, 0},   {"0x10", false, 0},
        {"+-1", false, 0},     {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        // Number must take the whole value: a leading blank and a plus sign pass, but trailing
        // text as in "1 2" or "1.5.2", hex, inf, nan and 1e400, which overflows a double, are
        // refused.
        std::istringstream in(std::string("10\n") + c.value + "\n");
        TagReader tags(in);
        ASSERT_TRUE(tags.Next());
        if (c.read) {
            // Exact equality holds because each expected value, such as 1.5, 0.25 or 1000, is
            // exactly a double.
            EXPECT_EQ(tags.Number(), c.number) << c.value;
        } else {
            EXPECT_THROW(tags.Number(), Refusal) << c.value;
        }
    }
}

}  // namespace
}  // namespace velmora
