#pragma once

#include <string>
#include <string_view>

#include "drawing/drawing.h"
#include "engine/text_forms.h"

namespace velmora {

// A drawing's length of cut as it enters an estimate, wherever it is taken
// from: inches with four decimals, the text the length box shows
// ("12.5000"). The estimate is worked out from this text, not from the
// length behind it.
std::string LengthOfCutText(double inches);

// What a drawing whose units are in doubt says of them, both readings with
// three decimals: "The file says inches, but its values may be millimetres:
// 60.000 × 60.000 in as the file says; 2.362 × 2.362 in if its values are
// millimetres".
std::string UnitsDoubtNote(const UnitsDoubt& doubt);

// The measurements of a drawing as text, as they are copied and printed:
// the file, the units, the length of cut, the starts and the size, then one
// line per contour and per layer, and what was noticed (DrawingNotesText).
std::string MeasurementsText(std::string_view file, const Drawing& drawing);

// What was noticed while reading and measuring: the entities not cut by
// kind, then the notes (duplicates counted once, gaps closed, pieces without
// length, layers left out); one a line, empty when there is nothing.
std::string DrawingNotesText(const Drawing& drawing);

}  // namespace velmora
