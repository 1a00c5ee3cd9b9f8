#include "window/quote_output.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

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

// Where a row of a table starts and ends on the sheet: the tops and bottoms
// of its cells' text. None for a row whose cells all start in a row above.
std::optional<std::pair<qreal, qreal>> RowExtent(const QTextDocument& sheet,
                                                 const QTextTable& table, int row) {
    std::optional<std::pair<qreal, qreal>> extent;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column) {
            continue;
        }
        QAbstractTextDocumentLayout* layout = sheet.documentLayout();
        const qreal top = layout->blockBoundingRect(cell.firstCursorPosition().block()).top();
        const qreal bottom = layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
        extent = extent ? std::pair(std::min(extent->first, top), std::max(extent->second, bottom))
                        : std::pair(top, bottom);
    }
    return extent;
}

// Whether a row's text runs from one page onto the next.
bool Broken(std::pair<qreal, qreal> extent, qreal page) {
    return extent.second > std::floor(extent.first / page + 1) * page;
}

// Qt's layout moves a table's row that starts below a page's foot whole onto
// the next page, under the table's header rows, but breaks one whose first
// lines fit there between its lines. Such a row is moved down instead, as
// Qt moves one itself: the row above it grows to the page's foot, or, for
// the table's first row, the table starts on the next page. The row above
// grows by padding under its shortest cell, since Qt keeps the padding free
// of that cell's own lines. A row taller than half a page is left to break.
void KeepRowsWhole(QTextDocument& sheet) {
    const qreal page = sheet.pageSize().height();
    QAbstractTextDocumentLayout* layout = sheet.documentLayout();
    for (QTextFrame* frame : sheet.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr || table->rows() == 0) {
            continue;
        }
        const int first = std::min(table->format().headerRowCount(), table->rows() - 1);
        for (int row = first; row < table->rows(); ++row) {
            const auto extent = RowExtent(sheet, *table, row);
            if (!extent || !Broken(*extent, page) || extent->second - extent->first > page / 2) {
                continue;
            }
            if (row == first) {
                QTextTableFormat format = table->format();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                table->setFormat(format);
                continue;
            }
            std::optional<QTextTableCell> shortest;
            qreal shortest_bottom = 0;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextTableCell cell = table->cellAt(row - 1, column);
                const qreal bottom =
                    layout->blockBoundingRect(cell.lastCursorPosition().block()).bottom();
                if (cell.row() == row - 1 && cell.rowSpan() == 1 &&
                    (!shortest || bottom < shortest_bottom)) {
                    shortest = cell;
                    shortest_bottom = bottom;
                }
            }
            const auto above = RowExtent(sheet, *table, row - 1);
            if (!shortest || !above) {
                continue;
            }
            // The shortest cell reaches down past the tallest one by as much
            // as the row must move.
            const QTextTableCellFormat before = shortest->format().toTableCellFormat();
            QTextTableCellFormat grown = before;
            const qreal padding = before.hasProperty(QTextFormat::TableCellBottomPadding)
                                      ? before.bottomPadding()
                                      : table->format().cellPadding();
            grown.setBottomPadding(padding + above->second - shortest_bottom +
                                   std::floor(extent->first / page + 1) * page - extent->first);
            shortest->setFormat(grown);
            if (const auto grown_above = RowExtent(sheet, *table, row - 1);
                grown_above && Broken(*grown_above, page)) {
                shortest->setFormat(before);  // left to Qt, rather than broken above
            }
        }
    }
}

void Draw(QTextDocument& sheet, QPagedPaintDevice& device) {
    // The sheet is laid out in logical pixels of 96 to the inch, on
    // the page's printable area less a foot for the page's number, and drawn
    // scaled to the device's own resolution: a PDF writer of 1200 dots per
    // inch and a printer of 96 or 600 give the same page, spacing included.
    // The text document breaks it into pages, a table's header rows at the
    // top of each page it runs onto, and KeepRowsWhole keeps its rows whole.
    const qreal scale = device.logicalDpiY() / kLayoutDpi;
    const QRectF area = device.pageLayout().paintRectPixels(device.logicalDpiY());
    QTextDocument foot;
    foot.setDefaultFont(sheet.defaultFont());
    foot.setDefaultTextOption(QTextOption(Qt::AlignRight));
    foot.setPlainText(ToQString(PageOfPages(1, 1)));
    foot.setTextWidth(area.width() / scale);
    const qreal foot_height = foot.size().height();
    sheet.setPageSize(QSizeF(area.width() / scale, area.height() / scale - foot_height));
    KeepRowsWhole(sheet);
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
        // Only this page's part of a table's rules and cells.
        painter.setClipRect(shown);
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
    // Written beside the file and put in its place only when whole, so that
    // a failed write leaves the file that was there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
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
    return file.commit();
}

}  // namespace velmora
