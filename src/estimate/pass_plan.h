#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/pass_kind.h"

namespace velmora {

// What fills a skim row of the grid: one pass kind's result, the texts of
// row 2 copied, or nothing.
enum class RowSource { None, SpeedSkim, AccuracySkim, FinishSkim, FinalSkim, CopyOfRow2 };

// One entry of the Passes list: the passes it runs, in order, and what each
// of rows 2 to 5 shows. Row 1 is always the rough cut.
struct PassPlan {
    std::string_view entry;
    std::span<const PassKind> run_list;
    std::array<RowSource, 4> skim_rows;
};

// The plans' table, kept in this header with the passes they run, so that
// filling the Passes list when the window starts runs no code of the
// estimate's own.
namespace pass_plan_table {

using enum RowSource;

inline constexpr PassKind kRoughOnly[] = {PassKind::Rough};
inline constexpr PassKind kRoughSpeed[] = {PassKind::Rough, PassKind::SpeedSkim};
inline constexpr PassKind kRoughAccuracy[] = {PassKind::Rough, PassKind::AccuracySkim};
inline constexpr PassKind kRoughAccuracyFinish[] = {PassKind::Rough, PassKind::AccuracySkim,
                                                    PassKind::FinishSkim};
inline constexpr PassKind kAllButSpeed[] = {PassKind::Rough, PassKind::AccuracySkim,
                                            PassKind::FinishSkim, PassKind::FinalSkim};

inline constexpr std::array<PassPlan, 8> kPlans{{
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

}  // namespace pass_plan_table

// The entries of the Passes list, in list order.
constexpr std::span<const PassPlan> PassPlans() noexcept {
    return pass_plan_table::kPlans;
}

// The plan chosen by a Passes index, or none for -1 or any other index.
const PassPlan* FindPassPlan(int passes_index) noexcept;

// The rows a plan shows: row 1 and every row that has a source.
int ShownRows(const PassPlan& plan) noexcept;

// The pass kind whose result fills a row, for a source other than None and
// CopyOfRow2.
PassKind KindOf(RowSource source) noexcept;

}  // namespace velmora
