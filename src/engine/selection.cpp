#include "engine/selection.h"

namespace velmora {

std::optional<TableSlot> FindTableSlot(const Selection& selection) noexcept {
    if (!selection.w010) {
        return std::nullopt;
    }
    if (selection.wire == static_cast<int>(Wire::Brass)) {
        switch (selection.material) {
            case static_cast<int>(Material::Aluminum):
                return TableSlot::BrassAluminum;
            case static_cast<int>(Material::Copper):
                return TableSlot::BrassCopper;
            case static_cast<int>(Material::Carbide):
                return TableSlot::BrassCarbide;
            case static_cast<int>(Material::Graphite):
                return TableSlot::BrassGraphite;
            case static_cast<int>(Material::Steel):
                return TableSlot::BrassSteel;
            default:
                return std::nullopt;
        }
    }
    if (selection.wire == static_cast<int>(Wire::ZincCoated) &&
        selection.material == static_cast<int>(Material::Steel)) {
        return TableSlot::ZincCoatedSteel;
    }
    return std::nullopt;
}

}  // namespace velmora
