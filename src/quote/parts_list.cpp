/*
 * Reads a CSV parts list into priced quote lines, and writes a quote back out as CSV.
 * ReadPartsList strips a UTF-8 byte order mark, picks the delimiter from the first row, and runs
 * CsvReader, which feeds libcsv in pieces and hands each finished row to PartsBuilder::Take. The
 * builder maps the header names of row 1 to columns. It then turns each later row into a
 * QuoteLine, measuring a named drawing once per path and units, and keeps the line only when
 * PriceLine accepts it; otherwise it records a problem by row and column. PartsListCsv emits the
 * same columns plus four price figures.
 */
#include "quote/parts_list.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <optional>
#include <span>

#include "drawing/measurements_text.h"
#include "engine/plain_numbers.h"
#include "engine/selection.h"
#include "engine/text_forms.h"
#include "estimate/pass_plan.h"
#include "quote/saved_file.h"

namespace velmora {
namespace {

// Whether the bytes are UTF-8: no stray continuation byte, no overlong
// form, no surrogate, nothing above U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // An ASCII byte stands alone. Any other byte must lead a sequence whose length its high
        // bits give.
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        // C0 and C1 are left out because they could lead only overlong two-byte forms. F5 and
        // above are left out because no code they lead fits under U+10FFFF.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused, and this check also keeps the
        // reads below inside the text.
        if (text.size() - at < static_cast<std::size_t>(length)) {
            return false;
        }
        for (int next = 1; next < length; ++next) {
            const auto byte = static_cast<unsigned char>(text[at + static_cast<std::size_t>(next)]);
            // Each following byte must be a continuation byte (10xxxxxx). Its low six bits are
            // appended to the code.
            if ((byte & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (byte & 0x3F);
        }
        // Three-byte codes below 0x800 and four-byte codes below 0x10000 are overlong, so E0 80 80
        // decodes to 0 and fails. Codes D800 to DFFF are surrogates, and F4 can lead codes up to
        // 0x13FFFF, so anything above 0x10FFFF fails as well.
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        at += static_cast<std::size_t>(length);
    }
    return true;
}

// ---- The rows of a CSV text, knowing nothing of parts. ----

// A row as the CSV reader gives it: its number, its cells, and whether
// there were more cells than kMaxCells.
struct CsvRow {
    // Counts every row end libcsv reports, header included, so the header is row 1.
    std::int64_t number = 0;
    std::vector<std::string> cells;
    // Set when cells past kMaxCells were dropped, so that the row can still be refused as a whole.
    bool too_many = false;
};

// The delimiter the first row has most of, outside quotes; "," when it has
// none.
char DetectDelimiter(std::string_view text) {
    // Only the first row is counted, up to its first line end outside quotes. A quote mark toggles
    // the quoted state, so delimiters inside quoted cells are not counted.
    std::size_t commas = 0;
    std::size_t semicolons = 0;
    std::size_t tabs = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            break;
        } else if (!quoted) {
            commas += c == ',' ? 1 : 0;
            semicolons += c == ';' ? 1 : 0;
            tabs += c == '\t' ? 1 : 0;
        }
    }
    // Ties go to the comma. Semicolons must beat commas outright and at least match tabs, so
    // "a;b,c" stays comma-separated. An empty text also gives ",".
    if (semicolons > commas && semicolons >= tabs) {
        return ';';
    }
    return tabs > commas && tabs > semicolons ? '\t' : ',';
}

// The space function libcsv uses to trim around unquoted cells: spaces and tabs.
int IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
// Only spaces, used when tabs separate cells, so that a tab is never trimmed away as padding.
int IsSpace(unsigned char c) {
    return c == ' ';
}

// Feeds a CSV text to libcsv in pieces, so that a cell too long is found
// before more than a piece beyond the limit is held, and hands each row to
// `take`, which may stop the reading by returning false. Why the reading
// stopped early, if it did, is `stopped`.
class CsvReader {
  public:
    using Take = std::function<bool(CsvRow&)>;

    CsvReader(char delimiter, Take take) : take_(std::move(take)) {
        // CSV_STRICT makes a stray quote a parse error, and CSV_STRICT_FINI does the same for a
        // quote still open at the end. CSV_REPALL_NL reports each CR and each LF as a row end of
        // its own, which EndRow then reconciles.
        csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
        csv_set_delim(&parser_, static_cast<unsigned char>(delimiter));
        // A tab that separates cells is not a blank to trim.
        csv_set_space_func(&parser_, delimiter == '\t' ? IsSpace : IsBlank);
        // The parser's field buffer grows in steps of this size as a cell is held.
        csv_set_blk_size(&parser_, 4096);
    }
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;
    ~CsvReader() { csv_free(&parser_); }

    // Reads the whole text; gives why it stopped early, or nothing.
    std::optional<PartsListProblem> Read(std::string_view text) {
        // Parsing in 64 KiB pieces lets the length of the cell being held be checked between
        // pieces, so at most one piece beyond the limit is ever buffered.
        constexpr std::size_t kPiece = 64 * 1024;
        for (std::size_t at = 0; at < text.size() && !stopped_; at += kPiece) {
            const std::string_view piece = text.substr(at, kPiece);
            const std::size_t read =
                csv_parse(&parser_, piece.data(), piece.size(), Cell, RowEnd, this);
            // A callback may have stopped the reading partway through the piece. Its reason takes
            // precedence over the byte count, because the callbacks ignore everything after the
            // stop.
            if (stopped_) {
                break;
            }
            // In strict mode, csv_parse returns fewer bytes than it was given only when the
            // quoting is malformed.
            if (read != piece.size()) {
                return Unpaired();
            }
            // entry_pos is how many bytes of the current cell libcsv holds so far. A cell that
            // spans pieces is caught here, since AddCell sees it only once it is complete.
            if (parser_.entry_pos > kMaxTextBytes) {
                return TooLong();
            }
        }
        if (stopped_) {
            return stopped_;
        }
        // csv_fini ends a last row that has no line end. A nonzero result means a quote was still
        // open at the end of the text.
        if (csv_fini(&parser_, Cell, RowEnd, this) != 0) {
            return Unpaired();
        }
        // The final row may have stopped the reading inside csv_fini, so stopped_ is read again
        // here.
        return stopped_;
    }

    // Stops the reading at a row for a reason.
    PartsListProblem Stop(std::int64_t row, std::string reason) {
        // The column is left empty because the stop concerns the row or the text as a whole.
        stopped_ = PartsListProblem{row, "", std::move(reason)};
        return *stopped_;
    }

  private:
    // The row being read when the reading stops: one past the rows already ended.
    std::int64_t Next() const { return rows_ + 1; }

    // A cell that is too long can be neither read nor passed over: the
    // reading stops before more of it is held.
    PartsListProblem TooLong() {
        return Stop(Next(), "a cell is longer than " + SizeText(kMaxTextBytes) +
                                "; the rest of the file is not read");
    }

    PartsListProblem Unpaired() {
        return Stop(Next(),
                    "its quotes do not pair up (a cell with a quote mark in it is put in quotes "
                    "and the mark doubled); the rest of the file is not read");
    }

    // libcsv calls back through plain function pointers, with the reader passed as the data
    // pointer.
    static void Cell(void* bytes, std::size_t size, void* self) {
        static_cast<CsvReader*>(self)->AddCell(static_cast<const char*>(bytes), size);
    }
    static void RowEnd(int end, void* self) { static_cast<CsvReader*>(self)->EndRow(end); }

    void AddCell(const char* bytes, std::size_t size) {
        if (stopped_) {
            return;
        }
        // Cells past kMaxCells are dropped, not stored, but the row is marked so that it cannot
        // pass as shorter than it was.
        if (row_.cells.size() == kMaxCells) {
            row_.too_many = true;
            return;
        }
        // A complete cell over the limit within a single piece is caught here, before it is
        // copied.
        if (size > kMaxTextBytes) {
            TooLong();
            return;
        }
        row_.cells.emplace_back(bytes, size);
        any_cell_ = true;
    }

    void EndRow(int end) {
        if (stopped_) {
            return;
        }
        // The line feed of a CR LF ends no row of its own.
        const bool line_feed_after_return = !any_cell_ && end == '\n' && last_end_ == '\r';
        last_end_ = end;
        if (line_feed_after_return) {
            return;
        }
        ++rows_;
        // rows_ counts the header and blank rows too, so at most kMaxQuoteLines rows after the
        // header reach take_. The row past that stops the reading.
        if (rows_ > static_cast<std::int64_t>(kMaxQuoteLines) + 1) {
            Stop(rows_, "the parts list has more than " + WholeText(kMaxQuoteLines) +
                            " rows of parts; the rest of the file is not read");
            return;
        }
        row_.number = rows_;
        if (!take_(row_)) {
            // value_or keeps a reason that take_ already set. When PartsBuilder refuses the
            // header, this generic reason is recorded, and ReadPartsList later drops it.
            stopped_ = stopped_.value_or(PartsListProblem{rows_, "", "the reading stopped"});
        }
        // row_ is reused for each row, so it is cleared only after take_ has seen it.
        row_.cells.clear();
        row_.too_many = false;
        any_cell_ = false;
    }

    Take take_;
    csv_parser parser_{};
    CsvRow row_;
    bool any_cell_ = false;
    int last_end_ = 0;
    std::int64_t rows_ = 0;
    std::optional<PartsListProblem> stopped_;
};

// ---- Parts from the rows. ----

enum Column : std::size_t {
    // The order of these names must match kPartsListColumns, because each is used to index the
    // other in messages, in at_, and in the cells PartsListCsv writes.
    kPart,
    kRevision,
    kWire,
    kMaterial,
    kPlan,
    kThickness,
    kLength,
    kDrawing,
    kUnits,
    kQuantity,
    kStarts,
    kMinutesPerStart,
    kSetup,
    kAllowance,
    kRate,
    kMinimum,
    kColumnCount,
};
// This checks only the count of columns, not their order.
static_assert(kColumnCount == kPartsListColumns.size());

// The job value of each job column.
constexpr std::array<std::pair<Column, std::string JobTexts::*>, 7> kJobColumns{{
    {kQuantity, &JobTexts::quantity},
    {kStarts, &JobTexts::starts_per_part},
    {kMinutesPerStart, &JobTexts::minutes_per_start},
    {kSetup, &JobTexts::setup_minutes},
    {kAllowance, &JobTexts::allowance_percent},
    {kRate, &JobTexts::rate_per_hour},
    {kMinimum, &JobTexts::minimum_charge},
}};

// The columns whose numbers may have a decimal comma when ";" separates
// cells.
bool IsDecimalColumn(Column column) {
    // Only these columns are numbers with fractions, so wire, material, plan, units and the
    // whole-number columns keep any comma they hold.
    return column == kThickness || column == kLength || column == kMinutesPerStart ||
           column == kSetup || column == kAllowance || column == kRate || column == kMinimum;
}

// Maps a field PriceLine complains of back to the column it came from. A length read from the
// drawing is blamed on the drawing column.
Column ColumnOf(LineField field, bool measured_length) {
    switch (field) {
        case LineField::Wire:
            return kWire;
        case LineField::Material:
            return kMaterial;
        case LineField::Plan:
            return kPlan;
        case LineField::Length:
            return measured_length ? kDrawing : kLength;
        case LineField::Thickness:
            return kThickness;
        case LineField::Quantity:
            return kQuantity;
        case LineField::StartsPerPart:
            return kStarts;
        case LineField::MinutesPerStart:
            return kMinutesPerStart;
        case LineField::SetupMinutes:
            return kSetup;
        case LineField::AllowancePercent:
            return kAllowance;
        case LineField::RatePerHour:
            return kRate;
        case LineField::MinimumCharge:
            return kMinimum;
    }
    // Reached only for a field outside the named ones, and the problem then falls on the part
    // column.
    return kPart;
}

// A cell's text in a message, cut where it runs long.
std::string Quoted(std::string_view text) {
    return QuotedText(text, 60);
}

std::string NameList(std::span<const std::string_view> names) {
    std::string list;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // Joins the names as "a", "a or b", or "a, b or c", and gives an empty text when there are
        // no names.
        list += index == 0 ? "" : index + 1 == names.size() ? " or " : ", ";
        list += names[index];
    }
    return list;
}

class PartsBuilder {
  public:
    // The folder, defaults and measurer are held by reference, so they must outlive the builder,
    // as they do inside ReadPartsList.
    PartsBuilder(char delimiter, const std::filesystem::path& folder, const JobDefaults& defaults,
                 const DrawingMeasurer& measure)
        : decimal_comma_(delimiter == ';'),
          folder_(folder),
          defaults_(defaults),
          measure_(measure) {}

    // Takes the header or a row; false when the header stops the reading.
    bool Take(CsvRow& row) {
        // Row 1 is always the header. Only the header can stop the reading, since a problem in any
        // later row is recorded and the reading goes on.
        if (row.number == 1) {
            return Header(row);
        }
        Row(row);
        return true;
    }

    PartsList& list() { return list_; }
    bool header_read() const { return header_read_; }
    bool header_refused() const { return header_refused_; }

  private:
    void Problem(const CsvRow& row, Column column, std::string reason) {
        list_.problems.push_back(
            {row.number, std::string(kPartsListColumns[column]), std::move(reason)});
    }
    void RowProblem(const CsvRow& row, std::string reason) {
        list_.problems.push_back({row.number, "", std::move(reason)});
    }
    // Returning false stops the reading through Take. header_refused_ lets ReadPartsList drop the
    // generic stop reason, because this problem already says why.
    bool HeaderProblem(std::string reason) {
        list_.problems.push_back({1, "", std::move(reason)});
        header_refused_ = true;
        return false;
    }

    bool Header(const CsvRow& row) {
        header_read_ = true;
        if (row.too_many) {
            return HeaderProblem("the header row has more than " + WholeText(kMaxCells) +
                                 " columns");
        }
        // Header cells are compared with known names, so bytes that are not UTF-8 refuse the whole
        // header rather than one column.
        if (!std::all_of(row.cells.begin(), row.cells.end(), IsUtf8)) {
            return HeaderProblem("the header row is not a row of column names");
        }
        // The width counts every header cell, named or not, and each row must have this many
        // cells.
        width_ = row.cells.size();
        for (std::size_t index = 0; index < row.cells.size(); ++index) {
            // Names match ignoring case and the blanks around them, so " Wire " finds the wire
            // column.
            const std::string_view name = WithoutBlanksAround(row.cells[index]);
            const auto known = std::find_if(
                kPartsListColumns.begin(), kPartsListColumns.end(),
                [&](std::string_view column) { return SameIgnoringCase(column, name); });
            if (known == kPartsListColumns.end()) {
                const bool named = std::any_of(
                    list_.ignored_columns.begin(), list_.ignored_columns.end(),
                    [&](const std::string& ignored) { return SameIgnoringCase(ignored, name); });
                // An unknown name is listed once, ignoring case, and an empty header cell is not
                // listed at all.
                if (!name.empty() && !named) {
                    list_.ignored_columns.emplace_back(name);
                }
                continue;
            }
            const auto column = static_cast<std::size_t>(known - kPartsListColumns.begin());
            if (at_[column]) {
                return HeaderProblem("the header row names the column " +
                                     Quoted(kPartsListColumns[column]) + " twice");
            }
            at_[column] = index;
        }
        // These four columns must exist. Length and drawing are checked together below, since
        // either one is enough.
        for (const Column needed : {kWire, kMaterial, kPlan, kThickness}) {
            if (!at_[needed]) {
                return HeaderProblem(
                    "the header row has no column " + Quoted(kPartsListColumns[needed]) +
                    "; a parts list needs wire, material, plan, thickness, and length or "
                    "drawing");
            }
        }
        if (!at_[kLength] && !at_[kDrawing]) {
            return HeaderProblem(
                "the header row has no column \"length\" nor \"drawing\"; a parts list needs "
                "wire, material, plan, thickness, and length or drawing");
        }
        return true;
    }

    // The cell of a column as read, the blanks around it kept where it was
    // quoted; empty when the header has no such column.
    std::string_view Raw(const CsvRow& row, Column column) const {
        // Row calls this only after checking that the row has at least width_ cells, so any index
        // in at_ lies within the row.
        return at_[column] ? std::string_view(row.cells[*at_[column]]) : std::string_view();
    }

    // The cell of a column without blanks around it.
    std::string_view Cell(const CsvRow& row, Column column) const {
        return WithoutBlanksAround(Raw(row, column));
    }

    // A number's cell as read, with a decimal comma read as a point where
    // ";" separates cells.
    std::string NumberCell(const CsvRow& row, Column column) const {
        std::string text(Raw(row, column));
        // Where ";" separates cells, a single comma with no point is read as the decimal point, so
        // "2,5" becomes "2.5". A text such as "1,234.5" or "1,2,3" is left as it is, and the
        // number reader then judges it.
        if (decimal_comma_ && IsDecimalColumn(column) &&
            std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string::npos) {
            std::replace(text.begin(), text.end(), ',', '.');
        }
        return text;
    }

    template <std::size_t N>
    bool Choose(const CsvRow& row, Column column, const std::array<std::string_view, N>& names,
                const char* what, int& chosen) {
        // FindName gives the index of the matching name. An empty cell and a wrong name get
        // different messages, and the wrong name's message lists the choices.
        const std::string_view text = Cell(row, column);
        if (const auto index = FindName(names, text)) {
            chosen = static_cast<int>(*index);
            return true;
        }
        Problem(row, column,
                text.empty() ? std::string("there is no ") + what
                             : Quoted(text) + " is not a " + what + ": " + NameList(names));
        return false;
    }

    bool ChoosePlan(const CsvRow& row, int& chosen) {
        const std::string_view text = Cell(row, kPlan);
        const auto plans = PassPlans();
        // A number from 1 to the count of plans picks by position, so "2" chooses index 1. Any
        // other text is matched against the plan names, ignoring case.
        if (const auto number = ReadWholeText(text, 1, static_cast<std::int64_t>(plans.size()))) {
            chosen = static_cast<int>(*number - 1);
            return true;
        }
        for (std::size_t index = 0; index < plans.size(); ++index) {
            if (SameIgnoringCase(plans[index].entry, text)) {
                chosen = static_cast<int>(index);
                return true;
            }
        }
        Problem(row, kPlan,
                (text.empty() ? std::string("there is no pass plan")
                              : Quoted(text) + " is not a pass plan") +
                    ": its number from 1 to " + WholeText(plans.size()) + " or its name, such as " +
                    std::string(plans.back().entry));
        return false;
    }

    // The drawing's figures, measured once for all the rows that name it in
    // the same units.
    const std::variant<DrawingMeasure, std::string>& Measured(const std::filesystem::path& path,
                                                              const std::string& units) {
        // The key is the path's native text together with the units, so the same drawing read in
        // other units is measured again. Failures are cached as well, so every row naming a bad
        // drawing gets the same message from a single read.
        const auto key = std::make_pair(path.native(), units);
        auto found = measured_.find(key);
        if (found == measured_.end()) {
            found = measured_.emplace(key, measure_(path, units)).first;
        }
        // The reference stays valid while more entries are added, because std::map does not move
        // its entries.
        return found->second;
    }

    void Row(const CsvRow& row) {
        std::size_t filled = row.cells.size();
        // Empty cells past the header's width are ignored: with a five-column header,
        // "a,b,c,d,e,," has 7 cells but counts as 5 filled.
        while (filled > width_ && WithoutBlanksAround(row.cells[filled - 1]).empty()) {
            --filled;  // empty cells after the last column are nothing
        }
        // A row whose cells are all blank is passed over silently, unless it overflowed kMaxCells.
        if (std::all_of(
                row.cells.begin(), row.cells.end(),
                [](const std::string& cell) { return WithoutBlanksAround(cell).empty(); }) &&
            !row.too_many) {
            return;  // a blank row
        }
        if (row.too_many || filled != width_) {
            RowProblem(
                row, "it has " +
                         (row.too_many ? "more than " + WholeText(kMaxCells) : WholeText(filled)) +
                         " cells where the header row has " + WholeText(width_));
            return;
        }
        // Only cells under known columns must be UTF-8, so an ignored column may hold any bytes.
        for (std::size_t column = 0; column < kColumnCount; ++column) {
            const auto at = at_[column];
            if (at && !IsUtf8(row.cells[*at])) {
                Problem(row, static_cast<Column>(column),
                        "it is not UTF-8 text: save the parts list as CSV in UTF-8");
                return;
            }
        }

        QuoteLine line;
        // Part and revision are kept raw, so blanks a quoted cell kept stay in the line.
        line.part = Raw(row, kPart);
        line.revision = Raw(row, kRevision);
        if (!Choose(row, kWire, kWireNames, "wire", line.wire) ||
            !Choose(row, kMaterial, kMaterialNames, "material", line.material) ||
            !ChoosePlan(row, line.plan)) {
            return;
        }
        line.thickness_text = NumberCell(row, kThickness);
        line.length_text = NumberCell(row, kLength);
        for (const auto& [column, text] : kJobColumns) {
            // An empty job cell takes the shop's default text; otherwise the cell is taken with
            // the decimal comma fix. A blank rate or minimum charge therefore becomes the default,
            // not nothing.
            line.job.*text = Cell(row, column).empty() ? defaults_.*text : NumberCell(row, column);
        }

        if (const std::string_view units = Cell(row, kUnits); !units.empty()) {
            const auto named =
                std::find_if(kDrawingUnitsNames.begin(), kDrawingUnitsNames.end(),
                             [&](std::string_view name) { return SameIgnoringCase(name, units); });
            if (named == kDrawingUnitsNames.end()) {
                Problem(
                    row, kUnits,
                    Quoted(units) + " is not a unit of a drawing: " + NameList(kDrawingUnitsNames));
                return;
            }
            // The line keeps the canonical name from kDrawingUnitsNames, not the row's spelling,
            // so "MM" and "mm" measure and save alike.
            line.drawing_units = *named;
        }

        bool measured_length = false;
        if (const std::string_view drawing = Cell(row, kDrawing); !drawing.empty()) {
            // A path with a byte below 0x20 is refused before it reaches the file system.
            if (std::any_of(drawing.begin(), drawing.end(),
                            [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
                Problem(row, kDrawing, "the drawing's path holds a control character");
                return;
            }
            // Trimmed once more after "./" and ".." are taken out, so that the
            // path reads back as itself ("./ a.dxf" is "a.dxf").
            const std::filesystem::path path(
                WithoutBlanksAround((folder_ / drawing).lexically_normal().string()));
            line.drawing = path.string();
            const auto& measured = Measured(path, line.drawing_units);
            if (const auto* problem = std::get_if<std::string>(&measured)) {
                Problem(row, kDrawing, *problem);
                return;
            }
            const DrawingMeasure& figures = std::get<DrawingMeasure>(measured);
            // A length that is zero, negative or NaN, or a negative start count, is refused before
            // it is used.
            if (!(figures.length_inches > 0) || figures.starts < 0) {
                Problem(row, kDrawing, "the drawing has no length of cut to measure");
                return;
            }
            // A typed length wins over the measured one. Only a measured length sets
            // measured_length, so later length problems fall on the drawing column.
            if (Cell(row, kLength).empty()) {
                line.length_text = LengthOfCutText(figures.length_inches);
                measured_length = true;
            }
            // Starts from the drawing replace the shop default set above, but never a typed value.
            if (Cell(row, kStarts).empty()) {
                line.job.starts_per_part = WholeText(static_cast<std::uint64_t>(figures.starts));
            }
        }

        // Each row is priced now, so a row that cannot be priced becomes a problem here and not a
        // line.
        const LineResult result = PriceLine(line);
        if (const auto* problem = std::get_if<LineProblem>(&result)) {
            Column column = ColumnOf(problem->field, measured_length);
            // When the start count came from the drawing, a problem with it is blamed on the
            // drawing column, since the starts cell was empty.
            const bool drawing_starts =
                column == kStarts && Cell(row, kStarts).empty() && !Cell(row, kDrawing).empty();
            if (drawing_starts) {
                column = kDrawing;
            }
            std::string reason = problem->message;
            const auto job = std::find_if(kJobColumns.begin(), kJobColumns.end(),
                                          [&](const auto& entry) { return entry.first == column; });
            // An empty job cell means the value came from the shop defaults, and the message says
            // so. Starts taken from a drawing have been moved to the drawing column and get no
            // such note.
            if (job != kJobColumns.end() && Cell(row, column).empty()) {
                reason += " (the shop's value, as the row has none)";
            }
            Problem(row, column, std::move(reason));
            return;
        }
        // lines and rows stay parallel: rows[i] is the CSV row number of lines[i].
        list_.lines.push_back(std::move(line));
        list_.rows.push_back(row.number);
    }

    bool decimal_comma_;
    const std::filesystem::path& folder_;
    const JobDefaults& defaults_;
    const DrawingMeasurer& measure_;
    PartsList list_;
    bool header_read_ = false;
    bool header_refused_ = false;
    std::size_t width_ = 0;
    // The position of each known column in a row, or none when the header lacks that column.
    std::array<std::optional<std::size_t>, kColumnCount> at_{};
    // Measurements keyed by path text and units. Each entry holds the figures, or the sentence
    // that explains why the drawing could not be measured.
    std::map<std::pair<std::filesystem::path::string_type, std::string>,
             std::variant<DrawingMeasure, std::string>>
        measured_;
};

}  // namespace

std::string PartsListProblem::Text() const {
    // Gives "Row 3, thickness: reason", and the column part is left out when the problem concerns
    // the whole row.
    return "Row " + WholeText(static_cast<std::uint64_t>(row)) +
           (column.empty() ? "" : ", " + column) + ": " + reason;
}

PartsList ReadPartsList(std::string_view bytes, const std::filesystem::path& folder,
                        const JobDefaults& defaults, const DrawingMeasurer& measure) {
    // The mark is stripped before the delimiter is chosen, so that it can neither count in that
    // choice nor become part of the first column's name.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    const char delimiter = DetectDelimiter(bytes);
    PartsBuilder builder(delimiter, folder, defaults, measure);
    // Room for a line a row, counting the rows by their line ends, as many
    // as a list may give at most.
    const auto line_ends = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // Each "\n" counts one line end, so a CR LF list is counted once per row. The reservation is
    // capped at kMaxQuoteLines.
    builder.list().lines.reserve(std::min(line_ends, kMaxQuoteLines));
    builder.list().rows.reserve(std::min(line_ends, kMaxQuoteLines));
    CsvReader reader(delimiter, [&](CsvRow& row) { return builder.Take(row); });
    const std::optional<PartsListProblem> stopped = reader.Read(bytes);
    PartsList& list = builder.list();
    // A refused header has already recorded why, and the stop reason would then only say "the
    // reading stopped", so it is dropped.
    if (stopped && !builder.header_refused()) {
        list.problems.push_back(*stopped);
    } else if (!builder.header_read()) {
        list.problems.push_back({1, "",
                                 "the parts list is empty: its first row names the columns, "
                                 "such as part, wire, material, plan, thickness, length and "
                                 "quantity"});
    } else if (list.lines.empty() && list.problems.empty()) {
        list.problems.push_back({1, "", "the parts list has no rows of parts under its header"});
    }
    // The list lives inside builder, so it is moved out instead of copied.
    return std::move(list);
}

std::variant<PartsList, std::string> ReadPartsListFile(const std::filesystem::path& path,
                                                       const JobDefaults& defaults,
                                                       const DrawingMeasurer& measure) {
    // ReadFileBytes is given the size limit, and a failure is reported with only the file name.
    auto bytes = ReadFileBytes(path, kMaxPartsListBytes);
    if (auto* problem = std::get_if<FileProblem>(&bytes)) {
        return "Cannot read \"" + path.filename().string() + "\": " + problem->reason;
    }
    // The file's own folder becomes the base for relative drawing paths.
    return ReadPartsList(std::get<std::string>(bytes), path.parent_path(), defaults, measure);
}

std::string PartsListCsv(const Quote& quote) {
    std::string csv;
    // Cells are always written comma-separated, whatever delimiter the list was read with. CsvCell
    // does whatever quoting a cell needs.
    auto row = [&](std::span<const std::string_view> cells) {
        for (std::size_t index = 0; index < cells.size(); ++index) {
            if (index > 0) {
                csv += ',';
            }
            csv += CsvCell(cells[index]);
        }
        csv += '\n';
    };
    std::vector<std::string_view> header(kPartsListColumns.begin(), kPartsListColumns.end());
    for (const std::string_view figure :
         {"minutes_per_part", "lot_minutes", "unit_price", "line_total"}) {
        header.push_back(figure);
    }
    row(header);

    for (const QuoteLine& line : quote.lines) {
        // Cells are indexed by Column, and the four figures follow at kColumnCount through
        // kColumnCount + 3.
        std::array<std::string, kColumnCount + 4> cells;
        cells[kPart] = line.part;
        cells[kRevision] = line.revision;
        // An index outside the known wires, materials or plans leaves its cell empty instead of
        // writing a name.
        if (IsWireIndex(line.wire)) {
            cells[kWire] = kWireNames[static_cast<std::size_t>(line.wire)];
        }
        if (IsMaterialIndex(line.material)) {
            cells[kMaterial] = kMaterialNames[static_cast<std::size_t>(line.material)];
        }
        if (const PassPlan* plan = FindPassPlan(line.plan)) {
            cells[kPlan] = plan->entry;
        }
        cells[kThickness] = line.thickness_text;
        cells[kLength] = line.length_text;
        cells[kDrawing] = line.drawing;
        cells[kUnits] = line.drawing_units;
        for (const auto& [column, text] : kJobColumns) {
            cells[column] = line.job.*text;
        }
        // The line is priced again for the figures. A line that cannot be priced keeps its input
        // cells and leaves all four figure cells empty.
        const LineResult result = PriceLine(line);
        if (const auto* price = std::get_if<LinePrice>(&result)) {
            cells[kColumnCount] = WholeText(static_cast<std::uint64_t>(price->minutes_per_part));
            cells[kColumnCount + 1] = WholeText(static_cast<std::uint64_t>(price->lot_minutes));
            // When the minimum charge applies, the unit price cell shows kMinimumChargeText
            // instead of an amount. The line total is written either way, whenever it exists.
            if (price->minimum_charge_applied) {
                cells[kColumnCount + 2] = kMinimumChargeText;
            } else if (price->unit_price_cents) {
                cells[kColumnCount + 2] = MoneyText(*price->unit_price_cents);
            }
            if (price->line_total_cents) {
                cells[kColumnCount + 3] = MoneyText(*price->line_total_cents);
            }
        }
        // The views point into cells, which lives until row has copied them into csv.
        const std::vector<std::string_view> views(cells.begin(), cells.end());
        row(views);
    }
    return csv;
}

}  // namespace velmora
