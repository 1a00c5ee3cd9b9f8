/*
 * Holds the quotes a query finds for a table view, reading them from the records a page at a time.
 * setQuery empties the rows and reads the first page. Each later fetchMore from the view reads the
 * page after the last row's sequence, until a short page or a failure sets at_end_. Cells are
 * formatted by column and role from each QuoteSummary.
 */
#include "window/records_list_model.h"

#include <QDateTime>
#include <utility>

#include "engine/text_forms.h"
#include "window/qt_text.h"
#include "window/records_access.h"

namespace velmora {

RecordsListModel::RecordsListModel(RecordsAccess& records, QObject* parent, std::size_t page_size)
    : QAbstractTableModel(parent), records_(records), page_size_(page_size) {}

// The reset comes before the fetch, so the view never pairs old rows with the new query. at_end_
// must be cleared here, or fetchMore would read nothing.
void RecordsListModel::setQuery(QuoteQuery query) {
    beginResetModel();
    query_ = std::move(query);
    rows_.clear();
    at_end_ = false;
    endResetModel();
    fetchMore({});
}

// Searches only the rows read so far, so a quote on a page not yet fetched gives -1.
int RecordsListModel::rowOf(const std::string& number) const {
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        if (rows_[row].number == number) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

int RecordsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordsListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RecordsListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const QuoteSummary& quote = summary(index.row());
    // Alignment is given for every row: revision, lines and total lean right so their digits line
    // up, and the rest read from the left.
    if (role == Qt::TextAlignmentRole) {
        switch (index.column()) {
            case Revision:
            case Lines:
            case Total:
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            default:
                return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // The reason shows only as the outcome cell's tooltip, and only when there is one. Other
    // tooltips fall through and come back empty.
    if (role == Qt::ToolTipRole && index.column() == Outcome && !quote.outcome_reason.empty()) {
        return ToQString(quote.outcome_reason);
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
        case Number:
            return ToQString(quote.number);
        case Revision:
            return ToQString(WholeText(quote.revision));
        case Customer:
            return ToQString(quote.customer);
        case Date:
            return RecordedTimeText(quote.saved_at);
        case Outcome:
            return ToQString(OutcomeName(quote.outcome));
        case Lines:
            return ToQString(WholeText(quote.lines));
        case Total:
            // A quote with no total shows an empty cell rather than zero.
            return quote.total_cents ? ToQString(MoneyText(*quote.total_cents)) : QString();
        default:
            return {};
    }
}

QVariant RecordsListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case Number:
            return QStringLiteral("Number");
        case Revision:
            return QStringLiteral("Revision");
        case Customer:
            return QStringLiteral("Customer");
        case Date:
            return QStringLiteral("Date");
        case Outcome:
            return QStringLiteral("Outcome");
        case Lines:
            return QStringLiteral("Lines");
        case Total:
            return QStringLiteral("Total");
        default:
            return {};
    }
}

bool RecordsListModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !at_end_;
}

void RecordsListModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    // Reading stops here until the next query, whatever happens, so that a
    // failure is said once and a view asking again does not ask the records.
    at_end_ = true;
    auto records = records_.Get();
    if (const auto* problem = std::get_if<RecordsProblem>(&records)) {
        emit failed(ToQString(problem->message));
        return;
    }
    // Pages are keyed on the last row's sequence, not on an offset, so each page continues after
    // the last quote held. The first page has no key.
    const std::optional<std::int64_t> after =
        rows_.empty() ? std::nullopt : std::optional(rows_.back().sequence);
    auto page = std::get<velmora::Records*>(records)->List(query_, after, page_size_);
    if (const auto* problem = std::get_if<RecordsProblem>(&page)) {
        // A connection that failed is opened anew on the next query.
        records_.Reset();
        emit failed(ToQString(problem->message));
        return;
    }
    auto& quotes = std::get<std::vector<QuoteSummary>>(page);
    if (!quotes.empty()) {
        // With 200 rows held and 150 read, for example, rows 200 to 349 are inserted.
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(quotes.size()) - 1);
        rows_.insert(rows_.end(), std::make_move_iterator(quotes.begin()),
                     std::make_move_iterator(quotes.end()));
        endInsertRows();
    }
    // A page shorter than the page size means the query is exhausted. With 200 per page and
    // exactly 200 quotes, the first page is full, and one more read returns none and ends it.
    at_end_ = quotes.size() < page_size_;
}

// Reads the stored text as an ISO date and time and shows it in local time, to the minute. Text
// that does not parse is shown unchanged.
QString RecordedTimeText(const std::string& saved_at) {
    const QString text = ToQString(saved_at);
    const QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : text;
}

}  // namespace velmora

#include "moc_records_list_model.cpp"
