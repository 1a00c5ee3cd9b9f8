/*
 * Turns an ASCII DXF stream into DrawingContent, and holds the table that names and sizes each
 * unit. ReadDrawing reads the source, takes its units from the header through UnitsOfHeader,
 * inserts the blocks into one flat curve store, copies the layers, and adds a note for curves left
 * out as tilted. A Refusal or a failed allocation becomes the reading's problem rather than
 * escaping. The units table is indexed by the Units value, so its rows must keep the enum's order.
 * UnitsInDoubt compares a part's size in the file's units with its size read as millimetres.
 */
#include "drawing/drawing.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <new>
#include <utility>

#include "drawing/drawing_source.h"
#include "drawing/insert_expansion.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

// One row of the units table: the enum value, its short name, the inches in one unit, and the
// words a note uses.
struct UnitsEntry {
    Units units;
    std::string_view name;
    double inches;
    std::string_view words;
};

// Row i must hold the enumerator whose value is i, because lookups index this array by the cast
// enum value. A new unit needs its row here in the same place, and the array size must grow with
// it. Rows based on millimetres divide by kMillimetresPerInch, as centimetres do with 10 /
// kMillimetresPerInch.
constexpr std::array<UnitsEntry, 11> kUnits{{
    {Units::Unknown, "unknown", 1.0, "unknown units"},
    {Units::Inches, "in", 1.0, "inches"},
    {Units::Feet, "ft", 12.0, "feet"},
    {Units::Millimetres, "mm", 1.0 / kMillimetresPerInch, "millimetres"},
    {Units::Centimetres, "cm", 10.0 / kMillimetresPerInch, "centimetres"},
    {Units::Metres, "m", 1000.0 / kMillimetresPerInch, "metres"},
    {Units::Microinches, "uin", 1e-6, "microinches"},
    {Units::Mils, "mil", 1e-3, "mils"},
    {Units::Yards, "yd", 36.0, "yards"},
    {Units::Micrometres, "um", 1e-3 / kMillimetresPerInch, "micrometres"},
    {Units::Decimetres, "dm", 100.0 / kMillimetresPerInch, "decimetres"},
}};

}  // namespace

// Indexes the table with no bounds check, so `units` must be one of the declared enumerators.
std::string_view UnitsName(Units units) {
    return kUnits[static_cast<std::size_t>(units)].name;
}

double InchesPer(Units units) {
    return kUnits[static_cast<std::size_t>(units)].inches;
}

std::string_view UnitsWords(Units units) {
    return kUnits[static_cast<std::size_t>(units)].words;
}

// A linear search over the table. Unknown is passed over, so the name "unknown" gives none rather
// than Units::Unknown.
std::optional<Units> UnitsNamed(std::string_view name) {
    for (const UnitsEntry& entry : kUnits) {
        if (entry.units != Units::Unknown && entry.name == name) {
            return entry.units;
        }
    }
    return std::nullopt;
}

// A code missing from the switch falls through to $MEASUREMENT, as the header's rule for 0 says. A
// measurement of -1 (not given), or any value other than 0 or 1, then gives Unknown.
Units UnitsOfHeader(std::int64_t insunits, std::int64_t measurement) {
    switch (insunits) {
        case 1:
            return Units::Inches;
        case 2:
            return Units::Feet;
        case 4:
            return Units::Millimetres;
        case 5:
            return Units::Centimetres;
        case 6:
            return Units::Metres;
        case 8:
            return Units::Microinches;
        case 9:
            return Units::Mils;
        case 10:
            return Units::Yards;
        case 13:
            return Units::Micrometres;
        case 14:
            return Units::Decimetres;
        default:
            break;
    }
    if (measurement == 0) {
        return Units::Inches;
    }
    if (measurement == 1) {
        return Units::Millimetres;
    }
    return Units::Unknown;
}

// Only units larger than a millimetre can be in doubt. For Millimetres and anything smaller,
// inches_per is not above the millimetre's, so the result is none.
std::optional<UnitsDoubt> UnitsInDoubt(Units file_units, Point size) {
    const double inches_per = InchesPer(file_units);
    if (file_units == Units::Unknown || !(inches_per > InchesPer(Units::Millimetres))) {
        return std::nullopt;
    }
    const double larger = std::max(size.x, size.y);
    const UnitsDoubt doubt{file_units,
                           inches_per * size,
                           {size.x / kMillimetresPerInch, size.y / kMillimetresPerInch}};
    // Example: a file in inches whose part is 500 by 300. The larger side is 500 in, above 40.
    // Read as millimetres it is 500 / 25.4, about 19.7 in, which is at most 40, so a doubt is
    // returned. The tests are negated so that a NaN size gives none.
    if (!(larger * inches_per > kLargestLikelyPartInches) ||
        !(std::max(doubt.size_as_millimetres_in.x, doubt.size_as_millimetres_in.y) <=
          kLargestLikelyPartInches)) {
        return std::nullopt;
    }
    return doubt;
}

DrawingReading ReadDrawing(std::istream& in, const std::atomic<bool>* cancel) {
    DrawingReading reading;
    try {
        DrawingSource source = ReadSource(in);
        DrawingContent content;
        content.units = UnitsOfHeader(source.insunits, source.measurement);
        content.curves = InsertBlocks(source, content.skipped, cancel);
        // The layer names are moved out of the source, so the source must not be read after this
        // loop.
        for (SourceLayer& layer : source.layers) {
            content.layers.push_back({std::move(layer.name), layer.on, layer.frozen});
        }
        // The note gives the count of tilted curves and names only the first one, by its kind and
        // its line in the file.
        if (source.tilted > 0) {
            content.notes.push_back(std::to_string(source.tilted) +
                                    " curves are left out: they are not drawn flat in the plane "
                                    "of the part (the first: " +
                                    source.first_tilted_kind + " at line " +
                                    std::to_string(source.first_tilted_line) + ")");
        }
        reading.content = std::move(content);
    } catch (const Refusal& refusal) {
        reading.problem = refusal.problem();
    } catch (const std::bad_alloc&) {
        reading.problem = {0, "the drawing is too large to read in the memory of this computer"};
    }
    // This runs after the try, so a stream that failed partway replaces whatever refusal that
    // failure led to. A reading that produced content keeps it.
    if (!reading.content && in.bad()) {
        reading.problem = {0, "the file cannot be read to its end"};
    }
    return reading;
}

DrawingReading ReadDrawingFile(const std::filesystem::path& path) {
    // Opened in binary so the bytes reach the reader unchanged; line ends are left for the reader
    // to handle.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DrawingReading reading;
        reading.problem = {0, "the file cannot be opened"};
        return reading;
    }
    // This is read with no cancel flag, so it cannot be stopped partway.
    return ReadDrawing(in);
}

}  // namespace velmora
