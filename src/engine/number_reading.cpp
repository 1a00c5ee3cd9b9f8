#include "engine/number_reading.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

#include "engine/exact_quotient.h"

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
    return number.negative ? -value : value;
}

bool IsLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // A byte of 0x80 or more may be part of a letter in UTF-8 or a code page.
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

bool IsM(char c) {
    return c == 'm' || c == 'M';
}

// "mm" in any case after blanks, with no letter right after it.
bool MillimetresAt(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) {
        ++at;
    }
    return at + 2 <= text.size() && IsM(text[at]) && IsM(text[at + 1]) &&
           (at + 2 == text.size() || !IsLetter(text[at + 2]));
}

// A comma and a digit right after the digits and points after the sign.
bool DecimalCommaAt(std::string_view text, std::size_t at) {
    while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) {
        ++at;
    }
    return at + 1 < text.size() && text[at] == ',' && IsDigit(text[at + 1]);
}

}  // namespace

double ReadLeadingNumber(std::string_view text) noexcept {
    return ValueOf(text, FindLeadingNumber(text));
}

double TypedNumber::Inches() const noexcept {
    return millimetres ? MillimetresToInches(number) : number;
}

TypedNumber ReadTypedNumber(std::string_view text) noexcept {
    const LeadingNumber found = FindLeadingNumber(text);
    TypedNumber typed;
    typed.number = ValueOf(text, found);
    typed.millimetres = found.Found() && MillimetresAt(text, found.end);
    typed.decimal_comma = DecimalCommaAt(text, found.start);
    return typed;
}

}  // namespace velmora
