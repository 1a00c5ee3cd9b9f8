#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "estimate/estimate.h"

namespace velmora {

// The elements of the result area that Calculate writes, by their names in
// the window; the list is kept once, here.
// clang-format off
#define VELMORA_RESULT_ELEMENTS(X)                                                        \
    X(Time)                                                                               \
    X(Label6) X(Label7) X(Label8) X(Label9) X(Label10) X(Label11)                         \
    X(Text3) X(Text4) X(Text5) X(Text6) X(Text7) X(Text8) X(Text9) X(Text10) X(Text11)    \
    X(Text12) X(Text13) X(Text14) X(Text15) X(Text16)                                     \
    X(l1a) X(l1b) X(l2a) X(l2b) X(l3a) X(l3b) X(l4a) X(l4b) X(l5a) X(l5b) X(l6a) X(l6b)
// clang-format on

#define VELMORA_ELEMENT_ID(name) name,
enum class ElementId { VELMORA_RESULT_ELEMENTS(VELMORA_ELEMENT_ID) };
#undef VELMORA_ELEMENT_ID

#define VELMORA_ELEMENT_NAME(name) #name,
inline constexpr std::string_view kElementNames[] = {VELMORA_RESULT_ELEMENTS(VELMORA_ELEMENT_NAME)};
#undef VELMORA_ELEMENT_NAME
inline constexpr std::size_t kElementCount = std::size(kElementNames);

constexpr std::string_view ElementName(ElementId id) {
    return kElementNames[static_cast<std::size_t>(id)];
}

// The red note under the results.
inline constexpr std::string_view kPerfectConditionsNote =
    "Note: Times are based on perfect conditions.";

// The labels of the grid's rows, top to bottom.
inline constexpr std::array<std::string_view, 6> kRowLabels{
    "Rough cut", "1st skim cut", "2nd skim cut", "3rd skim cut", "4th skim cut", "5th skim cut"};

// One row of the grid: its label, its hours and minutes boxes, and the pair
// of separator lines that reaches down to it.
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
    // Drawn in the disabled colour: a row whose pass does not apply to the
    // material keeps its "0" texts, but reads as no cut rather than a cut of
    // no time.
    bool dimmed = false;
};

// What the result area shows after a Calculate: each element's text and
// whether it is shown. Every box that Calculate writes holds "0" unless a
// pass filled its row; row 6 is never written. Only the plan's rows, the
// separator pair of its last row and the result area itself are shown, and
// only when the results are.
class ResultArea {
  public:
    explicit ResultArea(const Estimate& estimate);

    const Element& operator[](ElementId id) const {
        return elements_[static_cast<std::size_t>(id)];
    }

  private:
    Element& At(ElementId id) { return elements_[static_cast<std::size_t>(id)]; }

    std::array<Element, kElementCount> elements_;
};

}  // namespace velmora
