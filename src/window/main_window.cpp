#include "window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "engine/selection.h"
#include "estimate/estimate_text.h"
#include "estimate/messages.h"
#include "velmora_icon.h"
#include "window/accessibility.h"
#include "window/choice_list.h"
#include "window/job_quote_dialog.h"
#include "window/qt_text.h"
#include "window/result_box.h"
#include "window/window_layout.h"

namespace velmora {

QFont DefaultFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(7.5);
    return font;
}

// Stands in for "MS Sans Serif" 18 point bold.
QFont TotalsFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(18);
    font.setBold(true);
    return font;
}

namespace {

// Fusion, except that the menu bar's extension button has no icon: the
// window is never too narrow for its menus, and reading the icon would load
// Qt's image plugins at start for nothing.
class WindowStyle final : public QProxyStyle {
  public:
    WindowStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            return {};
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

void UseWindowLook() {
    QApplication::setStyle(new WindowStyle);
    QApplication::setFont(DefaultFont());
}

Main::Main(QWidget* parent) : QWidget(parent), messages_(boxes_) {
    BuildControls();
}

Main::Main(MessageSink& messages, QWidget* parent) : QWidget(parent), messages_(messages) {
    BuildControls();
}

void Main::BuildControls() {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QString::fromUtf8(kApplicationTitle) + QString(25, u' ') +
                   QStringLiteral("Version " VELMORA_VERSION));
    // The icon's pixels are compiled in and taken as they are: no image
    // format is read at start.
    setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(kIconPixels), kIconSize,
                                        kIconSize, QImage::Format_ARGB32_Premultiplied))));
    setFont(DefaultFont());
    // Diameters that cannot be chosen read as greyed out, not as blanks on
    // the grey background.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kLightGrey);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, kDarkGrey);
    }
    setPalette(palette);
    setAutoFillBackground(true);
    InstallAccessibility();

    // The controls stand in the client area below the menu bar, at their
    // places whatever the window's size; the window can't be made smaller
    // than the two, since that would cut the layout off.
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setFixedSize(Pixels(8235), Pixels(6390));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(client_, 0, Qt::AlignLeft | Qt::AlignTop);
    // Under the client area, a status bar of one line: whether the results
    // shown are still what the inputs give. A label, as that is all it
    // shows; its height is kept while it is empty.
    inputs_changed_ = new QLabel(this);
    inputs_changed_->setObjectName(QStringLiteral("StatusBar"));
    inputs_changed_->setAccessibleName(QStringLiteral("Status"));
    inputs_changed_->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(inputs_changed_);

    PlaceClientControls(*client_);
    wire_ = findChild<ChoiceList*>(QStringLiteral("Wire"));
    material_ = findChild<ChoiceList*>(QStringLiteral("Material"));
    passes_ = findChild<ChoiceList*>(QStringLiteral("Passes"));
    w010_ = findChild<QRadioButton*>(QStringLiteral("w010"));
    text1_ = findChild<QLineEdit*>(QStringLiteral("Text1"));
    text2_ = findChild<QLineEdit*>(QStringLiteral("Text2"));
    command1_ = findChild<QPushButton*>(QStringLiteral("Command1"));
    QWidget* time = findChild<QWidget*>(QStringLiteral("Time"));
    elements_[static_cast<std::size_t>(ElementId::Time)] = time;
    SetColour(*time, QPalette::Window, kLightGrey);
    time->setAutoFillBackground(true);
    time->hide();

    for (const auto& [label, field] : Buddies()) {
        findChild<QLabel*>(ToQString(label))->setBuddy(findChild<QWidget*>(ToQString(field)));
    }

    connect(command1_, &QPushButton::clicked, this, &Main::Command1_Click);
    // Return or Enter on the focused button presses it, as in a text box.
    command1_->installEventFilter(this);
    HookBoxes(*client_);
    // A change of any input after a Calculate leaves the results shown out
    // of date until the next one.
    for (QLineEdit* box : {text1_, text2_}) {
        connect(box, &QLineEdit::textChanged, this, &Main::ShowInputsChanged);
    }
    // A length typed by hand is no longer the drawing's.
    connect(text2_, &QLineEdit::textEdited, this, [this] {
        used_drawing_.reset();
        ShowInputsChanged();
    });
    setAcceptDrops(true);
    for (ChoiceList* list : {wire_, material_, passes_}) {
        connect(list, &ChoiceList::chosenChanged, this, &Main::ShowInputsChanged);
        list->installEventFilter(this);
        // Return in a closed list presses Calculate; in an open one it only
        // chooses the entry, since the opened list takes the key.
        connect(list->lineEdit(), &QLineEdit::returnPressed, command1_, &QPushButton::click);
    }
    // Ctrl+C copies the estimate, unless a box has selected text to copy;
    // so do the context menus of the result area and its boxes.
    copy_estimate_ = new QAction(QStringLiteral("Copy estimate"), this);
    copy_estimate_->setShortcut(QKeySequence::Copy);
    connect(copy_estimate_, &QAction::triggered, this, &Main::CopyEstimate);
    addAction(copy_estimate_);
    BuildMenuBar(*layout);
    time->addAction(job_quote_);
    time->addAction(copy_estimate_);
    time->setContextMenuPolicy(Qt::ActionsContextMenu);
    SetTabOrder();
    resize(sizeHint());

    Form_Load();
}

// The result area stays hidden until the first Calculate, so its controls
// are made then rather than before the window first shows.
void Main::BuildResultArea() {
    QWidget* time = Widget(ElementId::Time);
    PlaceResultControls(*time);
    for (std::size_t i = 0; i < kElementCount; ++i) {
        elements_[i] = time->findChild<QWidget*>(ToQString(kElementNames[i]));
    }
    elements_[static_cast<std::size_t>(ElementId::Time)] = time;
    HookBoxes(*time);
    for (ResultBox* box : time->findChildren<ResultBox*>()) {
        box->addMenuAction(job_quote_);
        box->addMenuAction(copy_estimate_);
    }
    SetTabOrder();
}

// Enter in a text box presses Calculate, and Ctrl+C in one without
// selected text copies the estimate.
void Main::HookBoxes(QWidget& parent) {
    for (QLineEdit* box : parent.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly)) {
        connect(box, &QLineEdit::returnPressed, command1_, &QPushButton::click);
        box->installEventFilter(this);
    }
}

// Tab follows the focus order among the controls made so far.
void Main::SetTabOrder() {
    QWidget* previous = nullptr;
    for (std::string_view name : FocusOrder()) {
        QWidget* next = findChild<QWidget*>(ToQString(name));
        if (next == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            setTabOrder(previous, next);
        }
        previous = next;
    }
}

void Main::Form_Load() {
    wire_->choose(0);
    material_->choose(4);
    text1_->setText(QStringLiteral("0.9"));
    text2_->setText(QStringLiteral("7"));
}

void Main::Command1_Click() {
    if (!ResultAreaBuilt()) {
        BuildResultArea();
    }
    const Estimate estimate = Calculate(ReadInputs());
    shown_drawing_ = estimate.ResultsShown() ? used_drawing_ : nullptr;
    ResetResults();
    for (const std::string& message : estimate.messages) {
        messages_.ShowMessage(message);
    }
    ShowResults(estimate);
}

EstimateInputs Main::ReadInputs() const {
    return {wire_->chosenIndex(),
            material_->chosenIndex(),
            passes_->chosenIndex(),
            w010_->isChecked(),
            text1_->text().toStdString(),
            text2_->text().toStdString(),
            used_drawing_ != nullptr ? used_drawing_->file : std::string()};
}

void Main::ResetResults() {
    ShowResults(Estimate{});
}

void Main::ShowResults(const Estimate& estimate) {
    const ResultArea area(estimate);
    for (std::size_t i = 0; i < kElementCount; ++i) {
        const Element& element = area[static_cast<ElementId>(i)];
        QWidget* widget = elements_[i];
        const QString text = QString::fromStdString(element.text);
        if (auto* box = qobject_cast<QLineEdit*>(widget)) {
            box->setText(text);
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(text);
        }
        widget->setVisible(element.visible);
    }
    // The working behind each shown row and the totals, as their tooltips;
    // none while the results are hidden.
    for (std::size_t row = 0; row < estimate.rows.size(); ++row) {
        const QString working = QString::fromStdString(RowWorkingText(estimate, row));
        const GridRow& cells = kGridRows[row];
        for (ElementId id : {cells.label, cells.hours, cells.minutes}) {
            Widget(id)->setToolTip(working);
        }
    }
    const QString totals = QString::fromStdString(TotalsWorkingText(estimate));
    for (const char* name : {"Label15", "Label16", "Label17"}) {
        findChild<QWidget*>(QString::fromLatin1(name))->setToolTip(totals);
    }
    Widget(ElementId::Text15)->setToolTip(totals);
    Widget(ElementId::Text16)->setToolTip(totals);
    if (estimate.ResultsShown()) {
        shown_ = estimate;
    } else {
        shown_.reset();
    }
    EstimateChanged();
    ShowInputsChanged();
}

namespace {

// Draws a control's text in the disabled colour, or as its parent does.
void SetDimmed(QWidget& widget, bool dimmed) {
    QPalette palette = widget.parentWidget()->palette();
    if (dimmed) {
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText}) {
                palette.setColor(group, role, palette.color(QPalette::Disabled, role));
            }
        }
    }
    widget.setPalette(palette);
}

}  // namespace

bool Main::InputsChanged() const {
    return shown_ && shown_->inputs != ReadInputs();
}

void Main::ShowInputsChanged() {
    if (!ResultAreaBuilt()) {
        return;
    }
    const bool changed = InputsChanged();
    // Rows of passes that do not apply are always dimmed; every figure is
    // while the inputs changed.
    const ResultArea area(shown_ ? *shown_ : Estimate{});
    for (std::size_t i = 0; i < kElementCount; ++i) {
        QWidget* widget = elements_[i];
        if (widget != Widget(ElementId::Time)) {
            SetDimmed(*widget, area[static_cast<ElementId>(i)].dimmed ||
                                   (changed && qobject_cast<ResultBox*>(widget) != nullptr));
        }
    }
    inputs_changed_->setText(changed ? QString::fromLatin1(kInputsChanged) : QString());
    if (quote_dialog_ != nullptr) {
        quote_dialog_->setInputsChanged(changed);
    }
}

void Main::CopyEstimate() {
    if (shown_) {
        if (const auto text = EstimateText(*shown_)) {
            QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
        }
    }
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    if (watched == command1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            command1_->click();
            return true;
        }
    }
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (auto* list = qobject_cast<QComboBox*>(watched)) {
            box = list->lineEdit();
        }
        // Left unaccepted, the key goes to the window's copy shortcut.
        return box != nullptr && !box->hasSelectedText();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora

#include "moc_main_window.cpp"
