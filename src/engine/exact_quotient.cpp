#include "engine/exact_quotient.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/text_forms.h"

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

namespace {

// The decimal text of a quotient of whole numbers: its whole part, then its
// decimals to 40 significant digits (or fewer, when the division ends),
// which from_chars rounds to the nearest double. With a divisor below 2^64
// no such quotient lies closer than 2^-118 of itself to a point halfway
// between two doubles without being on it, and 40 digits are far closer
// than that, so the double is the one nearest the exact quotient.
class QuotientText {
  public:
    QuotientText(Wide top, std::uint64_t bottom) {
        Wide whole = top / bottom;
        std::uint64_t remainder = static_cast<std::uint64_t>(top % bottom);
        std::array<char, 40> reversed{};
        std::size_t count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + static_cast<int>(whole % 10));
            whole /= 10;
        } while (whole != 0);
        int significant = reversed[count - 1] == '0' ? 0 : static_cast<int>(count);
        while (count > 0) {
            Put(reversed[--count]);
        }
        Put('.');
        for (int places = 0; remainder != 0 && significant < 40 && places < 80; ++places) {
            const Wide scaled = static_cast<Wide>(remainder) * 10;
            const auto digit = static_cast<int>(scaled / bottom);
            remainder = static_cast<std::uint64_t>(scaled % bottom);
            Put(static_cast<char>('0' + digit));
            significant += significant > 0 || digit != 0 ? 1 : 0;
        }
    }

    // Appends "e" and a power of ten.
    void TimesTenTo(int power) {
        Put('e');
        at_ = static_cast<std::size_t>(
            std::to_chars(text_.data() + at_, text_.data() + text_.size(), power).ptr -
            text_.data());
    }

    // The nearest double, or none when the text does not read as one.
    std::optional<double> Nearest() const {
        double value = 0.0;
        const char* const last = text_.data() + at_;
        const auto [end, error] = std::from_chars(text_.data(), last, value);
        if (error != std::errc{} || end != last) {
            return std::nullopt;
        }
        return value;
    }

  private:
    void Put(char c) {
        if (at_ < text_.size() - 16) {  // room kept for the power of ten
            text_[at_++] = c;
        }
    }

    std::array<char, 192> text_{};
    std::size_t at_ = 0;
};

// value * 10^shift / 254, where 254 / 10^shift is the unit in inches.
double DecimalOverUnit(double value, int shift, double unit) {
    if (!std::isfinite(value) || value == 0.0) {
        return value / unit;
    }
    const Decimal decimal = ShortestDecimal(std::fabs(value));
    // 254 is ten times kMillimetresPerInch, as a whole number so that the
    // division stays exact.
    QuotientText text(decimal.digits, 254);
    text.TimesTenTo(decimal.exponent + shift);
    const std::optional<double> nearest = text.Nearest();
    if (!nearest) {
        return value / unit;
    }
    return value < 0 ? -*nearest : *nearest;
}

}  // namespace

double MillimetresToInches(double millimetres) noexcept {
    // millimetres / 25.4 = digits * 10^(exponent + 1) / 254. The quotient is
    // worked out on the decimal digits, so the inch's 254 stays whole here.
    return DecimalOverUnit(millimetres, 1, kMillimetresPerInch);
}

double CentimetresToInches(double centimetres) noexcept {
    // centimetres / 2.54 = digits * 10^(exponent + 2) / 254.
    return DecimalOverUnit(centimetres, 2, 2.54);
}

double WholeAndFractionToDouble(std::uint64_t whole, std::uint64_t numerator,
                                std::uint64_t denominator) noexcept {
    if (denominator == 0) {
        return std::numeric_limits<double>::infinity();
    }
    // Below 2^64 * 2^64: whole * denominator + numerator fits 128 bits.
    const Wide top = static_cast<Wide>(whole) * denominator + numerator;
    return QuotientText(top, denominator).Nearest().value_or(0.0);
}

}  // namespace velmora
