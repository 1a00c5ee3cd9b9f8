#include "estimate/job_quote.h"

#include <charconv>
#include <iterator>

namespace velmora {
namespace {

// Products of a lot's minutes and a rate need more than 64 bits.
__extension__ typedef __int128 Int128;

// The magnitude of a whole number, which for the most negative one does not
// fit in its own type.
std::uint64_t Magnitude(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? 0 - bits : bits;
}

// A decimal input in hundredths: the exact decimal of the shortest text that
// reads back as `value`, times 100. None when `value` is NaN, negative or
// above `max`, or when that decimal has more than two decimals. As `max` is
// itself a double, the decimal of a value not above it is not above it
// either, so the hundredths stay within 100 × `max`.
std::optional<std::int64_t> Hundredths(double value, double max) {
    if (!(value >= 0 && value <= max)) {
        return std::nullopt;
    }
    if (value == 0) {
        return 0;  // also -0, which is written with its sign
    }
    // Digits with an optional point, then an optional exponent: "1.5",
    // "1e+06", "1.5e-05". At most 17 digits, so they fit.
    char text[32];
    const char* const end = std::to_chars(std::begin(text), std::end(text), value).ptr;
    const char* next = text;
    std::int64_t digits = 0;
    int decimals = 0;
    bool after_point = false;
    for (; next != end && *next != 'e'; ++next) {
        if (*next == '.') {
            after_point = true;
            continue;
        }
        digits = digits * 10 + (*next - '0');
        decimals += after_point ? 1 : 0;
    }
    if (next != end) {
        int exponent = 0;
        std::from_chars(next + 2, end, exponent);
        decimals += next[1] == '-' ? exponent : -exponent;
    }
    if (decimals > 2) {
        return std::nullopt;
    }
    for (; decimals < 2; ++decimals) {
        digits *= 10;
    }
    return digits;
}

// Hundredths in the shortest form: 150 gives "1.5", 9500 gives "95".
std::string DecimalText(std::int64_t hundredths) {
    std::string text = WholeText(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

// numerator / denominator, both positive or zero, with its decimals cut
// after the fourth and "…" after them when it goes on: 124 / 10 gives
// "12.4", 13585 / 6 gives "2264.1666…". The whole part must fit in 64 bits.
std::string ExactText(Int128 numerator, std::int64_t denominator) {
    std::string text = WholeText(static_cast<std::int64_t>(numerator / denominator));
    std::int64_t remainder = static_cast<std::int64_t>(numerator % denominator);
    if (remainder == 0) {
        return text;
    }
    text += '.';
    for (int place = 0; place < 4 && remainder != 0; ++place) {
        const Int128 shifted = Int128{remainder} * 10;
        text += static_cast<char>('0' + static_cast<int>(shifted / denominator));
        remainder = static_cast<std::int64_t>(shifted % denominator);
    }
    if (remainder != 0) {
        text += "…";
    }
    return text;
}

std::int64_t CeilDivide(std::int64_t numerator, std::int64_t denominator) {
    return (numerator + denominator - 1) / denominator;
}

std::string Counted(std::int64_t count, const char* one, const char* many) {
    return WholeText(count) + (count == 1 ? one : many);
}

}  // namespace

std::variant<JobQuote, QuoteRejection> QuoteJob(const JobInputs& inputs, Working working) {
    const std::int64_t cutting = inputs.cutting_minutes;
    const std::int64_t quantity = inputs.quantity;
    const std::int64_t starts = inputs.starts_per_part;
    if (cutting < 0 || cutting > kMaxCuttingMinutes) {
        return QuoteRejection::CuttingMinutes;
    }
    if (quantity < 1 || quantity > kMaxQuantity) {
        return QuoteRejection::Quantity;
    }
    if (starts < 0 || starts > kMaxStartsPerPart) {
        return QuoteRejection::StartsPerPart;
    }
    const auto per_start = Hundredths(inputs.minutes_per_start, kMaxMinutesPerStart);
    if (!per_start) {
        return QuoteRejection::MinutesPerStart;
    }
    const auto setup = Hundredths(inputs.setup_minutes, kMaxSetupMinutes);
    if (!setup) {
        return QuoteRejection::SetupMinutes;
    }
    const auto percent = Hundredths(inputs.allowance_percent, kMaxAllowancePercent);
    if (!percent) {
        return QuoteRejection::AllowancePercent;
    }
    std::optional<std::int64_t> rate;  // cents per hour
    if (inputs.rate_per_hour) {
        rate = Hundredths(*inputs.rate_per_hour, kMaxRatePerHour);
        if (!rate) {
            return QuoteRejection::RatePerHour;
        }
    }
    std::optional<std::int64_t> minimum;  // cents
    if (inputs.minimum_charge) {
        minimum = Hundredths(*inputs.minimum_charge, kMaxMinimumCharge);
        if (!minimum) {
            return QuoteRejection::MinimumCharge;
        }
    }

    // Within the ranges: A ≤ 10^10, S ≤ 10^8, P < 1.2 × 10^10 and
    // L < 1.2 × 10^15 minutes, all far inside 64 bits.
    JobQuote quote;
    quote.cutting = cutting;
    const std::int64_t allowance_ten_thousandths = cutting * *percent;
    quote.allowance = CeilDivide(allowance_ten_thousandths, 10'000);
    const std::int64_t threading_hundredths = starts * *per_start;
    quote.threading = CeilDivide(threading_hundredths, 100);
    quote.per_part = cutting + quote.allowance + quote.threading;
    const std::int64_t setup_minutes = CeilDivide(*setup, 100);
    quote.lot = setup_minutes + quantity * quote.per_part;

    // The lot's time costs L × rate / 60 with the rate in cents per hour: in
    // sixtieths of a cent, below 1.2 × 10^15 × 10^8. The unit price is its
    // share for one part rounded half up, and the lot costs exactly that
    // many unit prices, so a sheet's lines add up.
    Int128 cost_sixtieths = 0;
    const std::int64_t share = 60 * quantity;  // sixtieths of a cent a part
    Int128 unit = 0;
    if (rate) {
        cost_sixtieths = Int128{quote.lot} * *rate;
        unit = (2 * cost_sixtieths + share) / (2 * share);
        const Int128 parts_cost = unit * quantity;
        quote.minimum_charge_applies = minimum && Int128{*minimum} > parts_cost;
        const Int128 cost = quote.minimum_charge_applies ? Int128{*minimum} : parts_cost;
        if (cost > kMaxLotCostCents) {
            return QuoteRejection::LotCost;
        }
        quote.lot_cost_cents = static_cast<std::int64_t>(cost);
        if (!quote.minimum_charge_applies) {
            quote.part_cost_cents = static_cast<std::int64_t>(unit);
        }
    }
    if (working == Working::Skipped) {
        return quote;
    }

    quote.cutting_working =
        WholeText(cutting) + " min = " + HoursMinutesText(cutting) + ", the estimate for one part";
    quote.allowance_working = "ceil(" + WholeText(cutting) + " min × " + DecimalText(*percent) +
                              " %) = ceil(" + ExactText(allowance_ten_thousandths, 10'000) +
                              ") = " + WholeText(quote.allowance) + " min";
    quote.threading_working = "ceil(" + Counted(starts, " start", " starts") + " × " +
                              DecimalText(*per_start) + " min) = ceil(" +
                              ExactText(threading_hundredths, 100) +
                              ") = " + WholeText(quote.threading) + " min";
    quote.per_part_working = WholeText(cutting) + " min cutting + " + WholeText(quote.allowance) +
                             " min allowance + " + WholeText(quote.threading) +
                             " min threading = " + WholeText(quote.per_part) +
                             " min = " + HoursMinutesText(quote.per_part);
    quote.lot_working = "ceil(" + DecimalText(*setup) + " min setup) + " +
                        Counted(quantity, " part", " parts") + " × " + WholeText(quote.per_part) +
                        " min = " + WholeText(setup_minutes) + " + " +
                        WholeText(quantity * quote.per_part) + " = " + WholeText(quote.lot) +
                        " min = " + HoursMinutesText(quote.lot);
    if (rate) {
        // Below 10^16 cents, as the lot of these unit prices was not rejected.
        const auto unit_cents = static_cast<std::int64_t>(unit);
        std::string& part = quote.part_cost_working;
        part = WholeText(quote.lot) + " min × " + DecimalText(*rate) + " / 60 / " +
               Counted(quantity, " part", " parts") + " = ";
        part += cost_sixtieths % share == 0 ? MoneyText(unit_cents)
                                            : ExactText(cost_sixtieths, 100 * share) + " = " +
                                                  MoneyText(unit_cents) + " rounded to cents";
        std::string& lot = quote.lot_cost_working;
        lot = Counted(quantity, " part", " parts") + " × " + MoneyText(unit_cents) + " = " +
              MoneyText(unit_cents * quantity);
        if (quote.minimum_charge_applies) {
            part += "\nNo unit price: the lot is charged the minimum charge";
            lot += "\nThe minimum charge of " + DecimalText(*minimum) +
                   " is more: " + MoneyText(*quote.lot_cost_cents);
        } else if (minimum) {
            lot += "\nThe minimum charge of " + DecimalText(*minimum) + " is not more";
        }
    }
    return quote;
}

std::string HoursMinutesText(std::int64_t minutes) {
    const std::uint64_t magnitude = Magnitude(minutes);
    // The sign is appended rather than prefixed: GCC 12 at -O3 takes a C
    // string added before a temporary string for an overlapping copy
    // (-Wrestrict).
    std::string text = minutes < 0 ? "-" : "";
    text += WholeText(magnitude / 60) + " h " + WholeText(magnitude % 60) + " min";
    return text;
}

}  // namespace velmora
