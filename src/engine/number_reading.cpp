#include "engine/number_reading.h"

#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>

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

}  // namespace

double ReadLeadingNumber(std::string_view text) noexcept {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t start = at;
    const std::size_t integer_end = SkipDigits(text, at);
    std::size_t end = integer_end;
    if (end < text.size() && text[end] == '.') {
        end = SkipDigits(text, end + 1);
    }
    const std::size_t digits = (integer_end - start) + (end - integer_end - (end > integer_end));
    if (digits == 0) {
        return 0.0;
    }
    const std::size_t mantissa_end = end;
    std::size_t exponent_start = end;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        if (e < text.size() && IsDigit(text[e])) {
            exponent_start = end + 1;
            end = SkipDigits(text, e);
        }
    }

    double value = 0.0;
    const char* first = text.data() + start;
    const char* last = text.data() + end;
    const auto [ptr, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(start, mantissa_end - start);
        const std::string_view exponent =
            exponent_start < end ? text.substr(exponent_start, end - exponent_start) : "";
        value = Magnitude(mantissa, exponent) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{} || ptr != last) {
        value = 0.0;
    }
    return negative ? -value : value;
}

}  // namespace velmora
