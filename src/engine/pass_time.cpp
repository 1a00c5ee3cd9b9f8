/*
 * Times one pass: RunPass checks the length, finds the selection's table slot and the kind's
 * table, then the thickness band, and turns length over the band's speed into hours and minutes
 * with TimeOfCut. AddUp sums several passes' results and carries minutes into hours.
 */
#include "engine/pass_time.h"

#include "engine/exact_quotient.h"

namespace velmora {
namespace {

std::string_view TooBigMessage(TooBigCheck check) {
    switch (check) {
        case TooBigCheck::PartIsToBig:
            return kPartTooBig;
        case TooBigCheck::NoPowerSetting:
            return kNoPowerSetting;
        case TooBigCheck::None:
            break;
    }
    return {};
}

}  // namespace

PassResult TimeOfCut(double length, double speed) noexcept {
    const std::int64_t minutes = FloorOfScaledQuotient(length, speed, 60);
    return {minutes / 60, minutes % 60};
}

Total AddUp(std::span<const PassResult> passes) noexcept {
    Total total;
    for (const PassResult& pass : passes) {
        total.hour_sum += pass.hours;
        total.minute_sum += pass.minutes;
    }
    // Every 60 summed minutes become an hour: passes of 0:50 and 0:40 give a minute_sum of 90, so
    // 1 hour is carried and 30 minutes remain.
    total.time = {total.hour_sum + total.Carried(), total.minute_sum % 60};
    return total;
}

PassOutcome RunPass(PassKind kind, const PassInput& input) noexcept {
    PassOutcome outcome;
    if (!IsUsableLength(input.length)) {
        outcome.status = PassStatus::UnusableLength;
        return outcome;
    }
    const auto slot = FindTableSlot(input.selection).slot;
    if (!slot) {
        outcome.status = PassStatus::NoTable;
        return outcome;
    }
    const SpeedTable& table = TablesOf(kind).For(*slot);
    if (table.NotApplicable()) {
        outcome.status = PassStatus::NotApplicable;
        return outcome;
    }
    outcome.band = FindBand(table, input.thickness);
    if (outcome.band) {
        outcome.status = PassStatus::Timed;
        outcome.speed = table.bands[*outcome.band].speed;
        outcome.result = TimeOfCut(input.length, outcome.speed);
    } else if (!(input.thickness >= kLowestThickness)) {
        const bool reported = table.too_small_check == TooSmallCheck::PartIsToSmall;
        outcome.status = reported ? PassStatus::TooSmall : PassStatus::OutsideUnchecked;
        outcome.message = reported ? kPartTooSmall : std::string_view{};
    } else {
        outcome.message = TooBigMessage(table.too_big_check);
        outcome.status =
            outcome.message.empty() ? PassStatus::OutsideUnchecked : PassStatus::TooBig;
    }
    return outcome;
}

}  // namespace velmora
