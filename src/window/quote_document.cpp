/*
 * Keeps the single open quote: its window, its file, its recording in the shop's records and the
 * recent-files list. The quote window holds the quote and its file name. recorded_ holds the copy
 * the records last took, so saving an unchanged quote writes the file without recording a new
 * revision. New, Open, the recent entries, OpenFromRecords and closing the window all pass through
 * MaybeSave first, which asks through the MessageSink. A records problem resets the records
 * access, so its next use opens the records again.
 */
#include "window/quote_document.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QSettings>

#include "quote/drawing_measurer.h"
#include "quote/parts_list.h"
#include "quote/quote_file.h"
#include "window/message_box.h"
#include "window/qt_text.h"
#include "window/quote_lines_model.h"
#include "window/quote_window.h"
#include "window/records_access.h"
#include "window/shop_settings_dialog.h"
#include "window/shop_settings_store.h"

namespace velmora {
namespace {

// How many recent quotes are kept in the settings and listed in the menu.
constexpr int kRecentQuotes = 5;
const QString kQuoteFilter = QStringLiteral("Velmora quotes (*.velmora)");

// Writes `text` through a new file renamed over the old one: a crash or a
// full disk leaves the old file whole. Says what went wrong, after `what`,
// and returns false when it can't.
bool WriteWhole(const QString& path, const std::string& text, const char* what,
                MessageSink& messages) {
    // QSaveFile writes to a temporary file that commit renames over `path`. A failed open or a
    // short write skips the commit, so the old file stays as it was. The message reads "name:
    // what: error".
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        messages.ShowMessage(
            QStringLiteral("%1: %2: %3")
                .arg(StrippedName(path), QString::fromLatin1(what), file.errorString())
                .toStdString());
        return false;
    }
    return true;
}

// The records' words of a problem, as a clause that a message goes on from.
QString ProblemClause(const RecordsProblem& problem) {
    QString text = ToQString(problem.message);
    // Trailing periods are dropped so the caller can add its own: "Store is locked." becomes
    // "Store is locked".
    while (text.endsWith(u'.')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

QString StrippedName(const QString& path) {
    // Only the file name is kept: "/jobs/Quote 7.velmora" gives "Quote 7.velmora".
    return QFileInfo(path).fileName();
}

// The main window is the QObject parent, so the document is deleted with it. The sink, store and
// records are held by reference and must outlive the document.
QuoteDocument::QuoteDocument(MessageSink& messages, ShopSettingsStore& shop, RecordsAccess& records,
                             QWidget& window)
    : QObject(&window), messages_(messages), shop_(shop), records_(records), window_(window) {}

// Makes the window on the first call. The event filter lets MaybeSave stop a close, and the
// window's requests are forwarded or handled here. A new window starts with an empty quote headed
// from the shop settings and today's date. Every call shows and raises the window, so each method
// that goes through Show brings it up.
QuoteWindow& QuoteDocument::Show() {
    if (quote_window_ == nullptr) {
        quote_window_ = new QuoteWindow(&window_);
        QuoteWindow* window = quote_window_;
        window->installEventFilter(this);
        connect(window, &QuoteWindow::saveRequested, this, [this] { Save(); });
        connect(window, &QuoteWindow::openInEstimatorRequested, this,
                &QuoteDocument::openInEstimatorRequested);
        connect(window, &QuoteWindow::updateLineRequested, this,
                &QuoteDocument::updateLineRequested);
        connect(window, &QuoteWindow::importPartsRequested, this, &QuoteDocument::ChoosePartsList);
        connect(window, &QuoteWindow::exportLinesRequested, this, &QuoteDocument::ExportLines);
        connect(window, &QuoteWindow::sheetRequested, this, &QuoteDocument::sheetRequested);
        window->setQuote(Quote{NewQuoteHeader(shop_.Settings(), Today()), {}}, QString());
    }
    quote_window_->show();
    quote_window_->raise();
    quote_window_->activateWindow();
    return *quote_window_;
}

void QuoteDocument::New() {
    // The window is made before MaybeSave runs. A just-made window is unmodified, so MaybeSave
    // then asks nothing.
    Show();
    if (MaybeSave()) {
        Present(Quote{NewQuoteHeader(shop_.Settings(), Today()), {}}, QString());
    }
}

// The operator is asked about unsaved changes before the file dialog appears, so cancelling that
// question opens no dialog. A cancelled dialog gives an empty path, and nothing is opened.
void QuoteDocument::Choose() {
    if (!MaybeSave()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(&window_, QStringLiteral("Open quote"),
                                                      QString(), kQuoteFilter);
    if (!path.isEmpty()) {
        Open(path);
    }
}

void QuoteDocument::OpenNamed(const QString& path) {
    if (MaybeSave()) {
        Open(path);
    }
}

// Doesn't ask about unsaved changes, so callers run MaybeSave first. An unreadable file shows the
// reader's message and leaves the shown quote in place. Only a file that was read becomes the
// first recent entry.
bool QuoteDocument::Open(const QString& path) {
    auto read = ReadQuoteFile(path.toStdString());
    if (const auto* problem = std::get_if<std::string>(&read)) {
        messages_.ShowMessage(*problem);
        return false;
    }
    Present(std::move(std::get<Quote>(read)), path);
    SetCurrentFile(path);
    return true;
}

// A quote with revision 0 counts as not recorded, so its first save records it. A quote with a
// revision is taken as the records' own copy, so saving it unchanged doesn't record it again.
void QuoteDocument::Present(Quote quote, const QString& file) {
    // A quote saved with its revision is held by the records as it is.
    recorded_.reset();
    if (quote.header.revision > 0) {
        recorded_ = quote;
    }
    Show().setQuote(std::move(quote), file);
}

bool QuoteDocument::Save() {
    const QString& file = Show().file();
    // A quote with no file yet goes through Save as.
    return file.isEmpty() ? SaveAs() : SaveTo(file);
}

bool QuoteDocument::SaveAs() {
    QuoteWindow& window = Show();
    QFileDialog dialog(&window, QStringLiteral("Save quote"), window.file(), kQuoteFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("velmora"));
    // The name is suggested only for a quote never saved. Number "42" gives "Quote 42" plus the
    // quote extension; no number gives "Quote" plus the extension.
    if (window.file().isEmpty()) {
        const std::string number = window.quote().header.quote_number;
        dialog.selectFile(ToQString("Quote" + (number.empty() ? "" : " " + number) +
                                    std::string(kQuoteFileExtension)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveTo(dialog.selectedFiles().constFirst());
}

// Records before writing, so the file holds the number and revision the records gave. An empty
// Record result, meaning the stale question was cancelled, stops the save with nothing written. A
// records problem doesn't stop the write. It is reported after the file is written, and recorded_
// stays as it was, so the next save records again.
bool QuoteDocument::SaveTo(const QString& path) {
    QuoteWindow& window = Show();
    std::optional<RecordsProblem> not_recorded;
    // A quote equal to the copy last recorded, such as one saved twice without edits, isn't
    // recorded again.
    if (!recorded_ || window.quote() != *recorded_) {
        auto added = Record(window.quote());
        if (!added) {
            return false;
        }
        if (const auto* revision = std::get_if<RecordedRevision>(&*added)) {
            window.setRecorded(revision->quote.header.quote_number,
                               revision->quote.header.revision);
            // Taken after setRecorded, so the copy holds the new number and revision and equals
            // the window's quote on the next save.
            recorded_ = window.quote();
            emit recordsChanged();
        } else {
            not_recorded = std::move(std::get<RecordsProblem>(*added));
        }
    }
    // Recorded, the file is the text the records kept.
    if (!WriteWhole(path, SerializeQuote(window.quote()), "the quote could not be saved",
                    messages_)) {
        return false;
    }
    window.markSaved(path);
    SetCurrentFile(path);
    // Reported only after the file has been written.
    if (not_recorded) {
        messages_.ShowMessage(QStringLiteral("The quote is saved, but the shop's records did not "
                                             "record it:\n%1.\nThe next save tries again.")
                                  .arg(ProblemClause(*not_recorded))
                                  .toStdString());
    }
    return true;
}

// Returns a problem when the records can't be opened, and nothing only when the operator cancels
// the stale question; otherwise it returns what Add gave. For a stale quote, the answer decides
// how it is added again. The offered revision is the latest plus one: latest 3 gives "as revision
// 4".
std::optional<RecordsResult<RecordedRevision>> QuoteDocument::Record(const Quote& quote) {
    auto records = records_.Get();
    if (auto* problem = std::get_if<RecordsProblem>(&records)) {
        return std::move(*problem);
    }
    Records& store = *std::get<Records*>(records);
    auto added = store.Add(quote);
    if (const auto* stale = std::get_if<RecordsProblem>(&added);
        stale != nullptr && stale->kind == RecordsProblem::Kind::Stale) {
        // The records name the newer revision and when it was saved.
        const QString question =
            QStringLiteral("%1.\nSave yours on top of it, as revision %2, or as a new quote?")
                .arg(ProblemClause(*stale))
                .arg(stale->latest_revision + 1);
        switch (messages_.AskAboutStaleRevision(question.toStdString())) {
            case StaleAnswer::OnTopOfLatest:
                added = store.Add(quote, AddMode::OnTopOfLatest);
                break;
            case StaleAnswer::AsNewQuote:
                added = store.Add(quote, AddMode::AsNewQuote);
                break;
            case StaleAnswer::Cancel:
                return std::nullopt;
        }
    }
    // Any problem left, including one from the second Add, resets the access.
    if (std::holds_alternative<RecordsProblem>(added)) {
        // Opened anew on the next use: the store may be back by then.
        records_.Reset();
    }
    return added;
}

// Asks only for a shown quote that has a revision and a number, and only while the records hold it
// as a draft. A quote the records don't hold is left without a message. Other problems reset the
// access and are shown. recordsChanged is emitted only once the outcome is set.
void QuoteDocument::OfferToMarkSent() {
    if (quote_window_ == nullptr) {
        return;
    }
    const QuoteHeader& header = quote_window_->quote().header;
    if (header.revision <= 0 || header.quote_number.empty()) {
        return;  // not recorded: there is no outcome to set
    }
    const std::string number = header.quote_number;
    const auto fail = [this, &number](const RecordsProblem& problem) {
        records_.Reset();
        messages_.ShowMessage(QStringLiteral("Quote %1 could not be marked sent:\n%2.")
                                  .arg(ToQString(number), ProblemClause(problem))
                                  .toStdString());
    };
    auto records = records_.Get();
    if (auto* problem = std::get_if<RecordsProblem>(&records)) {
        fail(*problem);
        return;
    }
    Records& store = *std::get<Records*>(records);
    const auto summary = store.Summary(number);
    if (const auto* problem = std::get_if<RecordsProblem>(&summary)) {
        if (problem->kind != RecordsProblem::Kind::NotFound) {
            fail(*problem);
        }
        return;  // held by other records
    }
    if (std::get<QuoteSummary>(summary).outcome != Outcome::Draft) {
        return;  // sent, won or lost already
    }
    if (!messages_.AskYesNo(QStringLiteral("Mark quote %1 as sent to the customer?")
                                .arg(ToQString(number))
                                .toStdString())) {
        return;
    }
    const auto marked = store.SetOutcome(number, Outcome::Sent);
    if (const auto* problem = std::get_if<RecordsProblem>(&marked)) {
        fail(*problem);
        return;
    }
    emit recordsChanged();
}

// Puts the absolute path at the front, removes its earlier entries so it appears once, and keeps
// the first five. Example: [B, A, C] with A gives [A, B, C].
void QuoteDocument::SetCurrentFile(const QString& path) {
    QSettings store = VelmoraSettings();
    QStringList recent = store.value(QStringLiteral("recentQuotes")).toStringList();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    store.setValue(QStringLiteral("recentQuotes"), recent.mid(0, kRecentQuotes));
}

// Rebuilt from the settings each time. Entries are numbered 1 to 5 as mnemonics, with the full
// path as tooltip, and each opens through OpenNamed, which asks about unsaved changes first. The
// menu is disabled when the list is empty.
void QuoteDocument::ListRecent(QMenu& menu) {
    menu.clear();
    const QStringList recent = VelmoraSettings()
                                   .value(QStringLiteral("recentQuotes"))
                                   .toStringList()
                                   .mid(0, kRecentQuotes);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QAction* action =
            menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(StrippedName(path)));
        action->setToolTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenNamed(path); });
    }
    menu.setEnabled(!recent.isEmpty());
}

void QuoteDocument::ChoosePartsList() {
    const QString path =
        QFileDialog::getOpenFileName(&window_, QStringLiteral("Import parts"), QString(),
                                     QStringLiteral("Parts lists (*.csv *.txt);;All files (*)"));
    if (!path.isEmpty()) {
        ImportPartsFile(path);
    }
}

// Rows are read with the shop's default job and a measurer for their drawings. An unreadable file
// shows a message and adds nothing. The good rows are appended even when other rows failed.
bool QuoteDocument::ImportPartsFile(const QString& path) {
    auto read =
        ReadPartsListFile(path.toStdString(), DefaultJob(shop_.Settings()), DrawingFileMeasurer());
    if (const auto* problem = std::get_if<std::string>(&read)) {
        messages_.ShowMessage(*problem);
        return false;
    }
    PartsList& list = std::get<PartsList>(read);
    QuoteWindow& window = Show();
    for (QuoteLine& line : list.lines) {
        window.lines().addLine(std::move(line));
    }
    if (!list.problems.empty() || !list.ignored_columns.empty()) {
        // One message for the whole list: what was imported, each bad row
        // with its column and reason, and the columns not read.
        QString text = QStringLiteral("%1: %2 parts imported, %3 rows not imported.")
                           .arg(StrippedName(path))
                           .arg(list.lines.size())
                           .arg(list.problems.size());
        // Caps the listed rows: 25 bad rows show the first 20, then "… and 5 more".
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

// Does nothing when the quote window was never made.
void QuoteDocument::ExportLines() {
    if (quote_window_ == nullptr) {
        return;
    }
    QFileDialog dialog(quote_window_, QStringLiteral("Export lines as CSV"), QString(),
                       QStringLiteral("CSV files (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        WriteLinesCsv(dialog.selectedFiles().constFirst());
    }
}

// Written the same whole-or-nothing way as the quote file.
bool QuoteDocument::WriteLinesCsv(const QString& path) {
    return WriteWhole(path, PartsListCsv(Show().quote()), "the lines could not be written",
                      messages_);
}

void QuoteDocument::AddLine(QuoteLine line) {
    Show().addLine(std::move(line));
}

const QuoteLine* QuoteDocument::Line(int row) const {
    // Null when there is no window or the row is outside 0 to rowCount − 1.
    if (quote_window_ == nullptr || row < 0 || row >= quote_window_->lines().rowCount()) {
        return nullptr;
    }
    return &quote_window_->quote().lines[static_cast<std::size_t>(row)];
}

void QuoteDocument::ReplaceLine(int row, QuoteLine line) {
    // A row that doesn't exist is ignored.
    if (Line(row) != nullptr) {
        quote_window_->lines().replaceLine(row, std::move(line));
    }
}

// True when nothing would be lost: no window, no changes, changes saved, or changes discarded. A
// save counts only if the window is no longer modified afterwards. Cancel gives false.
bool QuoteDocument::MaybeSave() {
    if (quote_window_ == nullptr || !quote_window_->isModified()) {
        return true;
    }
    switch (messages_.AskToSave("The quote has changes that are not saved. Save them?")) {
        case UnsavedAnswer::Save:
            return Save() && !quote_window_->isModified();
        case UnsavedAnswer::Discard:
            return true;
        case UnsavedAnswer::Cancel:
            break;
    }
    return false;
}

bool QuoteDocument::MaybeQuit() {
    // Asked once: a window that closes asks as it closes, and one closed
    // before is not closed again.
    if (quote_window_ == nullptr) {
        return true;
    }
    // Closing a visible window passes through eventFilter, which asks. A hidden window is asked
    // about directly.
    return quote_window_->isVisible() ? quote_window_->close() : MaybeSave();
}

bool QuoteDocument::eventFilter(QObject* watched, QEvent* event) {
    // Stops only the quote window's close, and only when MaybeSave refuses; every other event
    // passes through.
    if (watched == quote_window_ && event->type() == QEvent::Close && !MaybeSave()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The quote from the records has no file, so its first Save goes to Save as.
void QuoteDocument::OpenFromRecords(Quote quote) {
    if (MaybeSave()) {
        Present(std::move(quote), QString());
    }
}

}  // namespace velmora

#include "moc_quote_document.cpp"
