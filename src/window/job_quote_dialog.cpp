#include "window/job_quote_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <string>

#include "estimate/estimate_text.h"
#include "window/qt_text.h"

namespace velmora {
namespace {

// A spin box that takes no comma: in the C locale a comma would pass as a
// thousands separator, and "1,5" would silently be 15.
template <typename Box>
class NoCommaBox final : public Box {
  public:
    using Box::Box;

    QValidator::State validate(QString& text, int& position) const override {
        return text.contains(u',') ? QValidator::Invalid : Box::validate(text, position);
    }
};

// Spin boxes read and write "." as the decimal point, whatever the desktop's
// language, and hold at most two decimals.
QSpinBox* WholeBox(const char* name, int minimum, int maximum, int value, QWidget* parent) {
    auto* box = new NoCommaBox<QSpinBox>(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLocale(QLocale::c());
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

QDoubleSpinBox* DecimalBox(const char* name, double maximum, const char* suffix, QWidget* parent) {
    auto* box = new NoCommaBox<QDoubleSpinBox>(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setLocale(QLocale::c());
    box->setDecimals(2);
    box->setRange(0, maximum);
    box->setSuffix(QString::fromLatin1(suffix));
    box->setGroupSeparatorShown(false);
    return box;
}

// An optional amount: 0 stands for none, and shows as "none".
QDoubleSpinBox* OptionalBox(const char* name, double maximum, QWidget* parent) {
    QDoubleSpinBox* box = DecimalBox(name, maximum, "", parent);
    box->setSpecialValueText(QStringLiteral("none"));
    return box;
}

QLabel* Figure(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// The estimate being quoted: its inputs as the copied estimate names them,
// and its total time per part.
QString QuotedText(const Estimate& estimate, std::int64_t cutting_minutes) {
    std::string text;
    for (const InputLine& line : EstimateInputLines(estimate)) {
        // The names in a column, as the copied estimate has them.
        std::string name = std::string(line.name) + ":";
        name.resize(std::max<std::size_t>(name.size(), 11), ' ');
        text += name + line.value + "\n";
    }
    text += "Total per part: " + HoursMinutesText(cutting_minutes);
    return ToQString(text);
}

std::optional<double> Optional(const QDoubleSpinBox* box) {
    return box->value() > 0 ? std::optional<double>(box->value()) : std::nullopt;
}

}  // namespace

JobQuoteDialog::JobQuoteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("JobQuote"));
    setWindowTitle(QStringLiteral("Job quote"));

    quoted_ = new QLabel(this);
    quoted_->setObjectName(QStringLiteral("quoted"));
    quoted_->setTextFormat(Qt::PlainText);
    // The estimate's lines are aligned in columns.
    quoted_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* inputs = new QFormLayout;
    quantity_ = WholeBox("quantity", 1, static_cast<int>(kMaxQuantity), 1, this);
    starts_ = WholeBox("startsPerPart", 0, static_cast<int>(kMaxStartsPerPart), 1, this);
    minutes_per_start_ = DecimalBox("minutesPerStart", kMaxMinutesPerStart, " min", this);
    setup_ = DecimalBox("setupMinutes", kMaxSetupMinutes, " min", this);
    allowance_ = DecimalBox("allowancePercent", kMaxAllowancePercent, " %", this);
    rate_ = OptionalBox("ratePerHour", kMaxRatePerHour, this);
    minimum_charge_ = OptionalBox("minimumCharge", kMaxMinimumCharge, this);
    inputs->addRow(QStringLiteral("&Quantity (parts):"), quantity_);
    inputs->addRow(QStringLiteral("&Starts per part:"), starts_);
    inputs->addRow(QStringLiteral("&Minutes per start (threading, starting the cut):"),
                   minutes_per_start_);
    inputs->addRow(QStringLiteral("S&etup for the lot:"), setup_);
    inputs->addRow(QStringLiteral("&Allowance on the cutting time:"), allowance_);
    inputs->addRow(QStringLiteral("Machine &rate per hour:"), rate_);
    inputs->addRow(QStringLiteral("Mi&nimum charge for the lot:"), minimum_charge_);

    auto* figures = new QFormLayout;
    cutting_ = Figure("cutting", this);
    allowance_minutes_ = Figure("allowance", this);
    threading_ = Figure("threading", this);
    per_part_ = Figure("perPart", this);
    lot_ = Figure("lot", this);
    lot_cost_ = Figure("lotCost", this);
    part_cost_ = Figure("partCost", this);
    figures->addRow(QStringLiteral("Cutting per part:"), cutting_);
    figures->addRow(QStringLiteral("Allowance:"), allowance_minutes_);
    figures->addRow(QStringLiteral("Threading per part:"), threading_);
    figures->addRow(QStringLiteral("Per part:"), per_part_);
    figures->addRow(QStringLiteral("Lot:"), lot_);
    figures->addRow(QStringLiteral("Lot cost:"), lot_cost_);
    figures->addRow(QStringLiteral("Cost per part:"), part_cost_);
    lot_cost_caption_ = qobject_cast<QLabel*>(figures->labelForField(lot_cost_));
    part_cost_caption_ = qobject_cast<QLabel*>(figures->labelForField(part_cost_));

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy =
        buttons->addButton(QStringLiteral("&Copy quote"), QDialogButtonBox::ActionRole);
    QPushButton* pdf =
        buttons->addButton(QStringLiteral("Save as P&DF…"), QDialogButtonBox::ActionRole);
    QPushButton* print =
        buttons->addButton(QStringLiteral("&Print…"), QDialogButtonBox::ActionRole);
    copy_ = copy;
    pdf_ = pdf;
    print_ = print;
    // Enter in a box only takes what was typed; it presses no button.
    for (QAbstractButton* button : buttons->buttons()) {
        static_cast<QPushButton*>(button)->setAutoDefault(false);
    }
    copy->setObjectName(QStringLiteral("copyQuote"));
    pdf->setObjectName(QStringLiteral("savePdf"));
    print->setObjectName(QStringLiteral("print"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(copy, &QPushButton::clicked, this, &JobQuoteDialog::copyQuoteRequested);
    connect(pdf, &QPushButton::clicked, this, &JobQuoteDialog::savePdfRequested);
    connect(print, &QPushButton::clicked, this, &JobQuoteDialog::printRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(quoted_);
    layout->addLayout(inputs);
    layout->addWidget(rule);
    layout->addLayout(figures);
    layout->addWidget(buttons);

    for (QSpinBox* box : {quantity_, starts_}) {
        connect(box, &QSpinBox::valueChanged, this, &JobQuoteDialog::recompute);
    }
    for (QDoubleSpinBox* box : {minutes_per_start_, setup_, allowance_, rate_, minimum_charge_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &JobQuoteDialog::recompute);
    }
    setEstimate(std::nullopt);
}

void JobQuoteDialog::setEstimate(const std::optional<Estimate>& estimate) {
    setEnabled(estimate.has_value());
    if (!estimate) {
        quoted_->setText(QStringLiteral("No estimate is shown: press Calculate."));
        cutting_minutes_ = 0;
        quote_.reset();
        recompute();
        return;
    }
    const PassResult& total = estimate->total.time;
    cutting_minutes_ = total.hours * 60 + total.minutes;
    quoted_->setText(QuotedText(*estimate, cutting_minutes_));
    recompute();
}

JobInputs JobQuoteDialog::inputs() const {
    JobInputs job;
    job.cutting_minutes = cutting_minutes_;
    job.quantity = quantity_->value();
    job.starts_per_part = starts_->value();
    job.minutes_per_start = minutes_per_start_->value();
    job.setup_minutes = setup_->value();
    job.allowance_percent = allowance_->value();
    job.rate_per_hour = Optional(rate_);
    job.minimum_charge = Optional(minimum_charge_);
    return job;
}

void JobQuoteDialog::recompute() {
    QLabel* const figures[] = {cutting_, allowance_minutes_, threading_, per_part_,
                               lot_,     lot_cost_,          part_cost_};
    for (QLabel* figure : figures) {
        figure->clear();
        figure->setToolTip({});
    }
    if (!isEnabled()) {
        quote_.reset();
        return;
    }
    quote_ = QuoteJob(inputs());
    const auto* quote = std::get_if<JobQuote>(&*quote_);
    // A job too large to quote has no sheet; its times, without the cost,
    // still show.
    for (QPushButton* button : {copy_, pdf_, print_}) {
        button->setEnabled(quote != nullptr);
    }
    std::optional<std::variant<JobQuote, QuoteRejection>> times;
    if (quote == nullptr) {
        JobInputs without_cost = inputs();
        without_cost.rate_per_hour.reset();
        without_cost.minimum_charge.reset();
        times = QuoteJob(without_cost);
    }
    const auto* shown = quote != nullptr ? quote : std::get_if<JobQuote>(&*times);
    const bool costs = quote == nullptr || quote->lot_cost_cents.has_value();
    for (QWidget* line :
         {static_cast<QWidget*>(lot_cost_caption_), static_cast<QWidget*>(lot_cost_),
          static_cast<QWidget*>(part_cost_caption_), static_cast<QWidget*>(part_cost_)}) {
        line->setVisible(costs);
    }
    if (quote == nullptr) {
        lot_cost_->setText(QStringLiteral("too large to quote"));
    }
    if (shown == nullptr) {
        return;
    }
    auto show = [](QLabel* label, const std::string& text, const std::string& working) {
        label->setText(ToQString(text));
        label->setToolTip(ToQString(working));
    };
    show(cutting_, HoursMinutesText(shown->cutting), shown->cutting_working);
    show(allowance_minutes_, HoursMinutesText(shown->allowance), shown->allowance_working);
    show(threading_, HoursMinutesText(shown->threading), shown->threading_working);
    show(per_part_, HoursMinutesText(shown->per_part), shown->per_part_working);
    show(lot_, HoursMinutesText(shown->lot), shown->lot_working);
    if (quote != nullptr && costs) {
        show(lot_cost_, MoneyText(*quote->lot_cost_cents), quote->lot_cost_working);
        show(part_cost_, MoneyText(*quote->part_cost_cents), quote->part_cost_working);
    }
}

}  // namespace velmora
