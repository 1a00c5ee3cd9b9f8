// The program as its entry point runs it, driven through one session: the
// window drawn with its start values (Brass, Steel, 0.9 and 7), the best
// plan chosen, one Calculate, the results checked and drawn, and the window
// closed, after which the event loop ends. Run under a memory checker it
// shows that a whole session of the real window leaks nothing and touches no
// memory it should not.
//
// Exits with 0 when the window showed the expected estimate and closed.

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "window/choice_list.h"
#include "window/main_window.h"

namespace {

template <typename Control>
Control* Find(const QWidget& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
        std::fprintf(stderr, "window_once: the window has no %s\n", name);
    }
    return control;
}

bool Expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "window_once: %s\n", what);
    }
    return condition;
}

// Chooses "Rough + 4 skims (Best)", presses Calculate and checks what the
// window shows.
bool CalculateTheBestPlan(const QWidget& window) {
    auto* passes = Find<velmora::ChoiceList>(window, "Passes");
    auto* calculate = Find<QPushButton>(window, "Command1");
    auto* results = Find<QWidget>(window, "Time");
    if (!passes || !calculate || !results) {
        return false;
    }
    passes->choose(7);
    // A message box would wait for an OK that never comes: every box that
    // opens while Calculate runs is closed, and fails the run.
    bool no_message = true;
    QTimer close_messages;
    QObject::connect(&close_messages, &QTimer::timeout, [&no_message] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            no_message = false;
            box->close();
        }
    });
    close_messages.start(0);
    calculate->click();
    // The result area's controls are made at the first Calculate.
    auto* total_hours = Find<QLineEdit>(window, "Text15");
    auto* total_minutes = Find<QLineEdit>(window, "Text16");
    if (!total_hours || !total_minutes) {
        return false;
    }
    const bool results_shown = Expect(results->isVisible(), "the results are hidden");
    const bool totals = Expect(
        total_hours->text() == QStringLiteral("2") && total_minutes->text() == QStringLiteral("4"),
        "the totals are not 2 hours 4 minutes");
    return Expect(no_message, "Calculate showed a message") && results_shown && totals;
}

// Takes the session a step further each time the window draws: once the
// window has been drawn it calculates, and once the results have been drawn
// it closes the window. Each step runs from a zero-timer, outside painting.
class Session final : public QObject {
  public:
    explicit Session(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    bool Estimated() const { return estimated_; }

  private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) {
            return false;
        }
        if (watched == &window_ && !calculated_) {
            calculated_ = true;
            QTimer::singleShot(0, this, [this] { Calculate(); });
        } else if (watched == results_ && !closing_) {
            closing_ = true;
            QTimer::singleShot(0, &window_, &QWidget::close);
        }
        return false;
    }

    void Calculate() {
        estimated_ = CalculateTheBestPlan(window_);
        if (!estimated_) {
            window_.close();
            return;
        }
        results_ = window_.findChild<QWidget*>(QStringLiteral("Time"));
        results_->installEventFilter(this);
    }

    QWidget& window_;
    QWidget* results_ = nullptr;
    bool calculated_ = false;
    bool closing_ = false;
    bool estimated_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmora::UseWindowLook();
    velmora::Main window;
    Session session(window);
    window.show();
    const int status = QApplication::exec();
    return status == 0 && session.Estimated() ? EXIT_SUCCESS : EXIT_FAILURE;
}
