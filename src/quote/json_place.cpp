/*
 * Turns the byte position and reason of an nlohmann parse error into a line and column and a plain
 * sentence for whoever edits the file.
 */
#include "quote/json_place.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "engine/text_forms.h"

namespace velmora {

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
    // The column counts bytes, not characters.
    return "line " + WholeText(line) + ", column " + WholeText(end - line_start + 1);
}

std::string JsonDamage(std::string_view what) {
    // Each test looks for a phrase in nlohmann's reason, and any reason not matched gets the
    // general wording at the end.
    if (what.find("ill-formed UTF-8") != std::string_view::npos) {
        return "a byte that is not UTF-8";
    }
    if (what.find("control character") != std::string_view::npos) {
        return "a control character in a text";
    }
    if (what.find("unexpected end of input") != std::string_view::npos) {
        return "the file ends too soon";
    }
    if (what.find("; expected end of input") != std::string_view::npos) {
        return "more follows the end of the file";
    }
    return "it is not JSON there";
}

}  // namespace velmora
