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

// The unit a length or a thickness is typed in.
enum class LengthUnit { Inches, Millimetres, Centimetres };

// How a box's text reads.
enum class TypedReading {
    Number,        // a number, with or without its unit, and nothing else
    NoNumber,      // the text does not begin with a number ("", "abc", "mm")
    DecimalComma,  // the number goes on with a comma and a digit ("0,9", "1,500")
    OtherText,     // the number is followed by something that is not a unit ("7 ft", "7,")
};

// A length or a thickness as the operator typed it.
struct TypedNumber {
    TypedReading reading = TypedReading::NoNumber;
    // The number as typed, in its unit: a decimal as from_chars reads it, a
    // fraction as the double nearest to it (7 1/2 is 7.5). Only for a
    // Number.
    double number = 0.0;
    LengthUnit unit = LengthUnit::Inches;
    bool fraction = false;  // typed as a fraction ("7/8", "7 1/2", "7-1/2")

    bool IsNumber() const noexcept { return reading == TypedReading::Number; }

    // The number in inches: millimetres and centimetres are divided by 25.4
    // and 2.54 exactly as decimals (MillimetresToInches,
    // CentimetresToInches). 0 unless the text is a Number.
    double Inches() const noexcept;
};

// Reads a box's text as: blanks, an optional sign, a number, optional
// blanks, an optional unit, optional blanks, and the end of the text.
// - The number is digits with "." as the decimal point and an optional
//   exponent ("7", "7.5", ".5", "2.5e1"), a fraction of whole numbers whose
//   denominator is above 0 ("3/4"), or a whole number and such a fraction
//   ("7 1/2", "7-1/2"). The sign stands before all of it ("-7 1/2" is -7.5).
// - The unit, in any case: "in", "in.", "inch", "inches" or '"' for inches
//   (as without a unit), "mm" for millimetres and "cm" for centimetres.
// - Blanks are spaces and tabs.
// A comma right after the digits and points that the number begins with,
// followed by a digit, makes it a DecimalComma whatever follows ("0,9",
// "7,5in", ",5"). A text that begins with a number and goes on with
// anything else is OtherText ("7,", "7 ft", "7mmm", "1/0", "1.5/2").
TypedNumber ReadTypedNumber(std::string_view text) noexcept;

}  // namespace velmora
