// The quote beside the window: the document's file menu, the quote window,
// the shop's settings, parts lists in and out, and the quote's two sheets.

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>

#include "drawing/drawing.h"
#include "quote/drawing_measurer.h"
#include "quote/parts_list.h"
#include "quote/quote_file.h"
#include "quote/quote_sheets.h"
#include "window/choice_list.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/quote_lines_model.h"
#include "window/quote_output.h"
#include "window/quote_window.h"
#include "window/shop_settings_dialog.h"

namespace velmora {
namespace {

constexpr int kRecentQuotes = 5;
const QString kQuoteFilter = QStringLiteral("Velmora quotes (*.velmora)");

std::string Today() {
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

QPageSize PageOf(const ShopSettings& shop) {
    return QPageSize(shop.paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

}  // namespace

void Main::AddQuoteFileActions(QMenu& file) {
    auto add = [this, &file](const QString& text, const QKeySequence& keys) {
        QAction* action = file.addAction(text);
        action->setShortcut(keys);
        // The quote's keys work in the quote window too.
        action->setShortcutContext(Qt::ApplicationShortcut);
        return action;
    };
    QAction* new_quote = add(QStringLiteral("&New quote"), {});
    QAction* open_quote =
        add(QStringLiteral("Open &quote…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QAction* save = add(QStringLiteral("&Save quote"), QKeySequence::Save);
    QAction* save_as =
        add(QStringLiteral("Save quote &as…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    recent_ = file.addMenu(QStringLiteral("&Recent quotes"));
    recent_->setObjectName(QStringLiteral("RecentQuotes"));
    QAction* import = add(QStringLiteral("&Import parts…"), {});
    file.addSeparator();
    connect(new_quote, &QAction::triggered, this, &Main::NewQuote);
    connect(open_quote, &QAction::triggered, this, &Main::ChooseQuote);
    connect(save, &QAction::triggered, this, [this] { SaveQuote(); });
    connect(save_as, &QAction::triggered, this, [this] { SaveQuoteAs(); });
    connect(import, &QAction::triggered, this, &Main::ChoosePartsList);
    connect(recent_, &QMenu::aboutToShow, this, &Main::ShowRecentQuotes);
}

void Main::AddQuoteEntries(QMenu& edit, QMenu& estimate) {
    QAction* shop = edit.addAction(QStringLiteral("Shop &settings…"));
    connect(shop, &QAction::triggered, this, &Main::EditShopSettings);
    QAction* quote = estimate.addAction(QStringLiteral("&Quote…"));
    connect(quote, &QAction::triggered, this, [this] { ShowQuoteWindow(); });
}

const ShopSettings& Main::Shop() {
    if (!shop_) {
        // Read when first needed, not at start; a damaged file is said once.
        SettingsRead read = ReadShopSettings();
        shop_ = std::move(read.settings);
        shop_damaged_ = read.damaged;
        if (read.problem) {
            messages_.ShowMessage(*read.problem);
        }
    }
    return *shop_;
}

void Main::EditShopSettings() {
    ShopSettingsDialog dialog(Shop(), this);
    if (dialog.exec() == QDialog::Accepted) {
        SetShopSettings(dialog.settings());
    }
}

void Main::SetShopSettings(const ShopSettings& settings) {
    shop_damaged_ = false;
    KeepShopSettings(settings);
    // The job quote's boxes that still hold the shop's values take the new
    // ones; what was typed stays.
    if (quote_dialog_ != nullptr) {
        quote_dialog_->setShopTexts(DefaultJob(settings));
    }
}

void Main::KeepShopSettings(const ShopSettings& settings) {
    shop_ = settings;
    // A damaged file stays as it is, for the user to mend, until settings
    // are saved; what changes meanwhile lasts while the program runs.
    if (shop_damaged_) {
        return;
    }
    if (const auto problem = WriteShopSettings(settings)) {
        messages_.ShowMessage(*problem);
    }
}

QuoteWindow& Main::ShowQuoteWindow() {
    if (quote_window_ == nullptr) {
        quote_window_ = new QuoteWindow(messages_, this);
        QuoteWindow* window = quote_window_;
        connect(window, &QuoteWindow::saveRequested, this, [this] { SaveQuote(); });
        connect(window, &QuoteWindow::openInEstimatorRequested, this, &Main::OpenLineInEstimator);
        connect(window, &QuoteWindow::updateLineRequested, this, &Main::UpdateQuoteLine);
        connect(window, &QuoteWindow::importPartsRequested, this, &Main::ChoosePartsList);
        connect(window, &QuoteWindow::exportLinesRequested, this, &Main::ExportQuoteLines);
        connect(window, &QuoteWindow::sheetRequested, this, &Main::QuoteSheetRequested);
        window->setQuote(Quote{NewQuoteHeader(Shop(), Today()), {}}, QString());
    }
    quote_window_->show();
    quote_window_->raise();
    quote_window_->activateWindow();
    return *quote_window_;
}

void Main::NewQuote() {
    QuoteWindow& window = ShowQuoteWindow();
    if (window.maybeSave()) {
        window.setQuote(Quote{NewQuoteHeader(Shop(), Today()), {}}, QString());
    }
}

void Main::ChooseQuote() {
    if (quote_window_ != nullptr && !quote_window_->maybeSave()) {
        return;
    }
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open quote"), QString(), kQuoteFilter);
    if (!path.isEmpty()) {
        OpenQuoteFile(path);
    }
}

void Main::OpenFile(const QString& path) {
    // Kept with its folder: a line made from the drawing names it from
    // wherever its quote is opened again.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!IsQuoteFileName(absolute.toStdString())) {
        OpenDrawing(absolute);
    } else if (quote_window_ == nullptr || quote_window_->maybeSave()) {
        OpenQuoteFile(absolute);
    }
}

bool Main::OpenQuoteFile(const QString& path) {
    auto read = ReadQuoteFile(path.toStdString());
    if (const auto* problem = std::get_if<std::string>(&read)) {
        // What is open stays as it was.
        messages_.ShowMessage(*problem);
        return false;
    }
    ShowQuoteWindow().setQuote(std::move(std::get<Quote>(read)), path);
    RememberQuote(path);
    return true;
}

bool Main::SaveQuote() {
    QuoteWindow& window = ShowQuoteWindow();
    if (window.file().isEmpty()) {
        return SaveQuoteAs();
    }
    return SaveQuoteTo(window.file());
}

bool Main::SaveQuoteAs() {
    QuoteWindow& window = ShowQuoteWindow();
    QFileDialog dialog(&window, QStringLiteral("Save quote"), window.file(), kQuoteFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("velmora"));
    if (window.file().isEmpty()) {
        const std::string number = window.quote().header.quote_number;
        dialog.selectFile(ToQString("Quote" + (number.empty() ? "" : " " + number) +
                                    std::string(kQuoteFileExtension)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveQuoteTo(dialog.selectedFiles().constFirst());
}

bool Main::SaveQuoteTo(const QString& path) {
    QuoteWindow& window = ShowQuoteWindow();
    const bool first_save = window.file().isEmpty();
    // Through a new file renamed over the old one: a crash or a full disk
    // leaves the old file whole.
    QSaveFile file(path);
    const std::string text = SerializeQuote(window.quote());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        messages_.ShowMessage(QStringLiteral("%1: the quote could not be saved: %2")
                                  .arg(QFileInfo(path).fileName(), file.errorString())
                                  .toStdString());
        return false;
    }
    window.markSaved(path);
    RememberQuote(path);
    // A new quote's number is taken: the next one follows it.
    if (first_save && window.quote().header.quote_number == Shop().next_quote_number) {
        ShopSettings settings = Shop();
        settings.next_quote_number = FollowingQuoteNumber(settings.next_quote_number);
        KeepShopSettings(settings);
    }
    return true;
}

void Main::RememberQuote(const QString& path) {
    QSettings store = VelmoraSettings();
    QStringList recent = store.value(QStringLiteral("recentQuotes")).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    store.setValue(QStringLiteral("recentQuotes"), recent.mid(0, kRecentQuotes));
}

void Main::ShowRecentQuotes() {
    recent_->clear();
    const QStringList recent = VelmoraSettings()
                                   .value(QStringLiteral("recentQuotes"))
                                   .toStringList()
                                   .mid(0, kRecentQuotes);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* action =
            recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] {
            if (quote_window_ == nullptr || quote_window_->maybeSave()) {
                OpenQuoteFile(path);
            }
        });
    }
    recent_->setEnabled(!recent.isEmpty());
}

QuoteLine Main::LineOfInputs(const EstimateInputs& inputs, const std::string& drawing) {
    QuoteLine line;
    line.wire = inputs.wire_index;
    line.material = inputs.material_index;
    line.plan = inputs.passes_index;
    line.thickness_text = inputs.thickness_text;
    line.length_text = inputs.length_text;
    line.drawing = drawing;
    line.job = quote_dialog_ != nullptr ? quote_dialog_->texts() : DefaultJob(Shop());
    return line;
}

void Main::AddEstimateToQuote() {
    if (!shown_) {
        return;
    }
    QuoteLine line =
        LineOfInputs(shown_->inputs, shown_drawing_ != nullptr ? shown_drawing_->path : "");
    if (shown_drawing_ != nullptr) {
        line.part = QFileInfo(ToQString(shown_drawing_->file)).completeBaseName().toStdString();
        line.drawing_units = LineUnitsOf(shown_drawing_->drawing);
    }
    ShowQuoteWindow().addLine(std::move(line));
}

void Main::OpenLineInEstimator(const QuoteLine& line) {
    wire_->choose(line.wire);
    material_->choose(line.material);
    passes_->choose(line.plan);
    text1_->setText(ToQString(line.thickness_text));
    used_drawing_.reset();
    text2_->setText(ToQString(line.length_text));
    if (quote_dialog_ == nullptr) {
        quote_dialog_ = MakeJobQuote();
    }
    quote_dialog_->setTexts(line.job);
    // Calculated as by the button, so that the results shown are the line's.
    Command1_Click();
    raise();
    activateWindow();
}

void Main::UpdateQuoteLine(int row) {
    if (quote_window_ == nullptr || row < 0 || row >= quote_window_->lines().rowCount()) {
        return;
    }
    const QuoteLine& old = quote_window_->quote().lines[static_cast<std::size_t>(row)];
    QuoteLine line = LineOfInputs(ReadInputs(), old.drawing);
    line.part = old.part;
    line.revision = old.revision;
    line.drawing_units = old.drawing_units;
    if (used_drawing_ != nullptr) {
        line.drawing = used_drawing_->path;
        line.drawing_units = LineUnitsOf(used_drawing_->drawing);
    }
    quote_window_->lines().replaceLine(row, std::move(line));
}

void Main::ChoosePartsList() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Import parts"), QString(),
                                     QStringLiteral("Parts lists (*.csv *.txt);;All files (*)"));
    if (!path.isEmpty()) {
        ImportPartsFile(path);
    }
}

bool Main::ImportPartsFile(const QString& path) {
    auto read = ReadPartsListFile(path.toStdString(), DefaultJob(Shop()), DrawingFileMeasurer());
    if (const auto* problem = std::get_if<std::string>(&read)) {
        messages_.ShowMessage(*problem);
        return false;
    }
    PartsList& list = std::get<PartsList>(read);
    QuoteWindow& window = ShowQuoteWindow();
    for (QuoteLine& line : list.lines) {
        window.lines().addLine(std::move(line));
    }
    if (!list.problems.empty() || !list.ignored_columns.empty()) {
        // One message for the whole list: what was imported, each bad row
        // with its column and reason, and the columns not read.
        QString text = QStringLiteral("%1: %2 parts imported, %3 rows not imported.")
                           .arg(QFileInfo(path).fileName())
                           .arg(list.lines.size())
                           .arg(list.problems.size());
        constexpr qsizetype kShown = 20;
        for (qsizetype i = 0; i < static_cast<qsizetype>(list.problems.size()) && i < kShown; ++i) {
            text += u'\n' + ToQString(list.problems[static_cast<std::size_t>(i)].Text());
        }
        if (static_cast<qsizetype>(list.problems.size()) > kShown) {
            text += QStringLiteral("\n… and %1 more").arg(list.problems.size() - kShown);
        }
        if (!list.ignored_columns.empty()) {
            QStringList ignored;
            for (const std::string& column : list.ignored_columns) {
                ignored << ToQString(column);
            }
            text += QStringLiteral("\nColumns not read: ") + ignored.join(QStringLiteral(", "));
        }
        messages_.ShowMessage(text.toStdString());
    }
    return true;
}

void Main::ExportQuoteLines() {
    if (quote_window_ == nullptr) {
        return;
    }
    QFileDialog dialog(quote_window_, QStringLiteral("Export lines as CSV"), QString(),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        WriteQuoteLinesCsv(dialog.selectedFiles().constFirst());
    }
}

bool Main::WriteQuoteLinesCsv(const QString& path) {
    QSaveFile file(path);
    const std::string text = PartsListCsv(ShowQuoteWindow().quote());
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        messages_.ShowMessage(QStringLiteral("%1: the lines could not be written: %2")
                                  .arg(QFileInfo(path).fileName(), file.errorString())
                                  .toStdString());
        return false;
    }
    return true;
}

std::optional<SheetSource> Main::QuoteSheet(bool customer) {
    const Quote& quote = ShowQuoteWindow().quote();
    if (customer) {
        if (const auto refusal = CustomerQuoteRefusal(quote)) {
            messages_.ShowMessage(*refusal);
            return std::nullopt;
        }
    }
    SheetSource sheet;
    std::vector<LinePicture> pictures;
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        if (quote.lines[i].drawing.empty()) {
            continue;
        }
        DrawingReading reading = ReadDrawingFile(quote.lines[i].drawing);
        MeasureOptions options;
        options.units = UnitsNamed(quote.lines[i].drawing_units);
        if (!reading.content || (!options.units && reading.content->units == Units::Unknown)) {
            continue;  // the line's figures say what is wrong with it
        }
        const std::string name = "line-" + std::to_string(i + 1) + ".png";
        sheet.pictures.append({ToQString(name), PartPicture(Measure(*reading.content, options))});
        pictures.push_back({i, name, kPictureWidth, kPictureHeight});
    }
    sheet.html = ToQString(customer ? CustomerQuoteHtml(quote, Shop(), pictures)
                                    : JobSheetHtml(quote, pictures));
    return sheet;
}

bool Main::WriteQuoteSheetPdf(bool customer, const QString& path) {
    const std::optional<SheetSource> sheet = QuoteSheet(customer);
    return sheet && WriteSheetPdf(*sheet, path, PageOf(Shop()));
}

void Main::QuoteSheetRequested(bool customer, bool pdf) {
    QuoteWindow& window = ShowQuoteWindow();
    // Refused before any dialog asks where to put it.
    const std::optional<SheetSource> sheet = QuoteSheet(customer);
    if (!sheet) {
        return;
    }
    if (pdf) {
        QFileDialog dialog(&window, QStringLiteral("Save as PDF"), QString(),
                           QStringLiteral("PDF files (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(ToQString(SheetFileName(window.quote().header, customer)));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return;
        }
        const QString path = dialog.selectedFiles().constFirst();
        if (!WriteSheetPdf(*sheet, path, PageOf(Shop()))) {
            messages_.ShowMessage(
                QStringLiteral("The sheet could not be saved as %1.").arg(path).toStdString());
        }
        return;
    }
    PrintThrough(window, PageOf(Shop()),
                 [&sheet](QPrinter& printer) { RenderSheet(*sheet, printer); });
}

void Main::closeEvent(QCloseEvent* event) {
    // The quote window closes first and asks about its unsaved changes as it
    // does, or, already closed, is asked here; then it is not asked again as
    // the program quits.
    if (quote_window_ != nullptr &&
        !(quote_window_->isVisible() ? quote_window_->close() : quote_window_->maybeSave())) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace velmora
