/*
 * Prices the lines of a quote and totals them. PriceLineInFull runs the chain for one line:
 * Calculate on the line's estimate inputs, then PriceJob on the estimate's total minutes, then a
 * LinePrice or the first LineProblem. PriceLine and PriceQuote keep only that result. TotalLines
 * and UnpricedLines both use NoPriceReason, so a line counts as unpriced in both for the same
 * reason. ValidUntil adds the validity to a date that IsIsoDate has already checked.
 */
#include "quote/quote.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iterator>

#include "engine/plain_numbers.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

// Products of a subtotal and a tax need more than 64 bits.
__extension__ typedef __int128 Int128;

// Each job field has a line field of the same name; the return after the switch is reached only by
// a value outside the enum.
LineField FieldOf(JobField field) {
    switch (field) {
        case JobField::Quantity:
            return LineField::Quantity;
        case JobField::StartsPerPart:
            return LineField::StartsPerPart;
        case JobField::MinutesPerStart:
            return LineField::MinutesPerStart;
        case JobField::SetupMinutes:
            return LineField::SetupMinutes;
        case JobField::AllowancePercent:
            return LineField::AllowancePercent;
        case JobField::RatePerHour:
            return LineField::RatePerHour;
        case JobField::MinimumCharge:
            return LineField::MinimumCharge;
    }
    return LineField::Quantity;
}

// Faults with no input of their own, and None, fall through to Thickness.
LineField FieldOf(EstimateFault fault) {
    switch (fault) {
        case EstimateFault::Wire:
            return LineField::Wire;
        case EstimateFault::Material:
        case EstimateFault::CuttingData:  // a wire cut in one material alone
            return LineField::Material;
        case EstimateFault::Plan:
            return LineField::Plan;
        case EstimateFault::Length:
            return LineField::Length;
        case EstimateFault::None:
        case EstimateFault::Thickness:
        case EstimateFault::TableLimit:
        case EstimateFault::NoPowerSetting:
            break;
    }
    return LineField::Thickness;
}

// Why a line has no price, or none when it has one.
std::optional<std::string> NoPriceReason(const LineResult& line) {
    if (const auto* problem = std::get_if<LineProblem>(&line)) {
        return problem->message;
    }
    // An empty line total is read as a missing rate, since a priced line lacks a total in no other
    // case here.
    if (!std::get<LinePrice>(line).line_total_cents) {
        return "it has no rate per hour";
    }
    return std::nullopt;
}

std::string LineNumber(std::size_t index) {
    return "Line " + WholeText(index + 1);
}

}  // namespace

EstimateInputs EstimateInputsOf(const QuoteLine& line) {
    EstimateInputs inputs;
    inputs.wire_index = line.wire;
    inputs.material_index = line.material;
    inputs.passes_index = line.plan;
    // Every line is estimated with the .010 wire.
    inputs.w010 = true;
    inputs.thickness_text = line.thickness_text;
    inputs.length_text = line.length_text;
    return inputs;
}

JobPricing PriceJob(const JobTexts& texts, std::optional<std::int64_t> cutting_minutes,
                    Working working) {
    JobPricing pricing;
    // The texts are read even without a cutting time, with 0 minutes, so that refused texts still
    // show; quoting waits for both a time and every value read.
    pricing.read = ReadJobTexts(texts, cutting_minutes.value_or(0));
    if (!cutting_minutes || !pricing.read.inputs) {
        return pricing;
    }
    pricing.quote = QuoteJob(*pricing.read.inputs, working);
    if (const auto* quote = std::get_if<JobQuote>(&*pricing.quote)) {
        pricing.times = *quote;
    } else {
        // A lot too large to quote: its times, without the cost, still show.
        JobInputs without_cost = *pricing.read.inputs;
        // The job is quoted again without rate or minimum so that its times show; if that is also
        // rejected, times stays empty.
        without_cost.rate_per_hour.reset();
        without_cost.minimum_charge.reset();
        if (auto times = QuoteJob(without_cost, working); std::holds_alternative<JobQuote>(times)) {
            pricing.times = std::get<JobQuote>(std::move(times));
        }
    }
    return pricing;
}

LinePricing PriceLineInFull(const QuoteLine& line, Working working) {
    // The result starts as an empty LinePrice, and every path below replaces it.
    LinePricing pricing{Calculate(EstimateInputsOf(line)), {}, LinePrice{}};
    const Estimate& estimate = pricing.estimate;
    if (!estimate.ResultsShown()) {
        // The job is left unread here, so a caller sees no job values for a line whose estimate
        // failed.
        pricing.result = LineProblem{FieldOf(estimate.fault), estimate.messages.front()};
        return pricing;
    }
    pricing.job = PriceJob(line.job, estimate.TotalMinutes(), working);
    const JobTextsRead& read = pricing.job.read;
    if (!read.inputs) {
        // The first refused field decides the problem, and its rule becomes the message.
        const JobField field = read.refused.front();
        pricing.result = LineProblem{FieldOf(field), std::string(JobFieldRule(field))};
        return pricing;
    }
    if (const auto* rejection = std::get_if<QuoteRejection>(&*pricing.job.quote)) {
        // The texts were read within their ranges, so only the sizes of the
        // part and of the lot are left to reject.
        if (*rejection == QuoteRejection::CuttingMinutes) {
            pricing.result =
                LineProblem{LineField::Length, "The cutting time of one part is too long to quote"};
        } else {
            pricing.result = LineProblem{LineField::Quantity, std::string(kLotTooLarge)};
        }
        return pricing;
    }
    const JobQuote& quote = std::get<JobQuote>(*pricing.job.quote);
    pricing.result = LinePrice{quote.per_part, quote.lot, quote.part_cost_cents,
                               quote.lot_cost_cents, quote.minimum_charge_applies};
    return pricing;
}

LineResult PriceLine(const QuoteLine& line) {
    // Workings are skipped because only the result is kept.
    return PriceLineInFull(line, Working::Skipped).result;
}

std::vector<UnpricedLine> UnpricedLines(std::span<const LineResult> lines) {
    std::vector<UnpricedLine> unpriced;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        if (auto reason = NoPriceReason(lines[index])) {
            unpriced.push_back({index, std::move(*reason)});
        }
    }
    return unpriced;
}

std::optional<std::int64_t> ReadTaxPercent(std::string_view text) {
    // A blank text, or one of spaces and tabs only, is no tax rather than a bad one.
    if (text.find_first_not_of(" \t") == std::string_view::npos) {
        return 0;
    }
    // Four decimals are kept, so the value is in millionths and capped at 100 % = 1'000'000;
    // "8.25" gives 82'500.
    return ReadDecimalText(text, 4, 100 * 10'000);
}

std::variant<QuoteTotals, std::string> TotalLines(std::span<const LineResult> lines,
                                                  std::string_view tax_percent) {
    QuoteTotals totals;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        // Totalling stops at the first unpriced line and names only that one.
        if (auto reason = NoPriceReason(lines[index])) {
            return LineNumber(index) + " has no price: " + *reason;
        }
        // Both are at most 10^18, so their sum fits.
        totals.subtotal_cents += *std::get<LinePrice>(lines[index]).line_total_cents;
        // The check comes after each addition, so the sum never carries past one line over the
        // cap.
        if (totals.subtotal_cents > kMaxSubtotalCents) {
            return "The quote is too large to total: its lines come to more than " +
                   MoneyText(kMaxSubtotalCents);
        }
    }
    const auto tax = ReadTaxPercent(tax_percent);
    if (!tax) {
        return std::string(kTaxMessage);
    }
    // In millionths of the whole, rounded half up.
    totals.tax_cents =
        static_cast<std::int64_t>((Int128{totals.subtotal_cents} * *tax + 500'000) / 1'000'000);
    totals.total_cents = totals.subtotal_cents + totals.tax_cents;
    return totals;
}

QuoteResult PriceQuote(const Quote& quote) {
    QuoteResult result;
    result.lines.reserve(quote.lines.size());
    for (const QuoteLine& line : quote.lines) {
        // Each line is priced on its own, so the lines are filled in even when the totals come
        // back as a message.
        result.lines.push_back(PriceLine(line));
    }
    result.totals = TotalLines(result.lines, quote.header.tax_percent);
    return result;
}

bool IsIsoDate(std::string_view text) {
    // The shape is checked first, so the digit positions read below are all within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = -1;
        const char* first = text.data() + at;
        const auto [end, error] = std::from_chars(first, first + length, value);
        // A field with any character that is not a digit, or a sign, gives -1, and so does year
        // 0000; the check below then refuses it.
        return error == std::errc{} && end == first + length ? value : -1;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 1 || month < 1 || day < 1) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() refuses days past the month's end, such as 2026-02-29 or 2026-04-31.
    return date.ok();
}

std::optional<std::string> ValidUntil(const QuoteHeader& header) {
    if (!IsIsoDate(header.date) || header.validity_days < 0 ||
        header.validity_days > kMaxValidityDays) {
        return std::nullopt;
    }
    const std::string_view text = header.date;
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    // IsIsoDate has already read these fields as numbers, so the results go unchecked.
    std::from_chars(text.data(), text.data() + 4, year);
    std::from_chars(text.data() + 5, text.data() + 7, month);
    std::from_chars(text.data() + 8, text.data() + 10, day);
    const std::chrono::sys_days start = std::chrono::year_month_day{
        std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
    // Day arithmetic on sys_days carries over months and years: 2026-12-12 plus 30 days is
    // 2027-01-11.
    const std::chrono::year_month_day end{start + std::chrono::days(header.validity_days)};
    // A year past 9999 could not be written in four digits, or read back by IsIsoDate.
    if (end.year() > std::chrono::year(9999)) {
        return std::nullopt;
    }
    // "YYYY-MM-DD" takes 10 characters and the terminator, within the 16 bytes.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(end.year()),
                  static_cast<unsigned>(end.month()), static_cast<unsigned>(end.day()));
    return std::string(buffer);
}

}  // namespace velmora
