#include "window/choice_list.h"

#include <QLineEdit>

namespace velmora {

ChoiceList::ChoiceList(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
    // When Return is pressed in the text part, or editing finishes, QComboBox
    // looks for an entry whose text equals the typed text, makes it current
    // and reports it as activated. That is no choice of the operator's, so
    // activations are ignored meanwhile: the flag is raised by slots connected
    // before the combo box's own and lowered by slots connected after them,
    // and slots run in the order of their connections.
    auto* edit = new QLineEdit(this);
    const auto raise = [this] { finishing_edit_ = true; };
    const auto lower = [this] { finishing_edit_ = false; };
    connect(edit, &QLineEdit::returnPressed, this, raise);
    connect(edit, &QLineEdit::editingFinished, this, raise);
    setLineEdit(edit);
    connect(edit, &QLineEdit::returnPressed, this, lower);
    connect(edit, &QLineEdit::editingFinished, this, lower);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);

    addItems(entries);
    setCurrentIndex(-1);

    connect(edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { setChosen(findText(text, Qt::MatchFixedString)); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!finishing_edit_) {
            setChosen(index);
        }
    });
}

void ChoiceList::choose(int index) {
    setCurrentIndex(index);
    setChosen(currentIndex());
}

void ChoiceList::setChosen(int index) {
    if (index != chosen_) {
        chosen_ = index;
        emit chosenChanged();
    }
}

}  // namespace velmora
