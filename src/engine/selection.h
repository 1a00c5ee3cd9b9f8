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

enum class Wire { Brass = 0, ZincCoated = 1 };
enum class Material { Aluminum = 0, Copper = 1, Carbide = 2, Graphite = 3, Steel = 4 };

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
inline constexpr int kTableSlotCount = 6;

// The slot of the selection's tables, or none when there is no cutting data
// for it (Zinc Coated with anything but Steel, a list without a chosen entry,
// or a wire other than .010).
std::optional<TableSlot> FindTableSlot(const Selection& selection) noexcept;

}  // namespace velmora
