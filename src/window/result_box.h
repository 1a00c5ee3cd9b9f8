#pragma once

#include <QFont>
#include <QLineEdit>
#include <QList>
#include <memory>

class QAction;
class QMenu;

namespace velmora {

// A box of the result area. Every digit of a number shows inside it: when
// the text is too wide for the box at its normal font, the font shrinks
// until the text fits, and it returns to normal when the text is short
// again; the box keeps its place and size. Its context menu holds the
// standard entries and then the window's own actions.
class ResultBox final : public QLineEdit {
    Q_OBJECT

  public:
    ResultBox(const QFont& normal, QWidget* parent);

    // Adds an action to the end of the context menu.
    void addMenuAction(QAction* action) { menu_actions_ << action; }

    // The context menu as it would open; not yet shown.
    std::unique_ptr<QMenu> makeContextMenu();

    // The width that a text may take without scrolling, in logical pixels.
    qreal room() const;

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void fitText();

    QFont normal_;
    QList<QAction*> menu_actions_;
};

}  // namespace velmora
