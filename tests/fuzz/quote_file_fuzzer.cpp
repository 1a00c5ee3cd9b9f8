// Reads its bytes as a quote file and checks that the reading gives a quote
// or a message in plain words, never a crash or a hang, and that a quote
// read is saved and read back as the same quote and the same text, and
// prices soundly.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quote/quote_file.h"

namespace velmora {
namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckPrices(const Quote& quote) {
    const QuoteResult result = PriceQuote(quote);
    Require(result.lines.size() == quote.lines.size(), "a result for each line");
    for (const LineResult& line : result.lines) {
        if (const auto* price = std::get_if<LinePrice>(&line)) {
            Require(price->lot_minutes >= price->minutes_per_part, "a lot takes a part's time");
            if (price->unit_price_cents) {
                Require(!price->minimum_charge_applied, "no unit price under a minimum charge");
                Require(price->line_total_cents.has_value(), "a unit price makes a total");
            }
        } else {
            Require(!std::get<LineProblem>(line).message.empty(), "a problem says what it is");
        }
    }
    if (const auto* totals = std::get_if<QuoteTotals>(&result.totals)) {
        Require(totals->tax_cents >= 0 && totals->tax_cents <= totals->subtotal_cents,
                "a tax of at most 100 %");
        Require(totals->total_cents == totals->subtotal_cents + totals->tax_cents,
                "the total adds up");
    } else {
        Require(!std::get<std::string>(result.totals).empty(), "no totals says why");
    }
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = ParseQuote(text);
    if (const auto* error = std::get_if<QuoteFileError>(&read)) {
        Require(!error->message.empty(), "an error says what is wrong");
        // Where the text could not be read as JSON, what is said is the
        // reader's own; elsewhere it may quote the file's names and values.
        const bool unread = error->where.empty() || error->where.starts_with("line ");
        for (const char* word : {"syntax error", "parse error", "json.exception", "unexpected",
                                 "end of input", "literal", "last read"}) {
            Require(!unread || error->message.find(word) == std::string::npos,
                    "an error is said without the parser's words");
        }
        return 0;
    }
    const Quote& quote = std::get<Quote>(read);
    const std::string saved = SerializeQuote(quote);
    const auto again = ParseQuote(saved);
    Require(std::holds_alternative<Quote>(again), "a saved quote reads back");
    Require(std::get<Quote>(again) == quote, "as the same quote");
    Require(SerializeQuote(std::get<Quote>(again)) == saved, "and saves as the same text");
    if (ValidUntil(quote.header)) {
        Require(IsIsoDate(*ValidUntil(quote.header)), "a validity ends on a date");
    }
    CheckPrices(quote);
    return 0;
}
