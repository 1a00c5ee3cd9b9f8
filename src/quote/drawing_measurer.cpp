/*
 * Turns a drawing file into the two figures a parts list row needs, the length of cut and the
 * count of starts, or a sentence saying why it cannot. It also gives the units name a quote line
 * keeps so that the drawing measures the same when read again.
 */
#include "quote/drawing_measurer.h"

#include <algorithm>
#include <string>

#include "drawing/drawing.h"
#include "drawing/measurements_text.h"

namespace velmora {

DrawingMeasurer DrawingFileMeasurer() {
    return [](const std::filesystem::path& path,
              std::string_view units) -> std::variant<DrawingMeasure, std::string> {
        const DrawingReading reading = ReadDrawingFile(path);
        if (!reading.content) {
            return reading.problem.Text();
        }
        MeasureOptions options;
        if (!units.empty()) {
            options.units = UnitsNamed(units);
        }
        // Measuring is refused only when no units were named, or UnitsNamed gave none, and the
        // file itself has Unknown units.
        if (!options.units && reading.content->units == Units::Unknown) {
            return std::string("the drawing does not say its units (a units column says which)");
        }
        const Drawing drawing = Measure(*reading.content, options);
        if (drawing.units_doubt) {
            return UnitsDoubtNote(*drawing.units_doubt) + " (a units column says which)";
        }
        // The test is written as a negation so that a NaN length is refused along with zero and
        // negative lengths.
        if (!(drawing.length_in > 0)) {
            return std::string("the drawing has nothing to cut");
        }
        return DrawingMeasure{drawing.length_in, static_cast<std::int64_t>(drawing.starts)};
    };
}

std::string LineUnitsOf(const Drawing& drawing) {
    const std::string_view name = UnitsName(drawing.units);
    const bool held = std::find(kDrawingUnitsNames.begin(), kDrawingUnitsNames.end(), name) !=
                      kDrawingUnitsNames.end();
    // The name is kept only when the units were given and a line can hold that name. When the
    // file's own units were used, the line keeps an empty text.
    return drawing.units_given && held ? std::string(name) : std::string();
}

}  // namespace velmora
