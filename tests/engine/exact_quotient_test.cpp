/*
 * Pins FloorOfScaledQuotient(length, speed, scale), the whole number at or below length / speed ×
 * scale, against worked values. Quotients that are whole in the decimals as written stay whole,
 * and others are never rounded up. Results beyond int64 saturate at its maximum, while
 * non-positive, NaN or otherwise unusable inputs give 0. Most tests run rows of Case through
 * CheckAll; the long-decimal test checks three scales per row.
 */
#include "engine/exact_quotient.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace velmora {
namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

struct Case {
    double length;
    double speed;
    std::int64_t scale;
    std::int64_t floor;
};

// Walks the half-open range [first, last) and streams each case's inputs with any failure.
void CheckAll(const Case* first, const Case* last) {
    for (const Case* c = first; c != last; ++c) {
        EXPECT_EQ(FloorOfScaledQuotient(c->length, c->speed, c->scale), c->floor)
            << c->length << " at " << c->speed << " scale " << c->scale;
    }
}

TEST(FloorOfScaledQuotient, KeepsEveryQuotientThatIsAWholeNumberInDecimal) {
    // Worked: 66 / 17.6 = 3.75, times 60 is 225; 1e-300 / 1e-310 × 60 = 6e11, large, but well
    // within int64.
    const Case cases[] = {
        {7, 4.2, 60, 100},
        {66, 17.6, 60, 225},
        {58.5, 35.1, 60, 100},
        {100.9, 100.9, 60, 60},
        {12, 2.5, 60, 288},
        {0.3, 0.1, 60, 180},  // 179.99999999999997 in doubles
        {6.5, 6.5, 1000, 1000},
        {6.5, 6.5, 6000, 6000},
        {1e6, 0.4, 60, 150'000'000},
        {std::nextafter(7.0, 8.0), 4.2, 60, 100},
        {1e-300, 1e-310, 60, 600'000'000'000},
    };
    CheckAll(std::begin(cases), std::end(cases));
}

TEST(FloorOfScaledQuotient, NeverRoundsAQuotientUp) {
    // Worked: 7 / 12.6 × 60 = 33.3…, so 33; 100.85 / 100.9 = 0.99950…, giving 59.97, 999.5 and
    // 5997.03 at the three scales, each taken down.
    const Case cases[] = {
        {63.4999999999999, 63.5, 60, 59},  // 59.99999999999991 minutes
        {7, 12.6, 60, 33},
        {7, 18.2, 60, 23},
        {1e6, 0.31, 60, 193'548'387},
        {std::nextafter(7.0, 0.0), 4.2, 60, 99},
        {100.85, 100.9, 60, 59},
        {100.85, 100.9, 1000, 999},
        {100.85, 100.9, 6000, 5997},
    };
    CheckAll(std::begin(cases), std::end(cases));
}

// The expected floors are worked out on exact fractions of the decimals as
// written; each of the last seven lengths is one where length / speed * scale
// in doubles lands on the wrong side of a whole number for at least one scale.
TEST(FloorOfScaledQuotient, MatchesExactFractionsOnLengthsOfFifteenToSeventeenDigits) {
    struct Long {
        double length;
        double speed;
        std::int64_t minutes;                // scale 60
        std::int64_t thousandths_of_hours;   // scale 1000
        std::int64_t hundredths_of_minutes;  // scale 6000
    };
    // Worked: 17.6 × 16169 / 60 = 4742.90666…, and the written 4742.906666666667 lies just above
    // it, so the quotient reaches 16169 minutes and 1616900 hundredths. The first row gives
    // 0.1234567890123457 / 0.31 = 0.39824…, hence 23, 398 and 2389.
    const Long cases[] = {
        {0.1234567890123457, 0.31, 23, 398, 2389},
        {999999.9999999999, 0.31, 193548387, 3225806451, 19354838709},
        {999999.9999999999, 12.6, 4761904, 79365079, 476190476},
        {123456.78901234567, 12.6, 587889, 9798157, 58788947},
        {123456.78901234567, 63.5, 116652, 1944201, 11665208},
        {451901.70666666667, 17.6, 1540574, 25676233, 154057400},
        {4742.906666666667, 17.6, 16169, 269483, 1616900},
        {668771.6541666667, 0.31, 129439675, 2157327916, 12943967500},
        {419335.9666666667, 6.2, 4058090, 67634833, 405809000},
        {734150.5043333332, 0.31, 142093645, 2368227433, 14209364599},
        {455363.39333333325, 2.8, 9757786, 162629783, 975778699},
        {181939.60966666666, 0.31, 35214117, 586901966, 3521411799},
    };
    for (const Long& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " at " << c.speed);
        EXPECT_EQ(FloorOfScaledQuotient(c.length, c.speed, 60), c.minutes);
        EXPECT_EQ(FloorOfScaledQuotient(c.length, c.speed, 1000), c.thousandths_of_hours);
        EXPECT_EQ(FloorOfScaledQuotient(c.length, c.speed, 6000), c.hundredths_of_minutes);
    }
}

TEST(FloorOfScaledQuotient, SaturatesQuotientsBeyondTheLargestWholeNumber) {
    const double most = std::numeric_limits<double>::max();
    const double least = std::numeric_limits<double>::denorm_min();
    // 1.5372286728091293e17 × 60 = 9223372036854775800, just under the int64 maximum of
    // 9223372036854775807; the next double up crosses it. A quotient that overflows a double, such
    // as most / least, and an infinite length also give the maximum.
    const Case cases[] = {
        // The decimal 1.5372286728091293e17 times 60 is just below the largest.
        {1.5372286728091293e17, 1, 60, 9'223'372'036'854'775'800},
        {std::nextafter(1.5372286728091293e17, 1e18), 1, 60, kMost},
        {1e15, 0.31, 6000, kMost},
        {1e300, 1e-300, 60, kMost},
        {most, least, 6000, kMost},
        {most, 1, 1, kMost},
        {1, least, kMost, kMost},
        {std::numeric_limits<double>::infinity(), 63.5, 60, kMost},
    };
    CheckAll(std::begin(cases), std::end(cases));
}

TEST(FloorOfScaledQuotient, GivesZeroForTinyLengthsAndForInputsOutsideItsRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const double least = std::numeric_limits<double>::denorm_min();
    // A quotient below one gives 0, e.g. 1e-300 / 63.5 × 60 ≈ 9.4e-300. So do a length that is
    // zero, negative or NaN, a speed that is zero, negative, NaN or infinite (even over an
    // infinite length), and a scale of 0 or less.
    const Case cases[] = {
        {1e-300, 63.5, 60, 0},
        {least, 1, 6000, 0},
        {least, std::numeric_limits<double>::max(), kMost, 0},
        {0.0, 4.2, 60, 0},
        {-0.0, 4.2, 60, 0},
        {-7, 4.2, 60, 0},
        {-infinity, 4.2, 60, 0},
        {nan, 4.2, 60, 0},
        {7, 0.0, 60, 0},
        {7, -4.2, 60, 0},
        {7, nan, 60, 0},
        {7, infinity, 60, 0},
        {infinity, infinity, 60, 0},
        {7, 4.2, 0, 0},
        {7, 4.2, -60, 0},
    };
    CheckAll(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace velmora
