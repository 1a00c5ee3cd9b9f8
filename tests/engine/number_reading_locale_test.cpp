/*
 * Checks that the number readers ignore the C library's locale. Under a locale whose decimal point
 * is a comma, ReadLeadingNumber still takes only the point as a decimal point. ReadTypedNumber
 * still flags a decimal comma and reads units and fractions as usual.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "engine/number_reading.h"

namespace velmora {
namespace {

TEST(ReadLeadingNumberUnderAGermanLocale, StillTakesThePointAsTheDecimalPoint) {
    // An empty name makes setlocale take the locale from the environment. These asserts stop the
    // test unless that locale exists and uses a comma.
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the German locale is not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ReadLeadingNumber("0.9"), 0.9);
    EXPECT_EQ(ReadLeadingNumber("15.75"), 15.75);
    EXPECT_EQ(ReadLeadingNumber("2.5e-1"), 0.25);
    // The comma ends the number, so only the leading 0 is read.
    EXPECT_EQ(ReadLeadingNumber("0,9"), 0.0);
}

TEST(ReadTypedNumberUnderAGermanLocale, StillNoticesTheDecimalCommaAndReadsUnitsAndFractions) {
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the German locale is not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    // The comma is reported as a decimal comma, not read by the locale as a decimal point.
    EXPECT_EQ(ReadTypedNumber("0,9").reading, TypedReading::DecimalComma);
    const TypedNumber millimetres = ReadTypedNumber("177.8 mm");
    EXPECT_EQ(millimetres.reading, TypedReading::Number);
    EXPECT_EQ(millimetres.number, 177.8);
    EXPECT_EQ(millimetres.unit, LengthUnit::Millimetres);
    EXPECT_EQ(millimetres.Inches(), 7.0);
    EXPECT_EQ(ReadTypedNumber("19.05 cm").Inches(), 7.5);
    EXPECT_EQ(ReadTypedNumber("7 1/2").Inches(), 7.5);
    EXPECT_EQ(ReadTypedNumber("0.9").Inches(), 0.9);
}

}  // namespace
}  // namespace velmora
