#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// What the JSON files' readers say of a text that is not JSON.

// Where a place in the text is, from the byte nlohmann names (1 for the
// first): "line 3, column 7".
std::string JsonTextPlace(std::string_view text, std::size_t byte);

// nlohmann's reason without its prefix and without the bytes it last read,
// which may be long and need not be UTF-8: "syntax error while parsing
// object - unexpected end of input; expected '}'".
std::string JsonParseReason(std::string_view what);

}  // namespace velmora
