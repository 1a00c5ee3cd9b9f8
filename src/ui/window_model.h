#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/number_reading.h"
#include "engine/pass_time.h"
#include "engine/selection.h"

namespace velmora {

// The elements of the result area that the Calculate command writes, by
// their names in the window.
enum class ElementId {
    Time,  // the result area; hiding it hides everything below
    Label6,
    Label7,
    Label8,
    Label9,
    Label10,
    Label11,
    Text3,
    Text4,
    Text5,
    Text6,
    Text7,
    Text8,
    Text9,
    Text10,
    Text11,
    Text12,
    Text13,
    Text14,
    Text15,
    Text16,
    l1a,
    l1b,
    l2a,
    l2b,
    l3a,
    l3b,
    l4a,
    l4b,
    l5a,
    l5b,
    l6a,
    l6b,
};
inline constexpr std::size_t kElementCount = static_cast<std::size_t>(ElementId::l6b) + 1;

// One row of the result grid: its label, its hours and minutes boxes, and
// the pair of separator lines that reaches down to it.
struct GridRow {
    ElementId label;
    ElementId hours;
    ElementId minutes;
    ElementId line_a;
    ElementId line_b;
};
inline constexpr std::array<GridRow, 6> kGridRows{{
    {ElementId::Label6, ElementId::Text3, ElementId::Text4, ElementId::l1a, ElementId::l1b},
    {ElementId::Label7, ElementId::Text5, ElementId::Text6, ElementId::l2a, ElementId::l2b},
    {ElementId::Label8, ElementId::Text7, ElementId::Text8, ElementId::l3a, ElementId::l3b},
    {ElementId::Label9, ElementId::Text9, ElementId::Text10, ElementId::l4a, ElementId::l4b},
    {ElementId::Label10, ElementId::Text11, ElementId::Text12, ElementId::l5a, ElementId::l5b},
    {ElementId::Label11, ElementId::Text13, ElementId::Text14, ElementId::l6a, ElementId::l6b},
}};

struct Element {
    std::string text;
    bool visible = true;
};

// What a shown row of the grid was worked out from.
struct RowWorking {
    PassKind kind;
    PassOutcome outcome;
};

// What the shown results were worked out from: the inputs as read and each
// row's pass. A row the plan does not fill has none.
struct ShownEstimate {
    Selection selection;
    int passes_index = -1;
    TypedNumber thickness;  // as typed; its Inches() is what the passes used
    TypedNumber length;
    std::array<std::optional<RowWorking>, 5> rows;
};

// The window as the Calculate command sees it: the inputs it reads and the
// result elements it writes, each with its text and whether it is shown.
// Any test can build one; the real window copies its inputs in before a
// command and shows the elements afterwards.
struct WindowModel {
    WindowModel();

    // Inputs. A list index is the position of the chosen entry, -1 when none.
    int wire_index = -1;      // Wire
    int material_index = -1;  // Material
    int passes_index = -1;    // Passes
    bool w010 = true;         // the .010 diameter option
    std::string text1;        // Text1: thickness in inches
    std::string text2;        // Text2: length of cut in inches

    // Set by a command that shows its results; none while they are hidden.
    std::optional<ShownEstimate> shown_estimate;

    Element& operator[](ElementId id) { return elements_[static_cast<std::size_t>(id)]; }
    const Element& operator[](ElementId id) const {
        return elements_[static_cast<std::size_t>(id)];
    }

  private:
    std::array<Element, kElementCount> elements_;
};

}  // namespace velmora
