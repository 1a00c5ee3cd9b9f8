// Files beside the window: drawings and quotes named on the command line or
// dropped on the window, and a measured drawing used for the estimate.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "drawing/measurements_text.h"
#include "quote/quote_file.h"
#include "window/drawing_hand_over.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"
#include "window/quote_document.h"

namespace velmora {
namespace {

// A file the window opens: a drawing or a quote.
bool IsOpened(const QUrl& url) {
    if (!url.isLocalFile()) {
        return false;
    }
    const QString path = url.toLocalFile();
    return path.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive) ||
           IsQuoteFileName(path.toStdString());
}

// A length in inches with four decimals, "." as the point whatever the
// desktop's language.
QString LengthText(double inches) {
    return QString::fromStdString(LengthOfCutText(inches));
}

}  // namespace

void Main::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), IsOpened)) {
        event->acceptProposedAction();
    }
}

void Main::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (IsOpened(url)) {
            OpenFile(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
}

void Main::OpenFile(const QString& path) {
    // Kept with its folder: a line made from the drawing names it from
    // wherever its quote is opened again.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (IsQuoteFileName(absolute.toStdString())) {
        Document().OpenNamed(absolute);
    } else {
        Drawings().Open(absolute);
    }
}

void Main::UseDrawing(const QString& file, const Drawing& drawing) {
    used_drawing_ = std::make_shared<const UsedDrawing>(
        UsedDrawing{QFileInfo(file).fileName().toStdString(), file.toStdString(), drawing});
    text2_->setText(LengthText(drawing.length_in));
    if (quote_dialog_ == nullptr) {
        quote_dialog_ = MakeJobQuote();
    }
    quote_dialog_->setStartsPerPart(drawing.starts);
    ShowInputsChanged();
}

}  // namespace velmora
