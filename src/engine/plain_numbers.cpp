/*
 * Reads typed plain numbers into whole int64 values. WithoutBlanksAround trims the text first, and
 * then each digit is folded into an accumulator that is checked against the caller's limit after
 * every step. ReadDecimalText scales its result by the decimals it did not read, so the answer is
 * in fixed units of 10^-decimals. ReadWholeText takes digits alone and checks its lower bound only
 * at the end.
 */
#include "engine/plain_numbers.h"

namespace velmora {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string_view WithoutBlanksAround(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // find_last_not_of cannot miss once find_first_not_of found a character, so for " 12 " the
    // first index is 1, the last is 2, and the length is 2 - 1 + 1 = 2, giving "12".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::int64_t> ReadDecimalText(std::string_view text, int decimals,
                                            std::int64_t max_units) {
    text = WithoutBlanksAround(text);
    std::int64_t units = 0;
    int digits = 0;
    int after_point = -1;  // decimals read, once the point is read
    for (const char c : text) {
        // A second point, or any point when decimals is 0, fails this test and is then rejected
        // below as a non-digit.
        if (c == '.' && after_point < 0 && decimals > 0) {
            after_point = 0;
            continue;
        }
        // A digit read once after_point equals decimals is one decimal too many: "1.234" with 2
        // decimals fails at the "4".
        if (!IsDigit(c) || after_point == decimals) {
            return std::nullopt;
        }
        units = units * 10 + (c - '0');
        // Because units stays at or below max_units, which is below 10^17, the next units * 10 + 9
        // cannot overflow int64.
        if (units > max_units) {  // before it could grow out of range
            return std::nullopt;
        }
        ++digits;
        if (after_point >= 0) {
            ++after_point;
        }
    }
    if (digits == 0) {  // nothing, or "."
        return std::nullopt;
    }
    // This pads the decimals that were not typed. "1.5" with 2 decimals ends the loop with 15 and
    // after_point 1, and one more place gives 150; "30" gives 3000.
    for (int place = after_point < 0 ? 0 : after_point; place < decimals; ++place) {
        units *= 10;
        if (units > max_units) {
            return std::nullopt;
        }
    }
    return units;
}

std::optional<std::int64_t> ReadWholeText(std::string_view text, std::int64_t min,
                                          std::int64_t max) {
    text = WithoutBlanksAround(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > max) {
            return std::nullopt;
        }
    }
    if (value < min) {
        return std::nullopt;
    }
    return value;
}

}  // namespace velmora
