#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/pass_kind.h"
#include "ui/window_model.h"

namespace velmora {

// How the command shows a message: modal, with an OK button only; the
// command goes on once the operator has closed it.
class MessageSink {
  public:
    virtual void ShowMessage(std::string_view text) = 0;

  protected:
    ~MessageSink() = default;
};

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

// The message that names every list without a chosen entry ("Choose a wire
// and a pass plan from the lists"), or none when all three have one.
std::optional<std::string> ListProblem(int wire_index, int material_index, int passes_index);

// What stops a selection from being estimated, or none when it has cutting
// data.
std::optional<std::string_view> SelectionProblem(int wire_index, int material_index, bool w010);

inline constexpr std::string_view kLengthNotPositive =
    "The length of cut must be a number greater than 0";
inline constexpr std::string_view kLengthTooLarge =
    "The length of cut is too large, it can be at most 1000000 inches";
inline constexpr std::string_view kLengthComma =
    "Type the length of cut with \".\" as the decimal point and no thousands separator";
inline constexpr std::string_view kThicknessComma =
    "Type the thickness with \".\" as the decimal point and no thousands separator";

// Writes "0" into the result boxes and totals and hides the skim rows, their
// separators and the result area.
void ResetResults(WindowModel& window);

// Calculate: runs the chosen plan on the window's inputs, fills the grid
// and the totals and shows the result area; every problem is reported
// through `messages`, after which the results stay hidden.
void Command1_Click(WindowModel& window, MessageSink& messages);

}  // namespace velmora
