#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/job_texts.h"

namespace velmora {

// A quote to send: the customer's and the quote's details, and its lines.
// It holds only what was typed and chosen; its times and money are worked
// out from that each time they are needed (PriceLine, PriceQuote).

// The largest number of lines a quote holds, and of rows a parts list
// gives.
inline constexpr std::size_t kMaxQuoteLines = 100'000;
// The longest text of a field, in bytes.
inline constexpr std::size_t kMaxTextBytes = 16 * 1024;
// The highest revision of a quote.
inline constexpr std::int64_t kMaxRevision = 1'000'000'000;
// The longest validity, in days.
inline constexpr std::int64_t kMaxValidityDays = 3650;

struct QuoteHeader {
    std::string customer_name;
    std::string customer_contact;
    std::string customer_address;  // lines ending in "\n" but the last
    std::string quote_number;
    // The revision the shop's records hold this quote as, from 1; 0 while
    // they hold it not.
    std::int64_t revision = 0;
    std::string date;                 // "2026-12-12", or empty while there is none
    std::int64_t validity_days = 30;  // 0 to kMaxValidityDays
    std::string lead_time;
    std::string payment_terms;
    std::string notes;
    std::string prepared_by;
    std::string currency_symbol = "$";
    // The tax in percent as typed: a number from 0 to 100 with "." as the
    // point and at most four decimals, or empty for none.
    std::string tax_percent;

    friend bool operator==(const QuoteHeader&, const QuoteHeader&) = default;
};

// One part of the quote: what it is, the estimate's inputs as typed (always
// with the .010 wire, the one diameter with cutting data) and its job.
struct QuoteLine {
    std::string part;  // the part's name or number
    std::string revision;
    std::string drawing;  // the drawing file's path, empty when none
    int wire = -1;        // an index of kWireNames, -1 when none is chosen
    int material = -1;    // an index of kMaterialNames, -1 when none
    int plan = -1;        // an index of PassPlans(), -1 when none
    std::string thickness_text;
    std::string length_text;
    JobTexts job;
    // The units the drawing's values are in when they are given, overriding
    // what the file says: one of kDrawingUnitsNames, or empty for the file's.
    std::string drawing_units;

    friend bool operator==(const QuoteLine&, const QuoteLine&) = default;
};

// The units a line's drawing may be given in, as parts lists and quote
// files write them.
inline constexpr std::array<std::string_view, 5> kDrawingUnitsNames{"in", "mm", "cm", "ft", "m"};

struct Quote {
    QuoteHeader header;
    std::vector<QuoteLine> lines;

    friend bool operator==(const Quote&, const Quote&) = default;
};

// What Calculate takes for a line.
EstimateInputs EstimateInputsOf(const QuoteLine& line);

// The input of a line that a problem is with, in the order they are checked.
enum class LineField {
    Wire,
    Material,
    Plan,
    Length,
    Thickness,
    Quantity,
    StartsPerPart,
    MinutesPerStart,
    SetupMinutes,
    AllowancePercent,
    RatePerHour,
    MinimumCharge,
};

// Why a line has no figures: the input at fault and the message, which is
// Calculate's first message or the rule of the first job value refused
// (JobFieldRule), or, for a lot that costs more than a quote can hold,
// kLotTooLarge under Quantity.
struct LineProblem {
    LineField field = LineField::Wire;
    std::string message;

    friend bool operator==(const LineProblem&, const LineProblem&) = default;
};

inline constexpr std::string_view kLotTooLarge =
    "The job is too large to quote: lower the quantity, the setup or the rate";

// The figures of a line, from its estimate and its job quote.
struct LinePrice {
    std::int64_t minutes_per_part = 0;  // the job quote's P
    std::int64_t lot_minutes = 0;       // L
    // U; none without a rate, or where the minimum charge applies.
    std::optional<std::int64_t> unit_price_cents;
    // U × quantity, or the minimum charge; none without a rate.
    std::optional<std::int64_t> line_total_cents;
    bool minimum_charge_applied = false;

    friend bool operator==(const LinePrice&, const LinePrice&) = default;
};

using LineResult = std::variant<LinePrice, LineProblem>;

// A job priced for the cutting time of one part: its values read from its
// texts, with the texts refused; with a cutting time and every value read,
// its quote; and the quote whose times show, which for a lot too large to
// quote is the job's without its cost.
struct JobPricing {
    JobTextsRead read;
    std::optional<std::variant<JobQuote, QuoteRejection>> quote;
    std::optional<JobQuote> times;
};
JobPricing PriceJob(const JobTexts& texts, std::optional<std::int64_t> cutting_minutes,
                    Working working = Working::Written);

// The whole chain of a line: its estimate, then, when that shows results,
// its job priced for the estimate's total, and the line's figures or its
// first problem, in the order of LineField. Every price of a line is this.
struct LinePricing {
    Estimate estimate;
    JobPricing job;  // nothing read while the estimate has no results
    LineResult result;
};
LinePricing PriceLineInFull(const QuoteLine& line, Working working = Working::Written);

// The figures of PriceLineInFull, without the workings.
LineResult PriceLine(const QuoteLine& line);

// The money of a quote, in cents: the subtotal is the sum of the line
// totals, the tax the subtotal times the tax percentage rounded half up to
// cents, and the total their sum.
struct QuoteTotals {
    std::int64_t subtotal_cents = 0;
    std::int64_t tax_cents = 0;
    std::int64_t total_cents = 0;

    friend bool operator==(const QuoteTotals&, const QuoteTotals&) = default;
};

// The largest subtotal a quote holds, as large as the largest lot; with a
// tax of up to 100 % its total still fits.
inline constexpr std::int64_t kMaxSubtotalCents = kMaxLotCostCents;

// The totals of the given lines, or why there are none: a line without a
// total (its problem, or no rate), the tax text, or a subtotal above
// kMaxSubtotalCents. Lines are named by their number from 1.
std::variant<QuoteTotals, std::string> TotalLines(std::span<const LineResult> lines,
                                                  std::string_view tax_percent);

// A line without a price, and why: its problem's message or, for a line
// without a rate, "it has no rate per hour".
struct UnpricedLine {
    std::size_t index = 0;  // from 0
    std::string reason;

    friend bool operator==(const UnpricedLine&, const UnpricedLine&) = default;
};

// The lines without a price among the given ones, in order.
std::vector<UnpricedLine> UnpricedLines(std::span<const LineResult> lines);

// The tax percentage in millionths of the whole (8.25 % is 82'500), or none
// when the text is not a number from 0 to 100 with at most four decimals.
// Empty reads as 0.
std::optional<std::int64_t> ReadTaxPercent(std::string_view text);
inline constexpr std::string_view kTaxMessage =
    "Tax is a percentage from 0 to 100 with at most four decimals, or nothing for none";

// Every line priced, and the totals of them all.
struct QuoteResult {
    std::vector<LineResult> lines;
    std::variant<QuoteTotals, std::string> totals;
};
QuoteResult PriceQuote(const Quote& quote);

// The date the quote is valid until: its date plus its validity in days, as
// "2027-01-11"; none when the date is not a date of that form or the
// validity is outside 0 to kMaxValidityDays.
std::optional<std::string> ValidUntil(const QuoteHeader& header);

// Whether a text is a calendar date written "2026-12-12", years 1 to 9999.
bool IsIsoDate(std::string_view text);

}  // namespace velmora
