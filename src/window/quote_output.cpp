#include "window/quote_output.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include "estimate/quote_sheet.h"
#include "window/drawing_view.h"
#include "window/qt_text.h"

namespace velmora {

QPageSize DefaultPageSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize(QPageSize::Letter)
               : QPageSize(QPageSize::A4);
}

namespace {

// Sheets are laid out in logical pixels of 96 to the inch.
constexpr qreal kLayoutDpi = 96;
// The part's picture is drawn this many times finer than it is laid out, to
// print sharply, and its lines are black and this wide on paper, to read.
constexpr int kPictureFiner = 4;
constexpr qreal kPictureLinePoints = 0.6;

// The sheet as a text document, with the pictures it names.
void Load(const SheetSource& source, QTextDocument& sheet) {
    // A size to read on paper, in the window's face.
    sheet.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
    for (const auto& [name, picture] : source.pictures) {
        sheet.addResource(QTextDocument::ImageResource, QUrl(name), picture);
    }
    sheet.setHtml(source.html);
}

void Draw(QTextDocument& sheet, QPagedPaintDevice& device) {
    // The sheet is laid out once, in logical pixels of 96 to the inch, on
    // the page's printable area less a foot for the page's number, and drawn
    // scaled to the device's own resolution: a PDF writer of 1200 dots per
    // inch and a printer of 96 or 600 give the same page, spacing included.
    // The text document breaks it into pages: a table's header rows stand
    // at the top of each page it runs onto, and no row is split.
    const qreal scale = device.logicalDpiY() / kLayoutDpi;
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    QTextDocument foot;
    foot.setDefaultFont(sheet.defaultFont());
    foot.setDefaultTextOption(QTextOption(Qt::AlignRight));
    foot.setPlainText(ToQString(PageOfPages(1, 1)));
    foot.setTextWidth(area.width() / scale);
    const qreal foot_height = foot.size().height();
    sheet.setPageSize(QSizeF(area.width() / scale, area.height() / scale - foot_height));
    QPainter painter(&device);
    painter.scale(scale, scale);
    const QSizeF page = sheet.pageSize();
    const int pages = sheet.pageCount();
    for (int i = 0; i < pages; ++i) {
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
        painter.save();
        painter.translate(0, page.height());
        foot.setPlainText(ToQString(PageOfPages(i + 1, pages)));
        foot.drawContents(&painter);
        painter.restore();
    }
}

}  // namespace

void RenderSheet(const SheetSource& source, QPagedPaintDevice& device) {
    QTextDocument sheet;
    Load(source, sheet);
    Draw(sheet, device);
}

QImage PartPicture(const Drawing& drawing) {
    QImage picture(kPictureWidth * kPictureFiner, kPictureHeight * kPictureFiner,
                   QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    constexpr qreal kLineWidth = kPictureLinePoints / 72 * kLayoutDpi * kPictureFiner;
    DrawingView::paintPart(drawing, painter,
                           QRectF(QPointF(), QSizeF(picture.size())).adjusted(8, 8, -8, -8),
                           kLineWidth);
    return picture;
}

bool WriteSheetPdf(const SheetSource& source, const QString& path, const QPageSize& page) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    {
        QTextDocument sheet;
        Load(source, sheet);
        QPdfWriter writer(&file);
        writer.setPageSize(page);
        // The sheet's own title, which its HTML gives.
        writer.setTitle(sheet.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Velmora"));
        Draw(sheet, writer);
    }
    return file.error() == QFileDevice::NoError;
}

}  // namespace velmora
