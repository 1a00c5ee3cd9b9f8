#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pass_kind.h"
#include "estimate/estimate.h"

namespace velmora {

// "Rough cut", "Speed skim", ...
std::string_view PassKindName(PassKind kind);

// The band and the speed of a shown row's pass, as its working names them:
// "over 0.8 to 1 in" ("0.05 to 0.2 in" for a table's first band, which
// starts at its lowest thickness) and "12.6 in/h".
struct RowBand {
    std::string band;
    std::string speed;
};

// The band and speed of a row, rows 0 to 4. None for a row that the
// estimate does not fill, for a pass that does not apply to the material,
// and while the estimate shows no results.
std::optional<RowBand> RowBandOf(const Estimate& estimate, std::size_t row);

// How a shown row's time was worked out, for its tooltip: the pass kind, the
// wire and material, the band and its speed, and length / speed in hours.
// Empty for a row that the estimate does not fill. Rows 0 to 4.
std::string RowWorkingText(const Estimate& estimate, std::size_t row);

// How the totals were added up: the rows' minutes with the carry, and the
// hours.
std::string TotalsWorkingText(const Estimate& estimate);

// One input of an estimate as the copied estimate shows it: its name
// ("Thickness") and its value ("0.9 in", "177.8 mm = 7 in").
struct InputLine {
    std::string_view name;
    std::string value;
};

// The inputs of an estimate whose results are shown, in order: wire,
// diameter, material, plan, thickness and length, the length naming the
// drawing it was measured from ("12.3456 in, measured from part.dxf").
// Empty values while the estimate shows no results.
std::array<InputLine, 6> EstimateInputLines(const Estimate& estimate);

// A plain-text summary of the shown estimate for pasting into a quote: the
// inputs, then one line per shown row and the total, in columns. None when
// the estimate shows no results.
std::optional<std::string> EstimateText(const Estimate& estimate);

}  // namespace velmora
