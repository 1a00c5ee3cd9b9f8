#pragma once

#include <QComboBox>
#include <QStringList>

namespace velmora {

// A drop-down list of fixed entries with a text part the operator may type
// into. Only an entry chosen from the opened list, with the arrow keys or
// with the wheel counts as chosen; typing leaves no entry chosen, even when
// the typed text equals an entry, and nothing completes or replaces what
// was typed.
class ChoiceList final : public QComboBox {
    Q_OBJECT

  public:
    ChoiceList(const QStringList& entries, QWidget* parent);

    // The position of the chosen entry, -1 when none is chosen.
    int chosenIndex() const { return chosen_; }

    // Chooses an entry as the program does at start.
    void choose(int index);

  private:
    int chosen_ = -1;
    bool finishing_edit_ = false;
};

}  // namespace velmora
