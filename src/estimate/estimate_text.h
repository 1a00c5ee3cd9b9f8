#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pass_kind.h"
#include "estimate/estimate.h"

namespace velmora {

// "Rough cut", "Speed skim", ...
std::string_view PassKindName(PassKind kind);

// How a shown row's time was worked out, for its tooltip: the pass kind, the
// wire and material, the band and its speed, and length / speed in hours.
// Empty for a row that the estimate does not fill. Rows 0 to 4.
std::string RowWorkingText(const Estimate& estimate, std::size_t row);

// How the totals were added up: the rows' minutes with the carry, and the
// hours.
std::string TotalsWorkingText(const Estimate& estimate);

// A plain-text summary of the shown estimate for pasting into a quote: the
// inputs, then one line per shown row and the total, in columns. None when
// the estimate shows no results.
std::optional<std::string> EstimateText(const Estimate& estimate);

}  // namespace velmora
