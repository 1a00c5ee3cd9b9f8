/*
 * Installs an accessibility factory that Qt asks for each object's interface: the widgets named
 * "Main", "ClientArea" and "Time" get interfaces whose children leave out straight QFrame lines,
 * and "Dia" gets a grouping that carries its accessible name. Any other object gets none from this
 * factory. Each child query builds the filtered list again from the widget's current children, so
 * childCount, child and indexOfChild always agree on positions.
 */
#include "window/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame>
#include <QList>
#include <QString>

namespace velmora {
namespace {

// Keeps, in the order of children(), each child widget that is neither a top-level window nor a
// line; every index in WithoutLines counts positions in this list.
QList<QWidget*> ChildrenWithoutLines(const QWidget& parent) {
    QList<QWidget*> children;
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget != nullptr && !widget->isWindow() && !IsLine(*widget)) {
            children << widget;
        }
    }
    return children;
}

// The window and the result area, whose children are read without the
// separator lines between them.
class WithoutLines final : public QAccessibleWidget {
  public:
    WithoutLines(QWidget* widget, QAccessible::Role role, const QString& name = {})
        : QAccessibleWidget(widget, role, name) {}

    int childCount() const override {
        return static_cast<int>(ChildrenWithoutLines(*widget()).size());
    }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ChildrenWithoutLines(*widget());
        // A position past the filtered list, or a negative one, gives no interface.
        if (index < 0 || index >= children.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr) {
            return -1;
        }
        // A child that is a line, a window or not one of this widget's children is not in the
        // list, so it gives -1.
        return static_cast<int>(ChildrenWithoutLines(*widget()).indexOf(child->object()));
    }
};

// The key is not used; the widget's objectName alone picks the interface.
QAccessibleInterface* Interface(const QString& /*key*/, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    const QString name = widget->objectName();
    if (name == QLatin1String("Main")) {
        return new WithoutLines(widget, QAccessible::Window);
    }
    if (name == QLatin1String("ClientArea")) {
        return new WithoutLines(widget, QAccessible::Client);
    }
    if (name == QLatin1String("Time")) {
        return new WithoutLines(widget, QAccessible::Grouping);
    }
    if (name == QLatin1String("Dia")) {
        return new QAccessibleWidget(widget, QAccessible::Grouping, widget->accessibleName());
    }
    return nullptr;
}

}  // namespace

bool IsLine(const QWidget& widget) {
    const auto* frame = qobject_cast<const QFrame*>(&widget);
    return frame != nullptr &&
           (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

void InstallAccessibility() {
    // A function-local static is initialised only once, so the factory is installed on the first
    // call only.
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        return true;
    }();
    (void)installed;
}

}  // namespace velmora
