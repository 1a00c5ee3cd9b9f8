#include "window/quote_output.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include "estimate/quote_sheet.h"
#include "window/qt_text.h"

namespace velmora {

QPageSize DefaultPageSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

void RenderSheet(const SheetSource& source, QPagedPaintDevice& device) {
    // The sheet is laid out once, in logical pixels of 96 to the inch, on
    // the page's printable area, and drawn scaled to the device's own
    // resolution: a PDF writer of 1200 dots per inch and a printer of 96
    // or 600 give the same page, spacing included.
    constexpr qreal kLayoutDpi = 96;
    const qreal scale = device.logicalDpiY() / kLayoutDpi;
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    QTextDocument sheet;
    // A size to read on paper, in the window's face.
    sheet.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    if (!source.picture.isNull()) {
        sheet.addResource(QTextDocument::ImageResource, QUrl(source.picture_name), source.picture);
    }
    sheet.setHtml(source.html);
    sheet.setPageSize(area.size() / scale);
    QPainter painter(&device);
    painter.scale(scale, scale);
    const QSizeF page = sheet.pageSize();
    for (int i = 0; i < sheet.pageCount(); ++i) {
        if (i > 0) {
            device.newPage();
        }
        painter.save();
        const QRectF shown(QPointF(0, i * page.height()), page);
        painter.translate(0, -shown.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        sheet.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

bool WriteSheetPdf(const SheetSource& sheet, const QString& path, const QPageSize& page) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setPageSize(page);
        writer.setTitle(ToQString(kQuoteSheetTitle));
        writer.setCreator(QStringLiteral("Velmora"));
        RenderSheet(sheet, writer);
    }
    return file.error() == QFileDevice::NoError;
}

}  // namespace velmora
