#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// Plain numbers, as the job values, the tax and a parts list's plan number
// are typed: blanks around them ignored, and nothing else taken, no sign,
// exponent, comma or unit.

// The text without the blanks (spaces and tabs) around it.
std::string_view WithoutBlanksAround(std::string_view text);

// A decimal text, digits with "." as the point ("8.875", ".5", "30", "30."),
// in units of 10^-decimals ("1.5" with 2 decimals is 150); none when it is
// not such a number with at most `decimals` decimals, or is above
// `max_units`. With no decimals, it takes no point. `max_units` is below
// 10^17, as every range these texts have is.
std::optional<std::int64_t> ReadDecimalText(std::string_view text, int decimals,
                                            std::int64_t max_units);

// A whole number text, digits alone; none when it is not one or it is
// outside min to max. `max` is below 10^17.
std::optional<std::int64_t> ReadWholeText(std::string_view text, std::int64_t min,
                                          std::int64_t max);

}  // namespace velmora
