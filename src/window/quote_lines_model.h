#pragma once

#include <QAbstractTableModel>
#include <string>
#include <variant>
#include <vector>

#include "quote/quote.h"

namespace velmora {

// The open quote, as a table of its lines for the quote window: per line
// the part, its revision, its drawing's file name (the path as its
// tooltip), the material, the thickness, the quantity, the time per part
// and of the lot, the unit price and the line total. It holds
// the quote document, the one copy the window edits; each line's figures
// are PriceLine of that line, worked out again whenever the line changes.
// The part, the revision and the quantity are edited in the table.
class QuoteLinesModel final : public QAbstractTableModel {
    Q_OBJECT

  public:
    enum Column {
        Part,
        Revision,
        Drawing,
        Material,
        Thickness,
        Quantity,
        TimePerPart,
        LotTime,
        UnitPrice,
        LineTotal,
        ColumnCount
    };

    explicit QuoteLinesModel(QObject* parent);

    const Quote& quote() const { return quote_; }
    // Opens another quote in place of this one.
    void setQuote(Quote quote);
    void setHeader(const QuoteHeader& header);

    void addLine(QuoteLine line);
    void removeLine(int row);
    void duplicateLine(int row);
    void moveLine(int row, int to);
    void replaceLine(int row, QuoteLine line);

    const LineResult& priceOf(int row) const { return prices_[static_cast<std::size_t>(row)]; }
    // The subtotal, tax and total, or why there are none.
    std::variant<QuoteTotals, std::string> totals() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    // The document changed: a line, the lines or the header.
    void edited();

  private:
    QString MoneyOf(const std::optional<std::int64_t>& cents) const;

    Quote quote_;
    std::vector<LineResult> prices_;  // of each line, in order
};

}  // namespace velmora
