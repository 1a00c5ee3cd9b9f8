#include "estimate/pass_plan.h"

#include <cstddef>

namespace velmora {
namespace {

constexpr PassKind kRoughOnly[] = {PassKind::Rough};
constexpr PassKind kRoughSpeed[] = {PassKind::Rough, PassKind::SpeedSkim};
constexpr PassKind kRoughAccuracy[] = {PassKind::Rough, PassKind::AccuracySkim};
constexpr PassKind kRoughAccuracyFinish[] = {PassKind::Rough, PassKind::AccuracySkim,
                                             PassKind::FinishSkim};
constexpr PassKind kAllButSpeed[] = {PassKind::Rough, PassKind::AccuracySkim, PassKind::FinishSkim,
                                     PassKind::FinalSkim};

using enum RowSource;
constexpr std::array<PassPlan, 8> kPassPlans{{
    {"Rough (Speed)", kRoughOnly, {None, None, None, None}},
    {"Rough + 1 skim (Speed)", kRoughSpeed, {SpeedSkim, None, None, None}},
    {"Rough + 2 skims (Speed)", kRoughSpeed, {SpeedSkim, CopyOfRow2, None, None}},
    {"Rough + 2 skims (Accuracy)", kRoughAccuracy, {AccuracySkim, AccuracySkim, None, None}},
    {"Rough + 2 skims (Finish)", kRoughAccuracyFinish, {AccuracySkim, FinishSkim, None, None}},
    {"Rough + 3 skims (Accuracy)",
     kRoughAccuracyFinish,
     {AccuracySkim, AccuracySkim, FinishSkim, None}},
    {"Rough + 3 skims (Finish)", kAllButSpeed, {AccuracySkim, FinishSkim, FinalSkim, None}},
    {"Rough + 4 skims (Best)", kAllButSpeed, {AccuracySkim, AccuracySkim, FinishSkim, FinalSkim}},
}};

}  // namespace

std::span<const PassPlan> PassPlans() noexcept {
    return kPassPlans;
}

const PassPlan* FindPassPlan(int passes_index) noexcept {
    if (passes_index < 0 || passes_index >= static_cast<int>(kPassPlans.size())) {
        return nullptr;
    }
    return &kPassPlans[static_cast<std::size_t>(passes_index)];
}

int ShownRows(const PassPlan& plan) noexcept {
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
        case None:
        case CopyOfRow2:
            break;
    }
    return PassKind::FinalSkim;
}

}  // namespace velmora
