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

// The entries of the Passes list, in list order.
std::span<const PassPlan> PassPlans() noexcept;

// The plan chosen by a Passes index, or none for -1 or any other index.
const PassPlan* FindPassPlan(int passes_index) noexcept;

// The rows a plan shows: row 1 and every row that has a source.
int ShownRows(const PassPlan& plan) noexcept;

// The pass kind whose result fills a row, for a source other than None and
// CopyOfRow2.
PassKind KindOf(RowSource source) noexcept;

}  // namespace velmora
