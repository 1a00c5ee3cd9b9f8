#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "quote/quote.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableView;

namespace velmora {

class QuoteLinesModel;

// The open quote: its header in a form, its lines in a table with their
// figures, and the subtotal, tax and total under them. The quote lives in
// the table's model; the window's title shows its number and revision in
// the shop's records and its file's name, with "*" while it has changes not
// saved. Its file's life-cycle, and the question
// before unsaved changes are lost, are the QuoteDocument's.
class QuoteWindow final : public QWidget {
    Q_OBJECT

  public:
    explicit QuoteWindow(QWidget* parent);

    const Quote& quote() const;
    QuoteLinesModel& lines() const { return *model_; }
    // The file the quote was last opened from or saved to; empty for a new
    // quote.
    const QString& file() const { return file_; }
    bool isModified() const { return modified_; }

    // Replaces the open quote, unsaved changes and all; `file` is empty for
    // a new one.
    void setQuote(Quote quote, const QString& file);
    // Marks the quote saved to `file`.
    void markSaved(const QString& file);
    // Shows the number and revision the shop's records gave the quote.
    void setRecorded(const std::string& number, std::int64_t revision);
    void addLine(QuoteLine line);
    // The row of the line chosen in the table, or -1.
    int chosenLine() const;

  signals:
    void saveRequested();  // Save quote, which the quote's document does
    void openInEstimatorRequested(const velmora::QuoteLine& line);
    void updateLineRequested(int row);
    void importPartsRequested();
    void exportLinesRequested();
    void sheetRequested(bool customer, bool pdf);

  private:
    void headerEdited();
    void showHeader();
    void showTotals();
    void setModified(bool modified);
    void updateTitle();

    QuoteLinesModel* model_ = nullptr;
    QString file_;
    bool modified_ = false;
    bool showing_ = false;  // while the form shows the document, its edits are ours

    QLineEdit* customer_name_ = nullptr;
    QLineEdit* customer_contact_ = nullptr;
    QPlainTextEdit* customer_address_ = nullptr;
    QLineEdit* quote_number_ = nullptr;
    QLineEdit* date_ = nullptr;
    QSpinBox* validity_ = nullptr;
    QLabel* valid_until_ = nullptr;
    QLineEdit* lead_time_ = nullptr;
    QLineEdit* payment_terms_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLineEdit* prepared_by_ = nullptr;
    QLineEdit* currency_ = nullptr;
    QLineEdit* tax_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* subtotal_ = nullptr;
    QLabel* tax_amount_ = nullptr;
    QLabel* total_ = nullptr;
    QComboBox* sheet_ = nullptr;
};

}  // namespace velmora
