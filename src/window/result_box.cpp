#include "window/result_box.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

namespace velmora {
namespace {

// Qt keeps this margin left and right of the text inside a line edit, and a
// pixel for the cursor after it.
constexpr qreal kInnerMargin = 2;
constexpr qreal kCursorWidth = 1;
// The smallest font tried, in points, and the step of each try.
constexpr qreal kSmallestPoints = 3;
constexpr qreal kStepPoints = 0.25;

}  // namespace

ResultBox::ResultBox(const QFont& normal, QWidget* parent) : QLineEdit(parent), normal_(normal) {
    setFont(normal_);
    connect(this, &QLineEdit::textChanged, this, &ResultBox::fitText);
}

qreal ResultBox::room() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QMargins margins = textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kInnerMargin - kCursorWidth;
}

void ResultBox::fitText() {
    const QString shown = text();
    QFont font = normal_;
    qreal points = normal_.pointSizeF();
    while (QFontMetricsF(font).horizontalAdvance(shown) > room() && points > kSmallestPoints) {
        points -= kStepPoints;
        font.setPointSizeF(points);
    }
    if (font != this->font()) {
        setFont(font);
    }
}

std::unique_ptr<QMenu> ResultBox::makeContextMenu() {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    menu->addActions(menu_actions_);
    return menu;
}

void ResultBox::contextMenuEvent(QContextMenuEvent* event) {
    makeContextMenu()->exec(event->globalPos());
}

}  // namespace velmora

#include "moc_result_box.cpp"
