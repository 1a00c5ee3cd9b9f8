#pragma once

#include <QImage>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

namespace velmora {

// The page a quote sheet is saved on: Letter where the desktop's language
// measures in inches, A4 elsewhere.
QPageSize DefaultPageSize();

// A quote sheet to lay out: its HTML, and the picture of the part that it
// names, if any.
struct SheetSource {
    QString html;
    QString picture_name;
    QImage picture;
};

// Lays an HTML quote sheet out with Qt's own text document and draws it on
// the device's pages (a PDF writer or a printer).
void RenderSheet(const SheetSource& sheet, QPagedPaintDevice& device);

// Writes an HTML quote sheet as a PDF file; false when the file can't be
// written.
bool WriteSheetPdf(const SheetSource& sheet, const QString& path, const QPageSize& page);

}  // namespace velmora
