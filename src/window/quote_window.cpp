/*
 * Builds the quote window: customer and quote fields over the header, a table of the lines over
 * QuoteLinesModel, line buttons, totals, and sheet and file buttons. Every header field edit
 * rebuilds the whole header and hands it to the model. A showing_ flag stops that while fields are
 * filled from the quote. The model's edited refreshes the totals and marks the window modified,
 * while setQuote and markSaved clear the mark. Importing, exporting, estimating, printing and
 * saving are only asked for through signals. The title joins the quote number, its revision, the
 * file name and Qt's modified marker.
 */
#include "window/quote_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "estimate/job_quote.h"
#include "window/qt_text.h"
#include "window/quote_lines_model.h"

namespace velmora {
namespace {

// Each widget gets an object name, so that it can be found by that name.
QLineEdit* Field(const char* name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPlainTextEdit* TextField(const char* name, QWidget* parent) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves focus instead of typing a tab, and the box is capped at four lines of text.
    box->setTabChangesFocus(true);
    box->setMaximumHeight(box->fontMetrics().lineSpacing() * 4);
    return box;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // So that Enter in a field never presses a button of the window.
    button->setAutoDefault(false);
    return button;
}

// The field's text as a UTF-8 std::string, which is how the header holds it.
std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

}  // namespace

// Qt::Window makes it a window of its own beside its parent. The model is a child of the window
// and goes with it.
QuoteWindow::QuoteWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("QuoteWindow"));
    model_ = new QuoteLinesModel(this);

    auto* customer = new QGroupBox(QStringLiteral("Customer"), this);
    auto* customer_form = new QFormLayout(customer);
    customer_name_ = Field("customerName", customer);
    customer_contact_ = Field("customerContact", customer);
    customer_address_ = TextField("customerAddress", customer);
    customer_form->addRow(QStringLiteral("&Name:"), customer_name_);
    customer_form->addRow(QStringLiteral("C&ontact:"), customer_contact_);
    customer_form->addRow(QStringLiteral("A&ddress:"), customer_address_);

    auto* details = new QGroupBox(QStringLiteral("Quote"), this);
    auto* details_form = new QFormLayout(details);
    quote_number_ = Field("quoteNumber", details);
    date_ = Field("date", details);
    date_->setPlaceholderText(QStringLiteral("2026-12-31"));
    validity_ = new QSpinBox(details);
    validity_->setObjectName(QStringLiteral("validityDays"));
    // Whole days from 0 to kMaxValidityDays; setValue clamps a header's days into this range.
    validity_->setRange(0, static_cast<int>(kMaxValidityDays));
    validity_->setSuffix(QStringLiteral(" days"));
    valid_until_ = new QLabel(details);
    valid_until_->setObjectName(QStringLiteral("validUntil"));
    auto* validity_row = new QHBoxLayout;
    validity_row->addWidget(validity_);
    validity_row->addWidget(valid_until_, 1);
    lead_time_ = Field("leadTime", details);
    payment_terms_ = Field("paymentTerms", details);
    prepared_by_ = Field("preparedBy", details);
    currency_ = Field("currency", details);
    tax_ = Field("taxPercent", details);
    // An empty tax field is shown as "none".
    tax_->setPlaceholderText(QStringLiteral("none"));
    notes_ = TextField("notes", details);
    details_form->addRow(QStringLiteral("N&umber:"), quote_number_);
    details_form->addRow(QStringLiteral("Da&te:"), date_);
    // The row holds a layout, not a widget, so its label needs its buddy set by hand for the
    // shortcut to focus the spin box.
    auto* validity_label = new QLabel(QStringLiteral("&Valid for:"), details);
    validity_label->setBuddy(validity_);
    details_form->addRow(validity_label, validity_row);
    details_form->addRow(QStringLiteral("&Lead time:"), lead_time_);
    details_form->addRow(QStringLiteral("Pa&yment terms:"), payment_terms_);
    details_form->addRow(QStringLiteral("Prepared &by:"), prepared_by_);
    details_form->addRow(QStringLiteral("C&urrency symbol:"), currency_);
    details_form->addRow(QStringLiteral("Ta&x, %:"), tax_);
    details_form->addRow(QStringLiteral("Not&es:"), notes_);

    // Every header field, text or spin box, funnels into headerEdited.
    for (QLineEdit* box : {customer_name_, customer_contact_, quote_number_, date_, lead_time_,
                           payment_terms_, prepared_by_, currency_, tax_}) {
        connect(box, &QLineEdit::textChanged, this, &QuoteWindow::headerEdited);
    }
    for (QPlainTextEdit* box : {customer_address_, notes_}) {
        connect(box, &QPlainTextEdit::textChanged, this, &QuoteWindow::headerEdited);
    }
    connect(validity_, &QSpinBox::valueChanged, this, &QuoteWindow::headerEdited);

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("lines"));
    table_->setAccessibleName(QStringLiteral("Lines of the quote"));
    table_->setModel(model_);
    // One whole row at a time, which chosenLine reads.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Every column shows in the window's width, the line total last.
    table_->horizontalHeader()->setDefaultSectionSize(90);
    // Rows of one height, so that a long quote scrolls without measuring
    // every row.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    subtotal_ = new QLabel(this);
    subtotal_->setObjectName(QStringLiteral("subtotal"));
    tax_amount_ = new QLabel(this);
    tax_amount_->setObjectName(QStringLiteral("tax"));
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("total"));
    // The total is bold, and the bold font also measures the room the sums need.
    QFont bold = total_->font();
    bold.setBold(true);
    total_->setFont(bold);
    // Room for large sums, so that the totals keep their place as they grow.
    for (QLabel* money : {subtotal_, tax_amount_, total_}) {
        // Wide enough for a sample large sum, so that the labels don't shift as the totals grow.
        money->setMinimumWidth(
            QFontMetrics(bold).horizontalAdvance(QStringLiteral("$00000000.00")));
        money->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        money->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    auto* totals = new QFormLayout;
    totals->setLabelAlignment(Qt::AlignRight);
    totals->addRow(QStringLiteral("Subtotal:"), subtotal_);
    totals->addRow(QStringLiteral("Tax:"), tax_amount_);
    totals->addRow(QStringLiteral("Total:"), total_);

    QPushButton* remove = Button(QStringLiteral("&Remove"), "removeLine", this);
    QPushButton* duplicate = Button(QStringLiteral("Du&plicate"), "duplicateLine", this);
    QPushButton* up = Button(QStringLiteral("Move &up"), "moveUp", this);
    QPushButton* down = Button(QStringLiteral("Move do&wn"), "moveDown", this);
    QPushButton* open = Button(QStringLiteral("&Open in the estimator"), "openInEstimator", this);
    QPushButton* update = Button(QStringLiteral("Update &line"), "updateLine", this);
    // With nothing chosen, -1 reaches the model, which ignores it.
    connect(remove, &QPushButton::clicked, this, [this] { model_->removeLine(chosenLine()); });
    connect(duplicate, &QPushButton::clicked, this,
            [this] { model_->duplicateLine(chosenLine()); });
    // Checked here as well as in the model, so that the selection is only moved when the line was.
    // Reselecting the moved row lets repeated clicks keep moving the same line.
    auto move = [this](int by) {
        const int row = chosenLine();
        if (row >= 0 && row + by >= 0 && row + by < model_->rowCount()) {
            model_->moveLine(row, row + by);
            table_->selectRow(row + by);
        }
    };
    connect(up, &QPushButton::clicked, this, [move] { move(-1); });
    connect(down, &QPushButton::clicked, this, [move] { move(1); });
    connect(open, &QPushButton::clicked, this, [this] {
        // The chosen line is handed out as it stands in the quote.
        if (const int row = chosenLine(); row >= 0) {
            emit openInEstimatorRequested(quote().lines[static_cast<std::size_t>(row)]);
        }
    });
    connect(update, &QPushButton::clicked, this, [this] {
        if (const int row = chosenLine(); row >= 0) {
            // Only the row goes out; whoever answers replaces that line.
            emit updateLineRequested(row);
        }
    });
    auto* line_buttons = new QHBoxLayout;
    for (QPushButton* button : {remove, duplicate, up, down, open, update}) {
        line_buttons->addWidget(button);
    }
    line_buttons->addStretch();

    QPushButton* import = Button(QStringLiteral("&Import parts…"), "importParts", this);
    QPushButton* export_lines =
        Button(QStringLiteral("E&xport lines as CSV…"), "exportLines", this);
    sheet_ = new QComboBox(this);
    sheet_->setObjectName(QStringLiteral("sheet"));
    sheet_->setAccessibleName(QStringLiteral("Sheet"));
    sheet_->addItems({QStringLiteral("Customer quote"), QStringLiteral("Job sheet")});
    QPushButton* pdf = Button(QStringLiteral("Save as P&DF…"), "savePdf", this);
    QPushButton* print = Button(QStringLiteral("Pri&nt…"), "print", this);
    QPushButton* save = Button(QStringLiteral("&Save quote"), "saveQuote", this);
    connect(import, &QPushButton::clicked, this, &QuoteWindow::importPartsRequested);
    connect(export_lines, &QPushButton::clicked, this, &QuoteWindow::exportLinesRequested);
    // The first sheet choice is the customer quote; the second argument tells a PDF from printing.
    connect(pdf, &QPushButton::clicked, this,
            [this] { emit sheetRequested(sheet_->currentIndex() == 0, true); });
    connect(print, &QPushButton::clicked, this,
            [this] { emit sheetRequested(sheet_->currentIndex() == 0, false); });
    connect(save, &QPushButton::clicked, this, &QuoteWindow::saveRequested);
    auto* file_buttons = new QHBoxLayout;
    file_buttons->addWidget(import);
    file_buttons->addWidget(export_lines);
    file_buttons->addStretch();
    file_buttons->addWidget(sheet_);
    file_buttons->addWidget(pdf);
    file_buttons->addWidget(print);
    file_buttons->addWidget(save);

    auto* header = new QHBoxLayout;
    header->addWidget(customer, 1);
    header->addWidget(details, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(line_buttons, 1);
    bottom->addLayout(totals);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(table_, 1);
    layout->addLayout(bottom);
    layout->addLayout(file_buttons);

    // Any change to the lines or the header refreshes the totals and marks the quote modified.
    connect(model_, &QuoteLinesModel::edited, this, [this] {
        showTotals();
        setModified(true);
    });
    resize(980, 640);
    // Starts on an empty quote with no file, so the fields, totals and title are filled and the
    // window is unmodified.
    setQuote(Quote{}, QString());
}

const Quote& QuoteWindow::quote() const {
    return model_->quote();
}

// The file is set before setModified, so the title names the new file. The fields are filled after
// the model holds the quote, since showHeader reads them from it.
void QuoteWindow::setQuote(Quote quote, const QString& file) {
    model_->setQuote(std::move(quote));
    file_ = file;
    showHeader();
    showTotals();
    setModified(false);
}

void QuoteWindow::markSaved(const QString& file) {
    // Keeps the quote as it is and takes the name of the file it was written to.
    file_ = file;
    setModified(false);
}

// The number and revision go through setHeader, which emits edited, and so marks the window
// modified, when either differs. showHeader then puts the number in its field.
void QuoteWindow::setRecorded(const std::string& number, std::int64_t revision) {
    QuoteHeader header = quote().header;
    header.quote_number = number;
    header.revision = revision;
    model_->setHeader(header);
    showHeader();
    updateTitle();
}

void QuoteWindow::addLine(QuoteLine line) {
    model_->addLine(std::move(line));
    // The new line, appended last, becomes the chosen one.
    table_->selectRow(model_->rowCount() - 1);
}

int QuoteWindow::chosenLine() const {
    const QModelIndexList rows = table_->selectionModel()->selectedRows();
    // -1 when no row is selected; the model ignores such a row.
    return rows.isEmpty() ? -1 : rows.front().row();
}

void QuoteWindow::showHeader() {
    // Each setText fires textChanged, and so headerEdited. Without the flag, setting the customer
    // name would write back a header mixing the new name with the old quote's other fields.
    showing_ = true;
    const QuoteHeader& header = quote().header;
    customer_name_->setText(ToQString(header.customer_name));
    customer_contact_->setText(ToQString(header.customer_contact));
    customer_address_->setPlainText(ToQString(header.customer_address));
    quote_number_->setText(ToQString(header.quote_number));
    date_->setText(ToQString(header.date));
    validity_->setValue(static_cast<int>(header.validity_days));
    lead_time_->setText(ToQString(header.lead_time));
    payment_terms_->setText(ToQString(header.payment_terms));
    notes_->setPlainText(ToQString(header.notes));
    prepared_by_->setText(ToQString(header.prepared_by));
    currency_->setText(ToQString(header.currency_symbol));
    tax_->setText(ToQString(header.tax_percent));
    showing_ = false;
}

void QuoteWindow::headerEdited() {
    if (showing_) {
        return;
    }
    // Starts from the current header, so fields with no box, such as the revision, are kept.
    // setHeader emits nothing when all fields match.
    QuoteHeader header = quote().header;
    header.customer_name = Text(customer_name_);
    header.customer_contact = Text(customer_contact_);
    header.customer_address = customer_address_->toPlainText().toStdString();
    header.quote_number = Text(quote_number_);
    header.date = Text(date_);
    header.validity_days = validity_->value();
    header.lead_time = Text(lead_time_);
    header.payment_terms = Text(payment_terms_);
    header.notes = notes_->toPlainText().toStdString();
    header.prepared_by = Text(prepared_by_);
    header.currency_symbol = Text(currency_);
    header.tax_percent = Text(tax_);
    model_->setHeader(header);
    updateTitle();
}

void QuoteWindow::showTotals() {
    const QuoteHeader& header = quote().header;
    // The valid-until label is empty when ValidUntil gives no date.
    const auto until = ValidUntil(header);
    valid_until_->setText(until ? QStringLiteral("until %1").arg(ToQString(*until)) : QString());
    const auto totals = model_->totals();
    const auto money = [&header](std::int64_t cents) {
        return ToQString(header.currency_symbol + MoneyText(cents));
    };
    if (const auto* sums = std::get_if<QuoteTotals>(&totals)) {
        subtotal_->setText(money(sums->subtotal_cents));
        tax_amount_->setText(money(sums->tax_cents));
        total_->setText(money(sums->total_cents));
        total_->setToolTip({});
    } else {
        for (QLabel* label : {subtotal_, tax_amount_, total_}) {
            label->setText(QStringLiteral("–"));
        }
        total_->setToolTip(ToQString(std::get<std::string>(totals)));
        subtotal_->setText(QStringLiteral("– (%1)").arg(ToQString(std::get<std::string>(totals))));
    }
}

void QuoteWindow::setModified(bool modified) {
    modified_ = modified;
    updateTitle();
}

void QuoteWindow::updateTitle() {
    // For example, quote number 1042 at revision 3, saved as orders/1042.quote, gives "Quote 1042
    // rev 3 — 1042.quote[*]". Revision 0 is left out, and with no number only the file name is
    // shown. Qt shows or hides the "[*]" marker according to setWindowModified.
    const QString name =
        file_.isEmpty() ? QStringLiteral("New quote") : QFileInfo(file_).fileName();
    const QuoteHeader& header = quote().header;
    QString quote_name;
    if (!header.quote_number.empty()) {
        quote_name = QStringLiteral("Quote %1").arg(ToQString(header.quote_number));
        if (header.revision > 0) {
            quote_name += QStringLiteral(" rev %1").arg(header.revision);
        }
        quote_name += QStringLiteral(" — ");
    }
    setWindowTitle(quote_name + name + QStringLiteral("[*]"));
    setWindowModified(modified_);
}

}  // namespace velmora

#include "moc_quote_window.cpp"
