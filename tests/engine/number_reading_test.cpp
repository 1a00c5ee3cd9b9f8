#include "engine/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace velmora {
namespace {

struct Reading {
    std::string text;
    double value;
};

TEST(ReadLeadingNumber, ReadsTheNumberATextBeginsWith) {
    const Reading cases[] = {
        {"0.9", 0.9},     {"7", 7.0},      {"  7", 7.0},    {"\t0.9", 0.9},   {"+2.5", 2.5},
        {"-7", -7.0},     {"7in", 7.0},    {"7 in", 7.0},   {"7.", 7.0},      {".5", 0.5},
        {"0.25.3", 0.25}, {"1e3", 1000.0}, {"1E3", 1000.0}, {"2.5e-1", 0.25}, {"1e+2", 100.0},
        {"1e", 1.0},      {"1e+", 1.0},    {"1ex", 1.0},    {"15.75", 15.75}, {"007", 7.0},
        {"0x10", 0.0},    {"1,5", 1.0},    {"58.5", 58.5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadLeadingNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(ReadLeadingNumber, ReadsTextsThatDoNotBeginWithANumberAsZero) {
    for (const char* text :
         {"", " ", "abc", ".", ",5", "inf", "nan", "-", "+", "e5", "-.", "x7", "- 7", "\n7"}) {
        EXPECT_EQ(ReadLeadingNumber(text), 0.0) << '"' << text << '"';
    }
}

TEST(ReadLeadingNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadLeadingNumber("-0")));
    EXPECT_FALSE(std::signbit(ReadLeadingNumber("0")));
}

TEST(ReadLeadingNumber, ReadsNumbersBeyondTheRangeOfADoubleAsInfinityOrZero) {
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(ReadLeadingNumber("1e400"), infinity);
    EXPECT_EQ(ReadLeadingNumber("-1e400"), -infinity);
    EXPECT_EQ(ReadLeadingNumber(std::string(500, '9')), infinity);
    EXPECT_EQ(ReadLeadingNumber("0.000001e-400"), 0.0);
    EXPECT_EQ(ReadLeadingNumber("1e-400"), 0.0);
    EXPECT_EQ(ReadLeadingNumber("1e99999999999999999999"), infinity);
    EXPECT_EQ(ReadLeadingNumber("1e308"), 1e308);
    EXPECT_EQ(ReadLeadingNumber("1e-308"), 1e-308);
    EXPECT_EQ(ReadLeadingNumber("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(ReadLeadingNumber("99999999999999999999"), 1e20);
}

TEST(ReadLeadingNumber, ReadsLongTextsAndStopsAtControlCharacters) {
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(100'000, '0') + "1"), 0.0);
    EXPECT_EQ(ReadLeadingNumber("1" + std::string(100'000, 'x')), 1.0);
    EXPECT_EQ(ReadLeadingNumber(std::string("7\0"
                                            "5",
                                            3)),
              7.0);
    EXPECT_EQ(ReadLeadingNumber(std::string("\0"
                                            "5",
                                            2)),
              0.0);
}

}  // namespace
}  // namespace velmora
