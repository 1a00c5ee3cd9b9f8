#include "engine/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/exact_quotient.h"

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

struct Typed {
    std::string text;
    double number;
    bool millimetres;
    bool decimal_comma;
};

TEST(ReadTypedNumber, ReadsTheNumberAndNoticesMillimetresAndADecimalComma) {
    const double infinity = std::numeric_limits<double>::infinity();
    const Typed cases[] = {
        // Plain inches, read as ReadLeadingNumber reads them.
        {"7", 7, false, false},
        {"7in", 7, false, false},
        {"7 in", 7, false, false},
        {"25\"", 25, false, false},
        {"25 m", 25, false, false},
        {"  -2.5e-1", -0.25, false, false},
        {"", 0, false, false},
        {"abc", 0, false, false},
        // Millimetres: after the whole number, blanks allowed, any case, no letter after.
        {"25mm", 25, true, false},
        {"25 mm", 25, true, false},
        {"25\t \tmm", 25, true, false},
        {"25MM", 25, true, false},
        {"25Mm", 25, true, false},
        {"25mM", 25, true, false},
        {" +25mm", 25, true, false},
        {"-25mm", -25, true, false},
        {"2.5e1mm", 25, true, false},
        {"2.5E+1 mm", 25, true, false},
        {"7.mm", 7, true, false},
        {".5mm", 0.5, true, false},
        {"1e400mm", infinity, true, false},
        {"25mm.", 25, true, false},
        {"25 mm)", 25, true, false},
        {"25mm 3", 25, true, false},
        {"25mm5", 25, true, false},
        {"25mmx", 25, false, false},
        {"25 mmm", 25, false, false},
        {"25mmM", 25, false, false},
        {"25m", 25, false, false},
        {"25 m m", 25, false, false},
        {"25mm\xc2\xb2", 25, false, false},
        {"25mm\xff", 25, false, false},
        {"25\nmm", 25, false, false},
        {"25.4.1mm", 25.4, false, false},
        {"1emm", 1, false, false},
        {"1e+mm", 1, false, false},
        {"mm", 0, false, false},
        {" mm", 0, false, false},
        {"-mm", 0, false, false},
        {".mm", 0, false, false},
        // A decimal comma: a comma and a digit right after the leading digits and points.
        {"0,9", 0, false, true},
        {"1,500", 1, false, true},
        {",5", 0, false, true},
        {"7,5in", 7, false, true},
        {"1.234,5", 1.234, false, true},
        {" -0,9", -0.0, false, true},
        {"\t+12,7mm", 12, false, true},
        {"7.,5", 7, false, true},
        {"-,5", 0, false, true},
        {"7,", 7, false, false},
        {"7,in", 7, false, false},
        {"7, 5", 7, false, false},
        {"7,,5", 7, false, false},
        {"abc,5", 0, false, false},
        {"7 ,5", 7, false, false},
        {"1e3,5", 1000, false, false},
        {"7in,5", 7, false, false},
        {"- 0,9", 0, false, false},
    };
    for (const auto& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.text);
        EXPECT_EQ(typed.number, c.number) << '"' << c.text << '"';
        EXPECT_EQ(typed.number, ReadLeadingNumber(c.text)) << '"' << c.text << '"';
        EXPECT_EQ(typed.millimetres, c.millimetres) << '"' << c.text << '"';
        EXPECT_EQ(typed.decimal_comma, c.decimal_comma) << '"' << c.text << '"';
    }
}

TEST(ReadTypedNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadTypedNumber(" -0,9").number));
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-0mm").number));
}

TEST(ReadTypedNumber, ReadsOnlyTheTextItIsGiven) {
    const std::string text = "25mm";
    EXPECT_FALSE(ReadTypedNumber(std::string_view(text).substr(0, 3)).millimetres);
    EXPECT_TRUE(ReadTypedNumber(std::string_view(text).substr(0, 4)).millimetres);
    const std::string comma = "7,5";
    EXPECT_FALSE(ReadTypedNumber(std::string_view(comma).substr(0, 2)).decimal_comma);
}

TEST(TypedNumber, GivesMillimetresInInchesAndInchesAsTyped) {
    EXPECT_EQ(ReadTypedNumber("177.8mm").Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("25.4 mm").Inches(), 1.0);
    EXPECT_EQ(ReadTypedNumber("-25.4mm").Inches(), -1.0);
    EXPECT_EQ(ReadTypedNumber("0mm").Inches(), 0.0);
    EXPECT_EQ(ReadTypedNumber("7").Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("7in").Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("0,9").Inches(), 0.0);
    EXPECT_EQ((TypedNumber{177.8, false, false}.Inches()), 177.8);
}

// Every bound of the tables typed in millimetres is that bound in inches, to
// the last bit, so it takes the band that ends there; dividing the doubles
// by 25.4 would put 15.24 mm a hair above 0.6 in, in the next band.
TEST(TypedNumber, GivesEveryBoundOfTheTablesInMillimetresAsThatBoundInInches) {
    struct Case {
        const char* millimetres;
        double inches;
    };
    const Case cases[] = {
        {"1.27mm", 0.05},    {"5.08mm", 0.2},     {"10.16mm", 0.4},    {"15.24mm", 0.6},
        {"20.32mm", 0.8},    {"25.4mm", 1},       {"30.48mm", 1.2},    {"35.56mm", 1.4},
        {"40.64mm", 1.6},    {"45.72mm", 1.8},    {"50.8mm", 2},       {"55.88mm", 2.2},
        {"60.96mm", 2.4},    {"66.04mm", 2.6},    {"71.12mm", 2.8},    {"76.2mm", 3},
        {"81.28mm", 3.2},    {"86.36mm", 3.4},    {"91.44mm", 3.6},    {"96.52mm", 3.8},
        {"101.6mm", 4},      {"127mm", 5},        {"152.4mm", 6},      {"177.8mm", 7},
        {"203.2mm", 8},      {"254mm", 10},       {"304.8mm", 12},     {"355.6mm", 14},
        {"400.05mm", 15.75}, {"25400000mm", 1e6}, {"0.0254mm", 0.001}, {"-15.24mm", -0.6},
    };
    int wrong_by_division = 0;
    for (const auto& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.millimetres);
        EXPECT_EQ(typed.Inches(), c.inches) << c.millimetres;
        wrong_by_division += typed.number / 25.4 != c.inches;
    }
    EXPECT_GT(wrong_by_division, 0) << "the table no longer shows what division gets wrong";
}

// Millimetres that are no short decimal of inches give the double nearest to
// the exact quotient.
TEST(MillimetresToInches, GivesTheDoubleNearestTheExactQuotient) {
    struct Case {
        double millimetres;
        double inches;  // worked out as exact fractions, then rounded once
    };
    const Case cases[] = {
        {25, 0.984251968503937},         {1, 0.03937007874015748},
        {0.1, 0.003937007874015748},     {1e-300, 3.937007874015748e-302},
        {123456.789, 4860.503503937008},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MillimetresToInches(c.millimetres), c.inches) << c.millimetres;
    }
    EXPECT_EQ(MillimetresToInches(0.0), 0.0);
    EXPECT_TRUE(std::isinf(MillimetresToInches(HUGE_VAL)));
    EXPECT_TRUE(std::isnan(MillimetresToInches(NAN)));
}

}  // namespace
}  // namespace velmora
