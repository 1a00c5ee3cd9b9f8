// What the window offers beside the layout's controls: the menu bar, the job
// quote, and the estimate's quote sheet, which the sheets save as PDF, print
// or copy.

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "estimate/quote_sheet.h"
#include "help_pages.h"
#include "window/drawing_hand_over.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/quote_document.h"
#include "window/quote_output.h"
#include "window/records_window.h"
#include "window/sheets.h"
#include "window/shop_settings_store.h"

namespace velmora {
namespace {

// Adds an entry to `menu` with `shortcut`. The default empty key sequence leaves the entry without
// a key.
QAction* AddAction(QMenu& menu, const QString& text, const QKeySequence& shortcut = {}) {
    QAction* action = menu.addAction(text);
    action->setShortcut(shortcut);
    return action;
}

// A page of help made from Markdown, beside the window, with a Close
// button; shown without waiting on the operator.
void ShowHelpPage(QWidget*& page, QWidget* parent, const QString& name, const QString& title,
                  const char* markdown) {
    // `page` refers to one of the window's own pointer fields, so the dialog is made once and each
    // later call only shows it again. It is parented to the window, which deletes it when the
    // window goes.
    if (page == nullptr) {
        auto* window = new QDialog(parent);
        window->setObjectName(name);
        window->setWindowTitle(title);
        auto* text = new QTextBrowser(window);
        text->setAccessibleName(title);
        text->setMarkdown(QString::fromUtf8(markdown));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
        // Close only hides the dialog, since it is not set to delete on close, so the kept pointer
        // still points at a live page.
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::close);
        auto* layout = new QVBoxLayout(window);
        layout->addWidget(text);
        layout->addWidget(buttons);
        window->resize(520, 480);
        page = window;
    }
    // `show` rather than `exec`, so the help stays open while the operator keeps working in the
    // window.
    page->show();
    page->raise();
}

}  // namespace

// The bar goes in as the layout's menu bar, above the client area, rather than as one of its
// items. Each entry that needs shown results is kept in a field so that EstimateChanged can switch
// it on and off.
void Main::BuildMenuBar(QVBoxLayout& layout) {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout.setMenuBar(bar);

    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    // The quote's file entries stand first in File, above Open drawing.
    AddQuoteFileActions(*file);
    QAction* open_drawing =
        AddAction(*file, QStringLiteral("&Open drawing…"), QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open_drawing, &QAction::triggered, this, [this] { Drawings().Choose(); });
    file->addSeparator();
    save_pdf_ = AddAction(*file, QStringLiteral("Save as P&DF…"));
    print_ = AddAction(*file, QStringLiteral("&Print…"), QKeySequence::Print);
    file->addSeparator();
    // Ctrl+Q on every desktop; the platform's own Quit key is not set on all.
    QAction* quit = AddAction(*file, QStringLiteral("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(save_pdf_, &QAction::triggered, this, &Main::SaveQuotePdf);
    connect(print_, &QAction::triggered, this, &Main::PrintQuote);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->addAction(copy_estimate_);

    QMenu* estimate = bar->addMenu(QStringLiteral("E&stimate"));
    QAction* calculate = AddAction(*estimate, QStringLiteral("&Calculate"));
    job_quote_ =
        AddAction(*estimate, QStringLiteral("&Job quote…"), QKeySequence(Qt::CTRL | Qt::Key_J));
    // Calculate clicks the button itself, so it takes the same path as a press of it or of Return.
    connect(calculate, &QAction::triggered, command1_, &QPushButton::click);
    connect(job_quote_, &QAction::triggered, this, &Main::OpenJobQuote);
    // The quote's entries are added to Edit and Estimate here, between Job quote and Records.
    AddQuoteEntries(*edit, *estimate);
    QAction* records =
        AddAction(*estimate, QStringLiteral("&Records…"), QKeySequence(Qt::CTRL | Qt::Key_R));
    // Ctrl+R works in the quote window too, whose quotes the records keep.
    records->setShortcutContext(Qt::ApplicationShortcut);
    connect(records, &QAction::triggered, this, &Main::ShowRecords);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    QAction* getting_started = AddAction(*help, QStringLiteral("&Getting started"));
    QAction* how = AddAction(*help, QStringLiteral("&How times are computed"));
    QAction* about = AddAction(*help, QStringLiteral("&About Velmora"));
    connect(getting_started, &QAction::triggered, this, &Main::ShowGettingStarted);
    connect(how, &QAction::triggered, this, &Main::ShowHowTimesAreComputed);
    connect(about, &QAction::triggered, this, &Main::ShowAbout);
    // Called once every entry exists, so the entries that need results start disabled, because
    // nothing is shown yet.
    EstimateChanged();
}

void Main::EstimateChanged() {
    // Skips any of these actions not yet made.
    for (QAction* action : {job_quote_, save_pdf_, print_, copy_estimate_}) {
        if (action != nullptr) {
            action->setEnabled(shown_.has_value());
        }
    }
    if (quote_dialog_ != nullptr) {
        // The dialog gets the optional itself, so it also learns when the results are hidden.
        quote_dialog_->setEstimate(shown_);
    }
}

JobQuoteDialog* Main::MakeJobQuote() {
    // Made once and kept, so that what was typed lasts while the program
    // runs.
    auto* dialog = new JobQuoteDialog(this);
    // Reading the settings makes the shop's settings store if it does not exist yet.
    dialog->setShopTexts(DefaultJob(Shop().Settings()));
    connect(dialog, &JobQuoteDialog::addToQuoteRequested, this, &Main::AddEstimateToQuote);
    connect(dialog, &JobQuoteDialog::copyQuoteRequested, this, &Main::CopyQuote);
    connect(dialog, &JobQuoteDialog::savePdfRequested, this, &Main::SaveQuotePdf);
    connect(dialog, &JobQuoteDialog::printRequested, this, &Main::PrintQuote);
    dialog->setEstimate(shown_);
    // Both are set at creation because the dialog missed the earlier calls of EstimateChanged and
    // ShowInputsChanged.
    dialog->setInputsChanged(InputsChanged());
    return dialog;
}

void Main::OpenJobQuote() {
    if (!shown_) {
        return;
    }
    if (quote_dialog_ == nullptr) {
        quote_dialog_ = MakeJobQuote();
    }
    // It is placed only when hidden, so a dialog that is already open stays where it was moved.
    // For example, client area at y 24 and rule bottom at 100 give a top of 125, the first row
    // under the rule.
    if (!quote_dialog_->isVisible()) {
        // Beside the window, not over its inputs, which end at the rule
        // under them.
        const QWidget* rule = client_->findChild<QWidget*>(QStringLiteral("Line1"));
        quote_dialog_->placeBeside(*this, client_->y() + rule->geometry().bottom() + 1);
    }
    quote_dialog_->show();
    quote_dialog_->raise();
    quote_dialog_->activateWindow();
}

std::optional<JobLines> Main::QuotedJob() const {
    if (quote_dialog_ != nullptr) {
        // `quote()` is empty while a box can't be read. It holds a rejection when the job is too
        // large; only a `JobQuote` gives the job's lines, paired with the dialog's inputs.
        if (const auto quote = quote_dialog_->quote()) {
            if (const auto* figures = std::get_if<JobQuote>(&*quote)) {
                return JobLines{*quote_dialog_->inputs(), *figures};
            }
        }
    }
    return std::nullopt;
}

std::string Main::QuoteSheetPlainText() const {
    if (!shown_) {
        return {};
    }
    const std::optional<JobLines> job = QuotedJob();
    // The job is passed as a pointer, null when there is none, and today's date goes on the sheet.
    return QuoteSheetText(*shown_, job ? &*job : nullptr, Today());
}

SheetSource Main::QuoteSheetSource() const {
    if (!shown_) {
        return {};
    }
    const std::optional<JobLines> job = QuotedJob();
    SheetSource sheet;
    std::optional<SheetPicture> picture;
    // `shown_drawing_` is set only when the shown estimate was calculated with a drawing's length,
    // so a length typed by hand gives a sheet without a picture.
    if (shown_drawing_ != nullptr) {
        sheet.pictures.append(
            {QStringLiteral("velmora-part.png"), PartPicture(shown_drawing_->drawing)});
        // The HTML names the same resource appended above, which is how the sheet finds the part's
        // picture.
        picture = SheetPicture{"velmora-part.png", kPictureWidth, kPictureHeight};
    }
    sheet.html = QString::fromStdString(
        QuoteSheetHtml(*shown_, job ? &*job : nullptr, Today(), picture ? &*picture : nullptr));
    return sheet;
}

// With no job quote dialog, the sheet is made without a job and this passes.
bool Main::JobQuotable() {
    if (quote_dialog_ != nullptr && !quote_dialog_->quote()) {
        messages_.ShowMessage(
            "The job quote has boxes whose numbers it can't use: correct the boxes marked in "
            "the job quote.");
        return false;
    }
    // Reached only when `quote()` holds a value, since the check above returns otherwise.
    if (quote_dialog_ != nullptr &&
        std::holds_alternative<QuoteRejection>(*quote_dialog_->quote())) {
        messages_.ShowMessage(
            "The job is too large to quote: lower the quantity, the setup or the rate.");
        return false;
    }
    return true;
}

void Main::CopyQuote() {
    if (shown_ && JobQuotable()) {
        Sheets::Copy(QuoteSheetPlainText());
    }
}

bool Main::WriteQuotePdf(const QString& path) const {
    // The `&&` means nothing is written, and false is returned, while no results are shown.
    return shown_ && WriteSheetPdf(QuoteSheetSource(), path, DefaultPageSize());
}

void Main::SaveQuotePdf() {
    if (shown_ && JobQuotable()) {
        SheetOutput().SavePdf(*this, QuoteSheetSource());
    }
}

void Main::PrintQuote() {
    if (shown_ && JobQuotable()) {
        // The sheets set the printer up and then call back, so the rendering happens in
        // PrintQuoteTo.
        SheetOutput().Print(*this, [this](QPrinter& printer) { PrintQuoteTo(printer); });
    }
}

void Main::PrintQuoteTo(QPrinter& printer) const {
    if (shown_) {
        RenderSheet(QuoteSheetSource(), printer);
    }
}

void Main::ShowGettingStarted() {
    ShowHelpPage(getting_started_, this, QStringLiteral("GettingStarted"),
                 QStringLiteral("Getting started"), kGettingStarted);
}

void Main::ShowHowTimesAreComputed() {
    ShowHelpPage(how_times_, this, QStringLiteral("HowTimesAreComputed"),
                 QStringLiteral("How times are computed"), kHowTimesAreComputed);
}

void Main::ShowRecords() {
    if (records_window_ == nullptr) {
        // The records window shares the program's one RecordsAccess. It opens the records only
        // when they are first read.
        records_window_ = new RecordsWindow(ShopRecords(), messages_, this);
        connect(records_window_, &RecordsWindow::openRequested, this,
                [this](const Quote& quote) { Document().OpenFromRecords(quote); });
    }
    records_window_->show();
    records_window_->raise();
    records_window_->activateWindow();
    // Read again on every showing, so quotes saved since the last one appear.
    records_window_->refresh();
}

void Main::ShowAbout() {
    // The version is joined to the text when compiling, and the box goes through the message sink
    // like every other message.
    messages_.ShowAbout("About Velmora", "Velmora, version " VELMORA_VERSION
                                         "\n\n"
                                         "Estimates the machining time of a part on a "
                                         "wire-cutting machine tool, and quotes the job.");
}

}  // namespace velmora
