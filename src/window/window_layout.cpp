// The estimator window's layout: every control's place in twips, as the
// layout gives them, and the controls made from that table.

#include "window/window_layout.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <algorithm>

#include "engine/selection.h"
#include "estimate/messages.h"
#include "window/choice_list.h"
#include "window/main_window.h"
#include "window/qt_text.h"
#include "window/result_box.h"

namespace velmora {
namespace {

// A control's place in twips: left and top from its parent's top left corner, then width and
// height. ToPixels turns each of the four into logical pixels.
struct TwipRect {
    int left, top, width, height;
};

// A line between two points, as a control one pixel thick.
constexpr TwipRect LineBetween(int x1, int y1, int x2, int y2) {
    // The rectangle covers the two points in either order, and a zero extent becomes one pixel.
    // For example, (0, 1560) to (8280, 1560) gives {0, 1560, 8280, 15}, which is 552 × 1 pixels,
    // and (1200, 0) to (1200, 960) gives {1200, 0, 15, 960}.
    const int dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int dy = y2 > y1 ? y2 - y1 : y1 - y2;
    return {std::min(x1, x2), std::min(y1, y2), std::max(dx, kTwipsPerPixel),
            std::max(dy, kTwipsPerPixel)};
}

// Each field is converted on its own with integer division, so 2295 twips is 153 pixels and any
// remainder below 15 twips is dropped.
QRect ToPixels(const TwipRect& r) {
    return {Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height)};
}

// MakeControl uses the kind to choose the widget class and the few settings that set it apart.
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

// The widget a row is placed in: the client area, the diameter frame or the result area. It also
// decides which of PlaceClientControls and PlaceResultControls creates the row.
enum class In { Window, Dia, Time };

// One row of kControls. MakePlaced sets the name as the widget's object name, and FocusOrder and
// Buddies refer to widgets by that name. text is the shown caption and is empty for boxes, lists,
// frames and lines.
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

// Colour of the Note row's text.
const QColor kRed(255, 0, 0);

// Chooses a list's entries by its name: Wire and Material take their name tables, and any other
// list takes the pass plans' entries. Each comes in table order, so an entry's row matches its
// index in that table.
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

QWidget* MakeControl(const Control& c, QWidget* parent) {
    // Built for every kind, but used only by the labels, options and button; the other kinds
    // ignore it.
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
            // Only the WindowText role changes, so the note keeps its other palette colours.
            SetColour(*label, QPalette::WindowText, kRed);
            return label;
        }
        case Kind::TextBox:
            return new QLineEdit(parent);
        case Kind::ResultBox: {
            auto* box = new ResultBox(DefaultFont(), parent);
            // Result rows are read-only, but TotalsBox below is left editable.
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
            // Option rows are disabled and unchecked, and the ChosenOption row is enabled and
            // checked. Only w010 is a ChosenOption, so exactly one of the five diameter buttons in
            // the frame starts checked.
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
            // The rectangle's shape gives the direction. A vertical line from LineBetween is 15
            // twips wide with its length as the height, so it becomes a VLine, and a horizontal
            // one becomes an HLine.
            line->setFrameShape(c.place.width > c.place.height ? QFrame::HLine : QFrame::VLine);
            line->setFrameShadow(QFrame::Plain);
            line->setLineWidth(1);
            return line;
        }
        case Kind::Button:
            return new QPushButton(text, parent);
    }
    // Reached only for a kind value that none of the cases above lists.
    return nullptr;
}

// A control with its name, place and spoken name.
QWidget* MakePlaced(const Control& c, QWidget* parent) {
    // Builds the widget, then sets the object name, the geometry in pixels and the accessible
    // name. An empty spoken name gives an empty accessible name.
    QWidget* control = MakeControl(c, parent);
    control->setObjectName(ToQString(c.name));
    control->setGeometry(ToPixels(c.place));
    control->setAccessibleName(ToQString(c.spoken));
    // The list's line edit must exist, and QComboBox gives one only when it is editable.
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        // The keyboard focus rests in the list's text part, so it carries
        // the list's name too.
        list->lineEdit()->setAccessibleName(list->accessibleName());
    }
    return control;
}

}  // namespace

// Changes one role in a copy of the widget's palette and sets the copy back, so every other role
// keeps its colour.
void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

void PlaceClientControls(QWidget& client) {
    // dia starts null and is set when the Dia frame's row is reached. The In::Dia rows come later
    // in the table, so they get that frame as parent; a diameter row placed before the frame would
    // get a null parent.
    QWidget* dia = nullptr;
    for (const Control& c : kControls) {
        // Time rows are skipped here. The Time frame itself is an In::Window row, so it is created
        // empty in the client for PlaceResultControls to fill.
        if (c.parent != In::Time) {
            // Rows are created in table order, so a later sibling stacks above an earlier one.
            QWidget* control = MakePlaced(c, c.parent == In::Dia ? dia : &client);
            if (c.name == "Dia") {
                dia = control;
            }
        }
    }
}

// Creates only the In::Time rows, in table order, inside whatever widget the caller passes.
void PlaceResultControls(QWidget& time) {
    for (const Control& c : kControls) {
        if (c.parent == In::Time) {
            MakePlaced(c, &time);
        }
    }
}

// Both spans point into static constexpr arrays and stay valid for the whole run; their names
// match the object names that MakePlaced sets.
std::span<const std::string_view> FocusOrder() {
    return kFocusOrder;
}

// Each pair gives the label's name first and the field's name second.
std::span<const std::pair<std::string_view, std::string_view>> Buddies() {
    return kBuddies;
}

}  // namespace velmora
