#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/pass_time.h"
#include "engine/selection.h"
#include "engine/text_forms.h"

namespace velmora {

// The messages of the checks that Calculate makes before any pass runs. The
// passes' own messages about the thickness are the engine's.

inline constexpr std::string_view kLengthNotPositive =
    "The length of cut must be a number greater than 0";
inline const std::string kLengthTooLarge = "The length of cut is too large, it can be at most " +
                                           WholeText(static_cast<std::int64_t>(kLongestCut)) +
                                           " inches";
inline constexpr std::string_view kLengthComma =
    "Type the length of cut with \".\" as the decimal point and no thousands separator";
inline constexpr std::string_view kThicknessComma =
    "Type the thickness with \".\" as the decimal point and no thousands separator";
inline constexpr std::string_view kLengthOtherText =
    "Type the length of cut in inches (7.5, 7 1/2 or 7.5 in) or millimetres (190.5 mm)";
inline constexpr std::string_view kThicknessOtherText =
    "Type the thickness in inches (0.9, 7/8 or 0.9 in) or millimetres (22.86 mm)";

// The message that names every list without a chosen entry: "Choose a wire
// from the list", "Choose a wire, a material and a pass plan from the
// lists". Empty when all three have one.
std::string ListMessage(bool wire_chosen, bool material_chosen, bool plan_chosen);

// The message for a selection without cutting data.
std::string NoCuttingDataMessage(NoCuttingData reason, const Selection& selection);

// Why a wire diameter cannot be chosen, said where it is shown greyed.
inline constexpr std::string_view kNoCuttingDataForDiameter = "no cutting data for this diameter";

}  // namespace velmora
