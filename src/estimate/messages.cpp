/*
 * Builds the messages for an incomplete selection or one without cutting data;
 * NoCuttingDataMessage reuses ListMessage for a missing wire or material, so both share one
 * wording.
 */
#include "estimate/messages.h"

#include <cstddef>

namespace velmora {

std::string ListMessage(bool wire_chosen, bool material_chosen, bool plan_chosen) {
    // One slot per list, filled in list order (wire, material, plan), with count as the number
    // filled.
    std::string_view missing[3];
    std::size_t count = 0;
    if (!wire_chosen) {
        missing[count++] = "a wire";
    }
    if (!material_chosen) {
        missing[count++] = "a material";
    }
    if (!plan_chosen) {
        missing[count++] = "a pass plan";
    }
    if (count == 0) {
        return {};
    }
    // "a wire", "a wire and a material", "a wire, a material and a pass plan".
    std::string text = "Choose ";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            // Only the last pair is joined with " and "; with three missing, i = 1 adds ", " and i
            // = 2 adds " and ".
            text += i + 1 == count ? " and " : ", ";
        }
        text += missing[i];
    }
    text += count == 1 ? " from the list" : " from the lists";
    return text;
}

std::string NoCuttingDataMessage(NoCuttingData reason, const Selection& selection) {
    switch (reason) {
        case NoCuttingData::NoWire:
            return ListMessage(false, true, true);
        case NoCuttingData::NoMaterial:
            return ListMessage(true, false, true);
        case NoCuttingData::WireDiameter:
            return "There is no cutting data for this wire diameter, choose " +
                   std::string(kWireDiameter);
        case NoCuttingData::ZincCoatedWithOther:
            // Leaves the switch so the Zinc Coated message below can name the selected material
            // through kMaterialNames.
            break;
    }
    return "There is no cutting data for Zinc Coated wire with " +
           std::string(kMaterialNames[static_cast<std::size_t>(selection.material)]);
}

}  // namespace velmora
