#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// What the JSON files' readers say of a text that is not JSON.

// Where a place in the text is, from the byte nlohmann names (1 for the
// first): "line 3, column 7".
std::string JsonTextPlace(std::string_view text, std::size_t byte);

// What is wrong where a text is not JSON, in words for the person who may
// have edited the file, from nlohmann's reason and never in its own words:
// "more follows the end of the file".
std::string JsonDamage(std::string_view what);

}  // namespace velmora
