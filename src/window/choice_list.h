#pragma once

#include <QComboBox>
#include <QStringList>

namespace velmora {

// A drop-down list of fixed entries with a text part the operator may type
// into. An entry chosen from the opened list, with the arrow keys or with
// the wheel counts as chosen, and so does typing an entry's exact text in
// any case ("steel"); typing anything else leaves no entry chosen, and
// nothing completes or replaces what was typed.
class ChoiceList final : public QComboBox {
    Q_OBJECT

  public:
    ChoiceList(const QStringList& entries, QWidget* parent);

    // The position of the chosen entry, -1 when none is chosen.
    int chosenIndex() const { return chosen_; }

    // Chooses an entry as the program does at start.
    void choose(int index);

  signals:
    // The chosen entry changed.
    void chosenChanged();

  private:
    void setChosen(int index);

    int chosen_ = -1;
    bool finishing_edit_ = false;
};

}  // namespace velmora
