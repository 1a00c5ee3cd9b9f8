#include "window/quote_output.h"

#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPdfWriter>
#include <QTextDocument>

#include "estimate/quote_sheet.h"
#include "window/qt_text.h"

namespace velmora {

QPageSize DefaultPageSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

void RenderSheet(const QString& html, QPagedPaintDevice& device) {
    QTextDocument sheet;
    // A size to read on paper, in the window's face.
    sheet.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    sheet.setHtml(html);
    sheet.print(&device);
}

bool WriteSheetPdf(const QString& html, const QString& path, const QPageSize& page) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(page);
        writer.setTitle(ToQString(kQuoteSheetTitle));
        writer.setCreator(QStringLiteral("Velmora"));
        RenderSheet(html, writer);
    }
    return file.error() == QFileDevice::NoError;
}

}  // namespace velmora
