#pragma once

#include <string>
#include <string_view>

#include "drawing/drawing.h"

namespace velmora {

// The measurements of a drawing as text, as they are copied and printed:
// the file, the units, the length of cut, the starts and the size, then one
// line per contour and per layer, and what was noticed (DrawingNotesText).
std::string MeasurementsText(std::string_view file, const Drawing& drawing);

// What was noticed while reading and measuring: the entities not cut by
// kind, then the notes (duplicates counted once, gaps closed, pieces without
// length, layers left out); one a line, empty when there is nothing.
std::string DrawingNotesText(const Drawing& drawing);

}  // namespace velmora
