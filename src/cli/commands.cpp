/*
 * Builds what the command-line tool prints: drawing measurements and estimates as JSON, the
 * numbered list of plans, notes, and quote reports as text or JSON. ReadQuoteReport reads either a
 * saved quote file or a parts list into lines, their source rows and read errors. QuoteErrors,
 * QuoteText and QuoteJson each price that report afresh through Priced. Priced prices every line,
 * moves failed lines into the errors sorted by row, and totals the good lines only when each has a
 * line total. Figures written to JSON pass through Figure.
 */
#include "cli/commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <system_error>

#include <nlohmann/json.hpp>

#include "drawing/measurements_text.h"
#include "engine/text_forms.h"
#include "estimate/estimate_text.h"
#include "estimate/job_quote.h"
#include "estimate/pass_plan.h"
#include "estimate/result_area.h"
#include "quote/drawing_measurer.h"
#include "quote/parts_list.h"
#include "quote/quote_file.h"

namespace velmora::cli {
namespace {

// A figure for JSON: a zero is written as 0, never as -0.0.
double Figure(double value) {
    // -0.0 == 0 holds, so both zeros become +0.0; every other value passes unchanged.
    return value == 0 ? 0.0 : value;
}

}  // namespace

std::string MeasureText(std::string_view file, const Drawing& drawing) {
    return MeasurementsText(file, drawing);
}

// Contour starts and the drawing's size are written as [x, y] arrays in inches. length_mm is the
// inch length times kMillimetresPerInch.
std::string MeasureJson(std::string_view file, const Drawing& drawing) {
    using nlohmann::json;
    json contours = json::array();
    for (const Contour& c : drawing.contours) {
        contours.push_back({{"closed", c.closed},
                            {"length_in", Figure(c.length_in)},
                            {"pieces", c.pieces},
                            {"layers", c.layers},
                            {"start_in", {Figure(c.start_in.x), Figure(c.start_in.y)}}});
    }
    json layers = json::array();
    for (const LayerTotal& layer : drawing.layers) {
        layers.push_back({{"name", layer.name},
                          {"counted", layer.counted},
                          {"length_in", Figure(layer.length_in)},
                          {"contours", layer.contours}});
    }
    // Each skipped kind becomes a key of the JSON object, with its count as the value.
    json skipped = json::object();
    for (const auto& [kind, count] : drawing.skipped) {
        skipped[kind] = count;
    }
    const json object = {
        {"file", std::string(file)},
        {"units", std::string(UnitsName(drawing.units))},
        {"length_in", Figure(drawing.length_in)},
        {"length_mm", Figure(drawing.length_in * kMillimetresPerInch)},
        {"starts", drawing.starts},
        {"size_in", {Figure(drawing.size_in.x), Figure(drawing.size_in.y)}},
        {"contours", contours},
        {"layers", layers},
        {"skipped", skipped},
        {"duplicates", drawing.duplicates},
        {"gaps_closed", drawing.gaps_closed},
        {"notes", drawing.notes},
    };
    // Indent 2, non-ASCII kept as is. The replace handler writes U+FFFD for invalid UTF-8, such as
    // in a layer name, where dump would otherwise throw.
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string EstimateJson(const Estimate& estimate, const std::vector<std::string>& notes) {
    using nlohmann::json;
    json rows = json::array();
    // Without shown results, rows stay an empty array and total is null, while the messages are
    // still written.
    if (estimate.ResultsShown()) {
        for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
            const auto& shown = estimate.rows[row];
            // Rows without a result are left out. kRowLabels is indexed by the row's position in
            // the estimate, not by its place in the output.
            if (!shown) {
                continue;
            }
            const std::optional<RowBand> band = RowBandOf(estimate, row);
            rows.push_back({{"cut", std::string(kRowLabels[row])},
                            {"pass", std::string(PassKindName(shown->kind))},
                            {"band", band ? json(band->band) : json(nullptr)},
                            {"speed_in_per_h", Figure(shown->pass.speed)},
                            {"hours", shown->pass.result.hours},
                            {"minutes", shown->pass.result.minutes}});
        }
    }
    json total = nullptr;
    if (estimate.ResultsShown()) {
        total = {{"hours", estimate.total.time.hours}, {"minutes", estimate.total.time.minutes}};
    }
    const json object = {
        {"messages", estimate.messages}, {"rows", rows}, {"total", total}, {"notes", notes}};
    return object.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// Writes one "Note: " line per note, and an empty string when there are no notes.
std::string NotesText(const std::vector<std::string>& notes) {
    std::string text;
    for (const std::string& note : notes) {
        text += "Note: " + note + "\n";
    }
    return text;
}

// Numbers the plans from 1 in PassPlans order; these are the numbers FindEntry accepts when
// by_number is set.
std::string PlansText() {
    std::string text;
    int number = 1;
    for (const PassPlan& plan : PassPlans()) {
        text += std::to_string(number++) + "  " + std::string(plan.entry) + "\n";
    }
    return text;
}

// A match by FindName is taken first. Only after that, with by_number set, is the whole text read
// as a decimal from 1 to the number of entries, giving that number minus 1. With 8 entries, "3"
// gives 2, while "0", "9" and "3x" give nothing.
std::optional<int> FindEntry(const std::vector<std::string_view>& entries, std::string_view text,
                             bool by_number) {
    if (const auto index = FindName(entries, text)) {
        return static_cast<int>(*index);
    }
    if (by_number) {
        int number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (error == std::errc{} && end == text.data() + text.size() && number >= 1 &&
            number <= static_cast<int>(entries.size())) {
            return number - 1;
        }
    }
    return std::nullopt;
}

// The whole text must parse. "1e3" gives 1000, while a leading space or '+' fails in from_chars,
// and "inf" or "nan" parse but fail the finiteness test.
std::optional<double> ReadArgumentNumber(std::string_view text) {
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

namespace {

// The good lines of a report with their prices, and the totals of them.
struct PricedReport {
    // good, prices and quantities run in step, so index k in each refers to the same line. good
    // holds indexes into report.quote.lines.
    std::vector<std::size_t> good;  // indexes of the lines with figures
    std::vector<LinePrice> prices;
    std::vector<std::int64_t> quantities;  // of the good lines, as their prices read them
    // Each error is paired with the source row it came from.
    std::vector<std::pair<std::int64_t, std::string>> errors;
    std::variant<QuoteTotals, std::string> totals;
};

// Priced starts from the read errors and appends the pricing failures, keyed by each line's source
// row. The stable sort by row then keeps a read error ahead of a pricing error on the same row.
PricedReport Priced(const QuoteReport& report) {
    PricedReport priced;
    priced.errors = report.errors;
    std::vector<LineResult> good_results;
    for (std::size_t i = 0; i < report.quote.lines.size(); ++i) {
        const LinePricing pricing = PriceLineInFull(report.quote.lines[i], Working::Skipped);
        const LineResult& result = pricing.result;
        if (const auto* price = std::get_if<LinePrice>(&result)) {
            priced.good.push_back(i);
            priced.prices.push_back(*price);
            priced.quantities.push_back(pricing.job.read.inputs->quantity);
            good_results.push_back(result);
        } else {
            priced.errors.emplace_back(report.rows[i], std::get<LineProblem>(result).message);
        }
    }
    std::stable_sort(priced.errors.begin(), priced.errors.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // A line without a rate has no total; the report names it by its row.
    for (std::size_t k = 0; k < priced.prices.size(); ++k) {
        // The first good line in quote order that has no line total decides the message. If rows 2
        // and 5 both lack a rate, only row 2 is named.
        if (!priced.prices[k].line_total_cents) {
            priced.totals = "row " + std::to_string(report.rows[priced.good[k]]) +
                            " has no rate per hour, so the lines have no total";
            return priced;
        }
    }
    // Only the good lines' results are totalled, so failed lines add nothing to the subtotal, tax
    // or total.
    priced.totals = TotalLines(good_results, report.quote.header.tax_percent);
    return priced;
}

}  // namespace

// A quote file's lines get rows 1..n by position. For a parts list, the rows come from the list
// and its problems become errors, written as "column: reason" or the reason alone. The shop
// settings are fetched only on the parts-list branch. A file that cannot be read gives nothing and
// sets `problem`.
std::optional<QuoteReport> ReadQuoteReport(const std::string& file,
                                           const std::function<ShopSettings()>& shop,
                                           std::string& problem) {
    QuoteReport report;
    if (IsQuoteFileName(file)) {
        auto read = ReadQuoteFile(file);
        if (const auto* why = std::get_if<std::string>(&read)) {
            problem = *why;
            return std::nullopt;
        }
        report.quote = std::move(std::get<Quote>(read));
        for (std::size_t i = 0; i < report.quote.lines.size(); ++i) {
            report.rows.push_back(static_cast<std::int64_t>(i + 1));
        }
        return report;
    }
    const ShopSettings settings = shop();
    auto read = ReadPartsListFile(file, DefaultJob(settings), DrawingFileMeasurer());
    if (const auto* why = std::get_if<std::string>(&read)) {
        problem = *why;
        return std::nullopt;
    }
    PartsList& list = std::get<PartsList>(read);
    // The header of a new quote, as the window's: the date is not printed.
    report.quote.header = NewQuoteHeader(settings, "");
    report.quote.lines = std::move(list.lines);
    report.rows = std::move(list.rows);
    for (const PartsListProblem& row : list.problems) {
        report.errors.emplace_back(
            row.row, row.column.empty() ? row.reason : row.column + ": " + row.reason);
    }
    return report;
}

// Runs the whole of Priced, so this costs as much as building a full report.
std::vector<std::pair<std::int64_t, std::string>> QuoteErrors(const QuoteReport& report) {
    return Priced(report).errors;
}

// A fixed-width table padded by PaddedRight to widths 5, 22, 10, 14, 13 and 14; the line total is
// left unpadded at the end. The unit price column shows kMinimumChargeText when the minimum charge
// applied, otherwise the price, or blank when there is none.
std::string QuoteText(const QuoteReport& report) {
    const PricedReport priced = Priced(report);
    const std::string& currency = report.quote.header.currency_symbol;
    std::string text =
        "Row  Part                  Quantity  Per part      Lot          Unit price    "
        "Line total\n";
    const auto pad = &PaddedRight;
    for (std::size_t k = 0; k < priced.good.size(); ++k) {
        const QuoteLine& line = report.quote.lines[priced.good[k]];
        const LinePrice& price = priced.prices[k];
        text += pad(std::to_string(report.rows[priced.good[k]]), 5) + pad(line.part, 22) +
                pad(line.job.quantity, 10) + pad(HoursMinutesText(price.minutes_per_part), 14) +
                pad(HoursMinutesText(price.lot_minutes), 13) +
                pad(price.minimum_charge_applied ? std::string(kMinimumChargeText)
                    : price.unit_price_cents     ? currency + MoneyText(*price.unit_price_cents)
                                                 : "",
                    14) +
                (price.line_total_cents ? currency + MoneyText(*price.line_total_cents) : "") +
                "\n";
    }
    // Either the three totals, or one "No total:" line with the reason, followed by the errors in
    // row order.
    if (const auto* totals = std::get_if<QuoteTotals>(&priced.totals)) {
        text += "\nSubtotal: " + currency + MoneyText(totals->subtotal_cents) + "\n";
        text += "Tax:      " + currency + MoneyText(totals->tax_cents) + "\n";
        text += "Total:    " + currency + MoneyText(totals->total_cents) + "\n";
    } else {
        text += "\nNo total: " + std::get<std::string>(priced.totals) + "\n";
    }
    if (!priced.errors.empty()) {
        text += "\nErrors:\n";
        for (const auto& [row, message] : priced.errors) {
            text += "  Row " + std::to_string(row) + ": " + message + "\n";
        }
    }
    return text;
}

// quantity is the number as pricing read it, not the typed text. Cents are integers, or null when
// absent. With no total, the three totals are null and totals_message gives the reason.
std::string QuoteJson(const QuoteReport& report) {
    using nlohmann::json;
    const PricedReport priced = Priced(report);
    json lines = json::array();
    for (std::size_t k = 0; k < priced.good.size(); ++k) {
        const QuoteLine& line = report.quote.lines[priced.good[k]];
        const LinePrice& price = priced.prices[k];
        lines.push_back({{"row", report.rows[priced.good[k]]},
                         {"part", line.part},
                         {"quantity", priced.quantities[k]},
                         {"minutes_per_part", price.minutes_per_part},
                         {"lot_minutes", price.lot_minutes},
                         {"unit_price_cents",
                          price.unit_price_cents ? json(*price.unit_price_cents) : json(nullptr)},
                         {"line_total_cents",
                          price.line_total_cents ? json(*price.line_total_cents) : json(nullptr)},
                         {"minimum_charge_applied", price.minimum_charge_applied}});
    }
    json errors = json::array();
    for (const auto& [row, message] : priced.errors) {
        errors.push_back({{"row", row}, {"message", message}});
    }
    json object = {
        {"currency", report.quote.header.currency_symbol}, {"lines", lines}, {"errors", errors}};
    if (const auto* totals = std::get_if<QuoteTotals>(&priced.totals)) {
        object["subtotal_cents"] = totals->subtotal_cents;
        object["tax_cents"] = totals->tax_cents;
        object["total_cents"] = totals->total_cents;
    } else {
        object["subtotal_cents"] = nullptr;
        object["tax_cents"] = nullptr;
        object["total_cents"] = nullptr;
        object["totals_message"] = std::get<std::string>(priced.totals);
    }
    return object.dump(2) + "\n";
}

}  // namespace velmora::cli
