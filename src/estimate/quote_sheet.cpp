/*
 * Builds an estimate's quote sheet as plain text and as HTML from one SheetContent gathered by
 * ContentOf, so both forms list the same inputs, cuts, total and job lines. QuoteSheetText lays
 * the content out in blank-padded columns as wide as their longest cell. QuoteSheetBodyHtml writes
 * it as tables with a per-cell align attribute, and QuoteSheetHtml wraps that body with the title,
 * date and closing lines. Each of the three returns an empty string when the estimate's results
 * are not shown, before ContentOf is called.
 */
#include "estimate/quote_sheet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "engine/result_forms.h"
#include "engine/text_forms.h"
#include "estimate/estimate_text.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

constexpr std::string_view kTitle = kQuoteSheetTitle;
constexpr std::string_view kNote = kPerfectConditionsNote;
constexpr std::string_view kLastLine = "Estimate, not a binding offer";

// A decimal input in its shortest form, without an exponent: 1.5, 250.5,
// 1000000. -0 shows as 0.
std::string InputText(double value) {
    // Both 0 and -0 compare equal to 0, so this assignment turns -0 into +0 and the text reads "0"
    // rather than "-0".
    if (value == 0) {
        value = 0;
    }
    char buffer[32];
    // Fixed notation without a precision gives the shortest text that reads back as the same
    // double and never an exponent: 1.5 gives "1.5", 1000000 gives "1000000".
    auto converted =
        std::to_chars(std::begin(buffer), std::end(buffer), value, std::chars_format::fixed);
    // A fixed form longer than the 32-character buffer makes to_chars report an error instead of
    // writing it.
    if (converted.ec != std::errc{}) {
        // Far outside any accepted input: shortest in any notation.
        converted = std::to_chars(std::begin(buffer), std::end(buffer), value);
    }
    // to_chars writes no terminating null; converted.ptr marks the end of what it wrote.
    return std::string(buffer, converted.ptr);
}

// The table of cuts: a header, a line for each filled row and the total.
enum class Align { Left, Right };
// Label, pass kind and band are left-aligned text; speed, hours and minutes are aligned right.
constexpr std::size_t kCutColumns = 6;
using CutLine = std::array<std::string, kCutColumns>;
using CutView = std::array<std::string_view, kCutColumns>;
constexpr CutView kCutHeader{"Cut", "Pass", "Band", "Speed", "Hours", "Minutes"};
constexpr std::array<Align, kCutColumns> kCutAlign{Align::Left,  Align::Left,  Align::Left,
                                                   Align::Right, Align::Right, Align::Right};

// A named value: "Quantity" and "10", like the estimate's inputs.
using Field = InputLine;

// What the sheet holds, in order, before it takes either form.
struct SheetContent {
    std::array<InputLine, 6> inputs;
    std::vector<CutLine> cuts;  // the rows, then the total
    std::vector<Field> job_inputs;
    std::vector<Field> job_figures;
};

SheetContent ContentOf(const Estimate& estimate, const JobLines* job) {
    // The estimate's input lines come first; cuts and both job lists start empty.
    SheetContent content{EstimateInputLines(estimate), {}, {}, {}};
    for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
        const auto& shown = estimate.rows[row];
        // A row the plan does not fill is an empty optional and gets no line.
        if (!shown) {
            continue;
        }
        std::optional<RowBand> band = RowBandOf(estimate, row);
        // A pass that does not apply, or a row for which RowBandOf gives no band, keeps its label
        // and pass kind but shows kDoesNotApply as its band and blank speed, hours and minutes.
        if (!shown->Applies() || !band) {
            content.cuts.push_back({std::string(kRowLabels[row]),
                                    std::string(PassKindName(shown->kind)),
                                    std::string(kDoesNotApply), "", "", ""});
            continue;
        }
        // Band and speed are moved out of the local RowBand, which is not read again.
        content.cuts.push_back({std::string(kRowLabels[row]),
                                std::string(PassKindName(shown->kind)), std::move(band->band),
                                std::move(band->speed), NumberText(shown->pass.result.hours),
                                NumberText(shown->pass.result.minutes)});
    }
    const PassResult& total = estimate.total.time;
    // The total is always the last cut line; QuoteSheetBodyHtml relies on that to write it in "th"
    // cells.
    content.cuts.push_back(
        {"Total", "", "", "", NumberText(total.hours), NumberText(total.minutes)});

    // Without a job both job lists stay empty; the writers test job itself before printing that
    // part.
    if (job == nullptr) {
        return content;
    }
    const JobInputs& inputs = job->inputs;
    // Counts go through NumberText and the typed decimals through InputText, so 1.5 minutes per
    // start shows as "1.5" and an allowance of 10 as "10 %".
    content.job_inputs = {
        {"Quantity", NumberText(inputs.quantity)},
        {"Starts per part", NumberText(inputs.starts_per_part)},
        {"Minutes per start", InputText(inputs.minutes_per_start)},
        {"Setup minutes", InputText(inputs.setup_minutes)},
        {"Allowance", InputText(inputs.allowance_percent) + " %"},
    };
    // The optional amounts get a line only when they are set.
    if (inputs.rate_per_hour) {
        content.job_inputs.push_back({"Rate per hour", InputText(*inputs.rate_per_hour)});
    }
    if (inputs.minimum_charge) {
        content.job_inputs.push_back({"Minimum charge", InputText(*inputs.minimum_charge)});
    }
    const JobQuote& quote = job->quote;
    content.job_figures = {
        {"Cutting per part", HoursMinutesText(quote.cutting)},
        {"Allowance per part", HoursMinutesText(quote.allowance)},
        {"Threading per part", HoursMinutesText(quote.threading)},
        {"Time per part", HoursMinutesText(quote.per_part)},
        {"Lot time", HoursMinutesText(quote.lot)},
    };
    // Costs exist only when a lot cost was worked out; a lot cost without a part cost shows
    // kMinimumChargeText in place of the cost per part.
    if (quote.lot_cost_cents) {
        content.job_figures.push_back({"Lot cost", MoneyText(*quote.lot_cost_cents)});
        content.job_figures.push_back({"Cost per part", quote.part_cost_cents
                                                            ? MoneyText(*quote.part_cost_cents)
                                                            : std::string(kMinimumChargeText)});
    }
    return content;
}

std::string Padded(std::string_view text, std::size_t width, Align align) {
    // Left alignment pads after the text, right alignment before it.
    return align == Align::Left ? PaddedRight(text, width) : PaddedLeft(text, width);
}

// Lines of named values, the names with a colon in one column and the
// values after them, to the left or to the right of their own column.
void AppendFields(std::string& text, std::span<const Field> fields, std::size_t name_width,
                  std::size_t value_width, Align align) {
    for (const Field& field : fields) {
        std::string line = Padded(std::string(field.name) + ":", name_width, Align::Left) +
                           Padded(field.value, value_width, align);
        // Removes blanks that padding leaves at the end of the line; on an all-blank line
        // find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
}

std::size_t NameWidth(std::span<const Field> fields) {
    std::size_t width = 0;
    for (const Field& field : fields) {
        width = std::max(width, field.name.size());
    }
    // For "Starts per part" (15 characters) the column is 17: the name, its colon and one blank.
    return width + 2;  // the colon and a blank
}

std::size_t ValueWidth(std::span<const Field> fields) {
    std::size_t width = 0;
    for (const Field& field : fields) {
        width = std::max(width, field.value.size());
    }
    return width;
}

void AppendCell(std::string& html, std::string_view tag, std::string_view text, Align align) {
    html += '<';
    html += tag;
    html += align == Align::Right ? " align=\"right\">" : " align=\"left\">";
    // Only the cell text is escaped; tag and the align attribute come from this file.
    html += HtmlEscaped(text);
    html += "</";
    html += tag;
    html += '>';
}

// A table line: "th" cells for the header and the total, "td" for the rest.
template <typename Line>
void AppendRow(std::string& html, std::string_view tag, const Line& cells) {
    html += "<tr>";
    // Indexed by column, so the header's CutView and a CutLine both fit, each holding kCutColumns
    // cells.
    for (std::size_t column = 0; column < kCutColumns; ++column) {
        AppendCell(html, tag, cells[column], kCutAlign[column]);
    }
    html += "</tr>\n";
}

// Rows of named values in a table without borders: the name with its
// colon, then the value.
void AppendFieldRows(std::string& html, std::span<const Field> fields, Align align) {
    for (const Field& field : fields) {
        html += "<tr>";
        AppendCell(html, "td", std::string(field.name) + ":", Align::Left);
        AppendCell(html, "td", field.value, align);
        html += "</tr>\n";
    }
}

constexpr std::string_view kFieldTable = "<table cellspacing=\"0\" cellpadding=\"1\">\n";

}  // namespace

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Single quotes stay as they are; the attribute values this file writes are in double quotes.
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

std::string PageOfPages(int page, int pages) {
    return "page " + std::to_string(page) + " of " + std::to_string(pages);
}

std::string QuoteSheetText(const Estimate& estimate, const JobLines* job, std::string_view date) {
    if (!estimate.ResultsShown()) {
        return {};
    }
    const SheetContent content = ContentOf(estimate, job);
    std::string text = std::string(kTitle) + "\nDate: " + std::string(date) + "\n\n";

    // The estimate's values are left-aligned straight after the name column, so they get no width
    // of their own.
    AppendFields(text, content.inputs, NameWidth(content.inputs), 0, Align::Left);

    std::array<std::size_t, kCutColumns> widths{};
    // Each column is as wide as its header or its longest cell, whichever is longer: the "Minutes"
    // column is 7 wide unless a minutes value is longer.
    for (std::size_t column = 0; column < kCutColumns; ++column) {
        widths[column] = kCutHeader[column].size();
        for (const CutLine& cut : content.cuts) {
            widths[column] = std::max(widths[column], cut[column].size());
        }
    }
    text += "\n";
    auto cut_line = [&](const auto& cut) {
        std::string line;
        for (std::size_t column = 0; column < kCutColumns; ++column) {
            // Two blanks separate columns, with none before the first.
            line +=
                (column == 0 ? "" : "  ") + Padded(cut[column], widths[column], kCutAlign[column]);
        }
        // A does-not-apply line ends in padded empty cells, which this trims away.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    };
    // The header is a CutView; the generic lambda takes it as well as each CutLine.
    cut_line(kCutHeader);
    for (const CutLine& cut : content.cuts) {
        cut_line(cut);
    }

    if (job != nullptr) {
        // The job's inputs and figures share their columns.
        const std::size_t name_width =
            std::max(NameWidth(content.job_inputs), NameWidth(content.job_figures));
        const std::size_t value_width =
            std::max(ValueWidth(content.job_inputs), ValueWidth(content.job_figures));
        text += "\n";
        AppendFields(text, content.job_inputs, name_width, value_width, Align::Right);
        text += "\n";
        AppendFields(text, content.job_figures, name_width, value_width, Align::Right);
    }

    text += "\n" + std::string(kNote) + "\n" + std::string(kLastLine) + "\n";
    return text;
}

std::string QuoteSheetBodyHtml(const Estimate& estimate, const JobLines* job,
                               const SheetPicture* picture) {
    if (!estimate.ResultsShown()) {
        return {};
    }
    const SheetContent content = ContentOf(estimate, job);
    std::string html = "<p></p>\n";
    html += kFieldTable;
    AppendFieldRows(html, content.inputs, Align::Left);
    html += "</table>\n";
    if (picture != nullptr) {
        // The picture name is escaped because it sits inside a double-quoted attribute.
        html += "<p><img src=\"" + HtmlEscaped(picture->name) + "\" width=\"" +
                std::to_string(picture->width) + "\" height=\"" + std::to_string(picture->height) +
                "\" alt=\"The part\"></p>\n";
    }

    // The header in the table's head, which stands again at the top of a
    // page that the table runs onto.
    html += "<p></p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<thead>";
    AppendRow(html, "th", kCutHeader);
    html += "</thead>\n";
    for (std::size_t line = 0; line < content.cuts.size(); ++line) {
        // The total is the last line, in the header's bold.
        AppendRow(html, line + 1 == content.cuts.size() ? "th" : "td", content.cuts[line]);
    }
    html += "</table>\n";

    if (job != nullptr) {
        // The job's inputs and figures share their columns, a blank row
        // between them.
        html += "<p></p>\n";
        html += kFieldTable;
        AppendFieldRows(html, content.job_inputs, Align::Right);
        // The non-breaking space gives the blank separating row some content.
        html += "<tr><td>&nbsp;</td><td></td></tr>\n";
        AppendFieldRows(html, content.job_figures, Align::Right);
        html += "</table>\n";
    }
    return html;
}

std::string QuoteSheetHtml(const Estimate& estimate, const JobLines* job, std::string_view date,
                           const SheetPicture* picture) {
    if (!estimate.ResultsShown()) {
        return {};
    }
    std::string html = "<html><head><title>" + HtmlEscaped(kTitle) + "</title></head><body>\n";
    html += "<h1>" + HtmlEscaped(kTitle) + "</h1>\n";
    html += "<p>Date: " + HtmlEscaped(date) + "</p>\n";
    // The results were checked above, so the body added here is never the empty text.
    html += QuoteSheetBodyHtml(estimate, job, picture);
    html += "<p>" + HtmlEscaped(kNote) + "</p>\n";
    html += "<p>" + HtmlEscaped(kLastLine) + "</p>\n</body></html>\n";
    return html;
}

}  // namespace velmora
