/*
 * Tests the strict readers of plain positive numbers. ReadDecimalText gives the value scaled by
 * ten to the allowed number of decimals, and ReadWholeText gives a whole number. Both return a
 * 64-bit integer within inclusive bounds, or nothing for any sign, exponent, comma, inner blank,
 * extra decimal or out-of-range value.
 */
#include "engine/plain_numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace velmora {
namespace {

// With 2 decimals and a top of 100,000,000, results are hundredths up to 1,000,000.00. So 1.5 is
// 150 and 95 is 9500. Blanks around the digits and a trailing point are accepted.
TEST(ReadDecimalText, ReadsDigitsWithAPointAndNoMoreDecimalsThanAllowed) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> hundredths;
    };
    const Case cases[] = {
        {"0", 0},
        {"1.5", 150},
        {"1.50", 150},
        {".25", 25},
        {"95", 9500},
        {" 95\t", 9500},
        {"007.07", 707},
        {"1000000", 100'000'000},
        {"1000000.00", 100'000'000},
        {"1000000.01", std::nullopt},  // above the largest
        {"99999999999999999999999", std::nullopt},
        {"1.005", std::nullopt},  // three decimals
        {"5.", 500},
        {".", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1e2", std::nullopt},
        {"1,5", std::nullopt},
        {"95,50", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 000", std::nullopt},
        {"12 min", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimalText(c.text, 2, 100'000'000), c.hundredths) << '"' << c.text << '"';
    }
    // With 4 decimals, the top of 1,000,000 means 100.0000. So 8.875 gives 88,750, and one
    // ten-thousandth above 100 is refused.
    EXPECT_EQ(ReadDecimalText("8.875", 4, 1'000'000), 88'750);
    EXPECT_EQ(ReadDecimalText("100", 4, 1'000'000), 1'000'000);
    EXPECT_EQ(ReadDecimalText("100.0001", 4, 1'000'000), std::nullopt);
    // With no decimals, a point is refused even with nothing after it.
    EXPECT_EQ(ReadDecimalText("5", 0, 10), 5);
    EXPECT_EQ(ReadDecimalText("5.", 0, 10), std::nullopt);
}

// Only digits with surrounding blanks are taken, so even 1.0 is refused.
TEST(ReadWholeText, ReadsDigitsAloneWithinTheRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The range is 1 to 100,000 inclusive, so 0 and 100001 are refused, while leading zeros are
    // accepted.
    const Case cases[] = {
        {"1", 1},
        {"100000", 100'000},
        {" 10 ", 10},
        {"0010", 10},
        {"0", std::nullopt},
        {"100001", std::nullopt},
        {"2.5", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWholeText(c.text, 1, 100'000), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace velmora
