#pragma once

#include <cstdint>

namespace velmora {

// floor(length * scale / speed), worked out exactly on the decimals that
// length and speed stand for: each is taken as the exact value of its
// shortest round-trip decimal text (12.6 is 126/10 and 0.1 is 1/10, not the
// nearest binary fractions), so a quotient that is a whole number in decimal
// is never lost to rounding and none is ever rounded up. 7 inches at 4.2
// inches per hour and a scale of 60 give 100 minutes; 63.4999999999999
// inches at 63.5 give 59.
//
// Expects a finite speed above 0, a finite length and a scale above 0. Every
// other input still gives a defined answer: a length that is not above 0
// (NaN included), a speed that is not above 0 or is infinite, or a scale
// that is not above 0 give 0; a quotient above the largest std::int64_t
// (an infinite length among them) gives the largest std::int64_t.
std::int64_t FloorOfScaledQuotient(double length, double speed, std::int64_t scale) noexcept;

// Millimetres in inches: the double nearest to the exact quotient of the
// millimetres' shortest decimal by 25.4. A length in millimetres that is a
// decimal number of inches gives exactly that decimal's double (15.24 mm is
// the 0.6 of a band's bound, and 177.8 mm is 7), where dividing the doubles
// would land a unit of the last place above it. Zero, infinities and NaN
// are divided as doubles.
double MillimetresToInches(double millimetres) noexcept;

// Centimetres in inches, as MillimetresToInches: the double nearest to the
// exact quotient of the centimetres' shortest decimal by 2.54 (19.05 cm is
// 7.5 in).
double CentimetresToInches(double centimetres) noexcept;

// The double nearest to whole + numerator / denominator, worked out exactly
// (7 1/2 is 7.5, 1/3 the double nearest to a third). Expects a denominator
// above 0; 0 gives an infinity.
double WholeAndFractionToDouble(std::uint64_t whole, std::uint64_t numerator,
                                std::uint64_t denominator) noexcept;

}  // namespace velmora
