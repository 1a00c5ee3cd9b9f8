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

namespace velmora {
namespace {

// Places and sizes are kept in twips as the layout gives them: 1440 twips
// make an inch, and 15 twips a logical pixel (96 per inch). Qt scales
// logical pixels for the screen.
constexpr int kTwipsPerPixel = 15;
constexpr int Pixels(int twips) {
    return twips / kTwipsPerPixel;
}

struct TwipRect {
    int left, top, width, height;
};

// A line between two points, as a control one pixel thick.
constexpr TwipRect LineBetween(int x1, int y1, int x2, int y2) {
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    return {std::min(x1, x2), std::min(y1, y2), std::max(dx, kTwipsPerPixel),
            std::max(dy, kTwipsPerPixel)};
}

QRect ToPixels(const TwipRect& r) {
    return {Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height)};
}

enum class Kind {
    Label,
    TotalsLabel,  // large bold font
    Note,         // red text
    TextBox,
    ResultBox,  // read-only
    TotalsBox,  // large bold font, editable, never read
    List,
    Option,        // a diameter that cannot be chosen
    ChosenOption,  // the diameter that is chosen
    Frame,
    Line,
    Button,
};

enum class In { Window, Dia, Time };

struct Control {
    std::string_view name;
    Kind kind;
    In parent;
    TwipRect place;
    std::string_view text = {};
    std::string_view spoken = {};  // the accessible name, for screen readers
};

// Every control of the window; a frame comes before the controls it holds,
// and a control later in the table lies above an earlier one.
constexpr Control kControls[] = {
    {"Label1", Kind::Label, In::Window, {120, 120, 2295, 255}, "What Wire do you want to use?"},
    {"Wire", Kind::List, In::Window, {2400, 120, 1455, 315}, {}, "Wire type"},
    {"Dia", Kind::Frame, In::Window, {3960, 0, 3855, 375}, {}, "Wire diameter"},
    {"Label2", Kind::Label, In::Window, {120, 600, 2295, 255}, "What Material are you cutting?"},
    {"Material", Kind::List, In::Window, {2400, 600, 1455, 315}, {}, "Material"},
    {"Label4",
     Kind::Label,
     In::Window,
     {4800, 600, 2535, 255},
     "What is the length of cut in inches?"},
    {"Text2", Kind::TextBox, In::Window, {7440, 600, 735, 285}, {}, "Length of cut in inches"},
    {"Label3",
     Kind::Label,
     In::Window,
     {120, 1080, 2775, 255},
     "How many passed do you want to do?"},
    {"Passes", Kind::List, In::Window, {3000, 1080, 2295, 315}, {}, "Passes to cut"},
    {"Label5", Kind::Label, In::Window, {5520, 1080, 1935, 255}, "How thick is the material?"},
    {"Text1", Kind::TextBox, In::Window, {7440, 1080, 735, 285}, {}, "Thickness in inches"},
    {"Line1", Kind::Line, In::Window, LineBetween(0, 1560, 8280, 1560)},
    {"Time", Kind::Frame, In::Window, {0, 1680, 8175, 3375}},
    {"Line5", Kind::Line, In::Window, LineBetween(0, 5160, 8280, 5160)},
    {"Command1", Kind::Button, In::Window, {120, 5280, 2295, 495}, "Calculate", "Calculate"},

    {"w004", Kind::Option, In::Dia, {120, 120, 615, 255}, ".004", ".004 inch wire"},
    {"w006", Kind::Option, In::Dia, {840, 120, 615, 255}, ".006", ".006 inch wire"},
    {"w008", Kind::Option, In::Dia, {1680, 120, 615, 255}, ".008", ".008 inch wire"},
    {"w010", Kind::ChosenOption, In::Dia, {2400, 120, 615, 255}, kWireDiameter, ".010 inch wire"},
    {"w012", Kind::Option, In::Dia, {3120, 120, 615, 255}, ".012", ".012 inch wire"},

    {"Label14", Kind::Label, In::Time, {360, 120, 615, 255}, "Cuts"},
    {"Label12", Kind::Label, In::Time, {1560, 120, 375, 255}, "HR:"},
    {"Label13", Kind::Label, In::Time, {2520, 120, 375, 255}, "MIN:"},
    {"Line3", Kind::Line, In::Time, LineBetween(240, 360, 3120, 360)},
    {"Label6", Kind::Label, In::Time, {240, 600, 855, 255}, kRowLabels[0]},
    {"Text3", Kind::ResultBox, In::Time, {1320, 600, 615, 285}, {}, "Rough cut hours"},
    {"Text4", Kind::ResultBox, In::Time, {2280, 600, 615, 285}, {}, "Rough cut minutes"},
    {"Label7", Kind::Label, In::Time, {240, 1080, 855, 255}, kRowLabels[1]},
    {"Text5", Kind::ResultBox, In::Time, {1320, 1080, 615, 285}, {}, "1st skim cut hours"},
    {"Text6", Kind::ResultBox, In::Time, {2280, 1080, 615, 285}, {}, "1st skim cut minutes"},
    {"Label8", Kind::Label, In::Time, {240, 1560, 975, 255}, kRowLabels[2]},
    {"Text7", Kind::ResultBox, In::Time, {1320, 1560, 615, 285}, {}, "2nd skim cut hours"},
    {"Text8", Kind::ResultBox, In::Time, {2280, 1560, 615, 285}, {}, "2nd skim cut minutes"},
    {"Label9", Kind::Label, In::Time, {240, 2040, 855, 255}, kRowLabels[3]},
    {"Text9", Kind::ResultBox, In::Time, {1320, 2040, 615, 285}, {}, "3rd skim cut hours"},
    {"Text10", Kind::ResultBox, In::Time, {2280, 2040, 615, 285}, {}, "3rd skim cut minutes"},
    {"Label10", Kind::Label, In::Time, {240, 2520, 855, 255}, kRowLabels[4]},
    {"Text11", Kind::ResultBox, In::Time, {1320, 2520, 615, 285}, {}, "4th skim cut hours"},
    {"Text12", Kind::ResultBox, In::Time, {2280, 2520, 615, 285}, {}, "4th skim cut minutes"},
    {"Label11", Kind::Label, In::Time, {240, 3000, 855, 255}, kRowLabels[5]},
    {"Text13", Kind::ResultBox, In::Time, {1320, 3000, 615, 285}, {}, "5th skim cut hours"},
    {"Text14", Kind::ResultBox, In::Time, {2280, 3000, 615, 285}, {}, "5th skim cut minutes"},
    {"l1a", Kind::Line, In::Time, LineBetween(1200, 0, 1200, 960)},
    {"l1b", Kind::Line, In::Time, LineBetween(2160, 0, 2160, 960)},
    {"l2a", Kind::Line, In::Time, LineBetween(1200, 1440, 1200, 120)},
    {"l2b", Kind::Line, In::Time, LineBetween(2160, 0, 2160, 1440)},
    {"l3a", Kind::Line, In::Time, LineBetween(1200, 0, 1200, 1920)},
    {"l3b", Kind::Line, In::Time, LineBetween(2160, 0, 2160, 1920)},
    {"l4a", Kind::Line, In::Time, LineBetween(1200, 0, 1200, 2400)},
    {"l4b", Kind::Line, In::Time, LineBetween(2160, 120, 2160, 2400)},
    {"l5a", Kind::Line, In::Time, LineBetween(1200, 0, 1200, 2880)},
    {"l5b", Kind::Line, In::Time, LineBetween(2160, 0, 2160, 2880)},
    {"l6a", Kind::Line, In::Time, LineBetween(1200, 0, 1200, 3360)},
    {"l6b", Kind::Line, In::Time, LineBetween(2160, 0, 2160, 3360)},
    {"Label15", Kind::TotalsLabel, In::Time, {3960, 240, 1020, 435}, "Total:"},
    {"Label16", Kind::TotalsLabel, In::Time, {4920, 720, 660, 435}, "HR:"},
    {"Text15", Kind::TotalsBox, In::Time, {5640, 720, 855, 495}, {}, "Total hours"},
    {"Label17", Kind::TotalsLabel, In::Time, {6600, 720, 825, 435}, "MIN:"},
    {"Text16", Kind::TotalsBox, In::Time, {7440, 720, 615, 495}, {}, "Total minutes"},
    {"Label18", Kind::Note, In::Time, {4920, 3120, 3255, 255}, kPerfectConditionsNote},
};

// The order in which Tab moves the keyboard focus; a control that is
// hidden or disabled is passed over.
constexpr std::string_view kFocusOrder[] = {
    "Wire",   "w004",   "w006",   "w008",   "w010",     "w012",   "Material", "Passes", "Text1",
    "Text2",  "Text3",  "Text4",  "Text5",  "Text6",    "Text7",  "Text8",    "Text9",  "Text10",
    "Text11", "Text12", "Text13", "Text14", "Command1", "Text15", "Text16",
};

// Each question's label and the field that answers it, so that a screen
// reader tells which label a field belongs to.
constexpr std::pair<std::string_view, std::string_view> kBuddies[] = {
    {"Label1", "Wire"},  {"Label2", "Material"}, {"Label3", "Passes"},
    {"Label4", "Text2"}, {"Label5", "Text1"},
};

const QColor kLightGrey(192, 192, 192);
const QColor kRed(255, 0, 0);
const QColor kDarkGrey(128, 128, 128);

QStringList Entries(std::string_view list) {
    QStringList entries;
    if (list == "Wire") {
        for (std::string_view name : kWireNames) {
            entries << ToQString(name);
        }
    } else if (list == "Material") {
        for (std::string_view name : kMaterialNames) {
            entries << ToQString(name);
        }
    } else {
        for (const PassPlan& plan : PassPlans()) {
            entries << ToQString(plan.entry);
        }
    }
    return entries;
}

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

QWidget* MakeControl(const Control& c, QWidget* parent) {
    const QString text = ToQString(c.text);
    switch (c.kind) {
        case Kind::Label:
            return new QLabel(text, parent);
        case Kind::TotalsLabel: {
            auto* label = new QLabel(text, parent);
            label->setFont(TotalsFont());
            return label;
        }
        case Kind::Note: {
            auto* label = new QLabel(text, parent);
            SetColour(*label, QPalette::WindowText, kRed);
            return label;
        }
        case Kind::TextBox:
            return new QLineEdit(parent);
        case Kind::ResultBox: {
            auto* box = new ResultBox(DefaultFont(), parent);
            box->setReadOnly(true);
            return box;
        }
        case Kind::TotalsBox:
            return new ResultBox(TotalsFont(), parent);
        case Kind::List:
            return new ChoiceList(Entries(c.name), parent);
        case Kind::Option:
        case Kind::ChosenOption: {
            auto* option = new QRadioButton(text, parent);
            option->setEnabled(c.kind == Kind::ChosenOption);
            option->setChecked(c.kind == Kind::ChosenOption);
            if (c.kind == Kind::Option) {
                // Qt shows a disabled widget's tooltip on hover.
                const QString why = ToQString(kNoCuttingDataForDiameter);
                option->setToolTip(why);
                option->setAccessibleDescription(why);
            }
            return option;
        }
        case Kind::Frame:
            return new QFrame(parent);
        case Kind::Line: {
            auto* line = new QFrame(parent);
            line->setFrameShape(c.place.width > c.place.height ? QFrame::HLine : QFrame::VLine);
            line->setFrameShadow(QFrame::Plain);
            line->setLineWidth(1);
            return line;
        }
        case Kind::Button:
            return new QPushButton(text, parent);
    }
    return nullptr;
}

// A control with its name, place and spoken name.
QWidget* MakePlaced(const Control& c, QWidget* parent) {
    QWidget* control = MakeControl(c, parent);
    control->setObjectName(ToQString(c.name));
    control->setGeometry(ToPixels(c.place));
    control->setAccessibleName(ToQString(c.spoken));
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The keyboard focus rests in the list's text part, so it carries
        // the list's name too.
        list->lineEdit()->setAccessibleName(list->accessibleName());
    }
    return control;
}

}  // namespace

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

    QWidget* dia = nullptr;
    for (const Control& c : kControls) {
        if (c.parent != In::Time) {
            QWidget* control = MakePlaced(c, c.parent == In::Dia ? dia : client_);
            if (c.name == "Dia") {
                dia = control;
            }
        }
    }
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

    for (const auto& [label, field] : kBuddies) {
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
    for (const Control& c : kControls) {
        if (c.parent == In::Time) {
            MakePlaced(c, time);
        }
    }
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
    for (std::string_view name : kFocusOrder) {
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
