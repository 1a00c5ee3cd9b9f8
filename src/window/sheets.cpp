/*
 * Turns the estimate's sheet and the open quote into clipboard text, PDF files or printed pages.
 * QuoteSheet builds a sheet's HTML and part pictures from the quote the QuoteDocument shows, and
 * refuses a customer quote when CustomerQuoteRefusal gives a reason. OutputQuoteSheet and
 * WriteQuoteSheetPdf write that sheet as a PDF or hand it to PrintThrough, which looks up the
 * print function in a library beside the program on every print. Quote sheets take their page size
 * from the shop's paper, while the estimate's sheet uses DefaultPageSize. A customer quote that
 * went out ends in Delivered, which asks the document to offer to mark it sent.
 */
#include "window/sheets.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLibrary>
#include <QPrinter>

#include "drawing/drawing.h"
#include "quote/quote_sheets.h"
#include "window/message_box.h"
#include "window/print_module.h"
#include "window/qt_text.h"
#include "window/quote_document.h"
#include "window/quote_window.h"
#include "window/shop_settings_store.h"

namespace velmora {
namespace {

// The print module: beside the program in the build folder, and in the
// program's own folder of libraries once installed. Null when neither
// loads, with what went wrong in `error`.
PrintFunction LoadPrintModule(QString& error) {
    const QDir program(QCoreApplication::applicationDirPath());
    const QString name = QString::fromLatin1(kPrintModuleFileName);
    // The second path is the macro's folder pasted in front of the file name as one string
    // literal, so it is relative to the program's folder too.
    for (const QString& path :
         {program.filePath(name),
          program.filePath(QStringLiteral(VELMORA_PRINT_MODULE_FOLDER "/") + name)}) {
        // Loaded once, the module stays loaded: the next print finds it so.
        QLibrary module(QDir::cleanPath(path));
        // resolve loads the library when needed and gives null when either the loading or the
        // symbol fails; only a found function ends the search.
        if (auto print = reinterpret_cast<PrintFunction>(module.resolve(kPrintFunctionName))) {
            return print;
        }
        // Each failed path overwrites the error, so the message names what went wrong with the
        // last path tried.
        error = module.errorString();
    }
    return nullptr;
}

QPageSize PageOf(const ShopSettings& shop) {
    // Any paper other than A4 prints on Letter.
    return QPageSize(shop.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

// A PDF's file name, asked with a save dialog over `parent` that adds
// ".pdf" to a name without it before it asks whether to replace a file of
// that name; empty when cancelled.
QString AskPdfName(QWidget& parent, const QString& suggested) {
    QFileDialog dialog(&parent, QStringLiteral("Save as PDF"), QString(),
                       QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The default suffix is what adds ".pdf"; selectFile fills in the suggested name to start
    // from.
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(suggested);
    // A cancel, or an accepted dialog with no file, both give the empty string that callers test
    // for.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace

Sheets::Sheets(MessageSink& messages, ShopSettingsStore& shop, QuoteDocument& quote,
               QObject* parent)
    : QObject(parent), messages_(messages), shop_(shop), quote_(quote) {}

void Sheets::Copy(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

void Sheets::SavePdf(QWidget& parent, const SheetSource& sheet) {
    const QString path = AskPdfName(parent, QStringLiteral("velmora-quote.pdf"));
    // An empty path means the dialog was cancelled: nothing is written and nothing is said.
    if (!path.isEmpty() && !WriteSheetPdf(sheet, path, DefaultPageSize())) {
        messages_.ShowMessage(
            QStringLiteral("The quote could not be saved as %1.").arg(path).toStdString());
    }
}

void Sheets::Print(QWidget& parent, const std::function<void(QPrinter&)>& print) {
    PrintThrough(parent, DefaultPageSize(), print);
}

bool Sheets::PrintThrough(QWidget& parent, const QPageSize& page,
                          const std::function<void(QPrinter&)>& print) {
    QString error;
    const PrintFunction module = LoadPrintModule(error);
    if (module == nullptr) {
        messages_.ShowMessage(
            QStringLiteral("The quote could not be printed: %1").arg(error).toStdString());
        return false;
    }
    // The module shows its dialog and calls `print` with the printer; its result is passed on as
    // whether anything was printed.
    return module(&parent, page, print);
}

std::optional<SheetSource> Sheets::QuoteSheet(bool customer) {
    // Show brings the quote window up; the quote it holds is the one turned into a sheet.
    const Quote& quote = quote_.Show().quote();
    // Only the customer quote can be refused; a job sheet is always built.
    if (customer) {
        if (const auto refusal = CustomerQuoteRefusal(quote)) {
            messages_.ShowMessage(*refusal);
            return std::nullopt;
        }
    }
    SheetSource sheet;
    std::vector<LinePicture> pictures;
    // `i` indexes every line, not only those with drawings, so a picture keeps its line's place:
    // the third line gives "line-3.png" even when the first two have no drawing.
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        if (quote.lines[i].drawing.empty()) {
            continue;
        }
        DrawingReading reading = ReadDrawingFile(quote.lines[i].drawing);
        MeasureOptions options;
        options.units = UnitsNamed(quote.lines[i].drawing_units);
        // Skipped when the drawing can't be read, or when neither the line's units nor the
        // drawing's own units are known.
        if (!reading.content || (!options.units && reading.content->units == Units::Unknown)) {
            continue;  // the line's figures say what is wrong with it
        }
        const std::string name = "line-" + std::to_string(i + 1) + ".png";
        // The image is stored under the same name that `pictures` hands to the HTML, which is how
        // the sheet finds it.
        sheet.pictures.append({ToQString(name), PartPicture(Measure(*reading.content, options))});
        pictures.push_back({i, name, kPictureWidth, kPictureHeight});
    }
    sheet.html = ToQString(customer ? CustomerQuoteHtml(quote, shop_.Settings(), pictures)
                                    : JobSheetHtml(quote, pictures));
    return sheet;
}

bool Sheets::WriteQuoteSheetPdf(bool customer, const QString& path) {
    const std::optional<SheetSource> sheet = QuoteSheet(customer);
    if (!sheet || !WriteSheetPdf(*sheet, path, PageOf(shop_.Settings()))) {
        return false;
    }
    Delivered(customer);
    return true;
}

void Sheets::Delivered(bool customer) {
    if (customer) {
        quote_.OfferToMarkSent();
    }
}

void Sheets::OutputQuoteSheet(bool customer, bool pdf) {
    // The window parents the file dialog, and its quote's header gives the suggested file name.
    QuoteWindow& window = quote_.Show();
    // Refused before any dialog asks where to put it.
    const std::optional<SheetSource> sheet = QuoteSheet(customer);
    if (!sheet) {
        return;
    }
    if (pdf) {
        const QString path =
            AskPdfName(window, ToQString(SheetFileName(window.quote().header, customer)));
        if (path.isEmpty()) {
            return;
        }
        if (!WriteSheetPdf(*sheet, path, PageOf(shop_.Settings()))) {
            messages_.ShowMessage(
                QStringLiteral("The sheet could not be saved as %1.").arg(path).toStdString());
            return;
        }
        Delivered(customer);
        return;
    }
    if (PrintThrough(window, PageOf(shop_.Settings()),
                     [&sheet](QPrinter& printer) { RenderSheet(*sheet, printer); })) {
        // Only a print the module reports as done counts as delivered.
        Delivered(customer);
    }
}

}  // namespace velmora

#include "moc_sheets.cpp"
