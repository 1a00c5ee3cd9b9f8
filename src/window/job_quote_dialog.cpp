#include "window/job_quote_dialog.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "estimate/estimate_text.h"
#include "quote/quote.h"
#include "window/qt_text.h"

namespace velmora {
namespace {

// What a figure shows while it waits for an estimate or for boxes it can
// use.
const QString kWaiting = QStringLiteral("–");

// The colour of a refused box's frame and of the rules under the boxes.
constexpr char kErrorColour[] = "#c00000";

// A scroll area as large as what it holds, so the dialog opens at its
// natural size; it scrolls only where the screen is smaller.
class FittingScrollArea final : public QScrollArea {
  public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        QSize size = widget() != nullptr
                         ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint())
                         : QSize();
        // Room for the scroll bar, should the height be cut.
        return size + QSize(frame + verticalScrollBar()->sizeHint().width(), frame);
    }
};

QLineEdit* Box(const char* name, const std::string& text, QWidget* parent) {
    auto* box = new QLineEdit(ToQString(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* Figure(const char* name, QWidget* parent) {
    auto* label = new QLabel(kWaiting, parent);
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

void MarkRefused(QLineEdit& box, bool refused, std::string_view rule) {
    box.setStyleSheet(
        refused
            ? QStringLiteral("QLineEdit { border: 2px solid %1; }").arg(QLatin1String(kErrorColour))
            : QString());
    box.setAccessibleDescription(refused ? ToQString(rule) : QString());
}

}  // namespace

JobQuoteDialog::JobQuoteDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("JobQuote"));
    setWindowTitle(QStringLiteral("Job quote"));

    stale_ = new QLabel(QString::fromLatin1(kInputsChanged), this);
    stale_->setObjectName(QStringLiteral("inputsChanged"));
    stale_->hide();

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    quoted_ = new QLabel(page);
    quoted_->setObjectName(QStringLiteral("quoted"));
    quoted_->setTextFormat(Qt::PlainText);
    // The estimate's lines are aligned in columns.
    quoted_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    const JobTexts start;
    boxes_ = {
        Box("quantity", start.quantity, page),
        Box("startsPerPart", start.starts_per_part, page),
        Box("minutesPerStart", start.minutes_per_start, page),
        Box("setupMinutes", start.setup_minutes, page),
        Box("allowancePercent", start.allowance_percent, page),
        Box("ratePerHour", start.rate_per_hour, page),
        Box("minimumCharge", start.minimum_charge, page),
    };
    boxes_[5]->setPlaceholderText(QStringLiteral("none"));
    boxes_[6]->setPlaceholderText(QStringLiteral("none"));
    auto* inputs = new QFormLayout;
    inputs->addRow(QStringLiteral("&Quantity (parts):"), boxes_[0]);
    inputs->addRow(QStringLiteral("&Starts per part:"), boxes_[1]);
    inputs->addRow(QStringLiteral("&Minutes per start (threading, starting the cut):"), boxes_[2]);
    inputs->addRow(QStringLiteral("S&etup for the lot, minutes:"), boxes_[3]);
    inputs->addRow(QStringLiteral("&Allowance on the cutting time, %:"), boxes_[4]);
    inputs->addRow(QStringLiteral("Machine &rate per hour:"), boxes_[5]);
    inputs->addRow(QStringLiteral("Mi&nimum charge for the lot:"), boxes_[6]);

    refused_ = new QLabel(page);
    refused_->setObjectName(QStringLiteral("refused"));
    refused_->setTextFormat(Qt::PlainText);
    refused_->setWordWrap(true);
    refused_->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(kErrorColour)));
    refused_->hide();

    auto* figures = new QFormLayout;
    cutting_ = Figure("cutting", page);
    allowance_minutes_ = Figure("allowance", page);
    threading_ = Figure("threading", page);
    per_part_ = Figure("perPart", page);
    lot_ = Figure("lot", page);
    lot_cost_ = Figure("lotCost", page);
    part_cost_ = Figure("partCost", page);
    figures->addRow(QStringLiteral("Cutting per part:"), cutting_);
    figures->addRow(QStringLiteral("Allowance:"), allowance_minutes_);
    figures->addRow(QStringLiteral("Threading per part:"), threading_);
    figures->addRow(QStringLiteral("Per part:"), per_part_);
    figures->addRow(QStringLiteral("Lot:"), lot_);
    figures->addRow(QStringLiteral("Lot cost:"), lot_cost_);
    figures->addRow(QStringLiteral("Cost per part:"), part_cost_);

    auto* rule = new QFrame(page);
    rule->setFrameShape(QFrame::HLine);

    auto* page_layout = new QVBoxLayout(page);
    page_layout->addWidget(quoted_);
    page_layout->addLayout(inputs);
    page_layout->addWidget(refused_);
    page_layout->addWidget(rule);
    page_layout->addLayout(figures);
    page_layout->addStretch();

    forms_ = {inputs, figures};
    auto* scroll = new FittingScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(page);

    // The buttons in a row of their own: a button box would set its own tab
    // order among them whenever it lays them out, looping past Close.
    add_ = new QPushButton(QStringLiteral("Add &to quote"), this);
    add_->setObjectName(QStringLiteral("addToQuote"));
    copy_ = new QPushButton(QStringLiteral("&Copy quote"), this);
    pdf_ = new QPushButton(QStringLiteral("Save as P&DF…"), this);
    print_ = new QPushButton(QStringLiteral("&Print…"), this);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    copy_->setObjectName(QStringLiteral("copyQuote"));
    pdf_->setObjectName(QStringLiteral("savePdf"));
    print_->setObjectName(QStringLiteral("print"));
    close_->setObjectName(QStringLiteral("close"));
    // Two rows, so that the dialog fits a narrow screen.
    auto* buttons = new QGridLayout;
    int column = 0;
    for (QPushButton* button : {add_, copy_, pdf_, print_}) {
        buttons->addWidget(button, 0, column++);
    }
    buttons->addWidget(close_, 1, column - 1);
    // Enter in a box only takes what was typed; it presses no button.
    for (QPushButton* button : {add_, copy_, pdf_, print_, close_}) {
        button->setAutoDefault(false);
    }
    connect(add_, &QPushButton::clicked, this, &JobQuoteDialog::addToQuoteRequested);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(copy_, &QPushButton::clicked, this, &JobQuoteDialog::copyQuoteRequested);
    connect(pdf_, &QPushButton::clicked, this, &JobQuoteDialog::savePdfRequested);
    connect(print_, &QPushButton::clicked, this, &JobQuoteDialog::printRequested);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stale_);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);

    // Tab goes through the boxes and then every button, Close included, and
    // comes back to the first box; the scroll area itself takes no focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    QList<QWidget*> order(boxes_.begin(), boxes_.end());
    order << add_ << copy_ << pdf_ << print_ << close_;
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }

    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        connect(boxes_[i], &QLineEdit::textChanged, this, &JobQuoteDialog::recompute);
        connect(boxes_[i], &QLineEdit::textEdited, this, [this, i] { held_[i] = true; });
    }
    setEstimate(std::nullopt);
}

void JobQuoteDialog::setEstimate(const std::optional<Estimate>& estimate) {
    if (!estimate) {
        quoted_->setText(QStringLiteral("No estimate is shown: press Calculate."));
        cutting_minutes_.reset();
    } else {
        cutting_minutes_ = estimate->TotalMinutes();
        quoted_->setText(QuotedText(*estimate, *cutting_minutes_));
    }
    recompute();
}

void JobQuoteDialog::setInputsChanged(bool changed) {
    stale_->setVisible(changed);
}

void JobQuoteDialog::setStartsPerPart(std::size_t starts) {
    const auto box = static_cast<std::size_t>(JobField::StartsPerPart);
    boxes_[box]->setText(ToQString(WholeText(starts)));
    held_[box] = true;
}

void JobQuoteDialog::setTexts(const JobTexts& texts) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(ToQString(TextOf(texts, static_cast<JobField>(i))));
    }
    held_.fill(true);
}

void JobQuoteDialog::setShopTexts(const JobTexts& shop) {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (!held_[i]) {
            boxes_[i]->setText(ToQString(TextOf(shop, static_cast<JobField>(i))));
        }
    }
}

JobTexts JobQuoteDialog::texts() const {
    JobTexts texts;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        TextOf(texts, static_cast<JobField>(i)) = boxes_[i]->text().toStdString();
    }
    return texts;
}

void JobQuoteDialog::recompute() {
    const JobPricing pricing = PriceJob(texts(), cutting_minutes_);
    const JobTextsRead& read = pricing.read;
    QString rules;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const auto field = static_cast<JobField>(i);
        const bool refused =
            std::find(read.refused.begin(), read.refused.end(), field) != read.refused.end();
        MarkRefused(*boxes_[i], refused, JobFieldRule(field));
        if (refused) {
            rules += (rules.isEmpty() ? QString() : QStringLiteral("\n")) +
                     ToQString(JobFieldRule(field));
        }
    }
    refused_->setText(rules);
    refused_->setVisible(!rules.isEmpty());

    QLabel* const figures[] = {cutting_, allowance_minutes_, threading_, per_part_,
                               lot_,     lot_cost_,          part_cost_};
    for (QLabel* figure : figures) {
        figure->setText(kWaiting);
        figure->setToolTip({});
    }
    inputs_.reset();
    quote_ = pricing.quote;
    if (quote_) {
        inputs_ = read.inputs;
    }
    const auto* quote = quote_ ? std::get_if<JobQuote>(&*quote_) : nullptr;
    // A sheet needs an estimate and a job that can be quoted.
    for (QPushButton* button : {add_, copy_, pdf_, print_}) {
        button->setEnabled(quote != nullptr);
    }
    if (!quote_) {
        return;
    }
    // A job too large to quote has no sheet; its times, without the cost,
    // still show.
    const JobQuote* shown = pricing.times ? &*pricing.times : nullptr;
    if (quote == nullptr) {
        lot_cost_->setText(QStringLiteral("too large to quote"));
        part_cost_->clear();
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
    if (quote == nullptr) {
        return;
    }
    // The cost lines keep their place, empty until there is a rate.
    if (quote->lot_cost_cents) {
        show(lot_cost_, MoneyText(*quote->lot_cost_cents), quote->lot_cost_working);
        // Where the minimum charge applies, the lot costs that and no part
        // has a price of its own.
        show(part_cost_,
             quote->part_cost_cents ? MoneyText(*quote->part_cost_cents)
                                    : std::string(kMinimumChargeText),
             quote->part_cost_working);
    } else {
        lot_cost_->clear();
        part_cost_->clear();
    }
}

void JobQuoteDialog::placeBeside(const QWidget& window, int inputs_bottom) {
    const QRect room = window.screen()->availableGeometry();
    // The window manager's frame around the dialog, as around the window.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    const int frame_width = frame.left() + frame.right();
    const int frame_height = frame.top() + frame.bottom();
    // Its natural size, with each label beside its box, and the least, with
    // each label above its box.
    for (QFormLayout* form : forms_) {
        form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    }
    const QSize natural = sizeHint();
    for (QFormLayout* form : forms_) {
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    }
    const QSize least = minimumSizeHint();

    // Beside the window where the dialog fits, its long rows wrapped if need
    // be; else below the inputs, over the results.
    const int right = room.right() - outer.right() - frame_width;
    const int left = outer.left() - room.left() - frame_width;
    QPoint at;
    int width = std::min(natural.width(), room.width() - frame_width);
    int top_limit = room.top();
    if (right >= least.width()) {
        width = std::min(width, right);
        at = {outer.right() + 1, outer.top()};
    } else if (left >= least.width()) {
        width = std::min(width, left);
        at = {outer.left() - width - frame_width, outer.top()};
    } else {
        at = {outer.left(), inner.top() + inputs_bottom};
        top_limit = std::min(at.y(), room.bottom() + 1 - least.height() - frame_height);
    }
    at.setY(std::max(at.y(), room.top()));
    const int height =
        std::max(least.height(),
                 std::min(natural.height() + (width < natural.width() ? natural.height() / 2 : 0),
                          room.bottom() + 1 - std::max(at.y(), top_limit) - frame_height));
    for (QFormLayout* form : forms_) {
        form->setRowWrapPolicy(width < natural.width() ? QFormLayout::WrapAllRows
                                                       : QFormLayout::DontWrapRows);
    }
    resize(width, height);
    at.setX(std::clamp(at.x(), room.left(),
                       std::max(room.left(), room.right() + 1 - width - frame_width)));
    at.setY(std::clamp(at.y(), top_limit,
                       std::max(top_limit, room.bottom() + 1 - height - frame_height)));
    move(at);
}

}  // namespace velmora

#include "moc_job_quote_dialog.cpp"
