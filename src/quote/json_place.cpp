#include "quote/json_place.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

namespace velmora {
namespace {

std::string WholeText(std::uint64_t value) {
    char buffer[24];
    const auto converted = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, converted.ptr);
}

}  // namespace

std::string JsonTextPlace(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    std::uint64_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t at = 0; at < end; ++at) {
        if (text[at] == '\n') {
            ++line;
            line_start = at + 1;
        }
    }
    return "line " + WholeText(line) + ", column " + WholeText(end - line_start + 1);
}

std::string JsonParseReason(std::string_view what) {
    if (const auto colon = what.find(": "); colon != std::string_view::npos) {
        what.remove_prefix(colon + 2);
    }
    constexpr std::string_view kLastRead = "; last read: '";
    const auto read = what.find(kLastRead);
    if (read == std::string_view::npos) {
        return std::string(what);
    }
    // The expected token, if named, comes after the bytes read.
    const auto expected = what.rfind("'; expected ");
    std::string reason(what.substr(0, read));
    if (expected != std::string_view::npos && expected >= read + kLastRead.size()) {
        reason += what.substr(expected + 1);
    }
    return reason;
}

}  // namespace velmora
