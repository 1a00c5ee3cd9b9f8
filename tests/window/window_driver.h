#pragma once

// Drives the Main window as an operator would: real clicks and keys on the
// offscreen platform, with messages going to a recorder instead of modal
// boxes.

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string_view>
#include <vector>

#include "quote/quote.h"
#include "window/main_window.h"
#include "window/message_box.h"

// A line of 10 parts of Brass in Steel 0.9 in thick, 7 in of cut, the best
// plan, at 95 an hour: priced.
inline velmora::QuoteLine PricedLine(const char* part) {
    velmora::QuoteLine line;
    line.part = part;
    line.wire = 0;
    line.material = 4;
    line.plan = 7;
    line.thickness_text = "0.9";
    line.length_text = "7";
    line.job.quantity = "10";
    line.job.rate_per_hour = "95";
    return line;
}

// Records every message and whether the results were hidden while it showed,
// every question, answered with `answer`, `stale_answer` or `yes` as it asks,
// and what About said.
class Recorder final : public velmora::MessageSink {
  public:
    void ShowMessage(std::string_view text) override {
        messages << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        hidden_while_shown.push_back(time != nullptr && time->isHidden());
    }
    velmora::UnsavedAnswer AskToSave(std::string_view question) override {
        questions << QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size()));
        return answer;
    }
    velmora::StaleAnswer AskAboutStaleRevision(std::string_view question) override {
        questions << QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size()));
        return stale_answer;
    }
    bool AskYesNo(std::string_view question) override {
        questions << QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size()));
        return yes;
    }
    void ShowAbout(std::string_view title, std::string_view text) override {
        abouts << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())) + u'\n' +
                      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    QWidget* time = nullptr;
    QStringList messages;
    std::vector<bool> hidden_while_shown;
    QStringList questions;
    velmora::UnsavedAnswer answer = velmora::UnsavedAnswer::Cancel;
    velmora::StaleAnswer stale_answer = velmora::StaleAnswer::Cancel;
    bool yes = false;
    QStringList abouts;
};

// A window opened for each test, and what the tests do with it.
class WindowDriver : public QObject {
  protected:
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<velmora::Main> window_;

    void Open() {
        recorder_ = std::make_unique<Recorder>();
        window_ = std::make_unique<velmora::Main>(*recorder_);
        recorder_->time = Control("Time");
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void Close() {
        window_.reset();
        recorder_.reset();
    }

    template <typename T = QWidget>
    T* Control(const char* name) const {
        T* control = window_->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }
    QString TextOf(const char* name) const { return Control<QLineEdit>(name)->text(); }
    bool Shown(const char* name) const { return Control(name)->isVisibleTo(window_.get()); }
    void Type(const char* box, const QString& text) {
        Control<QLineEdit>(box)->clear();
        QTest::keyClicks(Control<QLineEdit>(box), text);
    }
    void Calculate() { QTest::mouseClick(Control<QPushButton>("Command1"), Qt::LeftButton); }
    // An entry of the menu bar's menu, by its text.
    QAction* MenuEntry(const char* text) const {
        for (QAction* menu : Control<QMenuBar>("MenuBar")->actions()) {
            for (QAction* action : menu->menu()->actions()) {
                if (action->text() == QString::fromUtf8(text)) {
                    return action;
                }
            }
        }
        qFatal("no menu entry %s", text);
    }
    // The keyboard focus, as the control that holds it: a list rather than
    // its text part.
    static QString Focused() {
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
            focus = focus->parentWidget();
        }
        return focus == nullptr ? QString() : focus->objectName();
    }
    // Where a test writes a picture: beside the test program, in the build
    // folder, wherever it is run from.
    static QString PicturePath(const QString& name) {
        return QCoreApplication::applicationDirPath() + u'/' + name;
    }
    // The same, with the scale before the extension when it is not 1:
    // "job-quote@2x.png".
    static QString ScaledPicturePath(const QString& name, qreal scale) {
        if (scale == 1) {
            return PicturePath(name);
        }
        QString scaled = name;
        return PicturePath(
            scaled.insert(name.lastIndexOf(u'.'), QStringLiteral("@%1x").arg(scale)));
    }
};
