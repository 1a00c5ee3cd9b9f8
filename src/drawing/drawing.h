#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/geometry.h"
#include "drawing/read_problem.h"

namespace velmora {

// The units a drawing's numbers are in.
enum class Units {
    Unknown,
    Inches,
    Feet,
    Millimetres,
    Centimetres,
    Metres,
    Microinches,
    Mils,
    Yards,
    Micrometres,
    Decimetres
};

// "in", "ft", "mm", "cm", "m", "uin", "mil", "yd", "um", "dm", or
// "unknown".
std::string_view UnitsName(Units units);
// Inches in one unit; 1 for Unknown.
double InchesPer(Units units);
// The units of a name that UnitsName gives, or none.
std::optional<Units> UnitsNamed(std::string_view name);
// The units in words, as a note names them: "inches", "millimetres",
// "unknown units".
std::string_view UnitsWords(Units units);
// The units a header says: $INSUNITS (1 in, 2 ft, 4 mm, 5 cm, 6 m, 8 uin,
// 9 mil, 10 yd, 13 um, 14 dm; any other value counts as 0), and when that is
// 0, $MEASUREMENT (0 inches, 1 millimetres; -1 when it is not given).
Units UnitsOfHeader(std::int64_t insunits, std::int64_t measurement);

// The two readings of a part whose file gives units that cannot be right:
// its size in inches as the file's units make it, and as it would be if its
// values were millimetres.
struct UnitsDoubt {
    Units file_units = Units::Unknown;
    Point size_as_file_in;
    Point size_as_millimetres_in;
};

// The largest side, in inches, of a part that a file drawn in inches is
// taken to mean as it says.
inline constexpr double kLargestLikelyPartInches = 40.0;

// Whether the units of a file are in doubt: the file gives inches or any
// unit larger than a millimetre, the part's larger side is above 40 in, and
// read as millimetres it would be 40 in or less. `size` is in the file's
// own values.
std::optional<UnitsDoubt> UnitsInDoubt(Units file_units, Point size);

struct DrawingLayer {
    std::string name;
    bool on = true;
    bool frozen = false;
};

// A drawing as read from its file, once: its units, its layers, and every
// curve to cut with its blocks inserted, in the drawing's units. Measure
// turns it into totals for any choice of layers, units and tolerance
// without reading the file again.
struct DrawingContent {
    Units units = Units::Unknown;  // as the file says
    std::vector<DrawingLayer> layers;
    CurveStore curves;
    std::map<std::string, std::uint64_t> skipped;  // entities not cut, by kind
    std::vector<std::string> notes;
};

// A reading: the content, or why the file was refused.
struct DrawingReading {
    std::optional<DrawingContent> content;
    ReadProblem problem;
};

// The reason of a reading stopped by its cancel.
inline constexpr char kReadingCancelled[] = "the reading was cancelled";

// A raised `cancel` stops the placing of the drawing's blocks, which may
// take long after the file is read, and the reading is refused as
// cancelled.
DrawingReading ReadDrawing(std::istream& in, const std::atomic<bool>* cancel = nullptr);
DrawingReading ReadDrawingFile(const std::filesystem::path& path);

// The tolerance within which two ends meet, unless given.
inline constexpr double kDefaultToleranceInches = 0.0001;

struct MeasureOptions {
    std::optional<Units> units;  // overrides what the file says
    double tolerance_in = kDefaultToleranceInches;
    // The layers counted, by name in any case; when none are given, every
    // layer that is on and not frozen.
    std::optional<std::vector<std::string>> layers;
};

// A connected set of pieces: one start of the wire.
struct Contour {
    bool closed = false;  // no end is left free
    double length_in = 0.0;
    std::size_t first_piece = 0;  // its pieces in Drawing::pieces
    std::size_t pieces = 0;
    std::vector<std::string> layers;
    Point start_in;
    std::vector<Point> free_ends_in;
};

struct LayerTotal {
    std::string name;
    bool counted = false;
    double length_in = 0.0;    // of its pieces, counted or not
    std::size_t contours = 0;  // that have a piece on it, when counted
};

// The measurements of a drawing.
struct Drawing {
    Units units = Units::Unknown;  // as read, or as given
    bool units_given = false;
    double length_in = 0.0;  // the length of cut
    std::size_t starts = 0;
    std::size_t closed_starts = 0;
    Box box_in;  // of what is cut
    Point size_in;
    std::vector<Contour> contours;
    std::vector<LayerTotal> layers;
    std::map<std::string, std::uint64_t> skipped;
    std::size_t duplicates = 0;   // pieces counted once: duplicates and overlapping lines
    std::size_t gaps_closed = 0;  // ends joined that did not meet exactly
    std::size_t zero_length = 0;  // pieces dropped for having no length
    // When the file's units are taken and are in doubt; the notes then
    // begin with what UnitsDoubtNote says of it.
    std::optional<UnitsDoubt> units_doubt;
    std::vector<std::string> notes;
    CurveStore pieces;  // what is cut, in inches, contour by contour
};

Drawing Measure(const DrawingContent& content, const MeasureOptions& options = {});
// Measure, stopped by a raised `cancel`: none when it was raised before the
// measure was done.
std::optional<Drawing> Measure(const DrawingContent& content, const MeasureOptions& options,
                               const std::atomic<bool>& cancel);

}  // namespace velmora
