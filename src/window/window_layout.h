#pragma once

#include <QColor>
#include <QPalette>
#include <span>
#include <string_view>
#include <utility>

class QWidget;

namespace velmora {

// Places and sizes are kept in twips as the layout gives them: 1440 twips
// make an inch, and 15 twips a logical pixel (96 per inch). Qt scales
// logical pixels for the screen.
constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

inline const QColor kLightGrey(192, 192, 192);
inline const QColor kDarkGrey(128, 128, 128);

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);

// The controls of the client area, at their places in `client`: the
// inputs, the diameters in their frame, Calculate and the empty result
// area ("Time").
void PlaceClientControls(QWidget& client);
// The controls of the result area, at their places in `time`.
void PlaceResultControls(QWidget& time);
// The order in which Tab moves the keyboard focus; a control that is
// hidden or disabled is passed over.
std::span<const std::string_view> FocusOrder();
// Each question's label and the field that answers it, so that a screen
// reader tells which label a field belongs to.
std::span<const std::pair<std::string_view, std::string_view>> Buddies();

}  // namespace velmora
