#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <string_view>

#include "ui/calculate_command.h"
#include "ui/message_box_qt.h"
#include "ui/window_model.h"

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class ChoiceList;

// The font of every control without a font of its own, and the large bold
// font of the totals. Both faces come with Debian's fonts-liberation.
QFont DefaultFont();
QFont TotalsFont();

// The style and font that the window's layout is made for; call once the
// application exists.
void UseWindowLook();

// The program's only window: the inputs, the result area and Calculate.
// It builds its controls, copies their values into its model for each
// Calculate and shows what the model holds afterwards; the estimating is
// the command's.
class Main final : public QWidget {
    Q_OBJECT

  public:
    // Messages are shown in modal boxes.
    explicit Main(QWidget* parent = nullptr);
    // Messages go to `messages`, which must outlive the window.
    explicit Main(MessageSink& messages, QWidget* parent = nullptr);

  private:
    // Passes the command's messages on once the widgets show what the
    // model holds, so the results are already hidden while a message shows.
    class ResultsFirst final : public MessageSink {
      public:
        explicit ResultsFirst(Main& window) : window_(window) {}
        void ShowMessage(std::string_view text) override;

      private:
        Main& window_;
    };

    QWidget* Widget(ElementId id) const { return elements_[static_cast<std::size_t>(id)]; }
    bool ResultAreaBuilt() const { return Widget(ElementId::Text3) != nullptr; }
    void BuildControls();
    void BuildResultArea();
    void HookBoxes(QWidget& parent);
    void SetTabOrder();
    void Form_Load();
    void Command1_Click();
    void ReadInputs();
    void ShowResults();
    void ShowWorking();
    // Puts a plain-text summary of the shown estimate on the clipboard;
    // leaves the clipboard alone while no results are shown.
    void CopyEstimate();
    // Lets Ctrl+C in a box without selected text copy the estimate.
    bool eventFilter(QObject* watched, QEvent* event) override;

    MessageBoxSink boxes_{this};
    MessageSink& messages_;
    ResultsFirst results_first_{*this};
    WindowModel model_;

    ChoiceList* wire_ = nullptr;
    ChoiceList* material_ = nullptr;
    ChoiceList* passes_ = nullptr;
    QRadioButton* w010_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QAction* copy_estimate_ = nullptr;
    std::array<QWidget*, kElementCount> elements_{};
};

}  // namespace velmora
