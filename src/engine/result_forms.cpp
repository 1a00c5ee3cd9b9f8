/*
 * Formats pass times as text. Digits writes an optional leading sign byte and then the to_chars
 * digits, and PassRowTexts chooses the plain or blank-signed form for each box by pass kind.
 */
#include "engine/result_forms.h"

#include <charconv>
#include <limits>

namespace velmora {
namespace {

std::string Digits(std::int64_t value, char sign_of_positive) {
    // The buffer holds one sign byte plus the up to 20 characters to_chars writes for an int64,
    // which are a minus and 19 digits.
    char buffer[2 + std::numeric_limits<std::int64_t>::digits10 + 1];
    char* first = buffer;
    if (value >= 0 && sign_of_positive != '\0') {
        *first++ = sign_of_positive;
    }
    const auto converted = std::to_chars(first, std::end(buffer), value);
    return std::string(buffer, converted.ptr);
}

}  // namespace

std::string NumberText(std::int64_t value) {
    return Digits(value, '\0');
}

std::string SignedText(std::int64_t value) {
    return Digits(value, ' ');
}

RowTexts PassRowTexts(PassKind kind, const PassResult& result) {
    if (kind == PassKind::Rough) {
        return {NumberText(result.hours), NumberText(result.minutes)};
    }
    // When hours is 0 or below, the box shows a plain "0" rather than " 0". For example, 45
    // minutes on a speed skim gives "0" and " 45".
    std::string hours = result.hours >= 1 ? SignedText(result.hours) : NumberText(0);
    std::string minutes =
        kind == PassKind::FinalSkim ? NumberText(result.minutes) : SignedText(result.minutes);
    return {std::move(hours), std::move(minutes)};
}

}  // namespace velmora
