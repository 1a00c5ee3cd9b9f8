#include "quote/quote.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "examples.h"

namespace velmora {
namespace {

using examples::CheckedLine;

LinePrice Priced(const QuoteLine& line) {
    const LineResult result = PriceLine(line);
    if (const auto* problem = std::get_if<LineProblem>(&result)) {
        ADD_FAILURE() << problem->message;
        return {};
    }
    return std::get<LinePrice>(result);
}

TEST(PriceLine, PricesThePartSoThatTheLineAddsUp) {
    const LinePrice price = Priced(CheckedLine());
    EXPECT_EQ(price.minutes_per_part, 140);
    EXPECT_EQ(price.lot_minutes, 1430);
    // 226.42 × 10, not the lot's 2264.1666… rounded.
    EXPECT_EQ(price.unit_price_cents, 22642);
    EXPECT_EQ(price.line_total_cents, 226420);
    EXPECT_FALSE(price.minimum_charge_applied);
}

TEST(PriceLine, ChargesTheMinimumWithoutAUnitPrice) {
    QuoteLine line = CheckedLine();
    line.job.minimum_charge = "3000";
    EXPECT_EQ(Priced(line), (LinePrice{140, 1430, std::nullopt, 300000, true}));
    line.job.minimum_charge = "2264.20";  // equal: the parts' prices stand
    EXPECT_EQ(Priced(line), (LinePrice{140, 1430, 22642, 226420, false}));
}

TEST(PriceLine, GivesTimesButNoMoneyWithoutARate) {
    QuoteLine line = CheckedLine();
    line.job.rate_per_hour = "";
    line.job.minimum_charge = "3000";
    EXPECT_EQ(Priced(line), (LinePrice{140, 1430, std::nullopt, std::nullopt, false}));
}

TEST(PriceLine, NamesTheInputAtFaultWithItsMessage) {
    struct Case {
        const char* what;
        QuoteLine line;
        LineField field;
        const char* message;
    };
    auto with = [](auto change) {
        QuoteLine line = CheckedLine();
        change(line);
        return line;
    };
    const Case cases[] = {
        {"no wire", with([](QuoteLine& l) { l.wire = -1; }), LineField::Wire,
         "Choose a wire from the list"},
        {"no wire and no plan", with([](QuoteLine& l) { l.wire = -1, l.plan = -1; }),
         LineField::Wire, "Choose a wire and a pass plan from the lists"},
        {"a material outside the list", with([](QuoteLine& l) { l.material = 5; }),
         LineField::Material, "Choose a material from the list"},
        {"no plan", with([](QuoteLine& l) { l.plan = -1; }), LineField::Plan,
         "Choose a pass plan from the list"},
        {"Zinc Coated wire in Copper", with([](QuoteLine& l) { l.wire = 1, l.material = 1; }),
         LineField::Material, "There is no cutting data for Zinc Coated wire with Copper"},
        {"a length with a comma", with([](QuoteLine& l) { l.length_text = "7,5"; }),
         LineField::Length,
         "Type the length of cut with \".\" as the decimal point and no thousands separator"},
        {"no length", with([](QuoteLine& l) { l.length_text = ""; }), LineField::Length,
         "The length of cut must be a number greater than 0"},
        {"a length with a comma and a thickness with one",
         with([](QuoteLine& l) { l.length_text = "7,5", l.thickness_text = "0,9"; }),
         LineField::Length,
         "Type the length of cut with \".\" as the decimal point and no thousands separator"},
        {"a thickness with a comma", with([](QuoteLine& l) { l.thickness_text = "0,9"; }),
         LineField::Thickness,
         "Type the thickness with \".\" as the decimal point and no thousands separator"},
        {"too thick a part", with([](QuoteLine& l) { l.thickness_text = "50"; }),
         LineField::Thickness, "Part is to big"},
        {"a quantity of 10^9", with([](QuoteLine& l) { l.job.quantity = "1000000000"; }),
         LineField::Quantity, "Quantity is a whole number from 1 to 100000"},
        {"a negative rate", with([](QuoteLine& l) { l.job.rate_per_hour = "-95"; }),
         LineField::RatePerHour,
         "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two "
         "decimals"},
        {"a lot too dear to quote",
         with([](QuoteLine& l) { l.job = {"100000", "10000", "10000", "0", "0", "1000000", ""}; }),
         LineField::Quantity,
         "The job is too large to quote: lower the quantity, the setup or "
         "the rate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LineResult result = PriceLine(c.line);
        ASSERT_TRUE(std::holds_alternative<LineProblem>(result));
        EXPECT_EQ(std::get<LineProblem>(result), (LineProblem{c.field, c.message}));
    }
}

// The figures, the estimate and the job's workings of a line come from one
// pricing, so a sheet that shows them all shows one job.
TEST(PriceLineInFull, GivesTheEstimateAndTheJobItsFiguresCameFrom) {
    const LinePricing pricing = PriceLineInFull(CheckedLine());
    EXPECT_TRUE(pricing.estimate.ResultsShown());
    ASSERT_TRUE(pricing.job.read.inputs.has_value());
    EXPECT_EQ(pricing.job.read.inputs->cutting_minutes, 124);
    ASSERT_TRUE(pricing.job.quote.has_value());
    const auto& quote = std::get<JobQuote>(*pricing.job.quote);
    EXPECT_EQ(quote.per_part_working,
              "124 min cutting + 13 min allowance + 3 min threading = 140 min = 2 h 20 min");
    EXPECT_EQ(pricing.result, LineResult(PriceLine(CheckedLine())));

    QuoteLine thick = CheckedLine();
    thick.thickness_text = "50";
    const LinePricing stopped = PriceLineInFull(thick);
    EXPECT_EQ(stopped.estimate.fault, EstimateFault::TableLimit);
    EXPECT_FALSE(stopped.job.quote.has_value());
}

TEST(PriceJob, QuotesOnlyWithACuttingTimeAndEveryValueRead) {
    JobTexts job = CheckedLine().job;
    const JobPricing no_estimate = PriceJob(job, std::nullopt);
    EXPECT_TRUE(no_estimate.read.inputs.has_value());
    EXPECT_FALSE(no_estimate.quote.has_value());
    EXPECT_FALSE(no_estimate.times.has_value());

    job.quantity = "0";
    job.rate_per_hour = "95,5";
    const JobPricing refused = PriceJob(job, 124);
    EXPECT_EQ(refused.read.refused, (std::vector{JobField::Quantity, JobField::RatePerHour}));
    EXPECT_FALSE(refused.quote.has_value());
}

TEST(PriceJob, ShowsTheTimesOfALotTooLargeToQuoteWithoutItsCost) {
    const JobTexts job{"100000", "10000", "10000", "0", "0", "1000000", ""};
    const JobPricing pricing = PriceJob(job, 124);
    ASSERT_TRUE(pricing.quote.has_value());
    EXPECT_EQ(std::get<QuoteRejection>(*pricing.quote), QuoteRejection::LotCost);
    ASSERT_TRUE(pricing.times.has_value());
    EXPECT_EQ(pricing.times->per_part, 124 + 100'000'000);
    EXPECT_EQ(pricing.times->lot_cost_cents, std::nullopt);
}

// Lines with the given totals, in cents.
std::vector<LineResult> Totals(std::initializer_list<std::int64_t> cents) {
    std::vector<LineResult> lines;
    for (const std::int64_t total : cents) {
        lines.emplace_back(LinePrice{1, 1, total, total, false});
    }
    return lines;
}

TEST(TotalLines, AddsTheLinesAndRoundsTheTaxHalfACentUp) {
    struct Case {
        const char* what;
        std::vector<LineResult> lines;
        const char* tax;
        QuoteTotals totals;
    };
    const Case cases[] = {
        {"no lines", {}, "8.25", {0, 0, 0}},
        {"no tax", Totals({226420, 300000}), "", {526420, 0, 526420}},
        {"a tax of nothing", Totals({226420}), "0", {226420, 0, 226420}},
        // 18679.65 cents.
        {"a tax with a fraction of a cent", Totals({226420}), "8.25", {226420, 18680, 245100}},
        {"exactly half a cent of tax", Totals({10}), "5", {10, 1, 11}},
        {"a hair under half a cent of tax", Totals({10}), "4.9999", {10, 0, 10}},
        {"a tax of four decimals",
         Totals({100'000'000}),
         "8.875",
         {100'000'000, 8'875'000, 108'875'000}},
        {"the whole subtotal as tax",
         Totals({kMaxSubtotalCents}),
         "100",
         {kMaxSubtotalCents, kMaxSubtotalCents, 2 * kMaxSubtotalCents}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto totals = TotalLines(c.lines, c.tax);
        ASSERT_TRUE(std::holds_alternative<QuoteTotals>(totals));
        EXPECT_EQ(std::get<QuoteTotals>(totals), c.totals);
    }
}

TEST(TotalLines, GivesNoTotalsWhenALineOrTheTaxHasNone) {
    struct Case {
        const char* what;
        std::vector<LineResult> lines;
        const char* tax;
        const char* message;
    };
    std::vector<LineResult> without_rate = Totals({100, 200});
    std::get<LinePrice>(without_rate[1]).line_total_cents.reset();
    std::vector<LineResult> with_problem = Totals({100});
    with_problem.emplace_back(LineProblem{LineField::Length, "No length"});
    const Case cases[] = {
        {"a line without a rate", without_rate, "", "Line 2 has no price: it has no rate per hour"},
        {"a line with a problem", with_problem, "", "Line 2 has no price: No length"},
        {"a negative tax", Totals({100}), "-5",
         "Tax is a percentage from 0 to 100 with at most four decimals, or nothing for none"},
        {"a tax of five decimals", Totals({100}), "8.87501",
         "Tax is a percentage from 0 to 100 with at most four decimals, or nothing for none"},
        {"a tax above 100 %", Totals({100}), "100.0001",
         "Tax is a percentage from 0 to 100 with at most four decimals, or nothing for none"},
        {"a subtotal a cent too large", Totals({kMaxSubtotalCents, 1}), "",
         "The quote is too large to total: its lines come to more than 10000000000000000.00"},
        {"many of the largest lines",
         Totals({kMaxLotCostCents, kMaxLotCostCents, kMaxLotCostCents}), "",
         "The quote is too large to total: its lines come to more than 10000000000000000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto totals = TotalLines(c.lines, c.tax);
        ASSERT_TRUE(std::holds_alternative<std::string>(totals));
        EXPECT_EQ(std::get<std::string>(totals), c.message);
    }
}

TEST(UnpricedLines, NamesEachLineWithoutAPriceAndWhy) {
    std::vector<LineResult> lines = Totals({100, 200, 300});
    std::get<LinePrice>(lines[1]).line_total_cents.reset();
    lines.emplace_back(LineProblem{LineField::Length, "No length"});
    lines.emplace_back(LinePrice{1, 1, std::nullopt, 500, true});  // a minimum charge
    EXPECT_EQ(UnpricedLines(lines),
              (std::vector<UnpricedLine>{{1, "it has no rate per hour"}, {3, "No length"}}));
    EXPECT_TRUE(UnpricedLines(Totals({100, 200})).empty());
}

TEST(PriceQuote, PricesEveryLineAndTotalsThem) {
    Quote quote;
    quote.header.tax_percent = "10";
    quote.lines = {CheckedLine(), CheckedLine()};
    quote.lines[1].job.minimum_charge = "3000";
    const QuoteResult result = PriceQuote(quote);
    ASSERT_EQ(result.lines.size(), 2U);
    EXPECT_EQ(std::get<LinePrice>(result.lines[1]).line_total_cents, 300000);
    EXPECT_EQ(std::get<QuoteTotals>(result.totals), (QuoteTotals{526420, 52642, 579062}));
}

TEST(ValidUntil, AddsTheValidityToTheDateByTheCalendar) {
    struct Case {
        const char* date;
        std::int64_t days;
        std::optional<std::string> until;
    };
    const Case cases[] = {
        {"2026-12-12", 30, "2027-01-11"},   {"2026-12-12", 0, "2026-12-12"},
        {"2024-02-28", 1, "2024-02-29"},    {"2023-02-28", 1, "2023-03-01"},
        {"2026-01-31", 3650, "2036-01-29"}, {"9999-12-31", 0, "9999-12-31"},
        {"9999-12-31", 1, std::nullopt},    {"2026-12-12", -1, std::nullopt},
        {"2026-12-12", 3651, std::nullopt}, {"2023-02-29", 1, std::nullopt},
        {"2026-13-01", 1, std::nullopt},    {"0000-01-01", 1, std::nullopt},
        {"2026-1-01", 1, std::nullopt},     {"2026/12/12", 1, std::nullopt},
        {"12.12.2026", 1, std::nullopt},    {"", 30, std::nullopt},
    };
    for (const Case& c : cases) {
        QuoteHeader header;
        header.date = c.date;
        header.validity_days = c.days;
        EXPECT_EQ(ValidUntil(header), c.until) << c.date << " + " << c.days;
    }
}

}  // namespace
}  // namespace velmora
