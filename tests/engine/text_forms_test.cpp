/*
 * Checks the text helpers by their exact output: plain and comma-grouped whole numbers for any
 * integer width, ASCII-only case folding and name lookup, quoting that cuts long text, CSV cell
 * quoting and blank padding. Each test walks a table of inputs against the text expected.
 */
#include "engine/text_forms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace velmora {
namespace {

TEST(WholeText, WritesEveryWidthToItsLastDigit) {
    EXPECT_EQ(WholeText(0), "0");
    EXPECT_EQ(WholeText(-3), "-3");
    // The magnitude of the int64 minimum is one more than int64 can hold, so this case catches any
    // writer that negates before printing.
    EXPECT_EQ(WholeText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(WholeText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    // An int8 value must come out as a number, not as a character.
    EXPECT_EQ(WholeText(std::numeric_limits<std::int8_t>::min()), "-128");
}

TEST(GroupedWholeText, PutsACommaBeforeEachGroupOfThreeFromTheRight) {
    struct Case {
        std::uint64_t value;
        const char* text;
    };
    // 999 stays bare and 1000 takes the first comma; the twenty digits of the uint64 maximum split
    // into seven groups.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {100000, "100,000"},
        {1000000, "1,000,000"},
        {12345678, "12,345,678"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GroupedWholeText(c.value), c.text) << c.value;
    }
}

TEST(SameIgnoringCase, FoldsOnlyTheLettersAToZ) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    const Case cases[] = {
        {"Zinc Coated", "zINC cOATED", true},
        {"", "", true},
        {"Brass", "Bras", false},
        {"@[`{", "`{@[", false},  // the bytes around the letters are not letters
        {"Ä", "ä", false},        // nor are letters beyond ASCII
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    }
    EXPECT_EQ(UpperAscii("block_1 ä"), "BLOCK_1 ä");
}

TEST(FindName, FindsTheFirstNameInAnyCaseOrNone) {
    // STEEL matches both of the first two names, and the answer 0 shows that the lowest index
    // wins; a trailing blank is not trimmed.
    constexpr std::array<std::string_view, 3> names{"Steel", "steel", "Copper"};
    EXPECT_EQ(FindName(names, "STEEL"), 0u);
    EXPECT_EQ(FindName(names, "copper"), 2u);
    EXPECT_EQ(FindName(names, "Copper "), std::nullopt);
    EXPECT_EQ(FindName(names, ""), std::nullopt);
}

TEST(QuotedText, CutsALongTextAfterAWholeCharacter) {
    struct Case {
        std::string_view text;
        std::size_t longest;
        const char* quoted;
    };
    // The limit counts bytes. At the limit the text is kept whole; past it, the cut backs up to
    // the start of any multi-byte character it would split, and an ellipsis follows.
    const Case cases[] = {
        {"Part 1", std::numeric_limits<std::size_t>::max(), "\"Part 1\""},
        {"", 0, "\"\""},
        {"abcdef", 6, "\"abcdef\""},
        {"abcdefg", 6, "\"abcdef…\""},
        {"ab×cd", 3, "\"ab…\""},  // × is two bytes; the cut falls within it
        {"ab×cd", 4, "\"ab×…\""},
        {"€uro", 1, "\"…\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotedText(c.text, c.longest), c.quoted) << c.text;
    }
}

TEST(QuotedBytes, ShowsOnlyPrintableAsciiAndCutsWithDots) {
    EXPECT_EQ(QuotedBytes("BLOCK", 5), "\"BLOCK\"");
    EXPECT_EQ(QuotedBytes("BLOCKS", 5), "\"BLOCK...\"");
    // Tab, NUL, DEL and each of the two high bytes become one question mark apiece, so seven bytes
    // show as seven characters.
    EXPECT_EQ(QuotedBytes(std::string_view("a\tb\0\x7f\xc3\xa4", 7), 40), "\"a?b????\"");
}

TEST(CsvCell, QuotesOnlyWhatAReaderWouldSplitOrTrim) {
    struct Case {
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"", ""},
        {"Bracket 7", "Bracket 7"},
        {"semi;colon", "semi;colon"},
        {"a,b", "\"a,b\""},
        {"12\" plate", "\"12\"\" plate\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" lead", "\" lead\""},
        {"tail\t", "\"tail\t\""},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvCell(c.cell), c.written) << c.cell;
    }
}

TEST(Padded, FillsWithBlanksOnItsSideAndNeverCuts) {
    EXPECT_EQ(PaddedRight("ab", 4), "ab  ");
    EXPECT_EQ(PaddedLeft("ab", 4), "  ab");
    EXPECT_EQ(PaddedRight("abcde", 4), "abcde");
    EXPECT_EQ(PaddedLeft("abcde", 4), "abcde");
    EXPECT_EQ(PaddedLeft("", 0), "");
}

}  // namespace
}  // namespace velmora
