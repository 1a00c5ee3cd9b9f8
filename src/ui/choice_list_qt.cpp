#include "ui/choice_list_qt.h"

#include <QLineEdit>

namespace velmora {

ChoiceList::ChoiceList(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
    // When editing finishes, QComboBox looks for an entry whose text equals
    // the typed text, makes it current and reports it as activated. That is
    // no choice of the operator's, so activations are ignored while the edit
    // finishes: the flag is raised by a slot connected before the combo
    // box's own and lowered by one connected after it, and slots run in the
    // order of their connections.
    auto* edit = new QLineEdit(this);
    connect(edit, &QLineEdit::editingFinished, this, [this] { finishing_edit_ = true; });
    setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { finishing_edit_ = false; });
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);

    addItems(entries);
    setCurrentIndex(-1);

    connect(edit, &QLineEdit::textEdited, this, [this] { chosen_ = -1; });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!finishing_edit_) {
            chosen_ = index;
        }
    });
}

void ChoiceList::choose(int index) {
    setCurrentIndex(index);
    chosen_ = currentIndex();
}

}  // namespace velmora
