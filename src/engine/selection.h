#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora {

// The entries of the wire and material lists, in list order: a list index
// names one of these, or is -1 when no entry is chosen.
inline constexpr std::array<std::string_view, 2> kWireNames{"Brass", "Zinc Coated"};
inline constexpr std::array<std::string_view, 5> kMaterialNames{"Aluminum", "Copper", "Carbide",
                                                                "Graphite", "Steel"};

// Whether a list index names an entry of its list.
constexpr bool IsWireIndex(int index) {
    return index >= 0 && index < static_cast<int>(kWireNames.size());
}
constexpr bool IsMaterialIndex(int index) {
    return index >= 0 && index < static_cast<int>(kMaterialNames.size());
}

// The one wire diameter with cutting data, as the window names it.
inline constexpr std::string_view kWireDiameter = ".010";

// What the operator chose: the wire and material list indexes (-1 when none)
// and whether the .010 inch wire is chosen.
struct Selection {
    int wire = -1;
    int material = -1;
    bool w010 = false;
};

// The selections that have cutting data; every pass kind has one table for
// each, in this order.
enum class TableSlot {
    BrassAluminum,
    BrassCopper,
    BrassCarbide,
    BrassGraphite,
    BrassSteel,
    ZincCoatedSteel
};

// Why a selection has no cutting data.
enum class NoCuttingData {
    NoWire,               // no wire chosen, or an index outside the list
    NoMaterial,           // no material chosen, or an index outside the list
    WireDiameter,         // a wire other than .010
    ZincCoatedWithOther,  // Zinc Coated wire is cut in Steel alone
};

// The tables of a selection, or why it has none.
struct TableLookup {
    std::optional<TableSlot> slot;
    NoCuttingData reason = NoCuttingData::NoWire;  // when there is no slot
};
TableLookup FindTableSlot(const Selection& selection) noexcept;

}  // namespace velmora
