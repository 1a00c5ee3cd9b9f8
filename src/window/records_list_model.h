#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <vector>

#include "records/records.h"

namespace velmora {

class RecordsAccess;

// The quotes of the shop's records that a query finds, newest first, as a
// table for the Records window: per quote its number, latest revision,
// customer, date, outcome, lines and total. It reads a page at a time as
// the view scrolls, each page after the last quote it holds, so that a long
// list costs what is shown. When the records fail, it keeps what it shows,
// reads no more until the next query, and says so once.
class RecordsListModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column { Number, Revision, Customer, Date, Outcome, Lines, Total, ColumnCount };

    static constexpr std::size_t kPageSize = 200;

    // `records` must outlive the model.
    RecordsListModel(RecordsAccess& records, QObject* parent, std::size_t page_size = kPageSize);

    // Lists what `query` finds from the newest, with its first page read.
    void setQuery(QuoteQuery query);
    const QuoteQuery& query() const { return query_; }

    // The quote at `row`, which must be one the model holds.
    const QuoteSummary& summary(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The row of the quote numbered `number`, or -1 while it is not read.
    int rowOf(const std::string& number) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  signals:
    // The records could not be read; what was read stays.
    void failed(const QString& message);

  private:
    RecordsAccess& records_;
    std::size_t page_size_;
    QuoteQuery query_;
    std::vector<QuoteSummary> rows_;
    // Whether every quote the query finds is read, or reading stopped on a
    // failure.
    bool at_end_ = false;
};

// A time the records kept, "2026-12-13T15:20:03Z", as the windows show it:
// in local time, "2026-12-13 16:20"; as it is when it does not read.
QString RecordedTimeText(const std::string& saved_at);

}  // namespace velmora
