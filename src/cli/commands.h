#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/drawing.h"
#include "estimate/estimate.h"
#include "quote/quote.h"
#include "quote/shop_settings.h"

namespace velmora::cli {

// What velmora-cli prints, made from values so that the command line only
// reads its arguments and writes these.

// The exit statuses.
inline constexpr int kDone = 0;
inline constexpr int kUnusableInput = 1;
inline constexpr int kBadUsage = 2;

// The measurements as text: the totals, then one line per contour and per
// layer, what is skipped and the notes.
std::string MeasureText(std::string_view file, const Drawing& drawing);
// The same as one JSON object.
std::string MeasureJson(std::string_view file, const Drawing& drawing);

// The estimate's messages, rows and total as one JSON object, with the
// notes of the drawing its length came from ("notes", empty without one).
std::string EstimateJson(const Estimate& estimate, const std::vector<std::string>& notes);
// The notes of the drawing an estimate's length came from, for its text:
// "Note: " and the note, one a line.
std::string NotesText(const std::vector<std::string>& notes);

// A quote read for the command line: its lines and, for a parts list, the
// row each came from (the header is row 1; a quote file's lines are
// numbered from 1), and the rows that gave no line, with why.
struct QuoteReport {
    Quote quote;
    std::vector<std::int64_t> rows;
    std::vector<std::pair<std::int64_t, std::string>> errors;
};

// Reads a quote file (.velmora) or a parts list (any other file, as CSV);
// a list is read as the window imports it, with the shop's settings, which
// `shop` gives when asked: the job values a row leaves out, and the
// currency and tax of a new quote. Its drawings are measured. Prices every
// line, and counts a line without figures as an error of its row. Nothing
// when the file can't be read at all; then `problem` says why.
std::optional<QuoteReport> ReadQuoteReport(const std::string& file,
                                           const std::function<ShopSettings()>& shop,
                                           std::string& problem);

// Every error of a report, the rows that gave no line and the lines
// without figures, in the order of their rows.
std::vector<std::pair<std::int64_t, std::string>> QuoteErrors(const QuoteReport& report);

// The good lines and the totals of them: one line each with its row, part,
// quantity, time per part and of the lot, unit price and line total; then
// the subtotal, tax and total; then the errors.
std::string QuoteText(const QuoteReport& report);
// The same as one JSON object: "currency", "lines" [{"row", "part",
// "quantity", "minutes_per_part", "lot_minutes", "unit_price_cents" (null
// where the minimum charge applies or there is no rate),
// "line_total_cents", "minimum_charge_applied"}], "errors" [{"row",
// "message"}], "subtotal_cents", "tax_cents", "total_cents" (null when the
// good lines have no total, and then "totals_message").
std::string QuoteJson(const QuoteReport& report);

// The pass plans, one a line with its number: "1  Rough cut only".
std::string PlansText();

// The index of the entry that a text names, ignoring case; for plans also
// its number from 1. None when it names no entry.
std::optional<int> FindEntry(const std::vector<std::string_view>& entries, std::string_view text,
                             bool by_number);

// A number of a command line argument, read whatever the locale: the whole
// text must be one finite decimal.
std::optional<double> ReadArgumentNumber(std::string_view text);

}  // namespace velmora::cli
