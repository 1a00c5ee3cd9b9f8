/*
 * Turns a measured Drawing into the report text that is copied and printed, and into the notes and
 * units messages shown beside it. MeasurementsText builds the report from top to bottom: the
 * drawing's totals, one line per contour, one per layer total, then each line of DrawingNotesText
 * indented under a Noticed heading. Every figure goes through FixedText with the decimals chosen
 * at its call: four for inches, three for millimetres.
 */
#include "drawing/measurements_text.h"

#include <charconv>
#include <cstddef>
#include <vector>

namespace velmora {
namespace {

std::string Fixed(double number, int decimals) {
    return FixedText(number, decimals);
}

std::string SizeText(Point size) {
    return FixedText(size.x, 3) + " × " + FixedText(size.y, 3) + " in";
}

std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        // Puts a comma only between names, so {"CUT", "0"} gives "CUT, 0" and an empty list gives
        // an empty string.
        joined += (joined.empty() ? "" : ", ") + name;
    }
    return joined;
}

std::string UnitsLine(const Drawing& drawing) {
    std::string line(UnitsName(drawing.units));
    // Unknown units get no qualifier; otherwise units given outright take precedence over units
    // the file states in doubt.
    if (drawing.units == Units::Unknown) {
        return line;
    }
    return line + (drawing.units_given   ? " (as given)"
                   : drawing.units_doubt ? " (as the file says, in doubt: see the notes)"
                                         : " (as the file says)");
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string UnitsDoubtNote(const UnitsDoubt& doubt) {
    return "The file says " + std::string(UnitsWords(doubt.file_units)) +
           ", but its values may be millimetres: " + SizeText(doubt.size_as_file_in) +
           " as the file says; " + SizeText(doubt.size_as_millimetres_in) +
           " if its values are millimetres";
}

std::string LengthOfCutText(double inches) {
    return FixedText(inches, 4);
}

std::string MeasurementsText(std::string_view file, const Drawing& drawing) {
    std::string text;
    text += "File:           " + std::string(file) + "\n";
    text += "Units:          " + UnitsLine(drawing) + "\n";
    text += "Length of cut:  " + Fixed(drawing.length_in, 4) + " in (" +
            Fixed(drawing.length_in * kMillimetresPerInch, 3) + " mm)\n";
    text += "Starts:         " + std::to_string(drawing.starts) + " (" +
            std::to_string(drawing.closed_starts) + " closed, " +
            std::to_string(drawing.starts - drawing.closed_starts) + " open)\n";
    text += "Size:           " + Fixed(drawing.size_in.x, 4) + " x " + Fixed(drawing.size_in.y, 4) +
            " in (" + Fixed(drawing.size_in.x * kMillimetresPerInch, 3) + " x " +
            Fixed(drawing.size_in.y * kMillimetresPerInch, 3) + " mm)\n";
    text += "\nContours:\n";
    for (std::size_t i = 0; i < drawing.contours.size(); ++i) {
        const Contour& c = drawing.contours[i];
        // The open label is padded to the width of "closed" so that the columns after it line up,
        // as in "  1  closed  12.5000 in  4 pieces".
        text += "  " + std::to_string(i + 1) + "  " + (c.closed ? "closed" : "open  ") + "  " +
                Fixed(c.length_in, 4) + " in  " + std::to_string(c.pieces) +
                (c.pieces == 1 ? " piece" : " pieces") + "  start (" + Fixed(c.start_in.x, 4) +
                ", " + Fixed(c.start_in.y, 4) + ") in  layers " + Joined(c.layers) + "\n";
    }
    text += "\nLayers:\n";
    for (const LayerTotal& layer : drawing.layers) {
        text += "  " + layer.name + "  " + (layer.counted ? "counted" : "not counted") + "  " +
                Fixed(layer.length_in, 4) + " in  " + std::to_string(layer.contours) +
                (layer.contours == 1 ? " contour" : " contours") + "\n";
    }
    if (const std::string notes = DrawingNotesText(drawing); !notes.empty()) {
        text += "\nNoticed:\n";
        std::size_t at = 0;
        // Every line DrawingNotesText gives ends in a newline, so each find stops at one and each
        // note is indented by two spaces.
        while (at < notes.size()) {
            const std::size_t end = notes.find('\n', at);
            text += "  " + notes.substr(at, end - at) + "\n";
            at = end + 1;
        }
    }
    return text;
}

std::string DrawingNotesText(const Drawing& drawing) {
    std::string text;
    for (const auto& [kind, count] : drawing.skipped) {
        // One word serves for one and for many, so two skipped TEXT entities read "Not cut: 2
        // TEXT".
        text += "Not cut: " + Counted(count, kind, kind) + "\n";
    }
    for (const std::string& note : drawing.notes) {
        text += note + "\n";
    }
    return text;
}

}  // namespace velmora
