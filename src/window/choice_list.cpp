#include "window/choice_list.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

namespace velmora {
namespace {

// QComboBox gives a text part without a completer one of its own, which
// costs more to build than the rest of the list and which the list takes off
// at once; a text part that has a completer keeps it instead. This one, set
// on each text part just before QComboBox takes it and taken off with the
// other, serves every list.
QCompleter* CompleterToTakeOff() {
    static QPointer<QCompleter> completer;
    if (completer.isNull()) {
        completer = new QCompleter(QCoreApplication::instance());
    }
    return completer;
}

}  // namespace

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
    edit->setCompleter(CompleterToTakeOff());
    setLineEdit(edit);
    connect(edit, &QLineEdit::returnPressed, this, lower);
    connect(edit, &QLineEdit::editingFinished, this, lower);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);

    // Filled, a list without a placeholder text chooses its first entry: it
    // puts the entry's text into the text part and builds its opened list,
    // all to be undone here. With one, no entry is chosen. Qt draws no
    // placeholder in a list with a text part.
    setPlaceholderText(QStringLiteral(" "));
    addItems(entries);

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

#include "moc_choice_list.cpp"
