#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quote/quote.h"

namespace velmora {

// A parts list: a CSV file whose first row names its columns, in any order
// and any case, and whose other rows each give one line of a quote.
//
// part, revision: texts. wire, material, plan: a list entry's name in any
// case, the plan also by its number from 1. thickness, length: as the
// estimate reads them. drawing: a drawing file, relative to the parts
// list's folder, measured for the length of cut (its LengthOfCutText)
// and the starts per part where those cells are empty. units: in, mm, cm, ft or m in any case, the
// units of the drawing's values whatever its file says. quantity, starts,
// minutes_per_start, setup, allowance, rate, minimum: the job values; an
// empty or missing one takes the shop's value.
//
// The cells are separated by ",", ";" or a tab, whichever the first row has
// most of. With ";" a cell of thickness, length, minutes_per_start, setup,
// allowance, rate or minimum with one comma and no point ("0,9") is read as
// with a decimal point, as spreadsheets that write ";" write numbers; the
// whole numbers quantity and starts never are, nor is any cell with "," or
// a tab between cells. Cells may be quoted, with line breaks inside quotes;
// rows may end in CR, LF or CR LF; a UTF-8 byte order mark is skipped. A
// blank row is passed over; another row with more or fewer cells than the
// header row (empty cells beyond the header's last column not counted)
// gives no line.

// The shop's values for the job values a row leaves empty.
using JobDefaults = JobTexts;

// What a drawing gives a line: its length of cut in inches and the starts
// it takes (one for each closed contour cut).
struct DrawingMeasure {
    double length_inches = 0;
    std::int64_t starts = 0;
};

// Measures a drawing file, its values in the units named (one of
// kDrawingUnitsNames) or, when none is named, in those its file says: its
// figures, or why it cannot.
using DrawingMeasurer = std::function<std::variant<DrawingMeasure, std::string>(
    const std::filesystem::path&, std::string_view units)>;

// A row that gave no line, or why the reading stopped: the row's number
// (the first row, the header, is 1), the column's name as the header row
// names it in small letters ("thickness"), or empty for the whole row, and
// the reason.
struct PartsListProblem {
    std::int64_t row = 0;
    std::string column;
    std::string reason;

    // "Row 5, thickness: Part is to big"; "Row 1: …".
    std::string Text() const;

    friend bool operator==(const PartsListProblem&, const PartsListProblem&) = default;
};

struct PartsList {
    std::vector<QuoteLine> lines;            // from the good rows, in order
    std::vector<std::int64_t> rows;          // the row of each line
    std::vector<PartsListProblem> problems;  // in the order of the rows
    // Columns of the header that are not read, as the header writes them,
    // each once.
    std::vector<std::string> ignored_columns;
};

// The largest parts list file read: a list of the most rows, each with
// several hundred bytes, fits.
inline constexpr std::size_t kMaxPartsListBytes = 64 * 1024 * 1024;
// The most cells a row may have.
inline constexpr std::size_t kMaxCells = 256;

// Reads a parts list's bytes. Each bad row is a problem and gives no line;
// the other rows give lines. A problem with the file as a whole (empty, a
// header without a needed column, quotes that do not pair, a cell longer
// than kMaxTextBytes, more than kMaxQuoteLines rows) stops the reading
// there and says so. Every drawing is measured once.
PartsList ReadPartsList(std::string_view bytes, const std::filesystem::path& folder,
                        const JobDefaults& defaults, const DrawingMeasurer& measure);

// Reads a parts list file, its drawings relative to its folder; or one
// message naming the file when it cannot be read at all.
std::variant<PartsList, std::string> ReadPartsListFile(const std::filesystem::path& path,
                                                       const JobDefaults& defaults,
                                                       const DrawingMeasurer& measure);

// The columns that ReadPartsList reads, in the order they are written.
inline constexpr std::array<std::string_view, 16> kPartsListColumns{
    "part",  "revision", "wire",   "material",          "plan",  "thickness", "length", "drawing",
    "units", "quantity", "starts", "minutes_per_start", "setup", "allowance", "rate",   "minimum"};

// The lines of a quote as a parts list, with "," between cells and a line
// feed after each row: the columns above, then minutes_per_part,
// lot_minutes, unit_price ("minimum charge" where that applies) and
// line_total, empty where the line has no such figure. Read back, it gives
// the same lines (a relative drawing path taken from the folder it is read
// in), the four figures ignored.
std::string PartsListCsv(const Quote& quote);

}  // namespace velmora
