#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "drawing/drawing_source.h"
#include "drawing/geometry.h"

namespace velmora {

// Places every INSERT's block, its arrays and the blocks nested in it, and
// returns every curve of the model space in world coordinates; entities on
// layer "0" inside a block take the INSERT's layer. Before placing anything
// it refuses a block that inserts itself, directly or through others,
// nesting deeper than 100, and more than 1,000,000 curves in all, so that
// an array of 10^10 copies costs no more than reading it. Adds what the
// placed blocks hold that is not cut, by kind, to `skipped`. Takes the
// model space's curves out of the source. A raised `cancel` stops the
// placing at the next copy, which is refused as cancelled.
CurveStore InsertBlocks(DrawingSource& source, std::map<std::string, std::uint64_t>& skipped,
                        const std::atomic<bool>* cancel = nullptr);

}  // namespace velmora
