/*
 * Picks a pass kind's table for a slot and finds the band a thickness falls in. Bands are scanned
 * from the first, so their upper bounds must rise, and a band's lower edge is the bound of the
 * band before it.
 */
#include "engine/speed_table.h"

namespace velmora {

const SpeedTable& PassTables::For(TableSlot slot) const noexcept {
    switch (slot) {
        case TableSlot::BrassAluminum:
            return brass_aluminum;
        case TableSlot::BrassCopper:
            return brass_copper;
        case TableSlot::BrassCarbide:
            return brass_carbide;
        case TableSlot::BrassGraphite:
            return brass_graphite;
        case TableSlot::BrassSteel:
            return brass_steel;
        case TableSlot::ZincCoatedSteel:
            // ZincCoatedSteel falls out to the return below, which also gives a table for a value
            // outside the named enumerators.
            break;
    }
    return zinc_coated_steel;
}

std::optional<std::size_t> FindBand(const SpeedTable& table, double thickness) noexcept {
    // Writing the test as a negation also rejects NaN, which fails every comparison.
    if (!(thickness >= kLowestThickness)) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < table.bands.size(); ++i) {
        if (thickness <= table.bands[i].upper_bound) {
            return i;
        }
    }
    return std::nullopt;
}

double BandLowerBound(const SpeedTable& table, std::size_t band) noexcept {
    // For example, band 0 starts at 0.05, and band 2 of a table whose first bounds are 0.2 and 0.4
    // starts just above 0.4.
    return band == 0 ? kLowestThickness : table.bands[band - 1].upper_bound;
}

}  // namespace velmora
