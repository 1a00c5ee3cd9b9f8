/*
 * Tests the text-to-number readers. ReadLeadingNumber takes whatever decimal number a text starts
 * with after spaces or tabs, and gives 0 if there is none. ReadTypedNumber needs the whole text to
 * be one number, perhaps a whole number and a fraction, with an optional unit, and sorts the text
 * into Number, NoNumber, DecimalComma or OtherText. TypedNumber::Inches and MillimetresToInches
 * give inches as the double nearest the exact quotient, not as a plain double division.
 */
#include "engine/number_reading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/exact_quotient.h"

namespace velmora {
namespace {

// An input and the value ReadLeadingNumber must return for it, compared with exact equality.
struct Reading {
    std::string text;
    double value;
};

// Reading stops at the first character that cannot extend the number. So 0.25.3 keeps 0.25, and
// 1e, 1e+ and 1ex keep 1 because an exponent needs digits. 0x10 keeps its 0 because hex is not
// read, and 1,5 keeps 1.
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

// Only spaces and tabs are skipped, so a newline before 7 gives 0. A sign must touch its digits,
// as "- 7" shows. A lone point, inf and nan are not numbers here.
TEST(ReadLeadingNumber, ReadsTextsThatDoNotBeginWithANumberAsZero) {
    for (const char* text :
         {"", " ", "abc", ".", ",5", "inf", "nan", "-", "+", "e5", "-.", "x7", "- 7", "\n7"}) {
        EXPECT_EQ(ReadLeadingNumber(text), 0.0) << '"' << text << '"';
    }
}

// Comparing with == cannot tell -0 from 0, so the sign is checked with signbit.
TEST(ReadLeadingNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadLeadingNumber("-0")));
    EXPECT_FALSE(std::signbit(ReadLeadingNumber("0")));
}

// Overflow gives a signed infinity and underflow gives 0, even for an exponent too long for any
// integer. Within range the result is correctly rounded: twenty nines give 1e20, and 4.9e-324
// gives the smallest subnormal.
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
    // The 1 lies a hundred thousand places past the point, far below the smallest double, so the
    // value is 0. The huge run of zeros must still be read through.
    EXPECT_EQ(ReadLeadingNumber("0." + std::string(100'000, '0') + "1"), 0.0);
    EXPECT_EQ(ReadLeadingNumber("1" + std::string(100'000, 'x')), 1.0);
    // The text is read up to its length, not up to a NUL. An embedded NUL ends the number like any
    // other non-digit, and a NUL at the start gives 0.
    EXPECT_EQ(ReadLeadingNumber(std::string("7\0"
                                            "5",
                                            3)),
              7.0);
    EXPECT_EQ(ReadLeadingNumber(std::string("\0"
                                            "5",
                                            2)),
              0.0);
}

constexpr auto Number = TypedReading::Number;
constexpr auto NoNumber = TypedReading::NoNumber;
constexpr auto Comma = TypedReading::DecimalComma;
constexpr auto Other = TypedReading::OtherText;
constexpr auto In = LengthUnit::Inches;
constexpr auto Mm = LengthUnit::Millimetres;
constexpr auto Cm = LengthUnit::Centimetres;

// One row for ReadTypedNumber. Every row that is not a Number expects number 0 and unit Inches.
struct Typed {
    std::string text;
    TypedReading reading;
    double number;  // as typed, in its unit; 0 unless a Number
    LengthUnit unit;
};

// A box holds blanks, a sign, a number, blanks, a unit and blanks, and
// nothing else; a comma and a digit after the number's digits are a decimal
// comma whatever follows.
TEST(ReadTypedNumber, ReadsANumberWithItsUnitAndNothingElse) {
    const double infinity = std::numeric_limits<double>::infinity();
    // Other rows start with a number but hold more text the reader will not take. NoNumber rows
    // have no number at the start at all.
    const Typed cases[] = {
        // Decimals.
        {"7", Number, 7, In},
        {"  -2.5e-1  ", Number, -0.25, In},
        {"+.5", Number, 0.5, In},
        {"7.", Number, 7, In},
        {"1e400", Number, infinity, In},
        {"0.25.3", Other, 0, In},
        {"1e", Other, 0, In},
        {"0x10", Other, 0, In},
        // Fractions, alone and after a whole number.
        {"3/4", Number, 0.75, In},
        {"7/8", Number, 0.875, In},
        {"7 1/2", Number, 7.5, In},
        {"7\t 1/2", Number, 7.5, In},
        {"7-1/2", Number, 7.5, In},
        {"-7 1/2", Number, -7.5, In},
        {"-7-1/2", Number, -7.5, In},
        {"+3/4", Number, 0.75, In},
        {"007 01/002", Number, 7.5, In},
        {"0 1/3", Number, 1.0 / 3.0, In},
        {"2/3", Number, 2.0 / 3.0, In},
        {"1/10", Number, 0.1, In},
        {"3/2 in", Number, 1.5, In},
        {"7 1/2mm", Number, 7.5, Mm},
        {"1/0", Other, 0, In},
        {"7 1/0", Other, 0, In},
        {"1/", Other, 0, In},
        {"1.5/2", Other, 0, In},
        {"1/2.5", Other, 0, In},
        {"1e1/2", Other, 0, In},
        {"7 1", Other, 0, In},
        {"7 1/2/3", Other, 0, In},
        {"7 - 1/2", Other, 0, In},
        {"7--1/2", Other, 0, In},
        {"7 -1/2", Other, 0, In},
        {"7.5 1/2", Other, 0, In},
        {"7 1/2 1/2", Other, 0, In},
        {"/2", NoNumber, 0, In},
        // Units, in any case.
        {"7 in", Number, 7, In},
        {"7in", Number, 7, In},
        {"7 in.", Number, 7, In},
        {"7 inch", Number, 7, In},
        {"7inch", Number, 7, In},
        {"7 inches", Number, 7, In},
        {"7 INCHES ", Number, 7, In},
        {"7\"", Number, 7, In},
        {"7 \" ", Number, 7, In},
        {"25mm", Number, 25, Mm},
        {"25 MM", Number, 25, Mm},
        {"25\t mM\t", Number, 25, Mm},
        {"2.5e1mm", Number, 25, Mm},
        {"-25mm", Number, -25, Mm},
        {"19.05 cm", Number, 19.05, Cm},
        {"70CM", Number, 70, Cm},
        {"7 in..", Other, 0, In},
        {"7 inc", Other, 0, In},
        {"7 inchs", Other, 0, In},
        {"7 in mm", Other, 0, In},
        {"7\"\"", Other, 0, In},
        {"7 ft", Other, 0, In},
        {"7m", Other, 0, In},
        {"7 m m", Other, 0, In},
        {"7mmm", Other, 0, In},
        {"7mm.", Other, 0, In},
        {"25mm\xc2\xb2", Other, 0, In},
        {"7\xc2\xbd", Other, 0, In},
        {"7 1\xe2\x81\x84"
         "2",
         Other, 0, In},
        {"7 in 5", Other, 0, In},
        {"7\n", Other, 0, In},
        {"7 x", Other, 0, In},
        {"1emm", Other, 0, In},
        // Commas: a comma and a digit after the number's digits and points.
        {"0,9", Comma, 0, In},
        {"1,500", Comma, 0, In},
        {",5", Comma, 0, In},
        {"-,5", Comma, 0, In},
        {"7,5in", Comma, 0, In},
        {"7,5 ft", Comma, 0, In},
        {"1.234,5", Comma, 0, In},
        {"7,", Other, 0, In},
        {"7 ,5", Other, 0, In},
        {"7, 5", Other, 0, In},
        {"7,in", Other, 0, In},
        {"1e3,5", Other, 0, In},
        // No number at the start.
        {"", NoNumber, 0, In},
        {"   ", NoNumber, 0, In},
        {"abc", NoNumber, 0, In},
        {"mm", NoNumber, 0, In},
        {"in", NoNumber, 0, In},
        {".", NoNumber, 0, In},
        {"-", NoNumber, 0, In},
        {"- 7", NoNumber, 0, In},
        {"\n7", NoNumber, 0, In},
        {"inf", NoNumber, 0, In},
        {"nan", NoNumber, 0, In},
    };
    for (const auto& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.text);
        EXPECT_EQ(typed.reading, c.reading) << '"' << c.text << '"';
        EXPECT_EQ(typed.number, c.number) << '"' << c.text << '"';
        EXPECT_EQ(typed.unit, c.unit) << '"' << c.text << '"';
        // fraction must be set exactly when a Number reading was typed with a slash, and that
        // includes a whole number with a fraction such as 7 1/2.
        EXPECT_EQ(typed.fraction, c.reading == Number && c.text.find('/') != std::string::npos)
            << '"' << c.text << '"';
    }
}

// A fraction is the double nearest to it, worked out exactly.
TEST(ReadTypedNumber, ReadsAFractionAsTheDoubleNearestToIt) {
    struct Case {
        const char* text;
        double number;
    };
    // Each value is the exact fraction rounded once. So 10/3 ends in 35, and a whole number plus a
    // fraction that equals 1 gives exactly 2. The last row's twenty-digit terms go beyond any
    // 64-bit integer.
    const Case cases[] = {
        {"1/3", 0.3333333333333333},
        {"10/3", 3.3333333333333335},
        {"1/7", 0.14285714285714285},
        {"9007199254740993/1", 9007199254740992.0},   // 2^53 + 1: halfway, to the even side
        {"9007199254740995/1", 9007199254740996.0},   // 2^53 + 3: halfway, to the even side
        {"18014398509481983/2", 9007199254740992.0},  // 2^53 - 1/2: halfway, to even
        {"1 9999999999999999999/9999999999999999999", 2},
        {"9999999999999999999 1/2", 1e19},
        {"1/9999999999999999999", 1e-19},
        {"99999999999999999999/99999999999999999999", 1},  // beyond 64 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadTypedNumber(c.text).number, c.number) << c.text;
    }
}

// A negative zero must keep its sign through a unit and through a fraction, so -0/5 is -0.
TEST(ReadTypedNumber, KeepsTheSignOfZero) {
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-0").number));
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-0mm").number));
    EXPECT_TRUE(std::signbit(ReadTypedNumber("-0/5").number));
}

// Each view ends before the string does, and the results show nothing past the end is read. 25m is
// Other even though the string goes on with m, 7, is not a comma reading even though 5 follows,
// and 7 1/ is Other even though 2 follows.
TEST(ReadTypedNumber, ReadsOnlyTheTextItIsGiven) {
    const std::string text = "25mmx";
    EXPECT_EQ(ReadTypedNumber(std::string_view(text).substr(0, 3)).reading, Other);
    EXPECT_EQ(ReadTypedNumber(std::string_view(text).substr(0, 4)).unit, Mm);
    const std::string comma = "7,5";
    EXPECT_EQ(ReadTypedNumber(std::string_view(comma).substr(0, 2)).reading, Other);
    const std::string fraction = "7 1/2";
    EXPECT_EQ(ReadTypedNumber(std::string_view(fraction).substr(0, 4)).reading, Other);
}

// Inches converts millimetres and centimetres, returns inches as read, and gives 0 for any reading
// that is not a Number. For example, 177.8 mm is 7 in and 1.524 cm is 0.6 in.
TEST(TypedNumber, GivesOtherUnitsInInchesAndInchesAsTyped) {
    EXPECT_EQ(ReadTypedNumber("177.8mm").Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("25.4 mm").Inches(), 1.0);
    EXPECT_EQ(ReadTypedNumber("-25.4mm").Inches(), -1.0);
    EXPECT_EQ(ReadTypedNumber("0mm").Inches(), 0.0);
    EXPECT_EQ(ReadTypedNumber("19.05 cm").Inches(), 7.5);
    EXPECT_EQ(ReadTypedNumber("1.524cm").Inches(), 0.6);
    EXPECT_EQ(ReadTypedNumber("2.54e6 cm").Inches(), 1e6);
    EXPECT_EQ(ReadTypedNumber("7").Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("7 1/2 in").Inches(), 7.5);
    EXPECT_EQ(ReadTypedNumber("0,9").Inches(), 0.0);
    EXPECT_EQ(ReadTypedNumber("7 ft").Inches(), 0.0);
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
    // Counts the rows where plain division misses the bound. The final check fails if the table
    // stops showing the very difference this test exists for.
    int wrong_by_division = 0;
    for (const auto& c : cases) {
        const TypedNumber typed = ReadTypedNumber(c.millimetres);
        EXPECT_EQ(typed.Inches(), c.inches) << c.millimetres;
        wrong_by_division += typed.number / 25.4 != c.inches;
        // The same bound in centimetres: "15.24e-1cm" is 1.524 cm.
        const std::string centimetres =
            std::string(c.millimetres, std::strlen(c.millimetres) - 2) + "e-1cm";
        EXPECT_EQ(ReadTypedNumber(centimetres).Inches(), c.inches) << centimetres;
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
    // Each case passes a double, not text. So the quotient is taken from the double's own value,
    // and the expected inches are that exact quotient rounded once.
    for (const auto& c : cases) {
        EXPECT_EQ(MillimetresToInches(c.millimetres), c.inches) << c.millimetres;
    }
    // Zero stays zero, and infinity and NaN pass through unchanged.
    EXPECT_EQ(MillimetresToInches(0.0), 0.0);
    EXPECT_TRUE(std::isinf(MillimetresToInches(HUGE_VAL)));
    EXPECT_TRUE(std::isnan(MillimetresToInches(NAN)));
}

}  // namespace
}  // namespace velmora
