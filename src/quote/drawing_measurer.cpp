#include "quote/drawing_measurer.h"

#include <string>

#include "drawing/drawing.h"

namespace velmora {

DrawingMeasurer DrawingFileMeasurer() {
    return [](const std::filesystem::path& path) -> std::variant<DrawingMeasure, std::string> {
        const DrawingReading reading = ReadDrawingFile(path);
        if (!reading.content) {
            return reading.problem.Text();
        }
        if (reading.content->units == Units::Unknown) {
            return std::string("the drawing does not say its units: open it to choose them");
        }
        const Drawing drawing = Measure(*reading.content);
        if (!(drawing.length_in > 0)) {
            return std::string("the drawing has nothing to cut");
        }
        return DrawingMeasure{drawing.length_in, static_cast<std::int64_t>(drawing.starts)};
    };
}

}  // namespace velmora
