/*
 * Maps the operator's list choices to a table slot. It checks wire, then material, then diameter,
 * so the first missing choice is the reason reported, and only valid choices reach the pairing of
 * wire and material.
 */
#include "engine/selection.h"

namespace velmora {
namespace {

// These are indexes into kWireNames and kMaterialNames: Brass, Zinc Coated and Steel.
constexpr int kBrass = 0;
constexpr int kZincCoated = 1;
constexpr int kSteel = 4;
// This assertion keeps the cast from a Brass material index to a TableSlot valid if either enum or
// list is reordered.
static_assert(static_cast<int>(TableSlot::BrassAluminum) == 0 &&
                  static_cast<int>(TableSlot::BrassSteel) == kSteel,
              "the Brass slots follow the material list");

}  // namespace

TableLookup FindTableSlot(const Selection& selection) noexcept {
    if (!IsWireIndex(selection.wire)) {
        return {std::nullopt, NoCuttingData::NoWire};
    }
    if (!IsMaterialIndex(selection.material)) {
        return {std::nullopt, NoCuttingData::NoMaterial};
    }
    if (!selection.w010) {
        return {std::nullopt, NoCuttingData::WireDiameter};
    }
    // A Brass material index is the slot itself, so Carbide, at index 2, gives BrassCarbide.
    if (selection.wire == kBrass) {
        // The Brass slots follow the material list.
        return {static_cast<TableSlot>(selection.material)};
    }
    if (selection.wire == kZincCoated && selection.material == kSteel) {
        return {TableSlot::ZincCoatedSteel};
    }
    // This is Zinc Coated wire with any material other than Steel.
    return {std::nullopt, NoCuttingData::ZincCoatedWithOther};
}

}  // namespace velmora
