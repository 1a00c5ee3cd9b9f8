#pragma once

#include <QImage>
#include <QList>
#include <QPageSize>
#include <QString>
#include <utility>

#include "drawing/drawing.h"

class QPagedPaintDevice;

namespace velmora {

// The page a quote sheet is saved on: Letter where the desktop's language
// measures in inches, A4 elsewhere.
QPageSize DefaultPageSize();

// A quote sheet to lay out: its HTML, and the pictures of parts that it
// names, each by its name.
struct SheetSource {
    QString html;
    QList<std::pair<QString, QImage>> pictures;
};

// The size a part's picture takes on a sheet, in the sheet's pixels of 96
// to the inch.
inline constexpr int kPictureWidth = 240;
inline constexpr int kPictureHeight = 160;

// A measured drawing's part, drawn four times finer than it is laid out on
// a sheet, to print sharply, in black lines 0.6 pt wide on paper.
QImage PartPicture(const Drawing& drawing);

// Lays an HTML quote sheet out with Qt's own text document and draws it on
// the device's pages (a PDF writer or a printer), each with "page N of M"
// at its foot.
void RenderSheet(const SheetSource& sheet, QPagedPaintDevice& device);

// Writes an HTML quote sheet as a PDF file whose title is the sheet's own;
// false when the file can't be written, and then a file that was there
// stays as it was.
bool WriteSheetPdf(const SheetSource& sheet, const QString& path, const QPageSize& page);

}  // namespace velmora
