#pragma once

#include <string_view>

namespace velmora {

// Reads the number that a text begins with, whatever the process locale:
// blanks, an optional sign, digits with "." as the decimal point, and an
// optional exponent ("1e3"; an exponent without digits is not part of the
// number). Whatever follows the number is ignored ("7in" reads as 7), and a
// text that does not begin with a number reads as 0 ("abc", ".", ",5",
// "inf", "nan"). A number too large for a double reads as an infinity of
// its sign; one too small as a zero of its sign.
double ReadLeadingNumber(std::string_view text) noexcept;

// A number as the operator typed it: its value as ReadLeadingNumber reads
// it, and the signs of a number meant otherwise than it reads.
struct TypedNumber {
    double number = 0.0;         // the leading number, as ReadLeadingNumber reads it
    bool millimetres = false;    // the number is followed by "mm"
    bool decimal_comma = false;  // the number goes on with a comma and a digit

    // The number in inches: divided by 25.4 when in millimetres, exactly as
    // decimals (MillimetresToInches).
    double Inches() const noexcept;
};

// Reads the leading number of a text and notices two ways of typing it that
// the reading does not follow:
// - millimetres: the whole number (its exponent included) is followed by
//   "mm" in any case, with blanks (space, tab) allowed between and no letter
//   right after ("25mm", "25 MM", "2.5e1mm", "25mm." and "25 mm)", but not
//   "25mmx", "25 mmm" or "25 m"); a byte of 0x80 or more counts as a letter.
//   A text that does not begin with a number is never in millimetres.
// - a decimal comma: after the blanks, the sign and the run of digits and
//   points that the text begins with comes a comma and then a digit ("0,9",
//   "1,500", ",5", "1.234,5", " -0,9"; not "7," or "7, 5").
TypedNumber ReadTypedNumber(std::string_view text) noexcept;

}  // namespace velmora
