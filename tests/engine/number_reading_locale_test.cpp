#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

#include "engine/number_reading.h"

namespace velmora {
namespace {

TEST(ReadLeadingNumberUnderAGermanLocale, StillTakesThePointAsTheDecimalPoint) {
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the German locale is not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(ReadLeadingNumber("0.9"), 0.9);
    EXPECT_EQ(ReadLeadingNumber("15.75"), 15.75);
    EXPECT_EQ(ReadLeadingNumber("2.5e-1"), 0.25);
    EXPECT_EQ(ReadLeadingNumber("0,9"), 0.0);
}

TEST(ReadTypedNumberUnderAGermanLocale, StillNoticesTheDecimalCommaAndMillimetres) {
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr) << "the German locale is not available";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const TypedNumber comma = ReadTypedNumber("0,9");
    EXPECT_EQ(comma.number, 0.0);
    EXPECT_TRUE(comma.decimal_comma);
    EXPECT_FALSE(comma.millimetres);
    const TypedNumber millimetres = ReadTypedNumber("177.8 mm");
    EXPECT_EQ(millimetres.number, 177.8);
    EXPECT_TRUE(millimetres.millimetres);
    EXPECT_FALSE(millimetres.decimal_comma);
    EXPECT_EQ(millimetres.Inches(), 7.0);
    EXPECT_FALSE(ReadTypedNumber("0.9").decimal_comma);
}

}  // namespace
}  // namespace velmora
