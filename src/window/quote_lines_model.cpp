/*
 * Keeps the quote and, beside it, one LineResult from PriceLine per line, index for index. Every
 * change to the lines changes both vectors together, between Qt's begin and end notifications, so
 * that attached views stay in step, and then emits edited. A header change reprices no line and
 * repaints the money cells only when the currency symbol changes. Table edits of the part,
 * revision and quantity go through setData into replaceLine, which prices that line again. Totals
 * are summed from the stored prices.
 */
#include "window/quote_lines_model.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <utility>

#include "engine/number_reading.h"
#include "engine/selection.h"
#include "estimate/job_quote.h"
#include "estimate/job_texts.h"
#include "window/qt_text.h"

namespace velmora {

QuoteLinesModel::QuoteLinesModel(QObject* parent) : QAbstractTableModel(parent) {}

// A full reset rebuilds every price from scratch and emits no edited, so a quote put in place does
// not count as a change.
void QuoteLinesModel::setQuote(Quote quote) {
    beginResetModel();
    quote_ = std::move(quote);
    prices_.clear();
    prices_.reserve(quote_.lines.size());
    for (const QuoteLine& line : quote_.lines) {
        prices_.push_back(PriceLine(line));
    }
    endResetModel();
}

void QuoteLinesModel::setHeader(const QuoteHeader& header) {
    // An equal header emits nothing, so writing back unchanged fields leaves the quote unmodified.
    if (header == quote_.header) {
        return;
    }
    // The currency symbol is the only header field the cells show; the tax percent reaches only
    // the totals.
    const bool money_shown_differently = header.currency_symbol != quote_.header.currency_symbol;
    quote_.header = header;
    // With no rows, index(rowCount() - 1, …) would be invalid, so nothing is repainted.
    if (money_shown_differently && rowCount() > 0) {
        emit dataChanged(index(0, UnitPrice), index(rowCount() - 1, LineTotal));
    }
    emit edited();
}

void QuoteLinesModel::addLine(QuoteLine line) {
    const int row = rowCount();
    beginInsertRows({}, row, row);
    // PriceLine reads `line` before it is moved into the quote.
    prices_.push_back(PriceLine(line));
    quote_.lines.push_back(std::move(line));
    endInsertRows();
    emit edited();
}

void QuoteLinesModel::removeLine(int row) {
    // Out-of-range rows, such as -1 when no row is chosen, are ignored.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginRemoveRows({}, row, row);
    quote_.lines.erase(quote_.lines.begin() + row);
    prices_.erase(prices_.begin() + row);
    endRemoveRows();
    emit edited();
}

void QuoteLinesModel::duplicateLine(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    beginInsertRows({}, row + 1, row + 1);
    quote_.lines.insert(quote_.lines.begin() + row + 1,
                        quote_.lines[static_cast<std::size_t>(row)]);
    // The copy's price is copied rather than worked out again, since its line is identical.
    prices_.insert(prices_.begin() + row + 1, prices_[static_cast<std::size_t>(row)]);
    endInsertRows();
    emit edited();
}

void QuoteLinesModel::moveLine(int row, int to) {
    if (row < 0 || row >= rowCount() || to < 0 || to >= rowCount() || row == to) {
        return;
    }
    // Qt names the place before which the row goes.
    beginMoveRows({}, row, row, {}, to > row ? to + 1 : to);
    // Both are taken out, then put back at `to` in the shortened vectors, which leaves the line at
    // index `to`. For example, row 2 to 4 tells Qt 5, erases index 2 and inserts at 4. Row 4 to 1
    // tells Qt 1, erases index 4 and inserts at 1.
    const auto from = static_cast<std::size_t>(row);
    const auto place = static_cast<std::size_t>(to);
    QuoteLine line = std::move(quote_.lines[from]);
    LineResult price = std::move(prices_[from]);
    quote_.lines.erase(quote_.lines.begin() + row);
    prices_.erase(prices_.begin() + row);
    quote_.lines.insert(quote_.lines.begin() + static_cast<std::ptrdiff_t>(place), std::move(line));
    prices_.insert(prices_.begin() + static_cast<std::ptrdiff_t>(place), std::move(price));
    endMoveRows();
    emit edited();
}

void QuoteLinesModel::replaceLine(int row, QuoteLine line) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    const auto at = static_cast<std::size_t>(row);
    // The price is worked out before `line` is moved into place, and the whole row is repainted.
    prices_[at] = PriceLine(line);
    quote_.lines[at] = std::move(line);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit edited();
}

std::variant<QuoteTotals, std::string> QuoteLinesModel::totals() const {
    // Summed from the stored prices with the header's tax percent text; the string says why no
    // totals can be given.
    return TotalLines(prices_, quote_.header.tax_percent);
}

int QuoteLinesModel::rowCount(const QModelIndex& parent) const {
    // A flat table: the children of a valid index have no rows.
    return parent.isValid() ? 0 : static_cast<int>(quote_.lines.size());
}

int QuoteLinesModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString QuoteLinesModel::MoneyOf(const std::optional<std::int64_t>& cents) const {
    // Absent cents give an empty cell; otherwise the symbol goes before the amount.
    return cents ? ToQString(quote_.header.currency_symbol + MoneyText(*cents)) : QString();
}

QVariant QuoteLinesModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const QuoteLine& line = quote_.lines[static_cast<std::size_t>(index.row())];
    const LineResult& result = prices_[static_cast<std::size_t>(index.row())];
    const auto* price = std::get_if<LinePrice>(&result);
    const auto* problem = std::get_if<LineProblem>(&result);
    // The drawing column's tooltip is the full path, even on a line with a problem; every other
    // column of such a line shows the problem.
    if (role == Qt::ToolTipRole && index.column() == Drawing) {
        return ToQString(line.drawing);
    }
    if (role == Qt::ToolTipRole && problem != nullptr) {
        return ToQString(problem->message);
    }
    // Only the figure columns, from the time per part on, turn red.
    if (role == Qt::ForegroundRole && problem != nullptr && index.column() >= TimePerPart) {
        return QBrush(QColor(0xc0, 0, 0));
    }
    if (role == Qt::TextAlignmentRole) {
        // Thickness and every column from the quantity on are right-aligned.
        const bool number = index.column() == Thickness || index.column() >= Quantity;
        return QVariant::fromValue(Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter));
    }
    // The edit role gives the shown text, so an editor opens with it; for example, the quantity
    // opens as it was typed.
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    switch (index.column()) {
        case Part:
            return ToQString(line.part);
        case Revision:
            return ToQString(line.revision);
        case Drawing:
            return QFileInfo(ToQString(line.drawing)).fileName();
        case Material:
            // A material index out of range shows an empty cell.
            return IsMaterialIndex(line.material)
                       ? ToQString(kMaterialNames[static_cast<std::size_t>(line.material)])
                       : QString();
        case Thickness:
            return ToQString(line.thickness_text);
        case Quantity:
            return ToQString(line.job.quantity);
        case TimePerPart:
            return price ? ToQString(HoursMinutesText(price->minutes_per_part)) : QString();
        case LotTime:
            return price ? ToQString(HoursMinutesText(price->lot_minutes)) : QString();
        case UnitPrice:
            // When the minimum charge applied, its text stands in place of the unit price.
            if (price != nullptr && price->minimum_charge_applied) {
                return ToQString(kMinimumChargeText);
            }
            return price ? MoneyOf(price->unit_price_cents) : QString();
        case LineTotal:
            // A line that can't be priced shows its problem's message as its total.
            if (problem != nullptr) {
                return ToQString(problem->message);
            }
            return price ? MoneyOf(price->line_total_cents) : QString();
        default:
            return {};
    }
}

QVariant QuoteLinesModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1.
        return section + 1;
    }
    // Must follow the order of Column.
    static const char* const kHeadings[ColumnCount] = {
        "Part",     "Revision",      "Drawing",  "Material",   "Thickness",
        "Quantity", "Time per part", "Lot time", "Unit price", "Line total"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(kHeadings[section])
                                                 : QVariant();
}

Qt::ItemFlags QuoteLinesModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only these three columns are editable; the rest are derived from the line or set outside the
    // table.
    if (index.column() == Part || index.column() == Revision || index.column() == Quantity) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool QuoteLinesModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount()) {
        return false;
    }
    // Works on a copy, so that a change can be compared with the line as it was.
    QuoteLine line = quote_.lines[static_cast<std::size_t>(index.row())];
    const std::string text = value.toString().toStdString();
    switch (index.column()) {
        case Part:
            line.part = text;
            break;
        case Revision:
            line.revision = text;
            break;
        case Quantity:
            // Kept as typed; a quantity the job can't use is said in the
            // line's figures.
            line.job.quantity = text;
            break;
        default:
            return false;
    }
    // An edit committed unchanged succeeds without repricing or edited, so the quote stays
    // unmodified.
    if (line == quote_.lines[static_cast<std::size_t>(index.row())]) {
        return true;
    }
    replaceLine(index.row(), std::move(line));
    return true;
}

}  // namespace velmora

#include "moc_quote_lines_model.cpp"
