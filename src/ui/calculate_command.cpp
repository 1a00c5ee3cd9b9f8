/*
 * Carries out Calculate on a WindowModel: it checks the list choices, the selection's cutting data
 * and the typed length and thickness, stopping at the first problem; then it shows the chosen pass
 * plan's rows, runs that plan's passes, writes each row's hours and minutes and the totals, and
 * keeps what the shown estimate was worked out from. Plans come from the fixed kPassPlans table,
 * indexed by the Passes list's index.
 */
#include "ui/calculate_command.h"

#include <cstdint>
#include <cstdlib>

#include "engine/number_reading.h"
#include "engine/pass_time.h"
#include "engine/result_forms.h"
#include "engine/selection.h"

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
// Order matches the Passes list, since FindPassPlan indexes this table by passes_index. In "Rough
// + 2 skims (Speed)" only one speed skim runs, and row 3 repeats row 2.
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

// The enumerator's value is its slot in PassOutcomes, which has one slot per kPassKinds entry.
std::size_t IndexOf(PassKind kind) {
    return static_cast<std::size_t>(kind);
}

// None and CopyOfRow2 fall to the default, but WriteRowsAndTotals handles both before calling
// this.
PassKind KindOf(RowSource source) {
    switch (source) {
        case SpeedSkim:
            return PassKind::SpeedSkim;
        case AccuracySkim:
            return PassKind::AccuracySkim;
        case FinishSkim:
            return PassKind::FinishSkim;
        default:
            return PassKind::FinalSkim;
    }
}

// ResetResults never hides row 1, so the loop starts at the first skim row; only the last shown
// row gets its separators. For "Rough + 2 skims (Speed)" ShownRows gives 3, so grid rows 1 and 2
// appear, with row 2's lines.
void ShowPlanRows(WindowModel& window, const PassPlan& plan) {
    const int rows = ShownRows(plan);
    for (int row = 1; row < rows; ++row) {
        const GridRow& cells = kGridRows[static_cast<std::size_t>(row)];
        window[cells.label].visible = true;
        window[cells.hours].visible = true;
        window[cells.minutes].visible = true;
    }
    const GridRow& last = kGridRows[static_cast<std::size_t>(rows - 1)];
    window[last.line_a].visible = true;
    window[last.line_b].visible = true;
    window[ElementId::Time].visible = true;
}

// Each pass kind's outcome in this command, where it computed a time.
using PassOutcomes = std::array<std::optional<PassOutcome>, kPassKinds.size()>;

PassOutcomes RunPlan(const PassPlan& plan, const PassInput& input, WindowModel& window,
                     MessageSink& messages) {
    // Slots of passes that computed no time stay empty, and their rows keep "0".
    PassOutcomes outcomes;
    for (PassKind kind : plan.run_list) {
        const PassOutcome outcome = RunPass(kind, input);
        // A pass message resets the results, hiding the result area, yet later passes still run;
        // with Time hidden, Command1_Click then stores no shown estimate.
        if (!outcome.message.empty()) {
            ResetResults(window);
            messages.ShowMessage(outcome.message);
        }
        if (outcome.HasResult()) {
            outcomes[IndexOf(kind)] = outcome;
        }
    }
    return outcomes;
}

// Fills the plan's rows from the pass outcomes and writes the totals, with
// the minutes carried into hours. A row whose pass computed no time keeps
// the "0" that the reset wrote and adds nothing. Gives what each row was
// worked out from.
std::array<std::optional<RowWorking>, 5> WriteRowsAndTotals(WindowModel& window,
                                                            const PassPlan& plan,
                                                            const PassOutcomes& outcomes) {
    std::array<std::optional<RowWorking>, 5> rows;
    auto write = [&](std::size_t row, PassKind kind) {
        const auto& outcome = outcomes[IndexOf(kind)];
        if (!outcome) {
            return;
        }
        RowTexts texts = PassRowTexts(kind, outcome->result);
        window[kGridRows[row].hours].text = std::move(texts.hours);
        window[kGridRows[row].minutes].text = std::move(texts.minutes);
        rows[row] = RowWorking{kind, *outcome};
    };
    write(0, PassKind::Rough);
    for (std::size_t row = 1; row <= plan.skim_rows.size(); ++row) {
        const RowSource source = plan.skim_rows[row - 1];
        // The copy takes row 2's texts and its working, so the copied time is added to the totals
        // a second time.
        if (source == CopyOfRow2) {
            window[kGridRows[row].hours].text = window[kGridRows[1].hours].text;
            window[kGridRows[row].minutes].text = window[kGridRows[1].minutes].text;
            rows[row] = rows[1];
        } else if (source != None) {
            write(row, KindOf(source));
        }
    }

    // Rows without a working stay value-initialised here when handed to AddUp.
    std::array<PassResult, 5> shown{};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (rows[row]) {
            shown[row] = rows[row]->outcome.result;
        }
    }
    const PassResult total = AddUp(shown);
    window[ElementId::Text15].text = NumberText(total.hours);
    window[ElementId::Text16].text = NumberText(total.minutes);
    return rows;
}

}  // namespace

std::span<const PassPlan> PassPlans() noexcept {
    return kPassPlans;
}

const PassPlan* FindPassPlan(int passes_index) noexcept {
    // Any index outside the table, -1 for no choice included, gives no plan.
    if (passes_index < 0 || passes_index >= static_cast<int>(kPassPlans.size())) {
        return nullptr;
    }
    return &kPassPlans[static_cast<std::size_t>(passes_index)];
}

int ShownRows(const PassPlan& plan) noexcept {
    // The last row with a source sets the count: {AccuracySkim, FinishSkim, None, None} sets rows
    // to 2 and then 3.
    int rows = 1;
    for (std::size_t row = 0; row < plan.skim_rows.size(); ++row) {
        if (plan.skim_rows[row] != None) {
            rows = static_cast<int>(row) + 2;
        }
    }
    return rows;
}

std::optional<std::string> ListProblem(int wire_index, int material_index, int passes_index) {
    std::string_view missing[3];
    std::size_t count = 0;
    if (wire_index < 0 || wire_index >= static_cast<int>(kWireNames.size())) {
        missing[count++] = "a wire";
    }
    if (material_index < 0 || material_index >= static_cast<int>(kMaterialNames.size())) {
        missing[count++] = "a material";
    }
    if (FindPassPlan(passes_index) == nullptr) {
        missing[count++] = "a pass plan";
    }
    if (count == 0) {
        return std::nullopt;
    }
    // "a wire", "a wire and a material", "a wire, a material and a pass plan".
    std::string text = "Choose ";
    // Items after the first are joined by ", ", except the last, which takes " and ": with two
    // missing, i = 1 equals count - 1.
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += i + 1 == count ? " and " : ", ";
        }
        text += missing[i];
    }
    text += count == 1 ? " from the list" : " from the lists";
    return text;
}

std::optional<std::string_view> SelectionProblem(int wire_index, int material_index, bool w010) {
    // Only the .010 diameter has data, so this comes before the table lookup.
    if (!w010) {
        return "There is no cutting data for this wire diameter, choose .010";
    }
    // A message is given only for Zinc Coated wire, with a material index from 0 to two below the
    // list's size, that has no table slot; every other case returns none.
    if (FindTableSlot({wire_index, material_index, w010}) ||
        wire_index != static_cast<int>(Wire::ZincCoated) || material_index < 0 ||
        material_index >= static_cast<int>(kMaterialNames.size()) - 1) {
        return std::nullopt;
    }
    // Zinc Coated wire has data for Steel alone.
    static constexpr std::array<std::string_view, 4> kZincCoatedWith{
        "There is no cutting data for Zinc Coated wire with Aluminum",
        "There is no cutting data for Zinc Coated wire with Copper",
        "There is no cutting data for Zinc Coated wire with Carbide",
        "There is no cutting data for Zinc Coated wire with Graphite",
    };
    return kZincCoatedWith[static_cast<std::size_t>(material_index)];
}

void ResetResults(WindowModel& window) {
    using enum ElementId;
    for (ElementId id : {Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, Text12,
                         Text15, Text16}) {
        // Replaces any earlier text with the single "0" that rows without a result keep.
        window[id].text.assign(1, '0');
    }
    // Row 0, the rough cut, stays visible; every skim row and its separators are hidden until
    // ShowPlanRows shows the plan's.
    for (std::size_t row = 1; row < kGridRows.size(); ++row) {
        const GridRow& cells = kGridRows[row];
        for (ElementId id : {cells.label, cells.hours, cells.minutes, cells.line_a, cells.line_b}) {
            window[id].visible = false;
        }
    }
    window[Time].visible = false;
    window.shown_estimate.reset();
}

void Command1_Click(WindowModel& window, MessageSink& messages) {
    // Resetting first means a failed check leaves the results hidden and zeroed.
    ResetResults(window);
    // Only the first check that fails is reported, and then no pass runs.
    if (const auto problem =
            ListProblem(window.wire_index, window.material_index, window.passes_index)) {
        messages.ShowMessage(*problem);
        return;
    }
    if (const auto problem =
            SelectionProblem(window.wire_index, window.material_index, window.w010)) {
        messages.ShowMessage(*problem);
        return;
    }
    const TypedNumber length = ReadTypedNumber(window.text2);
    const TypedNumber thickness = ReadTypedNumber(window.text1);
    // The comma is reported before the value is judged, so it gets its own message instead of a
    // length message.
    if (length.decimal_comma) {
        messages.ShowMessage(kLengthComma);
        return;
    }
    // A negated comparison, so a NaN, for which every comparison is false, is refused as well.
    if (!(length.Inches() > 0.0)) {
        messages.ShowMessage(kLengthNotPositive);
        return;
    }
    if (!IsUsableLength(length.Inches())) {
        messages.ShowMessage(kLengthTooLarge);
        return;
    }
    // The thickness is checked only for a comma; its value goes to the passes as read.
    if (thickness.decimal_comma) {
        messages.ShowMessage(kThicknessComma);
        return;
    }

    // Not null: ListProblem has already refused an index with no plan.
    const PassPlan* plan = FindPassPlan(window.passes_index);
    ShowPlanRows(window, *plan);
    const PassInput input{{window.wire_index, window.material_index, window.w010},
                          thickness.Inches(),
                          length.Inches()};
    const PassOutcomes outcomes = RunPlan(*plan, input, window, messages);
    auto rows = WriteRowsAndTotals(window, *plan, outcomes);
    // Time is visible only when ShowPlanRows showed it and no pass message reset it afterwards.
    if (window[ElementId::Time].visible) {
        window.shown_estimate =
            ShownEstimate{input.selection, window.passes_index, thickness, length, rows};
    }
}

}  // namespace velmora
