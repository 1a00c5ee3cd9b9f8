// The Main window, driven as an operator would: real clicks and keys on the
// offscreen platform. Messages go to a recorder instead of modal boxes.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolTip>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "window/choice_list.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"
#include "window/message_box.h"
#include "window/result_box.h"
#include "window_driver.h"

using velmora::ChoiceList;
using velmora::Main;
using velmora::ResultBox;

namespace {

// Fifteen twips make one pixel, so every twip figure in this file is divided by this constant with
// integer division; for example, 2295 twips becomes 153 pixels and 255 twips becomes 17 pixels.
constexpr int kTwipsPerPixel = 15;

// The window's controls as the layout places them, in twips, inside the
// window's client area or inside their frame.
struct Place {
    // The object name that Control looks up; it also labels a failing comparison.
    const char* name;
    // Twip offsets and sizes relative to the control's parent widget. Pixels turns them into the
    // rectangle that geometry() must equal.
    int left, top, width, height;
};
// Coordinates are relative to each control's own parent, so equal numbers can mean different
// places on screen. Label1 and w004 both start at 120,120, but w004 sits inside the Dia frame, as
// the parent check on w010 confirms. The Time area's controls only exist after the first
// Calculate.
constexpr Place kPlaces[] = {
    {"Label1", 120, 120, 2295, 255},    {"Wire", 2400, 120, 1455, 315},
    {"Dia", 3960, 0, 3855, 375},        {"Label2", 120, 600, 2295, 255},
    {"Material", 2400, 600, 1455, 315}, {"Label4", 4800, 600, 2535, 255},
    {"Text2", 7440, 600, 735, 285},     {"Label3", 120, 1080, 2775, 255},
    {"Passes", 3000, 1080, 2295, 315},  {"Label5", 5520, 1080, 1935, 255},
    {"Text1", 7440, 1080, 735, 285},    {"Time", 0, 1680, 8175, 3375},
    {"Command1", 120, 5280, 2295, 495}, {"w004", 120, 120, 615, 255},
    {"w006", 840, 120, 615, 255},       {"w008", 1680, 120, 615, 255},
    {"w010", 2400, 120, 615, 255},      {"w012", 3120, 120, 615, 255},
    {"Label14", 360, 120, 615, 255},    {"Label12", 1560, 120, 375, 255},
    {"Label13", 2520, 120, 375, 255},   {"Label6", 240, 600, 855, 255},
    {"Text3", 1320, 600, 615, 285},     {"Text4", 2280, 600, 615, 285},
    {"Label7", 240, 1080, 855, 255},    {"Text5", 1320, 1080, 615, 285},
    {"Text6", 2280, 1080, 615, 285},    {"Label8", 240, 1560, 975, 255},
    {"Text7", 1320, 1560, 615, 285},    {"Text8", 2280, 1560, 615, 285},
    {"Label9", 240, 2040, 855, 255},    {"Text9", 1320, 2040, 615, 285},
    {"Text10", 2280, 2040, 615, 285},   {"Label10", 240, 2520, 855, 255},
    {"Text11", 1320, 2520, 615, 285},   {"Text12", 2280, 2520, 615, 285},
    {"Label11", 240, 3000, 855, 255},   {"Text13", 1320, 3000, 615, 285},
    {"Text14", 2280, 3000, 615, 285},   {"Label15", 3960, 240, 1020, 435},
    {"Label16", 4920, 720, 660, 435},   {"Text15", 5640, 720, 855, 495},
    {"Label17", 6600, 720, 825, 435},   {"Text16", 7440, 720, 615, 495},
    {"Label18", 4920, 3120, 3255, 255},
};

// The straight lines, by their two ends in twips.
struct Ends {
    // The object name that Control looks up. The two ends may be listed in either order, because
    // the rectangle is built from the minimum and maximum of each axis.
    const char* name;
    // The coordinates of both ends, in twips, relative to the line's parent.
    int x1, y1, x2, y2;
};
// Each line is checked as the rectangle spanning its two ends, at least one pixel thick. Line1,
// from (0,1560) to (8280,1560), becomes Pixels(0,1560,8280,15), which is (0,104,552,1). A line
// whose ends come bottom first, like l2a from 1440 up to 120, gives the same rectangle as the
// other order.
constexpr Ends kLines[] = {
    {"Line1", 0, 1560, 8280, 1560}, {"Line5", 0, 5160, 8280, 5160}, {"Line3", 240, 360, 3120, 360},
    {"l1a", 1200, 0, 1200, 960},    {"l1b", 2160, 0, 2160, 960},    {"l2a", 1200, 1440, 1200, 120},
    {"l2b", 2160, 0, 2160, 1440},   {"l3a", 1200, 0, 1200, 1920},   {"l3b", 2160, 0, 2160, 1920},
    {"l4a", 1200, 0, 1200, 2400},   {"l4b", 2160, 120, 2160, 2400}, {"l5a", 1200, 0, 1200, 2880},
    {"l5b", 2160, 0, 2160, 2880},   {"l6a", 1200, 0, 1200, 3360},   {"l6b", 2160, 0, 2160, 3360},
};

// Each of the four values is divided on its own with integer division, so any remainder is dropped
// rather than rounded: 2295 gives 153, and 14 twips would give 0. Dividing the size separately
// from the position can differ by a pixel from converting the two corners.
QRect Pixels(int left, int top, int width, int height) {
    return {left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
            height / kTwipsPerPixel};
}

}  // namespace

// Each test slot drives one freshly opened Main window. The helpers it calls (Control, Calculate,
// Type, TextOf, Shown, Focused, MenuEntry, the picture paths) and the recorder_ of messages and
// abouts come from WindowDriver, not from this class.
class MainWindowTest : public WindowDriver {
    Q_OBJECT

  private:
    // The result area's controls are made at the first Calculate; with no
    // plan chosen it stays hidden and asks for one.
    void MakeResultArea() {
        // Passes starts with no entry chosen, so this Calculate builds the result area but fails
        // with the plan message. Tests that need Time's children call this first, so their lookups
        // do not come back empty.
        Calculate();
        QVERIFY(!Shown("Time"));
        QCOMPARE(recorder_->messages, QStringList{"Choose a pass plan from the list"});
        // The recorder is emptied afterwards, so the calling test compares only the messages its
        // own steps produce.
        recorder_->messages.clear();
        recorder_->hidden_while_shown.clear();
    }
  private slots:
    // Runs once before the first test, before init opens any window.
    void initTestCase() { velmora::UseWindowLook(); }

    // Open and Close around every test mean chosen entries, typed text and result rows never carry
    // over from one test to the next.
    void init() { Open(); }
    void cleanup() { Close(); }

    void controlsStandWhereTheLayoutPutsThem() {
        // The result area's controls, Label6 through Label18 and the lines l1a to l6b, are only
        // created by the first Calculate, so their lookups need this first.
        MakeResultArea();
        // The layout's client area stands right below the menu bar.
        QWidget* client = Control("ClientArea");
        // 8235 by 6390 twips gives a client area of 549 by 426 pixels.
        QCOMPARE(client->size(), QSize(8235 / kTwipsPerPixel, 6390 / kTwipsPerPixel));
        // The client area starts at the left edge, directly under the menu bar.
        QCOMPARE(client->pos(), QPoint(0, Control("MenuBar")->height()));
        // The status bar stands right below it.
        QCOMPARE(Control("StatusBar")->y(), client->geometry().bottom() + 1);
        // The window is exactly as wide as the client area, and as tall as the client area, menu
        // bar and status bar together, with no margin anywhere.
        QCOMPARE(window_->size(), client->size() + QSize(0, Control("MenuBar")->height() +
                                                                Control("StatusBar")->height()));
        for (const Place& p : kPlaces) {
            // Pairing the name with the rectangle makes a failing QCOMPARE print which control is
            // misplaced; a bare QRect mismatch would not name it.
            QCOMPARE(std::pair(p.name, Control(p.name)->geometry()),
                     std::pair(p.name, Pixels(p.left, p.top, p.width, p.height)));
        }
        for (const Ends& l : kLines) {
            // An axis of zero length is widened to 15 twips, so a horizontal rule is one pixel
            // tall and a vertical rule one pixel wide. The minimum of each pair gives the top-left
            // corner whichever end is listed first.
            const QRect expected = Pixels(std::min(l.x1, l.x2), std::min(l.y1, l.y2),
                                          std::max(std::abs(l.x2 - l.x1), kTwipsPerPixel),
                                          std::max(std::abs(l.y2 - l.y1), kTwipsPerPixel));
            QCOMPARE(std::pair(l.name, Control(l.name)->geometry()), std::pair(l.name, expected));
        }
        // These parent checks confirm the frames the twip figures above are measured from: the
        // client area for Dia and Command1, Dia for the diameter options, and Time for the result
        // rows and their lines.
        QCOMPARE(client, Control("Dia")->parentWidget());
        QCOMPARE(client, Control("Command1")->parentWidget());
        QCOMPARE(Control("Dia"), Control("w010")->parentWidget());
        QCOMPARE(Control("Time"), Control("Text16")->parentWidget());
        QCOMPARE(Control("Time"), Control("l6b")->parentWidget());
    }

    void startsWithTheDefaults() {
        // The title is the program name, exactly 25 spaces, then the version text.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Velmora for M1/M2/M3") +
                                             QString(25, u' ') + QStringLiteral("Version 67"));
        // Wire starts on its first entry and Material on index 4; index 4 is Steel.
        QCOMPARE(Control<ChoiceList>("Wire")->chosenIndex(), 0);
        QCOMPARE(Control<ChoiceList>("Wire")->currentText(), QStringLiteral("Brass"));
        QCOMPARE(Control<ChoiceList>("Material")->chosenIndex(), 4);
        QCOMPARE(Control<ChoiceList>("Material")->currentText(), QStringLiteral("Steel"));
        // Passes starts with no entry chosen (-1 and empty text), which is why any Calculate at
        // the start asks for a pass plan.
        QCOMPARE(Control<ChoiceList>("Passes")->chosenIndex(), -1);
        QCOMPARE(Control<ChoiceList>("Passes")->currentText(), QString());
        QCOMPARE(TextOf("Text1"), QStringLiteral("0.9"));
        QCOMPARE(TextOf("Text2"), QStringLiteral("7"));
        // Four of the five diameter options start greyed and unchecked; only w010 can be chosen,
        // and it is the one checked.
        for (const char* option : {"w004", "w006", "w008", "w012"}) {
            QVERIFY(!Control<QRadioButton>(option)->isEnabled());
            QVERIFY(!Control<QRadioButton>(option)->isChecked());
        }
        QVERIFY(Control<QRadioButton>("w010")->isEnabled());
        QVERIFY(Control<QRadioButton>("w010")->isChecked());
        QVERIFY(!Shown("Time"));
        QCOMPARE(Control<QPushButton>("Command1")->text(), QStringLiteral("Calculate"));
        // Label18 and the result boxes below it only exist once the first Calculate has built the
        // result area.
        MakeResultArea();
        QCOMPARE(Control<QLabel>("Label18")->palette().color(QPalette::WindowText),
                 QColor(255, 0, 0));
        QCOMPARE(window_->palette().color(QPalette::Window), QColor(192, 192, 192));
        QVERIFY(!window_->windowIcon().isNull());
        // Text3, Text4, Text13 and Text14 cannot be edited by the operator, while Text15 is left
        // editable.
        for (const char* box : {"Text3", "Text4", "Text13", "Text14"}) {
            QVERIFY(Control<QLineEdit>(box)->isReadOnly());
        }
        QVERIFY(!Control<QLineEdit>("Text15")->isReadOnly());
        // Eight plans give indices 0 to 7. Many tests choose 7, the last one, as the best plan
        // with the most rows.
        QCOMPARE(Control<QComboBox>("Passes")->count(), 8);
        QCOMPARE(Control<QComboBox>("Passes")->itemText(3),
                 QStringLiteral("Rough + 2 skims (Accuracy)"));
        QCOMPARE(Control<QComboBox>("Material")->itemText(2), QStringLiteral("Carbide"));
        QCOMPARE(Control<QComboBox>("Wire")->itemText(1), QStringLiteral("Zinc Coated"));
    }

    // A greyed diameter says why it cannot be chosen when the pointer rests
    // on it, and so does a screen reader; the one that can be chosen shows
    // no such tip.
    void greyedDiametersSayWhyOnHover() {
        const QString why = QStringLiteral("no cutting data for this diameter");
        // Hides any tip left over from the previous option, so a stale tip cannot pass. It then
        // waits up to 2000 ms for the new tip, and returns an empty string if none appears, so the
        // comparison fails with the option's name.
        auto hover = [](QWidget* option) {
            QToolTip::hideText();
            QTest::mouseMove(option);
            return QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000) ? QToolTip::text()
                                                                               : QString();
        };
        for (const char* name : {"w004", "w006", "w008", "w012"}) {
            auto* option = Control<QRadioButton>(name);
            QVERIFY(!option->isEnabled());
            // The name rides along in the pair, so a failure says which diameter lacked the tip.
            QCOMPARE(std::pair(name, hover(option)), std::pair(name, why));
            // The same reason must reach screen readers as the accessible Description, not only as
            // a tooltip.
            QCOMPARE(QAccessible::queryAccessibleInterface(option)->text(QAccessible::Description),
                     why);
        }
        // The chosen one, asked for its tip as a hover asks, has none to show.
        auto* chosen = Control<QRadioButton>("w010");
        // Rather than hovering and waiting for a timeout to prove no tip appears, the test sends
        // the tooltip request directly. QWidget ignores this event when it has no tooltip, so an
        // event left unaccepted means nothing would show.
        QHelpEvent asked(QEvent::ToolTip, chosen->rect().center(),
                         chosen->mapToGlobal(chosen->rect().center()));
        QApplication::sendEvent(chosen, &asked);
        QVERIFY(!asked.isAccepted());
        QCOMPARE(QAccessible::queryAccessibleInterface(chosen)->text(QAccessible::Description),
                 QString());
    }

    // Every input, list, result box and the button has a name in plain
    // words for screen readers.
    void controlsHaveSpokenNames() {
        MakeResultArea();
        // A few names are checked word for word; the loop below only checks that names exist.
        QCOMPARE(Control("Text1")->accessibleName(), QStringLiteral("Thickness in inches"));
        QCOMPARE(Control("Text2")->accessibleName(), QStringLiteral("Length of cut in inches"));
        QCOMPARE(Control("Text3")->accessibleName(), QStringLiteral("Rough cut hours"));
        QCOMPARE(Control("Text6")->accessibleName(), QStringLiteral("1st skim cut minutes"));
        QCOMPARE(Control("Text15")->accessibleName(), QStringLiteral("Total hours"));
        // Offending object names are collected rather than failing at the first one, so a single
        // run lists every control without a name.
        QStringList unnamed;
        for (QWidget* control : window_->findChildren<QWidget*>()) {
            // The kinds that must be named are combo boxes, every kind of button, and line edits,
            // except the line edit inside a combo box, which the combo box itself speaks for.
            const bool named_kind = qobject_cast<QComboBox*>(control) != nullptr ||
                                    qobject_cast<QAbstractButton*>(control) != nullptr ||
                                    (qobject_cast<QLineEdit*>(control) != nullptr &&
                                     qobject_cast<QComboBox*>(control->parentWidget()) == nullptr);
            // Children whose object name starts with qt_ are made by Qt itself and are skipped.
            const bool qt_own = control->objectName().startsWith(QStringLiteral("qt_"));
            if (named_kind && !qt_own && control->accessibleName().isEmpty()) {
                unnamed << control->objectName();
            }
        }
        QCOMPARE(unnamed, QStringList());
    }

    // A screen reader hears what each control asks for, by its own name, or
    // for a list by the label that stands for it: Qt names a list by the
    // entry it shows.
    void screenReadersHearWhatEachControlAsksFor_data() {
        // The object name of the control under test.
        QTest::addColumn<QString>("control");
        // The name is left empty for lists, because Qt speaks a combo box by its shown entry; a
        // list's wording is checked through its Label relation instead.
        QTest::addColumn<QString>("name");  // empty for a list
        QTest::addColumn<int>("role");
        // An empty value means the control must have no Label relation at all.
        QTest::addColumn<QString>("label");  // the label's object name, if any
        // Each list points to the label to its left on the same row, for example Wire to Label1 at
        // the top of the client area.
        QTest::newRow("Wire") << "Wire" << QString() << int(QAccessible::ComboBox) << "Label1";
        QTest::newRow("Material") << "Material" << QString() << int(QAccessible::ComboBox)
                                  << "Label2";
        QTest::newRow("Passes") << "Passes" << QString() << int(QAccessible::ComboBox) << "Label3";
        // Text1 is tied to Label5 and Text2 to Label4, the labels on their own rows just left of
        // each box.
        QTest::newRow("Text1") << "Text1"
                               << "Thickness in inches" << int(QAccessible::EditableText)
                               << "Label5";
        QTest::newRow("Text2") << "Text2"
                               << "Length of cut in inches" << int(QAccessible::EditableText)
                               << "Label4";
        // The Dia frame and the button carry their own names, so no label relation is expected for
        // them.
        QTest::newRow("Dia") << "Dia"
                             << "Wire diameter" << int(QAccessible::Grouping) << "";
        QTest::newRow("Command1") << "Command1"
                                  << "Calculate" << int(QAccessible::Button) << "";
    }
    void screenReadersHearWhatEachControlAsksFor() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, label);
        // Control takes a C string, so the QString from the data row goes through qPrintable.
        QWidget* widget = Control(qPrintable(control));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(spoken != nullptr);
        if (!name.isEmpty()) {
            QCOMPARE(spoken->text(QAccessible::Name), name);
        }
        QCOMPARE(int(spoken->role()), role);
        // Exactly one Label relation must exist, and it must point at the named QLabel widget
        // itself.
        const auto labels = spoken->relations(QAccessible::Label);
        if (label.isEmpty()) {
            QVERIFY(labels.isEmpty());
        } else {
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels[0].first->object(), Control(qPrintable(label)));
        }
    }

    // Each list keeps what Qt gives a drop-down list: its entries to browse
    // and the action that opens it.
    void screenReadersBrowseEachListsEntriesAndOpenIt() {
        for (const char* name : {"Wire", "Material", "Passes"}) {
            auto* list = Control<QComboBox>(name);
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(list);
            QStringList entries;
            // A combo box's accessible children include a List whose rows are the entries; any
            // other child, such as the editor, is skipped. The rows gathered in order must match
            // itemText for every index.
            for (int i = 0; i < spoken->childCount(); ++i) {
                QAccessibleInterface* child = spoken->child(i);
                if (child->role() != QAccessible::List) {
                    continue;
                }
                for (int row = 0; row < child->childCount(); ++row) {
                    entries << child->child(row)->text(QAccessible::Name);
                }
            }
            QStringList expected;
            for (int i = 0; i < list->count(); ++i) {
                expected << list->itemText(i);
            }
            QCOMPARE(entries, expected);
            // showMenuAction is the action that opens the drop-down; without it a screen reader
            // cannot open the list.
            QAccessibleActionInterface* actions = spoken->actionInterface();
            QVERIFY2(actions != nullptr, name);
            QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()),
                     name);
        }
    }

    // The separator lines are drawing, not content: the window's and the
    // result area's accessible children leave them out.
    void separatorLinesAreNotInTheAccessibilityTree() {
        MakeResultArea();
        for (const char* parent : {"Main", "ClientArea", "Time"}) {
            // "Main" stands for the window itself, which is not looked up by name; the other two
            // are.
            QWidget* widget = qstrcmp(parent, "Main") == 0 ? window_.get() : Control(parent);
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(widget);
            QStringList children;
            for (int i = 0; i < spoken->childCount(); ++i) {
                QAccessibleInterface* child = spoken->child(i);
                children << child->object()->objectName();
                // indexOfChild must agree with child(i) at every index, so the tree stays
                // consistent in both directions once the lines are left out.
                QCOMPARE(spoken->indexOfChild(child), i);
            }
            for (const Ends& line : kLines) {
                QVERIFY2(!children.contains(QString::fromLatin1(line.name)), line.name);
            }
            // One known content child per parent (ClientArea in Main, Command1 in ClientArea,
            // Text3 in Time) shows that leaving out the lines did not drop everything else.
            const char* content = qstrcmp(parent, "Main") == 0         ? "ClientArea"
                                  : qstrcmp(parent, "ClientArea") == 0 ? "Command1"
                                                                       : "Text3";
            QVERIFY2(children.contains(QString::fromLatin1(content)), parent);
        }
    }

    // Every result and total box offers to copy the estimate, with its
    // shortcut, after the standard entries.
    void everyResultBoxOffersToCopyTheEstimate() {
        MakeResultArea();
        const QList<ResultBox*> boxes = Control("Time")->findChildren<ResultBox*>();
        // Time holds fourteen result boxes, the names Text3 through Text16.
        QCOMPARE(boxes.size(), 14);
        for (ResultBox* box : boxes) {
            const auto menu = box->makeContextMenu();
            const QList<QAction*> actions = menu->actions();
            // More than two actions means the standard entries are still present ahead of the
            // added one.
            QVERIFY2(actions.size() > 2, qPrintable(box->objectName()));
            QCOMPARE(actions.back()->text(), QStringLiteral("Copy estimate"));
            QCOMPARE(actions.back()->shortcut(), QKeySequence(QKeySequence::Copy));
            // Mnemonic ampersands are removed before matching, so an entry such as "&Copy" among
            // the standard ones still counts as a Copy entry.
            QVERIFY(std::any_of(actions.begin(), actions.end() - 1, [](const QAction* a) {
                return a->text().remove(u'&').startsWith(QStringLiteral("Copy"));
            }));
        }
    }

    void messagesShowInABoxWithOkAndTheTitle() {
        // The leading space in the text must survive unchanged into the box.
        const auto box =
            velmora::MakeMessageBox(" No POWER SETTING for this height", window_.get());
        QCOMPARE(box->text(), QStringLiteral(" No POWER SETTING for this height"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Velmora for M1/M2/M3"));
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->icon(), QMessageBox::Warning);
    }

    // Even with a short text, the box leaves room for its whole caption in
    // a title bar's larger bold font beside the title bar's buttons.
    void messageBoxesAreWideEnoughForTheirCaption() {
        // One short text and one longer text, so the width cannot come from the message alone.
        for (const char* text : {"Part is to big", " No POWER SETTING for this height"}) {
            const auto box = velmora::MakeMessageBox(text, window_.get());
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            // The caption width is estimated with the application font made bold and 1.5 times
            // larger, the title bar's larger bold font.
            QFont title = QApplication::font();
            title.setBold(true);
            title.setPointSizeF(title.pointSizeF() * 1.5);
            const int caption = QFontMetrics(title).horizontalAdvance(box->windowTitle());
            // 150 pixels are allowed beyond the caption for the title bar's buttons; the failure
            // message shows the width and the width needed.
            QVERIFY2(box->width() >= caption + 150,
                     qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(caption + 150)));
            // The picture is kept for inspection, and saving it must succeed.
            QVERIFY(box->grab().save(PicturePath(QStringLiteral("message-box.png"))));
            box->close();
        }
    }

    // The window's icon is the desktop entry's, pixel for pixel: the one
    // compiled in is read in the right order of its colour channels.
    void theIconIsTheDesktopEntrysIn32PixelsAndAtMost16Colours() {
        // Converting both images to ARGB32 makes any swap of colour channels show up as a pixel
        // mismatch.
        const QImage icon =
            window_->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(32, 32));
        const QImage desktop =
            QImage(QStringLiteral(VELMORA_DESKTOP_ICON)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon, desktop);
        // Counting the distinct pixel values in a set checks the 16-colour limit across the whole
        // 32 by 32 image.
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                colours.insert(icon.pixel(x, y));
            }
        }
        QVERIFY(colours.size() <= 16);
    }

    // Every text shows whole in its control, in the fonts the window uses.
    void everyTextFitsItsControl() {
        MakeResultArea();
        const QList<QLabel*> labels = window_->findChildren<QLabel*>();
        // At least 18 labels are required, so an empty search cannot pass the checks below
        // vacuously.
        QVERIFY(labels.size() >= 18);
        for (const QLabel* label : labels) {
            const QFontMetrics metrics(label->font());
            // The text's height may exceed the contents rectangle by up to 2 pixels; its width may
            // not exceed it at all.
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width() &&
                         metrics.height() <= label->contentsRect().height() + 2,
                     qPrintable(label->objectName()));
        }
        for (const char* name : {"Wire", "Material", "Passes"}) {
            auto* list = Control<QComboBox>(name);
            // A list entry must fit the list's text part less 4 pixels.
            const int room = list->lineEdit()->width() - 4;
            for (int i = 0; i < list->count(); ++i) {
                QVERIFY2(QFontMetrics(list->font()).horizontalAdvance(list->itemText(i)) <= room,
                         qPrintable(list->itemText(i)));
            }
        }
        for (QRadioButton* option : window_->findChildren<QRadioButton*>()) {
            // The style option is filled as for painting, so subElementRect returns the text area
            // beside the radio indicator rather than the whole widget.
            QStyleOptionButton style;
            style.initFrom(option);
            style.text = option->text();
            const QRect room =
                option->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, option);
            QVERIFY2(QFontMetrics(option->font()).horizontalAdvance(option->text()) <= room.width(),
                     qPrintable(option->objectName()));
        }
        // A pass of up to 9999 hours, and totals of up to 999 hours and 59
        // minutes, show whole.
        const std::pair<const char*, const char*> widest[] = {
            {"Text3", "9999"}, {"Text6", " 59"}, {"Text15", "999"}, {"Text16", "59"}};
        // " 59" keeps its leading space, as the minute boxes write it, so that space is counted in
        // the width.
        for (const auto& [box, text] : widest) {
            auto* edit = Control<QLineEdit>(box);
            edit->setText(QString::fromLatin1(text));
            // A frame's width is taken off each side, and the text must then fit 4 pixels inside
            // what is left.
            const int room = edit->width() - 2 * edit->style()->pixelMetric(
                                                     QStyle::PM_DefaultFrameWidth, nullptr, edit);
            QVERIFY2(QFontMetrics(edit->font()).horizontalAdvance(edit->text()) <= room - 4, box);
        }
    }

    void tabMovesThroughTheShownInputsInOrder() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Starts from Wire with a Tab focus reason and presses Tab until focus comes back to Wire.
        // The cap of 30 presses stops the loop if focus never returns, and the list holds one full
        // cycle.
        auto walk = [this] {
            Control("Wire")->setFocus(Qt::TabFocusReason);
            QStringList order{Focused()};
            for (int i = 0; i < 30; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (Focused() == QStringLiteral("Wire")) {
                    break;
                }
                order << Focused();
            }
            return order;
        };
        // With the result area hidden, the cycle is just the inputs and the button.
        QCOMPARE(walk(),
                 QStringList({"Wire", "w010", "Material", "Passes", "Text1", "Text2", "Command1"}));
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        // After a Calculate with plan 7, the result boxes Text3 to Text12 come before Command1 and
        // the totals Text15 and Text16 after it; Text13 and Text14 are not in the cycle.
        QCOMPARE(walk(),
                 QStringList({"Wire", "w010", "Material", "Passes", "Text1", "Text2", "Text3",
                              "Text4", "Text5", "Text6", "Text7", "Text8", "Text9", "Text10",
                              "Text11", "Text12", "Command1", "Text15", "Text16"}));
    }

    // Typing an entry's exact text into a list's text part, in any case,
    // chooses that entry, however the typing ends; any other text leaves
    // no entry chosen.
    void typingIntoAListChoosesOnlyAnEntrysExactText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("finish");
        QTest::addColumn<int>("chosen");
        // Matching ignores case but must be whole: "steel" and "COPPER" choose entries 4 and 1,
        // while "Ste", "Stee" and "Steels" leave -1.
        QTest::newRow("an entry's text, then Tab") << "Steel" << int(Qt::Key_Tab) << 4;
        QTest::newRow("in another case, then Return") << "steel" << int(Qt::Key_Return) << 4;
        QTest::newRow("another entry's text, then Tab") << "COPPER" << int(Qt::Key_Tab) << 1;
        QTest::newRow("part of an entry, then Tab") << "Ste" << int(Qt::Key_Tab) << -1;
        QTest::newRow("part of an entry, then Return") << "Stee" << int(Qt::Key_Return) << -1;
        QTest::newRow("an entry and more, then Tab") << "Steels" << int(Qt::Key_Tab) << -1;
    }
    void typingIntoAListChoosesOnlyAnEntrysExactText() {
        QFETCH(QString, typed);
        QFETCH(int, finish);
        QFETCH(int, chosen);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // A plan is chosen first, so the only message a Calculate can give here concerns the
        // material.
        Control<ChoiceList>("Passes")->choose(0);
        auto* material = Control<ChoiceList>("Material");
        material->setFocus();
        material->lineEdit()->clear();
        QTest::keyClicks(material->lineEdit(), typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(finish));
        QCOMPARE(material->chosenIndex(), chosen);
        // The line edit keeps the text exactly as typed, even when an entry in another case was
        // chosen.
        QCOMPARE(material->lineEdit()->text(), typed);

        // Return in the closed list has pressed Calculate already.
        if (finish != Qt::Key_Return) {
            Calculate();
        }
        // With no material chosen, the material message must be the only one and the result area
        // stays hidden.
        if (chosen == -1) {
            QCOMPARE(recorder_->messages, QStringList{"Choose a material from the list"});
            QVERIFY(!Shown("Time"));
        } else {
            QCOMPARE(recorder_->messages, QStringList());
            QVERIFY(Shown("Time"));
        }
    }

    void arrowKeysAndTheOpenedListChooseAnEntry() {
        auto* material = Control<ChoiceList>("Material");
        // Typing any stray text drops the choice to -1.
        QTest::keyClicks(material->lineEdit(), QStringLiteral("x"));
        QCOMPARE(material->chosenIndex(), -1);
        // Up then lands on 3, Graphite, the entry just above the Steel entry that was chosen
        // before the typing.
        QTest::keyClick(material, Qt::Key_Up);
        QCOMPARE(material->chosenIndex(), 3);
        QCOMPARE(material->currentText(), QStringLiteral("Graphite"));

        auto* passes = Control<ChoiceList>("Passes");
        passes->showPopup();
        QAbstractItemView* entries = passes->view();
        // The click goes to the centre of row 6 in the popup's viewport, as a real pointer would.
        const QRect entry = entries->visualRect(entries->model()->index(6, 0));
        QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entry.center());
        QCOMPARE(passes->chosenIndex(), 6);
        QCOMPARE(passes->currentText(), QStringLiteral("Rough + 3 skims (Finish)"));
    }

    // Calculate through a real click, for each kind of outcome.
    void calculateShowsTheEstimateOrItsMessages_data() {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("material");
        QTest::addColumn<int>("plan");
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("boxes");  // Text3 to Text12, Text15, Text16
        QTest::addColumn<bool>("shown");

        // Twelve "0" texts, one for each box in the boxes column, which is what a failing
        // Calculate leaves.
        const QStringList zeros{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
        // Rows read hours then minutes for the rough cut and four skims, then the total. Skim
        // minutes carry a leading space (" 32") where the rough cut's do not. Worked total: 33 +
        // 32 + 32 + 6 + 21 = 124 minutes, shown as 2 h 4 min.
        QTest::newRow("start values, best plan")
            << 0 << 4 << 7 << "0.9"
            << "7" << QStringList{}
            << QStringList{"0", "33", "0", " 32", "0", " 32", "0", " 6", "0", "21", "2", "4"}
            << true;
        // The one-skim plan gives 33 + 23 = 56 minutes, so the total is 0 h 56.
        QTest::newRow("start values, one speed skim")
            << 0 << 4 << 1 << "0.9"
            << "7" << QStringList{}
            << QStringList{"0", "33", "0", " 23", "0", "0", "0", "0", "0", "0", "0", "56"} << true;
        QTest::newRow("no plan chosen")
            << 0 << 4 << -1 << "0.9"
            << "7" << QStringList{"Choose a pass plan from the list"} << zeros << false;
        // With no entry chosen in any list, one combined message names all three lists.
        QTest::newRow("no list chosen")
            << -1 << -1 << -1 << "0.9"
            << "7" << QStringList{"Choose a wire, a material and a pass plan from the lists"}
            << zeros << false;
        // Both values have a comma, yet only the length message appears, so the length is checked
        // first and a Calculate stops at its first bad input.
        QTest::newRow("a decimal comma in the length")
            << 0 << 4 << 7 << "0,9"
            << "7,5"
            << QStringList{"Type the length of cut with \".\" as the decimal point and no "
                           "thousands separator"}
            << zeros << false;
        QTest::newRow("a decimal comma in the thickness")
            << 0 << 4 << 7 << "0,9"
            << "7"
            << QStringList{"Type the thickness with \".\" as the decimal point and no "
                           "thousands separator"}
            << zeros << false;
        // At 25.4 mm per inch, 22.86 mm is 0.9 in and 177.8 mm is 7 in, so the figures match the
        // start values; the unit may be written with or without a space.
        QTest::newRow("millimetres: 22.86 mm thick, 177.8 mm long")
            << 0 << 4 << 7 << "22.86 mm"
            << "177.8mm" << QStringList{}
            << QStringList{"0", "33", "0", " 32", "0", " 32", "0", " 6", "0", "21", "2", "4"}
            << true;
        QTest::newRow("thickness too big for the rough cut")
            << 0 << 0 << 0 << "7"
            << "7" << QStringList{"Part is to big"} << zeros << false;
        // The same message is recorded four times in one Calculate, and nothing is shown.
        QTest::newRow("too small for every pass of the plan")
            << 0 << 1 << 7 << "0.04"
            << "7"
            << QStringList{"Part is to small, try a bigger thichness",
                           "Part is to small, try a bigger thichness",
                           "Part is to small, try a bigger thichness",
                           "Part is to small, try a bigger thichness"}
            << zeros << false;
        // Here the box texts hold figures (41 + 6 = 47 minutes in total) even though the result
        // area stays hidden and a message is given.
        QTest::newRow("steel too thick for the finish skim")
            << 1 << 4 << 4 << "7"
            << "1" << QStringList{" No POWER SETTING for this height"}
            << QStringList{"0", "41", "0", " 6", "0", "0", "0", "0", "0", "0", "0", "47"} << false;
        QTest::newRow("a selection without data")
            << 1 << 0 << 0 << "0.9"
            << "7" << QStringList{"There is no cutting data for Zinc Coated wire with Aluminum"}
            << zeros << false;
        // An empty length counts as not a number greater than 0.
        QTest::newRow("no length")
            << 0 << 4 << 0 << "0.9"
            << "" << QStringList{"The length of cut must be a number greater than 0"} << zeros
            << false;
    }
    void calculateShowsTheEstimateOrItsMessages() {
        QFETCH(int, wire);
        QFETCH(int, material);
        QFETCH(int, plan);
        QFETCH(QString, thickness);
        QFETCH(QString, length);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, boxes);
        QFETCH(bool, shown);

        Control<ChoiceList>("Wire")->choose(wire);
        Control<ChoiceList>("Material")->choose(material);
        Control<ChoiceList>("Passes")->choose(plan);
        Type("Text1", thickness);
        Type("Text2", length);
        Calculate();

        QCOMPARE(recorder_->messages, messages);
        // Every value the recorder noted in hidden_while_shown must be true; an empty list passes.
        for (bool hidden : recorder_->hidden_while_shown) {
            QVERIFY(hidden);
        }
        QStringList written;
        for (const char* box : {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
                                "Text10", "Text11", "Text12", "Text15", "Text16"}) {
            written << TextOf(box);
        }
        QCOMPARE(written, boxes);
        QCOMPARE(Shown("Time"), shown);
        // Text13 stays empty in every case, and Label11, Text13 and l6a are never shown.
        QCOMPARE(TextOf("Text13"), QString());
        QVERIFY(!Shown("Label11") && !Shown("Text13") && !Shown("l6a"));
    }

    void aShortPlanAfterALongOneShowsOnlyItsRows() {
        // A long plan first, so its later rows are on screen before the shorter plan is
        // calculated.
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        for (const char* name : {"Label10", "Text11", "Text12", "l5a", "l5b"}) {
            QVERIFY2(Shown(name), name);
        }
        Control<ChoiceList>("Passes")->choose(1);
        Calculate();
        for (const char* name : {"Label6", "Text3", "l1a", "l1b", "Label7", "Text5", "Text6", "l2a",
                                 "l2b", "Label15", "Text15", "Text16", "Label18"}) {
            QVERIFY2(Shown(name), name);
        }
        // The shorter plan must hide the rows and lines the long plan left visible.
        for (const char* name : {"Label8", "Text7", "Text8", "l3a", "l3b", "Label9", "l4a",
                                 "Label10", "Text11", "l5a", "l5b", "Label11", "l6a"}) {
            QVERIFY2(!Shown(name), name);
        }
    }

    void returnInAnInputBoxPressesCalculate() {
        Control<ChoiceList>("Passes")->choose(0);
        // Return in an input box runs Calculate. Plan 0 gives a rough cut of 33 minutes with the
        // start values.
        QTest::keyClick(Control("Text1"), Qt::Key_Return);
        QVERIFY(Shown("Time"));
        QCOMPARE(TextOf("Text4"), QStringLiteral("33"));
    }

    // Return or the keypad's Enter on the focused button presses it, and so
    // does Return in a closed list; in an open list Return only chooses.
    void returnOrEnterOnTheButtonOrAClosedListPressesCalculate_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return on the button")
            << "Command1" << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter on the button")
            << "Command1" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
        QTest::newRow("Return in the closed plan list")
            << "Passes" << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter in the closed wire list")
            << "Wire" << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }
    void returnOrEnterOnTheButtonOrAClosedListPressesCalculate() {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The best plan with the start values gives a total of 2 h 4 min, so Text16 must read "4".
        Control<ChoiceList>("Passes")->choose(7);
        Control(qPrintable(control))->setFocus();
        // Counting clicked signals proves the key went through the button's click, and only once.
        QSignalSpy presses(Control<QPushButton>("Command1"), &QPushButton::clicked);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        QCOMPARE(presses.size(), 1);
        QVERIFY(Shown("Time"));
        QCOMPARE(TextOf("Text16"), QStringLiteral("4"));
        QCOMPARE(recorder_->messages, QStringList());
    }
    void returnInAnOpenListOnlyChoosesTheEntry() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* passes = Control<ChoiceList>("Passes");
        passes->setFocus();
        passes->showPopup();
        QAbstractItemView* entries = passes->view();
        QVERIFY(QTest::qWaitForWindowExposed(entries->window()));
        // Entry 2 is made current in the open popup before Return, so Return only has to confirm
        // it.
        entries->setCurrentIndex(entries->model()->index(2, 0));
        QTest::keyClick(entries, Qt::Key_Return);
        QCOMPARE(passes->chosenIndex(), 2);
        // No result area and no message show that Return in an open list chose the entry without
        // calculating.
        QVERIFY(!Shown("Time"));
        QCOMPARE(recorder_->messages, QStringList());
    }

    // Every digit of the longest times shows inside its box, the font
    // shrunk as far as needed; a short time brings the normal font back.
    void everyDigitOfALongTimeShowsInItsBox() {
        // The plan 2 times with 15 in thick and 1,000,000 in long give the widest real figures: a
        // rough cut of 3225806 hours, about 0.31 in/h.
        Control<ChoiceList>("Passes")->choose(2);
        Type("Text1", QStringLiteral("15"));
        Type("Text2", QStringLiteral("1000000"));
        Calculate();
        QVERIFY(Shown("Time"));
        QCOMPARE(TextOf("Text3"), QStringLiteral("3225806"));
        QCOMPARE(TextOf("Text15"), QStringLiteral("3940092"));
        // The fonts are read before any shrinking check, as the normal sizes that later Calculates
        // must restore.
        const QFont normal = Control("Text4")->font();
        const QFont totals = Control("Text16")->font();
        const QList<ResultBox*> boxes = Control("Time")->findChildren<ResultBox*>();
        // The text's advance, in fractional metrics, must not exceed the room the box reports.
        auto fits = [](const ResultBox* box) {
            return QFontMetricsF(box->font()).horizontalAdvance(box->text()) <= box->room();
        };
        for (const ResultBox* box : boxes) {
            QVERIFY2(fits(box), qPrintable(box->objectName() + ": " + box->text()));
        }
        QVERIFY(Control("Text3")->font().pointSizeF() < normal.pointSizeF());
        QVERIFY(Control("Text15")->font().pointSizeF() < totals.pointSizeF());
        QCOMPARE(Control("Text15")->font().bold(), true);
        const qreal scale = window_->devicePixelRatioF();
        QVERIFY(window_->grab().save(ScaledPicturePath(QStringLiteral("long-times.png"), scale)));

        // The widest numbers a usable length can give: a pass of the slowest
        // band over a million inches, in either form, and a total of five.
        const std::pair<const char*, const char*> widest[] = {{"Text3", "3225806"},
                                                              {"Text5", " 3225806"},
                                                              {"Text11", " 3225806"},
                                                              {"Text15", "16129030"},
                                                              {"Text16", "59"}};
        // setText alone, with no Calculate, must shrink the font enough for each widest text.
        for (const auto& [name, text] : widest) {
            auto* box = Control<ResultBox>(name);
            box->setText(QString::fromLatin1(text));
            QVERIFY2(fits(box), name);
        }

        // A short length gives short times, and the boxes must return to exactly the fonts they
        // had before.
        Type("Text2", QStringLiteral("7"));
        Calculate();
        QCOMPARE(Control("Text3")->font(), normal);
        QCOMPARE(Control("Text15")->font(), totals);
    }

    // The window cannot be made smaller than its layout.
    void theWindowCannotShrinkBelowItsLayout() {
        // The 549 by 426 client area plus the heights of the menu and status bars.
        const QSize layout =
            QSize(8235 / kTwipsPerPixel, 6390 / kTwipsPerPixel) +
            QSize(0, Control("MenuBar")->height() + Control("StatusBar")->height());
        QCOMPARE(window_->minimumSize(), layout);
        // Asking for a smaller size must leave the window at its minimum once pending events are
        // handled.
        window_->resize(200, 150);
        QCoreApplication::processEvents();
        QCOMPARE(window_->size(), layout);
    }

    // Whatever is typed, the window shows an estimate in plain digits or a
    // message, never a number in another notation.
    void extremeInputsGiveAnEstimateOrAMessage_data() {
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<QString>("length");
        // 500 nines and 100000 sevens test numbers far past double's range and text far past any
        // sensible input.
        const QString huge = QString(500, u'9');
        const QString long_text = QString(100000, u'7');
        // Overflow, the smallest subnormal, negative zero, a value beyond double's range, and 20
        // digits.
        const char* const texts[] = {"1e308",    "1e-308", "-0",
                                     "4.9e-324", "1e400",  "99999999999999999999"};
        for (const char* text : texts) {
            QTest::addRow("thickness %s", text) << QString::fromLatin1(text) << "7";
            QTest::addRow("length %s", text) << "0.9" << QString::fromLatin1(text);
        }
        QTest::newRow("500 digits of length") << "0.9" << huge;
        QTest::newRow("100000 characters of thickness") << long_text << "7";
        // A tab, a 0x01 and an escape character mixed in with valid numbers.
        QTest::newRow("control characters")
            << QStringLiteral("0.9\t\x01") << QStringLiteral("7\x1b");
    }
    void extremeInputsGiveAnEstimateOrAMessage() {
        QFETCH(QString, thickness);
        QFETCH(QString, length);
        Control<ChoiceList>("Passes")->choose(7);
        // setText puts each text in at once, so control characters and very long text arrive
        // unchanged, without being typed.
        Control<QLineEdit>("Text1")->setText(thickness);
        Control<QLineEdit>("Text2")->setText(length);
        Calculate();
        // The result area shows exactly when no message was recorded.
        QCOMPARE(Shown("Time"), recorder_->messages.isEmpty());
        // Matches an optional leading space and 1 to 15 digits, so an exponent, a sign, a decimal
        // point or text such as inf fails. It also runs after a failing Calculate, when the boxes
        // hold "0".
        static const QRegularExpression kDigits(QStringLiteral("^ ?[0-9]{1,15}$"));
        for (const char* box : {"Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9",
                                "Text10", "Text11", "Text12", "Text15", "Text16"}) {
            QVERIFY2(kDigits.match(TextOf(box)).hasMatch(), qPrintable(box + (": " + TextOf(box))));
        }
        // The total's minutes must stay below 60 whatever the input.
        QVERIFY(TextOf("Text16").trimmed().toInt() < 60);
    }

    void resizingMovesNothing() {
        std::vector<QRect> before;
        // The client area's own rectangle is included with all of its descendants.
        QList<QWidget*> controls = Control("ClientArea")->findChildren<QWidget*>();
        controls << Control("ClientArea");
        for (const QWidget* c : controls) {
            before.push_back(c->geometry());
        }
        // One size larger than the layout and one smaller.
        for (const QSize size : {QSize(900, 700), QSize(200, 150)}) {
            window_->resize(size);
            QCoreApplication::processEvents();
            for (qsizetype i = 0; i < controls.size(); ++i) {
                QCOMPARE(controls[i]->geometry(), before[static_cast<std::size_t>(i)]);
            }
        }
        // Even when maximized, Command1 stays at its layout place, Pixels(120,5280,2295,495),
        // which is (8,352,153,33).
        window_->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(Control("Command1")->geometry(), Pixels(120, 5280, 2295, 495));
    }

    void eachShownRowAndTheTotalsShowTheirWorking() {
        // Aluminum with plan 4, 0.1 in thick and 100.9 in long: the rough cut's speed band gives
        // 100.9 in/h, so the rough cut takes exactly 1.000 h.
        Control<ChoiceList>("Material")->choose(0);
        Control<ChoiceList>("Passes")->choose(4);
        Type("Text1", QStringLiteral("0.1"));
        Type("Text2", QStringLiteral("100.9"));
        Calculate();
        // The row's label and both of its boxes carry the same working.
        for (const char* name : {"Label6", "Text3", "Text4"}) {
            QCOMPARE(Control(name)->toolTip(),
                     QStringLiteral("Rough cut, Brass wire, Aluminum\n"
                                    "Band 0.05 to 0.2 in: 100.9 in/h\n"
                                    "100.9 in / 100.9 in/h = 1.000 h = 60.00 min = 1 h 0 min"));
        }
        for (const char* name : {"Label8", "Text7", "Text8"}) {
            QCOMPARE(Control(name)->toolTip(), QStringLiteral("Finish skim, Brass wire, Aluminum\n"
                                                              "Does not apply to this material: "
                                                              "0 h 0 min"));
        }
        // The totals' working adds the shown rows: 0 + 35 + 0 = 35 minutes and 1 + 2 + 0 = 3
        // hours.
        for (const char* name : {"Label15", "Text15", "Text16"}) {
            QCOMPARE(Control(name)->toolTip(),
                     QStringLiteral("Minutes: 0 + 35 + 0 = 35 min\nHours: 1 + 2 + 0 = 3 h"));
        }
        // Text9, a row this plan does not show, has no tooltip.
        QCOMPARE(Control("Text9")->toolTip(), QString());

        // A 7 in thickness makes the Calculate fail, and the failure clears the working from the
        // earlier estimate.
        Type("Text1", QStringLiteral("7"));
        Calculate();
        QCOMPARE(Control("Text3")->toolTip(), QString());
        QCOMPARE(Control("Text15")->toolTip(), QString());
    }

    void ctrlCAndTheResultAreaCopyTheEstimate() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QClipboard* clipboard = QGuiApplication::clipboard();
        // "before" is a marker: with no estimate shown yet, Ctrl+C must leave it in place.
        clipboard->setText(QStringLiteral("before"));
        auto* thickness = Control<QLineEdit>("Text1");
        thickness->setFocus();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));  // nothing shown, nothing copied

        Control<ChoiceList>("Passes")->choose(1);
        Calculate();
        thickness->setFocus();
        // With nothing selected in the line edit, Ctrl+C copies the whole estimate; once the text
        // is selected, it copies just that text ("0.9").
        thickness->deselect();
        const QString estimate = QStringLiteral(
            "Wire:      Brass\n"
            "Diameter:  .010\n"
            "Material:  Steel\n"
            "Plan:      Rough + 1 skim (Speed)\n"
            "Thickness: 0.9 in\n"
            "Length:    7 in\n"
            "\n"
            "Cut           Hours  Minutes\n"
            "Rough cut         0       33\n"
            "1st skim cut      0       23\n"
            "Total             0       56\n");
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), estimate);

        thickness->selectAll();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("0.9"));

        clipboard->setText(QStringLiteral("before"));
        // In a list, Ctrl+C copies the estimate as well.
        Control("Wire")->setFocus();
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        QCOMPARE(clipboard->text(), estimate);

        clipboard->setText(QStringLiteral("before"));
        // Time's context menu is built from its two actions, Job quote and Copy estimate, in that
        // order.
        const QList<QAction*> menu = Control("Time")->actions();
        QCOMPARE(menu.size(), 2);
        QCOMPARE(menu[0]->text(), QStringLiteral("&Job quote…"));
        QCOMPARE(menu[1]->text(), QStringLiteral("Copy estimate"));
        QCOMPARE(Control("Time")->contextMenuPolicy(), Qt::ActionsContextMenu);
        menu[1]->trigger();
        QCOMPARE(clipboard->text(), estimate);
    }

    // The menu bar's menus and entries, with their keys: Alt and the
    // underlined letter opens a menu.
    void theMenuBarOffersTheFileEditEstimateAndHelpMenus() {
        auto* bar = Control<QMenuBar>("MenuBar");
        QStringList menus;
        QStringList entries;
        // Each entry is recorded as its text, a bar, then its shortcut in portable form;
        // separators are skipped.
        for (QAction* menu : bar->actions()) {
            menus << menu->text();
            for (QAction* entry : menu->menu()->actions()) {
                if (!entry->isSeparator()) {
                    entries << entry->text() + QLatin1Char('|') +
                                   entry->shortcut().toString(QKeySequence::PortableText);
                }
            }
        }
        QCOMPARE(menus, QStringList({"&File", "&Edit", "E&stimate", "&Help"}));
        QCOMPARE(entries,
                 QStringList({"&New quote|", "Open &quote…|Ctrl+Shift+O", "&Save quote|Ctrl+S",
                              "Save quote &as…|Ctrl+Shift+S", "&Recent quotes|", "&Import parts…|",
                              "&Open drawing…|Ctrl+O", "Save as P&DF…|", "&Print…|Ctrl+P",
                              "&Quit|Ctrl+Q", "Copy estimate|Ctrl+C", "Shop &settings…|",
                              "&Calculate|", "&Job quote…|Ctrl+J", "&Quote…|", "&Records…|Ctrl+R",
                              "&Getting started|", "&How times are computed|", "&About Velmora|"}));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Velmora for M1/M2/M3") +
                                             QString(25, u' ') + QStringLiteral("Version 67"));
    }

    // Alt and a menu's underlined letter open it, with no mouse.
    void altAndAMenusLetterOpenIt() {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        const QList<QAction*> menus = Control<QMenuBar>("MenuBar")->actions();
        // The letters follow the ampersands: F in &File, E in &Edit, S in E&stimate and H in
        // &Help.
        const std::pair<Qt::Key, int> keys[] = {
            {Qt::Key_F, 0}, {Qt::Key_E, 1}, {Qt::Key_S, 2}, {Qt::Key_H, 3}};
        for (const auto& [key, index] : keys) {
            QMenu* menu = menus[index]->menu();
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
            QTRY_VERIFY2(menu->isVisible(), qPrintable(menus[index]->text()));
            // The first Escape closes the menu and the second leaves the menu bar, so the next Alt
            // key starts from the window again.
            QTest::keyClick(menu, Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        }
    }

    // After a Calculate, a change of any input greys the figures and says so
    // in the status bar; the next Calculate, or the inputs put back as they
    // were, clear it.
    void changedInputsGreyTheFiguresUntilTheNextCalculate() {
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        // The colour of a box's text in the active state.
        auto colour = [this](const char* box) {
            return Control(box)->palette().color(QPalette::Active, QPalette::Text);
        };
        const QColor normal = colour("Text3");
        // Grey is the same palette's disabled text colour. The two colours must differ, or greying
        // could not be detected.
        const QColor grey = Control("Text3")->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(normal != grey);
        auto* status = Control<QLabel>("StatusBar");
        QCOMPARE(status->text(), QString());

        Type("Text1", QStringLiteral("1"));
        QCOMPARE(status->text(), QStringLiteral("Inputs changed: press Calculate"));
        // The status label is at least as wide as its size hint, so the message is not clipped.
        QVERIFY(status->width() >= status->sizeHint().width());
        for (const char* box : {"Text3", "Text4", "Text12", "Text15", "Text16"}) {
            QCOMPARE(std::pair(box, colour(box)), std::pair(box, grey));
        }
        QVERIFY(window_->grab().save(
            ScaledPicturePath(QStringLiteral("inputs-changed.png"), window_->devicePixelRatioF())));
        // Typing the calculated value back in clears both the status and the grey.
        Type("Text1", QStringLiteral("0.9"));
        QCOMPARE(status->text(), QString());
        QCOMPARE(colour("Text3"), normal);

        // Typed text in a list counts as a change, and choosing entry 0 again, the calculated
        // value, clears it.
        QTest::keyClicks(Control<ChoiceList>("Wire")->lineEdit(), QStringLiteral("x"));
        QCOMPARE(status->text(), QStringLiteral("Inputs changed: press Calculate"));
        Control<ChoiceList>("Wire")->choose(0);
        QCOMPARE(status->text(), QString());
        // A new plan greys the totals until the next Calculate.
        Control<ChoiceList>("Passes")->choose(6);
        QCOMPARE(colour("Text16"), grey);
        Calculate();
        QCOMPARE(status->text(), QString());
        QCOMPARE(colour("Text16"), normal);
        // Copy estimate still describes the estimate's own inputs.
        Type("Text2", QStringLiteral("8"));
        MenuEntry("Copy estimate")->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Length:    7 in")));
        // A failed Calculate shows no results, and nothing out of date.
        Type("Text1", QStringLiteral("abc"));
        Calculate();
        QCOMPARE(status->text(), QString());
    }

    // A skim that does not apply to the material keeps its "0" texts, drawn
    // in the disabled colour so that it does not read as a cut of no time.
    void aPassThatDoesNotApplyIsDrawnDimmed() {
        // Aluminum with the best plan gives two skims that do not apply.
        Control<ChoiceList>("Material")->choose(0);  // Aluminum: no finish or final skim
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        QVERIFY(Shown("Time"));
        auto dimmed = [this](const char* name) {
            const QPalette palette = Control(name)->palette();
            // Labels draw with WindowText and boxes with Text, so each control is checked in the
            // role it actually paints with.
            const QPalette::ColorRole role =
                qobject_cast<QLabel*>(Control(name)) ? QPalette::WindowText : QPalette::Text;
            // A control counts as dimmed when its active colour equals its disabled colour.
            return palette.color(QPalette::Active, role) == palette.color(QPalette::Disabled, role);
        };
        // The rows for the passes that do not apply, and the labels and boxes in them.
        for (const char* name : {"Label9", "Text9", "Text10", "Label10", "Text11", "Text12"}) {
            QVERIFY2(dimmed(name), name);
        }
        for (const char* name : {"Label6", "Text3", "Label7", "Text6", "Text15", "Text16"}) {
            QVERIFY2(!dimmed(name), name);
        }
        QCOMPARE(TextOf("Text12"), QStringLiteral("0"));
        QVERIFY(window_->grab().save(
            ScaledPicturePath(QStringLiteral("does-not-apply.png"), window_->devicePixelRatioF())));
    }

    // Help shows the rules of how times are computed and the version,
    // without waiting on the operator.
    void helpShowsHowTimesAreComputedAndTheVersion() {
        // The window must be visible right after the trigger, without a modal wait.
        MenuEntry("&How times are computed")->trigger();
        auto* how = window_->findChild<QWidget*>(QStringLiteral("HowTimesAreComputed"));
        QVERIFY(how != nullptr && how->isVisible());
        QVERIFY(how->findChild<QTextBrowser*>()->toPlainText().contains(
            QStringLiteral("A cut's time is the length of cut divided by the cutting speed")));
        // The quoting section must not appear in this text.
        QVERIFY(!how->findChild<QTextBrowser*>()->toPlainText().contains(
            QStringLiteral("Quoting a job")));
        QCOMPARE(how->findChild<QTextBrowser*>()->accessibleName(),
                 QStringLiteral("How times are computed"));
        auto* close = how->findChild<QPushButton*>();
        QVERIFY(close != nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!how->isVisible());
        MenuEntry("&About Velmora")->trigger();
        // The recorder catches exactly one About, made of the title, a newline and then the text.
        QCOMPARE(recorder_->abouts.size(), 1);
        QVERIFY(recorder_->abouts[0].startsWith(QStringLiteral("About Velmora\n")));
        QVERIFY(recorder_->abouts[0].contains(QStringLiteral("version 67")));
        // The box of About stands beside the window without waiting on the
        // operator.
        velmora::MessageBoxSink boxes(window_.get());
        boxes.ShowAbout("About Velmora", "Velmora, version 67");
        auto* about = window_->findChild<QMessageBox*>(QStringLiteral("About"));
        QVERIFY(about != nullptr && about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Velmora"));
        QVERIFY(about->text().contains(QStringLiteral("version 67")));
        about->close();
    }

    // Writes a picture of the window after the best plan with the start
    // values, and checks that the layout scales as one: the rules and the
    // result area's headings stand at the same logical places at any scale.
    void picturesTheWindowWithTheBestPlan() {
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        const qreal scale = window_->devicePixelRatioF();
        const QImage picture = window_->grab().toImage();
        QCOMPARE(picture.size(), window_->size() * scale);
        QVERIFY(picture.save(ScaledPicturePath(QStringLiteral("main-window.png"), scale)));
        // The rule under the inputs is drawn dark across the window, at its
        // logical place in the client area times the scale.
        const int rule_y =
            static_cast<int>((Control("ClientArea")->y() + 1560 / kTwipsPerPixel) * scale);
        // Three points along the rule must be dark, with gray below 100.
        for (const int x : {10, 200, 500}) {
            QVERIFY(qGray(picture.pixel(static_cast<int>(x * scale), rule_y)) < 100);
        }
        // Three scaled pixels above the rule, the background must be light, with gray above 150.
        QVERIFY(qGray(picture.pixel(static_cast<int>(200 * scale),
                                    rule_y - 3 * static_cast<int>(scale))) > 150);
    }
};

// Headless by construction: the offscreen platform unless another is asked
// for, so the binary runs the same by hand as under CTest.
int main(int argc, char* argv[]) {
    // The offscreen platform is only set when none is set, so QT_QPA_PLATFORM given by hand still
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    // Records the source directory for QFINDTESTDATA lookups.
    QTEST_SET_MAIN_SOURCE_PATH
    MainWindowTest test;
    // qExec returns the number of failed tests, which becomes the process's exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
