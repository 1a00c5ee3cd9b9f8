#pragma once

#include <string>

#include "drawing/drawing.h"
#include "quote/parts_list.h"

namespace velmora {

// Measures a parts list's drawing files with the drawing reader: the length
// of cut and the starts of what the file counts as cut, or why the file
// can't give them (it can't be read, does not say its units or says units
// that are in doubt and none are given, or has nothing to cut).
DrawingMeasurer DrawingFileMeasurer();

// The units a quote line keeps of a drawing measured in units given, so
// that it measures the same when read again: their name when a line can
// hold it (kDrawingUnitsNames), or empty for the file's own.
std::string LineUnitsOf(const Drawing& drawing);

}  // namespace velmora
