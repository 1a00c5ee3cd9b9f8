/*
 * Sets the text, visibility and dimming of each result-area element from one Estimate: it writes
 * every row's hours and minutes and hides all rows but the first, then, when the results are
 * shown, reveals the plan's rows and the separator pair of its last row.
 */
#include "estimate/result_area.h"

namespace velmora {

ResultArea::ResultArea(const Estimate& estimate) {
    At(ElementId::Time).visible = estimate.ResultsShown();
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        const GridRow& cells = kGridRows[row];
        At(cells.label).text = kRowLabels[row];
        for (ElementId id : {cells.label, cells.hours, cells.minutes, cells.line_a, cells.line_b}) {
            At(id).visible = row == 0;
        }
        if (row + 1 < kGridRows.size()) {
            const auto& filled = estimate.rows[row];
            At(cells.hours).text = filled ? filled->texts.hours : "0";
            At(cells.minutes).text = filled ? filled->texts.minutes : "0";
            // An unfilled row counts as applying, so its "0" texts are not dimmed.
            const bool applies = !filled || filled->Applies();
            for (ElementId id : {cells.label, cells.hours, cells.minutes}) {
                At(id).dimmed = !applies;
            }
        }
    }
    At(ElementId::Text15).text = NumberText(estimate.total.time.hours);
    At(ElementId::Text16).text = NumberText(estimate.total.time.minutes);

    if (!estimate.ResultsShown()) {
        return;
    }
    // ShownRows counts row 1 too; for "Rough + 2 skims (Speed)" it gives 3, revealing rows 2 and 3
    // and the pair l3a and l3b.
    const auto rows = static_cast<std::size_t>(ShownRows(*estimate.plan));
    for (std::size_t row = 1; row < rows; ++row) {
        for (ElementId id : {kGridRows[row].label, kGridRows[row].hours, kGridRows[row].minutes}) {
            At(id).visible = true;
        }
    }
    At(kGridRows[rows - 1].line_a).visible = true;
    At(kGridRows[rows - 1].line_b).visible = true;
}

}  // namespace velmora
