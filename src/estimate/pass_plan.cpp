/*
 * Looks up Passes list entries by index and maps a plan's row sources to the pass kinds whose
 * results fill them.
 */
#include "estimate/pass_plan.h"

#include <cstddef>

namespace velmora {

using enum RowSource;

const PassPlan* FindPassPlan(int passes_index) noexcept {
    if (passes_index < 0 || passes_index >= static_cast<int>(PassPlans().size())) {
        return nullptr;
    }
    return &PassPlans()[static_cast<std::size_t>(passes_index)];
}

int ShownRows(const PassPlan& plan) noexcept {
    // Row 1 always shows; skim_rows[r] is grid row r + 2, so the last non-None source sets the
    // count: {SpeedSkim, CopyOfRow2, None, None} gives 3.
    int rows = 1;
    for (std::size_t row = 0; row < plan.skim_rows.size(); ++row) {
        if (plan.skim_rows[row] != None) {
            rows = static_cast<int>(row) + 2;
        }
    }
    return rows;
}

PassKind KindOf(RowSource source) noexcept {
    switch (source) {
        case SpeedSkim:
            return PassKind::SpeedSkim;
        case AccuracySkim:
            return PassKind::AccuracySkim;
        case FinishSkim:
            return PassKind::FinishSkim;
        case FinalSkim:
        // These have no pass kind of their own and fall through to FinalSkim.
        case None:
        case CopyOfRow2:
            break;
    }
    return PassKind::FinalSkim;
}

}  // namespace velmora
