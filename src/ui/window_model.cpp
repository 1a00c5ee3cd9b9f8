#include "ui/window_model.h"

namespace velmora {

WindowModel::WindowModel() {
    // Before the first command the result area is hidden, and within it only
    // the rough-cut row, its separators and the totals are shown.
    (*this)[ElementId::Time].visible = false;
    constexpr const char* kLabels[] = {"Rough cut",    "1st skim cut", "2nd skim cut",
                                       "3rd skim cut", "4th skim cut", "5th skim cut"};
    for (std::size_t row = 0; row < kGridRows.size(); ++row) {
        const GridRow& cells = kGridRows[row];
        (*this)[cells.label].text = kLabels[row];
        for (ElementId id : {cells.label, cells.hours, cells.minutes, cells.line_a, cells.line_b}) {
            (*this)[id].visible = row == 0;
        }
    }
}

}  // namespace velmora
