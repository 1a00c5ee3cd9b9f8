#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <variant>

#include "estimate/estimate.h"
#include "estimate/job_quote.h"
#include "estimate/job_texts.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

// The job quote: the estimate it quotes at the top, the job's inputs in
// boxes that keep what was typed, and the figures worked out from them as
// the operator types, each with its working as a tooltip. A box whose text
// is not a number it can use is marked and its rule said under the boxes;
// the figures then wait, showing "–". It only shows what PriceJob computes.
// While the window shows no results it says so: the boxes and Close still
// work, and only what needs an estimate is disabled. Its content scrolls
// where the screen is too small for it.
class JobQuoteDialog final : public QDialog {
    Q_OBJECT

  public:
    explicit JobQuoteDialog(QWidget* parent);

    // The estimate to quote, or none while the window shows no results.
    void setEstimate(const std::optional<Estimate>& estimate);
    // Whether the window's inputs changed since the estimate was calculated.
    void setInputsChanged(bool changed);

    // Puts a drawing's starts into the starts per part.
    void setStartsPerPart(std::size_t starts);
    // Puts texts into every box, as a quote's line has them.
    void setTexts(const JobTexts& texts);
    // Puts the job values the shop's settings give into the boxes that
    // still hold the shop's: a box typed in, or given a line's texts or a
    // drawing's starts, keeps what it holds.
    void setShopTexts(const JobTexts& shop);

    // What the operator typed, box by box.
    JobTexts texts() const;
    // The quote of the shown estimate; none without one, or while a box
    // holds a text it can't use.
    std::optional<std::variant<JobQuote, QuoteRejection>> quote() const { return quote_; }
    // The job's inputs that quote() was worked out from.
    std::optional<JobInputs> inputs() const { return inputs_; }

    // Opens the dialog beside `window`, where the screen has room, rather
    // than over its inputs, which end `inputs_bottom` pixels below the
    // window's top; the dialog fits the screen.
    void placeBeside(const QWidget& window, int inputs_bottom);

  signals:
    void addToQuoteRequested();
    void copyQuoteRequested();
    void savePdfRequested();
    void printRequested();

  private:
    void recompute();

    std::optional<std::int64_t> cutting_minutes_;  // none without an estimate
    std::optional<JobInputs> inputs_;
    std::optional<std::variant<JobQuote, QuoteRejection>> quote_;

    std::array<QFormLayout*, 2> forms_{};  // the boxes' and the figures'
    QLabel* stale_ = nullptr;
    QLabel* quoted_ = nullptr;
    std::array<QLineEdit*, kJobFieldCount> boxes_{};
    // The boxes that no longer hold the shop's values.
    std::array<bool, kJobFieldCount> held_{};
    QLabel* refused_ = nullptr;
    QLabel* cutting_ = nullptr;
    QLabel* allowance_minutes_ = nullptr;
    QLabel* threading_ = nullptr;
    QLabel* per_part_ = nullptr;
    QLabel* lot_ = nullptr;
    QLabel* lot_cost_ = nullptr;
    QLabel* part_cost_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* pdf_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* close_ = nullptr;
};

// What the status bar and the job quote say while the shown results are not
// what the inputs give.
inline constexpr char kInputsChanged[] = "Inputs changed: press Calculate";

}  // namespace velmora
