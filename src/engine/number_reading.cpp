#include "engine/number_reading.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/exact_quotient.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

// Order of magnitude of the digits[.digits] at text, counted in decimal
// places left of the point, plus the exponent; only used to tell an overflow
// from an underflow, so the exponent saturates.
long long Magnitude(std::string_view mantissa, std::string_view exponent) {
    long long magnitude = 0;
    std::size_t at = 0;
    while (at < mantissa.size() && mantissa[at] == '0') {
        ++at;
    }
    if (at < mantissa.size() && IsDigit(mantissa[at])) {
        magnitude = static_cast<long long>(SkipDigits(mantissa, at) - at);
    } else if (at < mantissa.size()) {  // at the decimal point
        ++at;
        while (at < mantissa.size() && mantissa[at] == '0') {
            ++at;
            --magnitude;
        }
    }
    long long power = 0;
    bool negative = false;
    std::size_t e = 0;
    if (e < exponent.size() && (exponent[e] == '+' || exponent[e] == '-')) {
        negative = exponent[e] == '-';
        ++e;
    }
    for (; e < exponent.size() && power < 1'000'000'000; ++e) {
        power = power * 10 + (exponent[e] - '0');
    }
    return magnitude + (negative ? -power : power);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Where the parts of the number that a text begins with lie.
struct LeadingNumber {
    bool negative = false;
    std::size_t start = 0;           // the first digit or point after the sign
    std::size_t mantissa_end = 0;    // just past the digits and the point
    std::size_t exponent_start = 0;  // the exponent's sign or first digit; end when none
    std::size_t end = 0;             // just past the number; start when there is none

    bool Found() const { return end > start; }
};

LeadingNumber FindLeadingNumber(std::string_view text) {
    LeadingNumber number;
    std::size_t at = 0;
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        number.negative = text[at] == '-';
        ++at;
    }
    number.start = at;
    const std::size_t integer_end = SkipDigits(text, at);
    std::size_t end = integer_end;
    if (end < text.size() && text[end] == '.') {
        end = SkipDigits(text, end + 1);
    }
    const std::size_t digits = (integer_end - at) + (end - integer_end - (end > integer_end));
    if (digits == 0) {
        number.mantissa_end = number.exponent_start = number.end = at;
        return number;
    }
    number.mantissa_end = end;
    number.exponent_start = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        if (e < text.size() && IsDigit(text[e])) {
            number.exponent_start = end + 1;
            end = SkipDigits(text, e);
        }
    }
    number.end = end;
    return number;
}

double ValueOf(std::string_view text, const LeadingNumber& number) {
    if (!number.Found()) {
        return 0.0;
    }
    double value = 0.0;
    const char* first = text.data() + number.start;
    const char* last = text.data() + number.end;
    const auto [ptr, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        const std::string_view mantissa =
            text.substr(number.start, number.mantissa_end - number.start);
        const std::string_view exponent =
            number.exponent_start < number.end
                ? text.substr(number.exponent_start, number.end - number.exponent_start)
                : "";
        value = Magnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || ptr != last) {
        value = 0.0;
    }
    return value;
}

bool IsDigitAt(std::string_view text, std::size_t at) {
    return at < text.size() && IsDigit(text[at]);
}

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at;
}

// Whether text holds word at at, in any case.
bool WordAt(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (LowerAscii(text[at + i]) != word[i]) {
            return false;
        }
    }
    return true;
}

// A comma and a digit right after the digits and points after the sign.
bool DecimalCommaAt(std::string_view text, std::size_t at) {
    while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) {
        ++at;
    }
    return at + 1 < text.size() && text[at] == ',' && IsDigit(text[at + 1]);
}

// A fraction of whole numbers, with or without a whole number before it:
// "3/4", "7 1/2", "7-1/2". The digits of each part, leading zeros included.
struct Fraction {
    std::string_view whole;  // empty when there is none
    std::string_view numerator;
    std::string_view denominator;
    std::size_t end = 0;  // just past the denominator
};

// The fraction at at, if the text holds one there with a denominator above 0.
std::optional<Fraction> FindFraction(std::string_view text, std::size_t at) {
    const std::size_t first_end = SkipDigits(text, at);
    if (first_end == at) {
        return std::nullopt;
    }
    Fraction fraction;
    std::size_t numerator = at;
    if (first_end < text.size() && text[first_end] != '/') {
        // A whole number, then blanks or one "-", then the fraction.
        std::size_t next = text[first_end] == '-' ? first_end + 1 : SkipBlanks(text, first_end);
        if (next == first_end || !IsDigitAt(text, next)) {
            return std::nullopt;
        }
        fraction.whole = text.substr(at, first_end - at);
        numerator = next;
    }
    const std::size_t numerator_end = SkipDigits(text, numerator);
    if (numerator_end == numerator || numerator_end >= text.size() || text[numerator_end] != '/') {
        return std::nullopt;
    }
    const std::size_t denominator_end = SkipDigits(text, numerator_end + 1);
    fraction.numerator = text.substr(numerator, numerator_end - numerator);
    fraction.denominator = text.substr(numerator_end + 1, denominator_end - numerator_end - 1);
    fraction.end = denominator_end;
    if (fraction.denominator.find_first_not_of('0') == std::string_view::npos) {
        return std::nullopt;  // no denominator, or one of 0
    }
    return fraction;
}

// A run of digits as a whole number, when it has at most 19 significant
// digits and so fits 64 bits.
std::optional<std::uint64_t> WholeNumber(std::string_view digits) {
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) {
        return 0;
    }
    digits.remove_prefix(first);
    if (digits.size() > 19) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

double DoubleOfDigits(std::string_view digits) {
    double value = 0.0;
    if (digits.empty() ||
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc{}) {
        return digits.empty() ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// The double nearest to whole + numerator / denominator. Exact for parts of
// up to 19 digits (ExactQuotientToDouble); longer ones lie far outside any
// length or thickness and are added as doubles.
double ValueOf(const Fraction& fraction) {
    const auto whole = WholeNumber(fraction.whole);
    const auto numerator = WholeNumber(fraction.numerator);
    const auto denominator = WholeNumber(fraction.denominator);
    if (whole && numerator && denominator) {
        return WholeAndFractionToDouble(*whole, *numerator, *denominator);
    }
    return DoubleOfDigits(fraction.whole) +
           DoubleOfDigits(fraction.numerator) / DoubleOfDigits(fraction.denominator);
}

// The unit after a number, the blanks before and after it included, when
// the text ends there; none otherwise.
std::optional<LengthUnit> UnitToTheEnd(std::string_view text, std::size_t at) {
    at = SkipBlanks(text, at);
    LengthUnit unit = LengthUnit::Inches;
    if (WordAt(text, at, "mm")) {
        unit = LengthUnit::Millimetres;
        at += 2;
    } else if (WordAt(text, at, "cm")) {
        unit = LengthUnit::Centimetres;
        at += 2;
    } else {
        // The longer spellings first, so that "inches" is not read as "in".
        for (std::string_view inches : {"inches", "inch", "in.", "in", "\""}) {
            if (WordAt(text, at, inches)) {
                at += inches.size();
                break;
            }
        }
    }
    if (SkipBlanks(text, at) != text.size()) {
        return std::nullopt;
    }
    return unit;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) noexcept {
    const LeadingNumber found = FindLeadingNumber(text);
    const double value = ValueOf(text, found);
    return found.negative ? -value : value;
}

double TypedNumber::Inches() const noexcept {
    if (!IsNumber()) {
        return 0.0;
    }
    switch (unit) {
        case LengthUnit::Millimetres:
            return MillimetresToInches(number);
        case LengthUnit::Centimetres:
            return CentimetresToInches(number);
        case LengthUnit::Inches:
            break;
    }
    return number;
}

TypedNumber ReadTypedNumber(std::string_view text) noexcept {
    const LeadingNumber found = FindLeadingNumber(text);
    TypedNumber typed;
    if (DecimalCommaAt(text, found.start)) {
        typed.reading = TypedReading::DecimalComma;
        return typed;
    }
    if (!found.Found()) {
        typed.reading = TypedReading::NoNumber;
        return typed;
    }
    std::size_t end = found.end;
    if (const auto fraction = FindFraction(text, found.start)) {
        typed.number = ValueOf(*fraction);
        typed.fraction = true;
        end = fraction->end;
    } else {
        typed.number = ValueOf(text, found);
    }
    if (found.negative) {
        typed.number = -typed.number;
    }
    const auto unit = UnitToTheEnd(text, end);
    if (!unit) {
        typed = TypedNumber{};
        typed.reading = TypedReading::OtherText;
        return typed;
    }
    typed.unit = *unit;
    typed.reading = TypedReading::Number;
    return typed;
}

}  // namespace velmora
