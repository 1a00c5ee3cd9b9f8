#pragma once

#include <QDialog>
#include <optional>
#include <variant>

#include "estimate/estimate.h"
#include "estimate/job_quote.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace velmora {

// The job quote: the estimate it quotes at the top, the job's inputs in spin
// boxes that take only what they can hold (with "." as the decimal point),
// and the figures worked out from them as the operator types, each with its
// working as a tooltip. It only shows what QuoteJob computes. While the
// window shows no results, the dialog is disabled.
class JobQuoteDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit JobQuoteDialog(QWidget* parent);

    // The estimate to quote, or none while the window shows no results.
    void setEstimate(const std::optional<Estimate>& estimate);

    // What the operator typed, for the estimate's cutting time.
    JobInputs inputs() const;
    // The quote of the shown estimate; none without one.
    std::optional<std::variant<JobQuote, QuoteRejection>> quote() const { return quote_; }

  signals:
    void copyQuoteRequested();
    void savePdfRequested();
    void printRequested();

  private:
    void recompute();

    std::int64_t cutting_minutes_ = 0;
    std::optional<std::variant<JobQuote, QuoteRejection>> quote_;

    QLabel* quoted_ = nullptr;
    QSpinBox* quantity_ = nullptr;
    QSpinBox* starts_ = nullptr;
    QDoubleSpinBox* minutes_per_start_ = nullptr;
    QDoubleSpinBox* setup_ = nullptr;
    QDoubleSpinBox* allowance_ = nullptr;
    QDoubleSpinBox* rate_ = nullptr;
    QDoubleSpinBox* minimum_charge_ = nullptr;
    QLabel* cutting_ = nullptr;
    QLabel* allowance_minutes_ = nullptr;
    QLabel* threading_ = nullptr;
    QLabel* per_part_ = nullptr;
    QLabel* lot_ = nullptr;
    QLabel* lot_cost_caption_ = nullptr;
    QLabel* lot_cost_ = nullptr;
    QLabel* part_cost_caption_ = nullptr;
    QLabel* part_cost_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* print_ = nullptr;
};

}  // namespace velmora
