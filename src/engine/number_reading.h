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

}  // namespace velmora
