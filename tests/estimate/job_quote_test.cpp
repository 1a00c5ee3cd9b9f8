/*
 * Checks QuoteJob, which turns a JobInputs into either a JobQuote or the QuoteRejection for the
 * first input out of range. A JobQuote holds whole-minute times, cent prices and written working.
 * The Quote helper unwraps a quote that is expected to exist, and each table-driven test runs its
 * cases under SCOPED_TRACE so a failing case is named. Times must round up to a whole minute only
 * when they have a fraction, and the unit price must round half a cent up once from the exact
 * share. The lot must cost that price times the quantity unless a larger minimum charge replaces
 * it. HoursMinutesText and MoneyText are checked out to the int64 limits.
 */
#include "estimate/job_quote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include "examples.h"

namespace velmora {
namespace {

// Non-finite values for the range checks: each one must be rejected wherever it is given.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The quote of inputs that must have one; a failure and an empty quote
// otherwise.
JobQuote Quote(const JobInputs& inputs) {
    // On a rejection this reports a failure naming the rejection's number and returns an empty
    // JobQuote. That way a table loop goes on to its next case instead of stopping.
    const auto result = QuoteJob(inputs);
    if (const auto* rejection = std::get_if<QuoteRejection>(&result)) {
        ADD_FAILURE() << "rejected for " << static_cast<int>(*rejection);
        return {};
    }
    return std::get<JobQuote>(result);
}

// A reference to the shared checked job, so these tests and others built from examples start from
// one set of inputs.
constexpr const JobInputs& kExample = examples::kCheckedJob;

// Takes the inputs by value, so the shared example stays unchanged and each case works on its own
// copy.
JobInputs WithMinimumCharge(JobInputs inputs, double charge) {
    inputs.minimum_charge = charge;
    return inputs;
}

TEST(QuoteJob, WorksOutTheCheckedExampleWithItsWorking) {
    const JobQuote quote = Quote(kExample);
    EXPECT_EQ(quote.cutting, 124);
    EXPECT_EQ(quote.allowance, 13);
    EXPECT_EQ(quote.threading, 3);
    EXPECT_EQ(quote.per_part, 140);
    EXPECT_EQ(quote.lot, 1430);
    // 1430 min × 95 / 60 = 2264.1666… for the lot; shared by 10 parts that is 226.4166…, so 22642
    // cents. The lot then costs 10 × 22642 = 226420, not the time's own cost rounded apart.
    EXPECT_EQ(quote.part_cost_cents, 22642);
    EXPECT_EQ(quote.lot_cost_cents, 226420);
    EXPECT_FALSE(quote.minimum_charge_applies);

    EXPECT_EQ(quote.cutting_working, "124 min = 2 h 4 min, the estimate for one part");
    EXPECT_EQ(quote.allowance_working, "ceil(124 min × 10 %) = ceil(12.4) = 13 min");
    EXPECT_EQ(quote.threading_working, "ceil(2 starts × 1.5 min) = ceil(3) = 3 min");
    EXPECT_EQ(quote.per_part_working,
              "124 min cutting + 13 min allowance + 3 min threading = 140 min = 2 h 20 min");
    EXPECT_EQ(quote.lot_working,
              "ceil(30 min setup) + 10 parts × 140 min = 30 + 1400 = 1430 min = 23 h 50 min");
    EXPECT_EQ(quote.part_cost_working,
              "1430 min × 95 / 60 / 10 parts = 226.4166… = 226.42 rounded to cents");
    EXPECT_EQ(quote.lot_cost_working, "10 parts × 226.42 = 2264.20");
}

TEST(QuoteJob, RoundsEachTimeUpToAWholeMinuteOnlyWhenItHasAFraction) {
    struct Case {
        const char* what;
        JobInputs inputs;
        std::int64_t allowance;
        std::int64_t threading;
        std::int64_t lot;
    };
    // Fields left out of a case add nothing here: with only cutting given, the lot equals the
    // cutting. Worked: 124 min at 250.5 % is 310.62, rounded up to 311, and 124 + 311 = 435. At
    // 0.01 %, 1 min gives 0.0001, which still takes a whole minute, so the lot is 2. The last case
    // rounds the 29.5 min setup to 30 and each part's 0.5 min threading to 1, giving 30 + 3 × (5 +
    // 1). The 10000 min at 0.07 % case must come out 7, not 8.
    const Case cases[] = {
        {"nothing but cutting", {.cutting_minutes = 124}, 0, 0, 124},
        {"no time at all", {.cutting_minutes = 0}, 0, 0, 0},
        {"an exact allowance", {.cutting_minutes = 120, .allowance_percent = 10}, 12, 0, 132},
        {"an allowance with a fraction",
         {.cutting_minutes = 124, .allowance_percent = 10},
         13,
         0,
         137},
        {"the least fraction of an allowance",
         {.cutting_minutes = 1, .allowance_percent = 0.01},
         1,
         0,
         2},
        {"an allowance with decimals",
         {.cutting_minutes = 124, .allowance_percent = 250.5},
         311,
         0,
         435},
        {"the largest allowance", {.cutting_minutes = 7, .allowance_percent = 1000}, 70, 0, 77},
        // As doubles, 10000 × (0.07 / 100) and 100 × 0.07 are a hair over 7.
        {"a decimal allowance that comes out whole",
         {.cutting_minutes = 10'000, .allowance_percent = 0.07},
         7,
         0,
         10'007},
        {"a threading that comes out whole",
         {.cutting_minutes = 0, .starts_per_part = 100, .minutes_per_start = 0.07},
         0,
         7,
         7},
        {"a threading with a fraction",
         {.cutting_minutes = 0, .starts_per_part = 3, .minutes_per_start = 0.1},
         0,
         1,
         1},
        {"no starts",
         {.cutting_minutes = 10, .starts_per_part = 0, .minutes_per_start = 5},
         0,
         0,
         10},
        {"a setup with a fraction", {.cutting_minutes = 5, .setup_minutes = 0.01}, 0, 0, 6},
        {"a setup and a fraction for each part",
         {.cutting_minutes = 5,
          .quantity = 3,
          .starts_per_part = 1,
          .minutes_per_start = 0.5,
          .setup_minutes = 29.5},
         0,
         1,
         30 + 3 * 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobQuote quote = Quote(c.inputs);
        EXPECT_EQ(quote.allowance, c.allowance);
        EXPECT_EQ(quote.threading, c.threading);
        // The per-part time is exactly the sum of the three whole-minute figures.
        EXPECT_EQ(quote.per_part, c.inputs.cutting_minutes + c.allowance + c.threading);
        EXPECT_EQ(quote.lot, c.lot);
    }
}

// The lot costs its unit price times the quantity, never its time's cost
// rounded apart, so a sheet of lines adds up.
TEST(QuoteJob, PricesThePartAndChargesTheLotThatPriceTimesTheQuantity) {
    struct Case {
        std::int64_t quantity;
        std::int64_t lot;
        std::int64_t lot_cost_cents;
        std::int64_t part_cost_cents;
    };
    // Worked: one part's lot of 30 + 140 = 170 min costs 269.1666…, so 26917 cents. For 10000
    // parts, 1400030 min × 95 / 60 / 10000 = 221.67…, so 22167 cents, and the lot is 22167 ×
    // 10000. At kMaxQuantity the unit price stays 22167 and the lot cost is again price times
    // quantity.
    const Case cases[] = {
        {1, 170, 26917, 26917},
        {10, 1430, 226420, 22642},
        {10'000, 1'400'030, 221'670'000, 22167},
        {kMaxQuantity, 14'000'030, 2'216'700'000, 22167},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        JobInputs inputs = kExample;
        inputs.quantity = c.quantity;
        const JobQuote quote = Quote(inputs);
        // The setup changes only the lot, never the per-part time.
        EXPECT_EQ(quote.per_part, 140);
        EXPECT_EQ(quote.lot, c.lot);
        EXPECT_EQ(quote.lot_cost_cents, c.lot_cost_cents);
        EXPECT_EQ(quote.part_cost_cents, c.part_cost_cents);
    }
}

TEST(QuoteJob, RoundsTheUnitPriceHalfACentUpOnce) {
    struct Case {
        const char* what;
        JobInputs inputs;
        std::int64_t part_cost_cents;
        std::int64_t lot_cost_cents;
    };
    // Nothing but setup, so the lot's time is shared out.
    auto setup = [](double minutes, std::int64_t quantity, double rate) {
        // With no cutting and no starts, all of the lot's time comes from setup and is shared out
        // over the quantity.
        return JobInputs{.cutting_minutes = 0,
                         .quantity = quantity,
                         .starts_per_part = 0,
                         .setup_minutes = minutes,
                         .rate_per_hour = rate};
    };
    // Worked: 1 min at 0.3 an hour is 0.005, exactly half a cent, which rounds up to 1 cent; at
    // 0.29 it is 0.00483…, which gives 0. For setup(2, 3, 0.6), 2 × 0.6 / 60 = 0.02 shared by 3 is
    // 0.00666…, which rounds to 1 cent. The lot is then 3 cents, more than the 0.02 its time
    // costs. For setup(1, 2, 0.9), 0.015 / 2 = 0.0075 rounds up to 1 cent.
    const Case cases[] = {
        {"exactly half a cent", {.cutting_minutes = 1, .rate_per_hour = 0.3}, 1, 1},
        {"under half a cent", {.cutting_minutes = 1, .rate_per_hour = 0.29}, 0, 0},
        {"a cent and a half", {.cutting_minutes = 1, .rate_per_hour = 0.9}, 2, 2},
        {"under a cent and a half", {.cutting_minutes = 1, .rate_per_hour = 0.89}, 1, 1},
        // As doubles, 30 × 0.03 / 60 × 100 is a hair under 1.5.
        {"a cent and a half from decimals", {.cutting_minutes = 30, .rate_per_hour = 0.03}, 2, 2},
        {"a cent shared by three parts", setup(1, 3, 0.6), 0, 0},
        {"two cents shared by three parts", setup(2, 3, 0.6), 1, 3},
        // 500.00 over 100000 parts, and 499.99: the unit price is rounded
        // from the exact share, not from a lot cost rounded first.
        {"exactly half a cent a part", setup(300'000, kMaxQuantity, 0.1), 1, 100'000},
        {"a hair under half a cent a part", setup(299'994, kMaxQuantity, 0.1), 0, 0},
        {"a third of a cent and a half a part", setup(1, 2, 0.9), 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobQuote quote = Quote(c.inputs);
        EXPECT_EQ(quote.part_cost_cents, c.part_cost_cents);
        EXPECT_EQ(quote.lot_cost_cents, c.lot_cost_cents);
        // No minimum charge is set, so the lot cost must equal unit price × quantity for every
        // case.
        EXPECT_EQ(quote.lot_cost_cents, *quote.part_cost_cents * c.inputs.quantity);
    }
}

// The minimum is compared with what the parts would be charged, and where
// it applies the lot has no unit price.
TEST(QuoteJob, ChargesTheMinimumOnlyWhenItIsMoreThanTheUnitPriceTimesTheQuantity) {
    struct Case {
        const char* what;
        JobInputs inputs;
        bool applies;
        std::int64_t lot_cost_cents;
    };
    // The checked job's parts cost 10 × 226.42 = 2264.20. A minimum of 2264.17 is above the time's
    // cost but does not apply, while 2264.21 does and makes the lot 226421 cents. A minimum equal
    // to the price does not apply; only a larger one does. At a zero rate the largest minimum
    // still applies, costing kMaxMinimumCharge in cents.
    const Case cases[] = {
        {"a minimum above the cost", WithMinimumCharge(kExample, 3000), true, 300'000},
        {"a minimum below the cost", WithMinimumCharge(kExample, 2000), false, 226'420},
        // The time costs 2264.1666…, and the parts 10 × 226.42.
        {"a minimum between the time's cost and the parts' prices",
         WithMinimumCharge(kExample, 2264.17), false, 226'420},
        {"a minimum equal to the parts' prices", WithMinimumCharge(kExample, 2264.2), false,
         226'420},
        {"a minimum a cent above the parts' prices", WithMinimumCharge(kExample, 2264.21), true,
         226'421},
        {"a minimum equal to the cost",
         {.cutting_minutes = 60, .rate_per_hour = 95, .minimum_charge = 95},
         false,
         9500},
        {"a minimum of nothing at no rate",
         {.cutting_minutes = 60, .rate_per_hour = 0, .minimum_charge = 0},
         false,
         0},
        {"the largest minimum at no rate",
         {.cutting_minutes = 60, .rate_per_hour = 0, .minimum_charge = kMaxMinimumCharge},
         true,
         10'000'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobQuote quote = Quote(c.inputs);
        EXPECT_EQ(quote.minimum_charge_applies, c.applies);
        EXPECT_EQ(quote.lot_cost_cents, c.lot_cost_cents);
        // A unit price is given exactly when the minimum charge does not apply.
        EXPECT_EQ(quote.part_cost_cents.has_value(), !c.applies);
    }
}

TEST(QuoteJob, GivesNoCostWithoutARateEvenWithAMinimumCharge) {
    JobInputs inputs = kExample;
    // With no rate there is no cost at all. A minimum charge is ignored, even 3000, and both cost
    // workings stay empty, while the times are still worked out.
    inputs.rate_per_hour.reset();
    const std::optional<double> minimums[] = {std::nullopt, 0.0, 3000.0};
    for (const std::optional<double>& minimum : minimums) {
        // A missing minimum is traced as -1.
        SCOPED_TRACE(minimum.value_or(-1));
        inputs.minimum_charge = minimum;
        const JobQuote quote = Quote(inputs);
        EXPECT_EQ(quote.lot, 1430);
        EXPECT_EQ(quote.lot_cost_cents, std::nullopt);
        EXPECT_EQ(quote.part_cost_cents, std::nullopt);
        EXPECT_FALSE(quote.minimum_charge_applies);
        EXPECT_EQ(quote.lot_cost_working, "");
        EXPECT_EQ(quote.part_cost_working, "");
    }
}

TEST(QuoteJob, RejectsTheFirstInputOutsideItsRange) {
    struct Case {
        const char* what;
        JobInputs inputs;
        QuoteRejection rejection;
    };
    using enum QuoteRejection;
    // Each case changes only a few fields from the defaults. The rejection names the first bad
    // field in check order: cutting before quantity, rate before minimum. Minutes a start must be
    // finite and within range, and must be a whole number of hundredths as a double. So 1.005,
    // 1e-4, the least positive double, and 0.1 + 0.2 (whose double is not 0.3) are all rejected. A
    // rate of 0.001 is rejected while 0.01 elsewhere is accepted. A NaN minimum is rejected even
    // with no rate.
    const Case cases[] = {
        {"negative cutting", {.cutting_minutes = -1}, CuttingMinutes},
        {"too much cutting", {.cutting_minutes = kMaxCuttingMinutes + 1}, CuttingMinutes},
        {"the least cutting",
         {.cutting_minutes = std::numeric_limits<std::int64_t>::min()},
         CuttingMinutes},
        {"no parts", {.quantity = 0}, Quantity},
        {"negative parts", {.quantity = -5}, Quantity},
        {"too many parts", {.quantity = kMaxQuantity + 1}, Quantity},
        {"negative starts", {.starts_per_part = -1}, StartsPerPart},
        {"too many starts", {.starts_per_part = kMaxStartsPerPart + 1}, StartsPerPart},
        {"negative minutes a start", {.minutes_per_start = -0.01}, MinutesPerStart},
        {"too many minutes a start", {.minutes_per_start = 10'000.01}, MinutesPerStart},
        {"NaN minutes a start", {.minutes_per_start = kNaN}, MinutesPerStart},
        {"infinite minutes a start", {.minutes_per_start = kInfinity}, MinutesPerStart},
        {"three decimals", {.minutes_per_start = 1.005}, MinutesPerStart},
        {"four decimals, written 1e-04", {.minutes_per_start = 0.0001}, MinutesPerStart},
        {"a sum with a binary error", {.minutes_per_start = 0.1 + 0.2}, MinutesPerStart},
        {"the least positive double",
         {.minutes_per_start = std::nextafter(0.0, 1.0)},
         MinutesPerStart},
        {"too long a setup", {.setup_minutes = 1'000'000.01}, SetupMinutes},
        {"a setup of minus infinity", {.setup_minutes = -kInfinity}, SetupMinutes},
        {"too much allowance", {.allowance_percent = 1000.01}, AllowancePercent},
        {"a NaN allowance", {.allowance_percent = kNaN}, AllowancePercent},
        {"a negative rate", {.rate_per_hour = -1}, RatePerHour},
        {"a NaN rate", {.rate_per_hour = kNaN}, RatePerHour},
        {"an infinite rate", {.rate_per_hour = kInfinity}, RatePerHour},
        {"too high a rate", {.rate_per_hour = 1'000'000.01}, RatePerHour},
        {"a rate of a tenth of a cent", {.rate_per_hour = 0.001}, RatePerHour},
        {"a negative minimum", {.rate_per_hour = 95, .minimum_charge = -0.01}, MinimumCharge},
        {"too high a minimum",
         {.rate_per_hour = 95, .minimum_charge = 100'000'000.01},
         MinimumCharge},
        {"a NaN minimum without a rate", {.minimum_charge = kNaN}, MinimumCharge},
        {"two bad inputs", {.cutting_minutes = -1, .quantity = 0}, CuttingMinutes},
        {"a bad rate and a bad minimum",
         {.rate_per_hour = kNaN, .minimum_charge = kNaN},
         RatePerHour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = QuoteJob(c.inputs);
        // Asserted first so that std::get below cannot throw when a quote came back instead of a
        // rejection.
        ASSERT_TRUE(std::holds_alternative<QuoteRejection>(result));
        EXPECT_EQ(std::get<QuoteRejection>(result), c.rejection);
    }
}

TEST(QuoteJob, AcceptsTheLowEndsOfTheRangesAndMinusZero) {
    // Both zeros must be accepted at every low end. Minus zero must be written as a plain 0 in the
    // workings, and a zero minimum charge is "not more" than a zero cost.
    for (const double zero : {0.0, -0.0}) {
        SCOPED_TRACE(zero);
        const JobQuote quote = Quote({.cutting_minutes = 0,
                                      .quantity = 1,
                                      .starts_per_part = 0,
                                      .minutes_per_start = zero,
                                      .setup_minutes = zero,
                                      .allowance_percent = zero,
                                      .rate_per_hour = zero,
                                      .minimum_charge = zero});
        EXPECT_EQ(quote.lot, 0);
        EXPECT_EQ(quote.lot_cost_cents, 0);
        EXPECT_EQ(quote.part_cost_cents, 0);
        EXPECT_EQ(quote.lot_cost_working,
                  "1 part × 0.00 = 0.00\nThe minimum charge of 0 is not more");
        EXPECT_EQ(quote.part_cost_working, "0 min × 0 / 60 / 1 part = 0.00");
    }
}

// Every input at the top of its range.
constexpr JobInputs kLargest{
    .cutting_minutes = kMaxCuttingMinutes,
    .quantity = kMaxQuantity,
    .starts_per_part = kMaxStartsPerPart,
    .minutes_per_start = kMaxMinutesPerStart,
    .setup_minutes = kMaxSetupMinutes,
    .allowance_percent = kMaxAllowancePercent,
};

TEST(QuoteJob, WorksOutTheLargestInputsTogether) {
    const JobQuote quote = Quote(kLargest);
    // At the top of every range: an allowance of 1000 % of the cutting is 10'000'000'000. The lot
    // is 1'000'000 setup + 100000 × 11'100'000'000 min, and all of these must fit in int64.
    EXPECT_EQ(quote.allowance, 10'000'000'000);
    EXPECT_EQ(quote.threading, 100'000'000);
    EXPECT_EQ(quote.per_part, 11'100'000'000);
    EXPECT_EQ(quote.lot, 1'110'000'001'000'000);
    EXPECT_EQ(quote.lot_working,
              "ceil(1000000 min setup) + 100000 parts × 11100000000 min = 1000000 + "
              "1110000000000000 = 1110000001000000 min = 18500000016666 h 40 min");

    // At a cent an hour, 1110000001000000 × 0.01 / 60 = 185000000016.66…; shared by 100000 parts
    // that is 1850000.0016…, so 185000000 cents a part. The lot's 100000 × that price is above the
    // largest minimum, so the minimum does not apply.
    JobInputs cheap = kLargest;
    cheap.rate_per_hour = 0.01;
    cheap.minimum_charge = kMaxMinimumCharge;
    const JobQuote cheap_quote = Quote(cheap);
    EXPECT_EQ(cheap_quote.part_cost_cents, 185'000'000);
    EXPECT_EQ(cheap_quote.lot_cost_cents, 18'500'000'000'000);
    EXPECT_FALSE(cheap_quote.minimum_charge_applies);
    EXPECT_EQ(cheap_quote.part_cost_working,
              "1110000001000000 min × 0.01 / 60 / 100000 parts = 1850000.0016… = 1850000.00 "
              "rounded to cents");
    EXPECT_EQ(cheap_quote.lot_cost_working,
              "100000 parts × 1850000.00 = 185000000000.00\nThe minimum charge of 100000000 is "
              "not more");

    JobInputs dearest = kLargest;
    dearest.rate_per_hour = kMaxRatePerHour;
    dearest.minimum_charge = kMaxMinimumCharge;
    const auto result = QuoteJob(dearest);
    ASSERT_TRUE(std::holds_alternative<QuoteRejection>(result));
    // At the highest rate the lot cost passes its limit, so the quote is rejected with LotCost.
    EXPECT_EQ(std::get<QuoteRejection>(result), QuoteRejection::LotCost);
}

TEST(QuoteJob, QuotesALotCostUpToItsLimitAndRejectsAnyMore) {
    // 6 × 10^11 min at 10^6 an hour cost exactly 10^16.
    JobInputs inputs{.cutting_minutes = 6'000'000,
                     .quantity = kMaxQuantity,
                     .starts_per_part = 0,
                     .rate_per_hour = kMaxRatePerHour};
    const JobQuote quote = Quote(inputs);
    EXPECT_EQ(quote.lot, 600'000'000'000);
    // The cost sits exactly at kMaxLotCostCents and is accepted. The unit price divides it
    // exactly, so neither working has a rounding note.
    EXPECT_EQ(quote.lot_cost_cents, kMaxLotCostCents);
    EXPECT_EQ(quote.part_cost_cents, kMaxLotCostCents / kMaxQuantity);
    EXPECT_EQ(quote.part_cost_working,
              "600000000000 min × 1000000 / 60 / 100000 parts = 100000000000.00");
    EXPECT_EQ(quote.lot_cost_working, "100000 parts × 100000000000.00 = 10000000000000000.00");

    // The 0.01 min setup rounds up to 1 min, making the lot 600000000001 min, which costs past the
    // limit.
    inputs.setup_minutes = 0.01;  // one minute more
    const auto result = QuoteJob(inputs);
    ASSERT_TRUE(std::holds_alternative<QuoteRejection>(result));
    EXPECT_EQ(std::get<QuoteRejection>(result), QuoteRejection::LotCost);
}

TEST(QuoteJob, WritesEachWorkingFromTheFiguresAboveIt) {
    struct Case {
        JobInputs inputs;
        // A pointer to one of JobQuote's string members, so a single loop can check whichever
        // working each case names.
        std::string JobQuote::*working;
        const char* text;
    };
    // Each "ceil(...)" shows the exact product before the whole minute taken from it. The money
    // share is written to at most four decimals with "…" when it goes on, and "rounded to cents"
    // appears only when it has more than two decimals. Worked: 1 min × 0.01 / 60 = 0.0001666…,
    // written 0.0001… and rounded to 0.00. The last cases show the minimum-charge lines: "is more"
    // with the charged amount, "is not more" otherwise, and the part working's note that no unit
    // price is given.
    const Case cases[] = {
        {{.cutting_minutes = 5},
         &JobQuote::cutting_working,
         "5 min = 0 h 5 min, the estimate for one part"},
        {{.cutting_minutes = 120, .allowance_percent = 10},
         &JobQuote::allowance_working,
         "ceil(120 min × 10 %) = ceil(12) = 12 min"},
        {{.cutting_minutes = 124, .allowance_percent = 250.5},
         &JobQuote::allowance_working,
         "ceil(124 min × 250.5 %) = ceil(310.62) = 311 min"},
        {{.cutting_minutes = 1, .allowance_percent = 0.01},
         &JobQuote::allowance_working,
         "ceil(1 min × 0.01 %) = ceil(0.0001) = 1 min"},
        {{.cutting_minutes = 124},
         &JobQuote::allowance_working,
         "ceil(124 min × 0 %) = ceil(0) = 0 min"},
        {{.cutting_minutes = 0, .starts_per_part = 1, .minutes_per_start = 0.25},
         &JobQuote::threading_working,
         "ceil(1 start × 0.25 min) = ceil(0.25) = 1 min"},
        {{.cutting_minutes = 0, .starts_per_part = 0},
         &JobQuote::threading_working,
         "ceil(0 starts × 0 min) = ceil(0) = 0 min"},
        {{.cutting_minutes = 5, .setup_minutes = 0.01},
         &JobQuote::lot_working,
         "ceil(0.01 min setup) + 1 part × 5 min = 1 + 5 = 6 min = 0 h 6 min"},
        // Shown exactly when there is nothing to round.
        {{.cutting_minutes = 60, .rate_per_hour = 95},
         &JobQuote::part_cost_working,
         "60 min × 95 / 60 / 1 part = 95.00"},
        {{.cutting_minutes = 60, .rate_per_hour = 95},
         &JobQuote::lot_cost_working,
         "1 part × 95.00 = 95.00"},
        {{.cutting_minutes = 1, .rate_per_hour = 0.3},
         &JobQuote::part_cost_working,
         "1 min × 0.3 / 60 / 1 part = 0.005 = 0.01 rounded to cents"},
        // Cut after four decimals, never rounded.
        {{.cutting_minutes = 1, .rate_per_hour = 0.01},
         &JobQuote::part_cost_working,
         "1 min × 0.01 / 60 / 1 part = 0.0001… = 0.00 rounded to cents"},
        // 10^6 is written "1e+06" as a double's shortest text.
        {{.cutting_minutes = 1, .rate_per_hour = 1'000'000},
         &JobQuote::part_cost_working,
         "1 min × 1000000 / 60 / 1 part = 16666.6666… = 16666.67 rounded to cents"},
        {{.cutting_minutes = 0,
          .quantity = 3,
          .starts_per_part = 0,
          .setup_minutes = 1,
          .rate_per_hour = 0.6},
         &JobQuote::part_cost_working,
         "1 min × 0.6 / 60 / 3 parts = 0.0033… = 0.00 rounded to cents"},
        {{.cutting_minutes = 0,
          .quantity = 3,
          .starts_per_part = 0,
          .setup_minutes = 1,
          .rate_per_hour = 0.6},
         &JobQuote::lot_cost_working,
         "3 parts × 0.00 = 0.00"},
        {{.cutting_minutes = 0, .quantity = 3, .rate_per_hour = 0, .minimum_charge = 100},
         &JobQuote::part_cost_working,
         "0 min × 0 / 60 / 3 parts = 0.00\nNo unit price: the lot is charged the minimum "
         "charge"},
        {{.cutting_minutes = 0, .quantity = 3, .rate_per_hour = 0, .minimum_charge = 100},
         &JobQuote::lot_cost_working,
         "3 parts × 0.00 = 0.00\nThe minimum charge of 100 is more: 100.00"},
        {WithMinimumCharge(kExample, 3000), &JobQuote::lot_cost_working,
         "10 parts × 226.42 = 2264.20\nThe minimum charge of 3000 is more: 3000.00"},
        {WithMinimumCharge(kExample, 0.5), &JobQuote::lot_cost_working,
         "10 parts × 226.42 = 2264.20\nThe minimum charge of 0.5 is not more"},
        {{.cutting_minutes = 60, .rate_per_hour = 95, .minimum_charge = 95},
         &JobQuote::lot_cost_working,
         "1 part × 95.00 = 95.00\nThe minimum charge of 95 is not more"},
    };
    for (const Case& c : cases) {
        const JobQuote quote = Quote(c.inputs);
        // Reads the member that this case's pointer selects.
        EXPECT_EQ(quote.*c.working, c.text);
    }
}

TEST(QuoteJob, GivesTheSameFiguresWithoutItsWorking) {
    for (const JobInputs& inputs : {kExample, WithMinimumCharge(kExample, 3000), kLargest}) {
        const JobQuote written = Quote(inputs);
        // Working::Skipped must give the same figures as the written quote, with the workings left
        // empty.
        const auto skipped = QuoteJob(inputs, Working::Skipped);
        ASSERT_TRUE(std::holds_alternative<JobQuote>(skipped));
        const JobQuote& figures = std::get<JobQuote>(skipped);
        EXPECT_EQ(figures.per_part, written.per_part);
        EXPECT_EQ(figures.lot, written.lot);
        EXPECT_EQ(figures.lot_cost_cents, written.lot_cost_cents);
        EXPECT_EQ(figures.part_cost_cents, written.part_cost_cents);
        EXPECT_EQ(figures.minimum_charge_applies, written.minimum_charge_applies);
        EXPECT_EQ(figures.lot_working, "");
        EXPECT_EQ(figures.part_cost_working, "");
    }
}

TEST(HoursMinutesText, WritesTheWholeHoursAndTheMinutesLeft) {
    struct Case {
        std::int64_t minutes;
        const char* text;
    };
    // Hours are the quotient toward zero, and minutes are shown as the remainder's size, so -65 is
    // "-1 h 5 min". For the int64 maximum, 9223372036854775807 = 153722867280912930 × 60 + 7. The
    // minimum, which has no positive int64 counterpart, must still write with a remainder of 8.
    const Case cases[] = {
        {0, "0 h 0 min"},
        {5, "0 h 5 min"},
        {59, "0 h 59 min"},
        {60, "1 h 0 min"},
        {140, "2 h 20 min"},
        {1430, "23 h 50 min"},
        {-65, "-1 h 5 min"},
        {std::numeric_limits<std::int64_t>::max(), "153722867280912930 h 7 min"},
        {std::numeric_limits<std::int64_t>::min(), "-153722867280912930 h 8 min"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HoursMinutesText(c.minutes), c.text) << c.minutes;
    }
}

TEST(MoneyText, WritesCentsWithTwoDecimalsAndAPoint) {
    struct Case {
        std::int64_t cents;
        const char* text;
    };
    // The last two digits go after the point, zero-padded, so 5 cents is "0.05". A negative amount
    // keeps its sign even when its whole part is zero, so -5 is "-0.05". Both int64 limits must be
    // written exactly.
    const Case cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {50, "0.50"},
        {100, "1.00"},
        {226417, "2264.17"},
        {1'000'000'000, "10000000.00"},
        {-5, "-0.05"},
        {-226417, "-2264.17"},
        {std::numeric_limits<std::int64_t>::max(), "92233720368547758.07"},
        {std::numeric_limits<std::int64_t>::min(), "-92233720368547758.08"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyText(c.cents), c.text) << c.cents;
    }
}

}  // namespace
}  // namespace velmora
