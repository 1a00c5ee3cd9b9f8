/*
 * Shows the program's messages and questions in Qt message boxes. MakeMessageBox builds a
 * plain-text warning box with the application title, widened by a spacer so the caption fits. Each
 * ask method starts from that box, changes its icon and buttons, and runs it modally. The About
 * box is the exception: it returns at once and deletes itself when closed.
 */
#include "window/message_box.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QString>

#include "window/qt_text.h"

namespace velmora {

// Example: if the title advances 240 pixels in the enlarged bold font, the least width is 240 +
// 160 = 400.
int MessageBoxMinimumWidth() {
    // Title bars commonly use a bold font somewhat larger than the
    // application's; room is kept for the icon and three buttons.
    QFont title_font = QApplication::font();
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.5);
    constexpr int kIconAndButtons = 160;
    return QFontMetrics(title_font).horizontalAdvance(QString::fromUtf8(kApplicationTitle)) +
           kIconAndButtons;
}

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, QWidget* parent) {
    auto box =
        std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                                      ToQString(text), QMessageBox::Ok, parent);
    // Shows markup characters such as < or & in file names and records messages as typed.
    box->setTextFormat(Qt::PlainText);
    // Wide enough that the caption shows whole in the title bar beside its
    // buttons, whatever short text the box holds.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        grid->addItem(
            new QSpacerItem(MessageBoxMinimumWidth(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

void MessageBoxSink::ShowMessage(std::string_view text) {
    // Blocks until the box is closed; the box is destroyed at the end of this statement.
    MakeMessageBox(text, parent_)->exec();
}

UnsavedAnswer MessageBoxSink::AskToSave(std::string_view question) {
    const auto box = MakeMessageBox(question, parent_);
    box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box->setDefaultButton(QMessageBox::Save);
    // Escape, the close button and Cancel all give Cancel.
    switch (box->exec()) {
        case QMessageBox::Save:
            return UnsavedAnswer::Save;
        case QMessageBox::Discard:
            return UnsavedAnswer::Discard;
        default:
            return UnsavedAnswer::Cancel;
    }
}

// Both added buttons have AcceptRole, so the result of exec can't tell them apart; the clicked
// button is compared instead. Any other way out gives Cancel.
StaleAnswer MessageBoxSink::AskAboutStaleRevision(std::string_view question) {
    const auto box = MakeMessageBox(question, parent_);
    box->setIcon(QMessageBox::Question);
    box->setStandardButtons(QMessageBox::Cancel);
    QPushButton* on_top = box->addButton(QStringLiteral("Save on &top"), QMessageBox::AcceptRole);
    QPushButton* as_new =
        box->addButton(QStringLiteral("Save as &new quote"), QMessageBox::AcceptRole);
    box->setDefaultButton(QMessageBox::Cancel);
    box->exec();
    if (box->clickedButton() == on_top) {
        return StaleAnswer::OnTopOfLatest;
    }
    if (box->clickedButton() == as_new) {
        return StaleAnswer::AsNewQuote;
    }
    return StaleAnswer::Cancel;
}

bool MessageBoxSink::AskYesNo(std::string_view question) {
    const auto box = MakeMessageBox(question, parent_);
    box->setIcon(QMessageBox::Question);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter answers No, and anything but Yes returns false.
    box->setDefaultButton(QMessageBox::No);
    return box->exec() == QMessageBox::Yes;
}

// open() returns without waiting. WA_DeleteOnClose frees the box once it is closed, since nothing
// else keeps it.
void MessageBoxSink::ShowAbout(std::string_view title, std::string_view text) {
    auto* box = new QMessageBox(QMessageBox::Information, ToQString(title), ToQString(text),
                                QMessageBox::Ok, parent_);
    box->setObjectName(QStringLiteral("About"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace velmora
