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

}  // namespace
}  // namespace velmora
