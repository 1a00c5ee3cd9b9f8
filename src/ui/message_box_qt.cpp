/*
 * Shows messages in modal Qt boxes with the application title and one OK button.
 */
#include "ui/message_box_qt.h"

#include <QString>

namespace velmora {

std::unique_ptr<QMessageBox> MakeMessageBox(std::string_view text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::NoIcon, QString::fromUtf8(kApplicationTitle),
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QMessageBox::Ok,
        parent);
    // Plain text stops a message from being interpreted as rich text.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void MessageBoxSink::ShowMessage(std::string_view text) {
    MakeMessageBox(text, parent_)->exec();
}

}  // namespace velmora
