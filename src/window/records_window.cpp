/*
 * Lets the user search the shop's recorded quotes, choose one and work on it: see its revisions
 * and open one as a Quote, set its outcome and reason, and type the actual times of its lines once
 * it is won. The search box, the outcome filter and Refresh all lead to refresh, which gives the
 * list model a new query and chooses the same quote again when it is found. choose sets chosen_
 * and chosen_outcome_, then showChosen and showChosenLines fill the detail tables from the
 * records. Each records call goes through Reach and Say, which show every problem and drop the
 * shared connection when the store itself fails.
 */
#include "window/records_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "engine/plain_numbers.h"
#include "engine/text_forms.h"
#include "quote/quote_file.h"
#include "window/message_box.h"
#include "window/qt_text.h"
#include "window/records_access.h"
#include "window/records_list_model.h"

namespace velmora {
namespace {

// How long typing in the search box pauses before the list is searched.
constexpr int kSearchPauseMs = 300;
// Minutes are typed with at most two decimals, so read in hundredths of a
// minute, up to a hundred million minutes.
constexpr int kMinuteDecimals = 2;
constexpr std::int64_t kUnitsPerMinute = 100;
// 100'000'000 times 100 is 10'000'000'000, beyond a 32-bit int, hence std::int64_t.
constexpr std::int64_t kMostMinuteUnits = 100'000'000 * kUnitsPerMinute;

// Columns of the revisions table, in the order of the headings the constructor gives it.
enum RevisionColumn {
    RevisionNumber,
    RevisionSaved,
    RevisionCustomer,
    RevisionLines,
    RevisionTotal,
    RevisionColumnCount
};

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// A table's rows as high as a line of its text and a little room.
int RowHeight(const QWidget& table) {
    return table.fontMetrics().lineSpacing() + 6;
}

// Tables made here start with no rows and one column per heading; their callers insert the rows.
QTableWidget* Table(const char* name, const QStringList& headers, QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(RowHeight(*table));
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A cell that shows `text` and is not edited.
QTableWidgetItem* Cell(const QString& text, bool number = false) {
    auto* item = new QTableWidgetItem(text);
    // Without Qt::ItemIsEditable the cell cannot be edited, whatever edit triggers its table has.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (number) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return item;
}

// Two decimals, the most ReadMinutes accepts, so a figure shown reads back unchanged when the line
// is saved.
QString MinutesText(double minutes) {
    return ToQString(FixedText(minutes, kMinuteDecimals));
}

// A missing amount gets an empty cell.
QString MoneyCell(const std::optional<std::int64_t>& cents) {
    return cents ? ToQString(MoneyText(*cents)) : QString();
}

// Minutes as typed in a line's cell, or none when they are not a number of
// minutes from 0 with at most two decimals.
std::optional<double> ReadMinutes(const QString& text) {
    // Blanks around the number are dropped, the rest is read as whole hundredths, and the result
    // is divided by 100: "12.5" becomes 1250 units, then 12.5 minutes.
    const std::string typed = text.toStdString();
    const auto units =
        ReadDecimalText(WithoutBlanksAround(typed), kMinuteDecimals, kMostMinuteUnits);
    if (!units) {
        return std::nullopt;
    }
    return static_cast<double>(*units) / kUnitsPerMinute;
}

}  // namespace

// Builds the query row, the quote list and the details under a splitter, then wires them. The
// model must exist before the view is given it. showChosen runs last, so the details start from no
// quote chosen.
RecordsWindow::RecordsWindow(RecordsAccess& records, MessageSink& messages, QWidget* parent,
                             std::size_t page_size)
    : QWidget(parent, Qt::Window), records_(records), messages_(messages) {
    setObjectName(QStringLiteral("RecordsWindow"));
    setWindowTitle(QStringLiteral("Records"));
    // The model reads through the same RecordsAccess as the window, and its failures reach the
    // same message sink.
    model_ = new RecordsListModel(records_, this, page_size);
    connect(model_, &RecordsListModel::failed, this,
            [this](const QString& message) { messages_.ShowMessage(message.toStdString()); });

    // What to list: the search, the outcome, and Refresh.
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Customer, part or number"));
    search_->setClearButtonEnabled(true);
    auto* search_label = new QLabel(QStringLiteral("&Search:"), this);
    search_label->setBuddy(search_);
    // Single-shot and restarted on every change of the text, so the list is searched once,
    // kSearchPauseMs after typing stops.
    pause_ = new QTimer(this);
    pause_->setSingleShot(true);
    pause_->setInterval(kSearchPauseMs);
    filter_ = new QComboBox(this);
    filter_->setObjectName(QStringLiteral("outcomeFilter"));
    // Item 0 is All, and the outcomes follow it in kOutcomeNames order. refresh relies on index 0
    // meaning no filter.
    filter_->addItem(QStringLiteral("All"));
    for (const std::string_view name : kOutcomeNames) {
        filter_->addItem(ToQString(name));
    }
    auto* filter_label = new QLabel(QStringLiteral("O&utcome:"), this);
    filter_label->setBuddy(filter_);
    QPushButton* refresh = Button(QStringLiteral("&Refresh"), "refresh", this);
    auto* query_row = new QHBoxLayout;
    query_row->addWidget(search_label);
    query_row->addWidget(search_, 1);
    query_row->addWidget(filter_label);
    query_row->addWidget(filter_);
    query_row->addWidget(refresh);

    quotes_ = new QTableView(this);
    quotes_->setObjectName(QStringLiteral("quotes"));
    quotes_->setAccessibleName(QStringLiteral("Quotes"));
    quotes_->setModel(model_);
    quotes_->setSelectionBehavior(QAbstractItemView::SelectRows);
    quotes_->setSelectionMode(QAbstractItemView::SingleSelection);
    quotes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    quotes_->verticalHeader()->hide();
    quotes_->verticalHeader()->setDefaultSectionSize(RowHeight(*quotes_));
    quotes_->horizontalHeader()->setSectionResizeMode(RecordsListModel::Customer,
                                                      QHeaderView::Stretch);

    // The chosen quote: its revisions, its outcome and its lines.
    details_ = new QGroupBox(this);
    details_->setObjectName(QStringLiteral("details"));
    auto* revisions_box = new QGroupBox(QStringLiteral("Revisions"), details_);
    revisions_ =
        Table("revisions",
              {QStringLiteral("Revision"), QStringLiteral("Saved"), QStringLiteral("Customer"),
               QStringLiteral("Lines"), QStringLiteral("Total")},
              revisions_box);
    revisions_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    revisions_->setAccessibleName(QStringLiteral("Revisions"));
    // The latest revisions show; more scroll.
    revisions_->setMaximumHeight(revisions_->horizontalHeader()->sizeHint().height() +
                                 5 * RowHeight(*revisions_) + 2 * revisions_->frameWidth());
    open_ = Button(QStringLiteral("&Open"), "open", revisions_box);
    auto* revisions_layout = new QVBoxLayout(revisions_box);
    revisions_layout->addWidget(revisions_);
    revisions_layout->addWidget(open_, 0, Qt::AlignRight);

    auto* outcome_box = new QGroupBox(QStringLiteral("Outcome"), details_);
    outcome_ = new QComboBox(outcome_box);
    outcome_->setObjectName(QStringLiteral("outcome"));
    outcome_->setAccessibleName(QStringLiteral("Outcome"));
    // No All item here: choose and setOutcome use the index as the Outcome value itself, so this
    // order must match the enum's.
    for (const std::string_view name : kOutcomeNames) {
        outcome_->addItem(ToQString(name));
    }
    reason_ = new QLineEdit(outcome_box);
    reason_->setObjectName(QStringLiteral("reason"));
    reason_->setAccessibleName(QStringLiteral("Reason"));
    reason_->setPlaceholderText(QStringLiteral("Reason (optional)"));
    QPushButton* set = Button(QStringLiteral("S&et"), "setOutcome", outcome_box);
    auto* outcome_layout = new QVBoxLayout(outcome_box);
    outcome_layout->addWidget(outcome_);
    outcome_layout->addWidget(reason_);
    outcome_layout->addWidget(set, 0, Qt::AlignRight);
    outcome_layout->addStretch(1);

    auto* lines_box = new QGroupBox(QStringLiteral("Lines"), details_);
    lines_note_ = new QLabel(lines_box);
    lines_note_->setObjectName(QStringLiteral("linesNote"));
    lines_note_->setWordWrap(true);
    lines_ =
        Table("lines",
              {QStringLiteral("Line"), QStringLiteral("Part"), QStringLiteral("Quantity"),
               QStringLiteral("Estimate min/part"), QStringLiteral("Actual min/part"),
               QStringLiteral("Setup min"), QStringLiteral("Leave out"), QStringLiteral("Reason")},
              lines_box);
    // Figures as wide as their headings; the part and the reason share the
    // rest.
    for (int column = 0; column < LineColumnCount; ++column) {
        // Each figure column gets 8 pixels beyond the width its heading asks for.
        lines_->setColumnWidth(column, lines_->horizontalHeader()->sectionSizeHint(column) + 8);
    }
    lines_->horizontalHeader()->setSectionResizeMode(LinePart, QHeaderView::Stretch);
    lines_->setAccessibleName(QStringLiteral("Lines"));
    // Any key starts editing, but showLine decides per cell whether it can be edited, and only a
    // won quote's actual, setup and reason cells can.
    lines_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    auto* lines_layout = new QVBoxLayout(lines_box);
    lines_layout->addWidget(lines_note_);
    lines_layout->addWidget(lines_);

    auto* upper = new QHBoxLayout;
    upper->addWidget(revisions_box, 3);
    upper->addWidget(outcome_box, 1);
    auto* details_layout = new QVBoxLayout(details_);
    details_layout->addLayout(upper);
    details_layout->addWidget(lines_box, 1);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(quotes_);
    splitter->addWidget(details_);
    splitter->setChildrenCollapsible(false);
    // Equal stretch factors split extra height between the list and the details, and neither can
    // be collapsed to nothing.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(query_row);
    layout->addWidget(splitter, 1);

    // Changed by typing or by the clear button.
    connect(search_, &QLineEdit::textChanged, pause_, qOverload<>(&QTimer::start));
    connect(search_, &QLineEdit::returnPressed, this, &RecordsWindow::refresh);
    connect(pause_, &QTimer::timeout, this, &RecordsWindow::refresh);
    // activated, not currentIndexChanged, so only the user's choice of outcome refreshes the list.
    connect(filter_, &QComboBox::activated, this, &RecordsWindow::refresh);
    connect(refresh, &QPushButton::clicked, this, &RecordsWindow::refresh);
    // Moving the current row of the list, by mouse, by keys or from refresh, chooses that quote.
    connect(quotes_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { choose(current.row()); });
    connect(open_, &QPushButton::clicked, this, &RecordsWindow::openRevision);
    connect(revisions_, &QTableWidget::cellDoubleClicked, this, &RecordsWindow::openRevision);
    connect(set, &QPushButton::clicked, this, &RecordsWindow::setOutcome);
    // itemChanged also fires while the table is filled; lineEdited ignores those through showing_.
    connect(lines_, &QTableWidget::itemChanged, this, &RecordsWindow::lineEdited);

    showChosen();
    resize(900, 760);
}

void RecordsWindow::refresh() {
    // Stopping the timer lets Return or a button cancel the search still pending from typing, so
    // the same query does not run twice.
    pause_->stop();
    QuoteQuery query;
    query.search = search_->text().toStdString();
    // Index 0 is All and leaves the outcome unset; any other index names an outcome.
    if (filter_->currentIndex() > 0) {
        query.outcome = OutcomeNamed(filter_->currentText().toStdString());
    }
    // The chosen number is kept aside so the same quote can be chosen in the new list. Only a
    // quote on the first page read can be found.
    const std::optional<std::string> was = chosen_;
    model_->setQuery(std::move(query));
    const int row = was ? model_->rowOf(*was) : -1;
    if (row >= 0) {
        // Making the row current again calls choose through currentRowChanged, which reloads the
        // quote's details with the new figures.
        quotes_->selectionModel()->setCurrentIndex(
            model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        choose(-1);
    }
}

// Any row out of range, -1 included, clears the choice. Otherwise the outcome box and reason are
// set from the list's summary, so Set starts from what is recorded.
void RecordsWindow::choose(int row) {
    if (row < 0 || row >= model_->rowCount()) {
        chosen_.reset();
        chosen_outcome_.reset();
        reason_->clear();
    } else {
        const QuoteSummary& quote = model_->summary(row);
        chosen_ = quote.number;
        chosen_outcome_ = quote.outcome;
        outcome_->setCurrentIndex(static_cast<int>(quote.outcome));
        reason_->setText(ToQString(quote.outcome_reason));
    }
    showChosen();
}

void RecordsWindow::showChosen() {
    // Everything is cleared first, so a failure below leaves empty details rather than those of
    // the last quote.
    revisions_->setRowCount(0);
    showLines({}, false);
    lines_note_->clear();
    // Disabled when nothing is chosen, so Open, Set and the line cells cannot act on no quote.
    details_->setEnabled(chosen_.has_value());
    if (!chosen_) {
        details_->setTitle(QStringLiteral("No quote chosen"));
        return;
    }
    details_->setTitle(QStringLiteral("Quote %1").arg(ToQString(*chosen_)));
    Records* records = Reach();
    if (records == nullptr) {
        return;
    }
    auto revisions = records->Revisions(*chosen_);
    if (const auto* problem = std::get_if<RecordsProblem>(&revisions)) {
        Say(*problem);
        return;
    }
    for (const RevisionSummary& revision : std::get<std::vector<RevisionSummary>>(revisions)) {
        const int row = revisions_->rowCount();
        revisions_->insertRow(row);
        QTableWidgetItem* number = Cell(ToQString(WholeText(revision.revision)), true);
        // The revision number is kept as data, so openRevision reads it as a number rather than
        // parsing the cell's text.
        number->setData(Qt::UserRole, QVariant::fromValue<qint64>(revision.revision));
        revisions_->setItem(row, RevisionNumber, number);
        revisions_->setItem(row, RevisionSaved, Cell(RecordedTimeText(revision.saved_at)));
        revisions_->setItem(row, RevisionCustomer, Cell(ToQString(revision.customer)));
        revisions_->setItem(row, RevisionLines, Cell(ToQString(WholeText(revision.lines)), true));
        revisions_->setItem(row, RevisionTotal, Cell(MoneyCell(revision.total_cents), true));
    }
    if (revisions_->rowCount() > 0) {
        // Row 0 is selected, so Open acts at once on the first revision listed.
        revisions_->selectRow(0);
    }
    showChosenLines();
}

// Runs only with a chosen quote. Its lines can be edited only when chosen_outcome_ is Won.
void RecordsWindow::showChosenLines() {
    showLines({}, false);
    lines_note_->clear();
    Records* records = chosen_ ? Reach() : nullptr;
    if (records == nullptr) {
        return;
    }
    auto lines = records->Lines(*chosen_);
    if (const auto* problem = std::get_if<RecordsProblem>(&lines)) {
        Say(*problem);
        return;
    }
    // chosen_outcome_ holds the outcome the list showed when the quote was chosen.
    const bool won = chosen_outcome_ == Outcome::Won;
    showLines(std::get<std::vector<RecordedLine>>(lines), won);
    lines_note_->setText(
        won ? QStringLiteral("Type the actual cutting minutes per part and the setup minutes of "
                             "each line of the latest revision. Tick Leave out for a line that "
                             "should not count, with the reason: a wire break, a re-cut, a first "
                             "article.")
            : QStringLiteral("Actual times are entered once the quote is won: set its outcome "
                             "to won."));
}

void RecordsWindow::showLines(const std::vector<RecordedLine>& lines, bool won) {
    // Set while the table is filled, so the itemChanged signals this raises are not taken as the
    // user's edits.
    showing_ = true;
    // Setting the count to 0 first drops every old item, so no cell of the last quote survives
    // into the new rows.
    lines_->setRowCount(0);
    lines_->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        showLine(row, lines[static_cast<std::size_t>(row)], won);
    }
    showing_ = false;
}

void RecordsWindow::showLine(int row, const RecordedLine& line, bool won) {
    // Saved and restored rather than cleared, so a showLine called from showLines leaves showing_
    // set for the rest of the table.
    const bool was_showing = std::exchange(showing_, true);
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    const Qt::ItemFlags typed = won ? shown | Qt::ItemIsEditable : shown;
    // Each cell is filled in place, so that an editor open in another cell
    // of the table stays open.
    const auto put = [this, row](int column, const QString& text, Qt::ItemFlags flags,
                                 bool number) {
        QTableWidgetItem* item = lines_->item(row, column);
        if (item == nullptr) {
            item = new QTableWidgetItem;
            lines_->setItem(row, column, item);
        }
        item->setText(text);
        item->setFlags(flags);
        if (number) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return item;
    };
    // The line's number is kept as data for lineEdited, which needs it to tell the records which
    // line to set.
    put(LineNumber, ToQString(WholeText(line.line)), shown, true)
        ->setData(Qt::UserRole, QVariant::fromValue<qint64>(line.line));
    put(LinePart, ToQString(line.part), shown, false);
    put(LineQuantity, ToQString(WholeText(line.quantity)), shown, true);
    // A line with no estimate shows an empty cell.
    put(LineEstimate,
        line.estimate_minutes_per_part ? ToQString(WholeText(*line.estimate_minutes_per_part))
                                       : QString(),
        shown, true);
    const std::optional<ActualTime>& actual = line.actual;
    put(LineActual, actual ? MinutesText(actual->cutting_minutes_per_part) : QString(), typed,
        true);
    put(LineSetup, actual ? MinutesText(actual->setup_minutes) : QString(), typed, true);
    // Only a won quote's Leave out cell can be ticked. The tick is set either way, on when the
    // records hold a leave-out for the line.
    put(LineLeaveOut, QString(), won ? shown | Qt::ItemIsUserCheckable : shown, false)
        ->setCheckState(actual && actual->leave_out ? Qt::Checked : Qt::Unchecked);
    put(LineReason, actual && actual->leave_out ? ToQString(*actual->leave_out) : QString(), typed,
        false);
    showing_ = was_showing;
}

// Fetches the text of the revision current in the table and parses it as a quote file. A parse
// failure is shown with the revision and quote number; a good quote goes out through
// openRequested.
void RecordsWindow::openRevision() {
    const int row = revisions_->currentRow();
    // With no rows, currentRow is -1 and nothing opens.
    if (!chosen_ || row < 0) {
        return;
    }
    const std::int64_t revision =
        revisions_->item(row, RevisionNumber)->data(Qt::UserRole).toLongLong();
    Records* records = Reach();
    if (records == nullptr) {
        return;
    }
    auto text = records->RevisionText(*chosen_, revision);
    if (const auto* problem = std::get_if<RecordsProblem>(&text)) {
        Say(*problem);
        return;
    }
    auto quote = ParseQuote(std::get<std::string>(text));
    if (const auto* problem = std::get_if<QuoteFileError>(&quote)) {
        messages_.ShowMessage("Cannot open revision " + WholeText(revision) + " of quote " +
                              QuotedText(*chosen_, 100) + ": " + problem->Text());
        return;
    }
    emit openRequested(std::get<Quote>(quote));
}

void RecordsWindow::setOutcome() {
    if (!chosen_) {
        return;
    }
    Records* records = Reach();
    if (records == nullptr) {
        return;
    }
    const auto outcome = static_cast<Outcome>(outcome_->currentIndex());
    // The reason is trimmed before it is recorded, so blanks alone record an empty reason.
    auto set = records->SetOutcome(*chosen_, outcome, reason_->text().trimmed().toStdString());
    if (const auto* problem = std::get_if<RecordsProblem>(&set)) {
        Say(*problem);
        return;
    }
    chosen_outcome_ = outcome;
    // refresh reads the list anew, so the list, its filter and the details show the new outcome; a
    // quote the filter now hides is no longer chosen.
    refresh();
}

// Any change to a line's cells, typed or ticked, sends the line's whole actual time to the
// records, read from all its cells and not only the one changed.
void RecordsWindow::lineEdited(QTableWidgetItem* item) {
    if (showing_ || !chosen_) {
        return;
    }
    const int row = item->row();
    const std::int64_t line = lines_->item(row, LineNumber)->data(Qt::UserRole).toLongLong();
    // The actual minutes are required; empty setup minutes count as 0.
    const std::optional<double> cutting = ReadMinutes(lines_->item(row, LineActual)->text());
    const QString setup_text = lines_->item(row, LineSetup)->text().trimmed();
    const std::optional<double> setup =
        setup_text.isEmpty() ? std::optional(0.0) : ReadMinutes(setup_text);
    const QString reason = lines_->item(row, LineReason)->text().trimmed();
    // The records are reached before the figures are checked, so a store out of reach is said
    // instead of a figure's fault.
    Records* records = Reach();
    if (records == nullptr) {
        return;
    }
    if (!cutting) {
        messages_.ShowMessage(QStringLiteral("Line %1: the actual cutting minutes per part must "
                                             "be a number from 0 with at most two decimals, "
                                             "such as 12.5")
                                  .arg(line)
                                  .toStdString());
    } else if (!setup) {
        messages_.ShowMessage(QStringLiteral("Line %1: the setup minutes must be a number from 0 "
                                             "with at most two decimals, such as 20, or empty "
                                             "for none")
                                  .arg(line)
                                  .toStdString());
    } else {
        ActualTime actual{*cutting, *setup, std::nullopt};
        // A reason typed leaves the line out as surely as the tick does.
        if (lines_->item(row, LineLeaveOut)->checkState() == Qt::Checked ||
            (item->column() == LineReason && !reason.isEmpty())) {
            actual.leave_out = reason.toStdString();
        }
        auto set = records->SetActual(*chosen_, line, actual);
        // Only a problem that dropped the connection stops here. Any other problem falls through,
        // and the line is shown again as the records hold it, replacing what was typed.
        if (const auto* problem = std::get_if<RecordsProblem>(&set); problem && Say(*problem)) {
            return;
        }
    }
    // The line shows what the records hold, refused or not; reached again,
    // as a message shown meanwhile lets other windows use them.
    records = Reach();
    if (records == nullptr) {
        return;
    }
    auto lines = records->Lines(*chosen_);
    if (const auto* problem = std::get_if<RecordsProblem>(&lines)) {
        Say(*problem);
        return;
    }
    // Only the edited row is shown again, from the line with the same number, so an editor open in
    // another row keeps its text.
    for (const RecordedLine& held : std::get<std::vector<RecordedLine>>(lines)) {
        if (held.line == line) {
            showLine(row, held, chosen_outcome_ == Outcome::Won);
        }
    }
}

// Each records call of the window starts here. A failure is said, and when Say drops the
// connection, the next Reach opens it anew.
Records* RecordsWindow::Reach() {
    auto records = records_.Get();
    if (const auto* problem = std::get_if<RecordsProblem>(&records)) {
        Say(*problem);
        return nullptr;
    }
    return std::get<Records*>(records);
}

// Shows the problem and returns whether the connection was dropped. A store out of reach, not a
// store, damaged or newer is reset so the next use reopens it; any other kind keeps the
// connection.
bool RecordsWindow::Say(const RecordsProblem& problem) {
    bool dropped = false;
    switch (problem.kind) {
        case RecordsProblem::Kind::Unreachable:
        case RecordsProblem::Kind::NotAStore:
        case RecordsProblem::Kind::Damaged:
        case RecordsProblem::Kind::Newer:
            records_.Reset();
            dropped = true;
            break;
        default:
            break;
    }
    messages_.ShowMessage(problem.message);
    return dropped;
}

}  // namespace velmora

#include "moc_records_window.cpp"
