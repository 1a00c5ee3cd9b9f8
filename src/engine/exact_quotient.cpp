#include "engine/exact_quotient.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

namespace velmora {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();

// A finite double above 0 as its shortest round-trip decimal: digits * 10^exponent,
// with at most 17 significant digits, so digits stays below 10^17.
//
// The digits are those of the shortest scientific text. For every double
// below 2^53 this is the value that the plain shortest text shows too; above
// it the plain text may spell out the exact binary integer instead, with up
// to 22 digits, while the scientific one keeps to the shortest digits.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

Decimal ShortestDecimal(double value) {
    // The longest such text, "2.2250738585072014e-308", has 23 characters.
    char text[32];
    const char* const last =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific).ptr;
    Decimal decimal;
    const char* at = text;
    bool after_point = false;
    for (; at != last && *at != 'e'; ++at) {
        if (*at == '.') {
            after_point = true;
        } else {
            decimal.digits = decimal.digits * 10 + static_cast<std::uint64_t>(*at - '0');
            decimal.exponent -= after_point ? 1 : 0;
        }
    }
    if (at != last) {  // the exponent: 'e', a sign, two or three digits
        ++at;
        const bool negative = *at == '-';
        ++at;
        int power = 0;
        for (; at != last; ++at) {
            power = power * 10 + (*at - '0');
        }
        decimal.exponent += negative ? -power : power;
    }
    return decimal;
}

}  // namespace

std::int64_t FloorOfScaledQuotient(double length, double speed, std::int64_t scale) noexcept {
    if (!(length > 0.0) || !(speed > 0.0) || std::isinf(speed) || scale <= 0) {
        return 0;
    }
    if (std::isinf(length)) {
        return kMost;
    }
    const Decimal numerator = ShortestDecimal(length);
    const Decimal denominator = ShortestDecimal(speed);

    // Below 10^17 times below 2^63: well inside 128 bits.
    const Wide top = static_cast<Wide>(numerator.digits) * static_cast<Wide>(scale);
    const int shift = numerator.exponent - denominator.exponent;

    if (shift <= 0) {
        // top / (digits * 10^-shift): once the divisor passes top, the
        // quotient is 0; until then it stays below 10 * top, inside 128 bits.
        Wide bottom = denominator.digits;
        for (int i = shift; i < 0; ++i) {
            if (bottom > top) {
                return 0;
            }
            bottom *= 10;
        }
        const Wide quotient = top / bottom;
        return quotient > static_cast<Wide>(kMost) ? kMost : static_cast<std::int64_t>(quotient);
    }

    // top * 10^shift / digits by long division, one decimal digit at a time;
    // the remainder stays below the divisor, and the quotient below
    // 10 * (the largest std::int64_t + 1) before it is checked.
    const Wide bottom = denominator.digits;
    Wide quotient = top / bottom;
    Wide remainder = top % bottom;
    for (int i = 0; i < shift && quotient <= static_cast<Wide>(kMost); ++i) {
        remainder *= 10;
        quotient = quotient * 10 + remainder / bottom;
        remainder %= bottom;
    }
    return quotient > static_cast<Wide>(kMost) ? kMost : static_cast<std::int64_t>(quotient);
}

double MillimetresToInches(double millimetres) noexcept {
    if (!std::isfinite(millimetres) || millimetres == 0.0) {
        return millimetres / 25.4;
    }
    // millimetres / 25.4 = digits * 10^(exponent + 1) / 254, written out by
    // long division to 40 significant digits (or fewer, when the division
    // ends), which from_chars rounds to the nearest double: no quotient of
    // such decimals lies closer than that to a point halfway between two
    // doubles without being on it.
    const Decimal mm = ShortestDecimal(std::fabs(millimetres));
    std::array<char, 128> text{};
    char* const last = text.data() + text.size();
    const std::uint64_t whole = mm.digits / 254;
    auto at = static_cast<std::size_t>(std::to_chars(text.data(), last, whole).ptr - text.data());
    const auto put = [&](char c) {
        if (at < text.size()) {
            text[at++] = c;
        }
    };
    std::uint64_t remainder = mm.digits % 254;
    auto significant = static_cast<int>(whole == 0 ? 0 : at);
    put('.');
    for (int places = 0; remainder != 0 && significant < 40 && places < 64; ++places) {
        remainder *= 10;
        const auto digit = static_cast<char>(remainder / 254);
        remainder %= 254;
        put(static_cast<char>('0' + digit));
        significant += significant > 0 || digit != 0 ? 1 : 0;
    }
    put('e');
    char* const out = std::to_chars(text.data() + at, last, mm.exponent + 1).ptr;
    double inches = 0.0;
    const auto [end, error] = std::from_chars(text.data(), out, inches);
    if (error != std::errc{} || end != out) {
        return millimetres / 25.4;
    }
    return millimetres < 0 ? -inches : inches;
}

}  // namespace velmora
