#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "engine/text_forms.h"

namespace velmora {

// The arithmetic of a job quote: from the estimated cutting time of one part
// to the time and the cost of a lot of parts.
//
// Each decimal input is taken as the exact decimal of its shortest
// round-trip text (1.5 is 15/10, never the binary fraction nearest to it),
// and all figures are worked out in whole numbers, without floating point.
// Inputs are never clamped: a value outside its range, negative, NaN,
// infinite or with more than two decimals is rejected and there is no
// quote. -0 counts as 0.

// The ranges of the inputs, ends included.
inline constexpr std::int64_t kMaxCuttingMinutes = 1'000'000'000;
inline constexpr std::int64_t kMaxQuantity = 100'000;
inline constexpr std::int64_t kMaxStartsPerPart = 10'000;
inline constexpr double kMaxMinutesPerStart = 10'000;
inline constexpr double kMaxSetupMinutes = 1'000'000;
inline constexpr double kMaxAllowancePercent = 1'000;
inline constexpr double kMaxRatePerHour = 1'000'000;
inline constexpr double kMaxMinimumCharge = 100'000'000;

// The largest lot cost quoted, in cents (10^16 in money). At the largest
// inputs every time fits easily: a lot takes at most 1'110'000'001'000'000
// minutes. Its cost at the largest rate would not fit in 64 bits of cents,
// so a job whose unit price times its quantity is more than this is
// rejected instead.
inline constexpr std::int64_t kMaxLotCostCents = 1'000'000'000'000'000'000;

struct JobInputs {
    // The estimate's total for one part in whole minutes, 0 to
    // kMaxCuttingMinutes.
    std::int64_t cutting_minutes = 0;
    // Whole parts in the lot, 1 to kMaxQuantity.
    std::int64_t quantity = 1;
    // Times the wire is threaded and a cut started on each part, 0 to
    // kMaxStartsPerPart.
    std::int64_t starts_per_part = 1;
    // Minutes to thread the wire and start one cut, 0 to kMaxMinutesPerStart,
    // at most two decimals.
    double minutes_per_start = 0;
    // Minutes to set up the machine once for the lot, 0 to kMaxSetupMinutes,
    // at most two decimals.
    double setup_minutes = 0;
    // Added to the cutting time, in percent of it, 0 to kMaxAllowancePercent,
    // at most two decimals.
    double allowance_percent = 0;
    // Money per hour of machine time, 0 to kMaxRatePerHour, at most two
    // decimals. Without it the quote has no cost.
    std::optional<double> rate_per_hour = std::nullopt;
    // The least money the lot is charged, 0 to kMaxMinimumCharge, at most two
    // decimals. Checked even without a rate, but it gives a cost only with one.
    std::optional<double> minimum_charge = std::nullopt;
};

// Why a job has no quote: the first input in the order of JobInputs that is
// not acceptable, or LotCost when the lot would cost more than
// kMaxLotCostCents.
enum class QuoteRejection {
    CuttingMinutes,
    Quantity,
    StartsPerPart,
    MinutesPerStart,
    SetupMinutes,
    AllowancePercent,
    RatePerHour,
    MinimumCharge,
    LotCost,
};

// The figures of a quote, each worked out from those above it, and for each
// the working that shows how, for its tooltip: every input decimal in its
// shortest form ("1.5"), and any fraction cut to at most four decimals with
// "…" after it when it goes on; the only rounding is the rounding to cents
// that the cost figures name.
struct JobQuote {
    // T: the cutting time of one part, as given, in minutes.
    std::int64_t cutting = 0;
    // A = ceil(T × allowance / 100) minutes.
    std::int64_t allowance = 0;
    // S = ceil(starts per part × minutes per start) minutes.
    std::int64_t threading = 0;
    // P = T + A + S minutes.
    std::int64_t per_part = 0;
    // L = ceil(setup minutes) + quantity × P minutes.
    std::int64_t lot = 0;
    // C = U × quantity exactly (U the unit price below), so the lot is the
    // sum of its parts' prices; or the minimum charge where that is more.
    // Only with a rate.
    std::optional<std::int64_t> lot_cost_cents;
    // U = L × rate / 60 / quantity, exact, then rounded half up to cents:
    // the unit price. Only with a rate, and none where the minimum charge
    // applies, as the lot then has no price a part.
    std::optional<std::int64_t> part_cost_cents;
    // Whether the minimum charge is more than U × quantity and so is the lot
    // cost; false without a rate or without a minimum charge, and when the
    // two are equal.
    bool minimum_charge_applies = false;

    // "124 min = 2 h 4 min, the estimate for one part"
    std::string cutting_working;
    // "ceil(124 min × 10 %) = ceil(12.4) = 13 min"
    std::string allowance_working;
    // "ceil(2 starts × 1.5 min) = ceil(3) = 3 min"
    std::string threading_working;
    // "124 min cutting + 13 min allowance + 3 min threading = 140 min = 2 h 20 min"
    std::string per_part_working;
    // "ceil(30 min setup) + 10 parts × 140 min = 30 + 1400 = 1430 min = 23 h 50 min"
    std::string lot_working;
    // "10 parts × 226.42 = 2264.20", followed with a minimum charge by
    // "\nThe minimum charge of 100 is not more", or, when it applies, by
    // "\nThe minimum charge of 3000 is more: 3000.00". Empty without a rate.
    std::string lot_cost_working;
    // "1430 min × 95 / 60 / 10 parts = 226.4166… = 226.42 rounded to cents",
    // or "60 min × 95 / 60 / 1 part = 95.00" when there is nothing to round;
    // followed, when the minimum charge applies, by "\nNo unit price: the
    // lot is charged the minimum charge". Empty without a rate.
    std::string part_cost_working;
};

// Whether a quote's workings are written, or left empty where only its
// figures are wanted.
enum class Working { Written, Skipped };

// The quote of a job, or why there is none.
std::variant<JobQuote, QuoteRejection> QuoteJob(const JobInputs& inputs,
                                                Working working = Working::Written);

// Minutes as the main window shows times: "2 h 20 min", "0 h 5 min", with
// "-" in front when negative.
std::string HoursMinutesText(std::int64_t minutes);

}  // namespace velmora
