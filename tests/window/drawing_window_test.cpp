// Drawings beside the window, on the offscreen platform: opened, shown to
// scale with their layers and units, and used for the estimate.

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QTreeView>
#include <QUrl>
#include <QWheelEvent>
#include <variant>
#include <vector>

#include "quote/drawing_measurer.h"
#include "quote/parts_list.h"
#include "quote/quote.h"
#include "window/choice_list.h"
#include "window/drawing_hand_over.h"
#include "window/drawing_view.h"
#include "window/drawing_window.h"
#include "window/job_quote_dialog.h"
#include "window/quote_window.h"
#include "window_driver.h"

using velmora::ChoiceList;
using velmora::DrawingView;
using velmora::DrawingWindow;

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VELMORA_DRAWING_FIXTURES "/") + QString::fromLatin1(name);
}

}  // namespace

class DrawingWindowTest : public WindowDriver {
    Q_OBJECT

  private:
    // Opens a drawing as File → Open drawing does, and waits for its window.
    DrawingWindow* OpenDrawing(const QString& path) {
        window_->Drawings().Open(path);
        DrawingWindow* drawing = nullptr;
        const bool done = QTest::qWaitFor([&] {
            drawing = window_->findChild<DrawingWindow*>();
            return drawing != nullptr || !recorder_->messages.isEmpty();
        });
        return done ? drawing : nullptr;
    }
    static QString Totals(DrawingWindow* drawing) {
        return drawing->findChild<QLabel*>(QStringLiteral("totals"))->text();
    }
    static QRadioButton* Radio(DrawingWindow* drawing, const char* name) {
        return drawing->findChild<QRadioButton*>(QString::fromLatin1(name));
    }
    // Whether the part's picture shows anything: the closed contours are
    // drawn in blue.
    static bool PartDrawn(DrawingWindow* drawing) {
        const QImage picture = drawing->findChild<velmora::DrawingView*>()->grab().toImage();
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qBlue(pixel) > qRed(pixel) + 60) {
                    return true;
                }
            }
        }
        return false;
    }

  private slots:
    void initTestCase() { velmora::UseWindowLook(); }
    void init() { Open(); }
    void cleanup() { Close(); }

    // The rectangle with bulged corners: 4 x 2 in, corners of radius 0.5,
    // 8 + pi long, one closed start.
    void showsTheLengthTheStartsAndTheSizeOfADrawing() {
        DrawingWindow* drawing = OpenDrawing(Fixture("bulged_rectangle.dxf"));
        QVERIFY(drawing != nullptr);
        QVERIFY(drawing->isVisible());
        QCOMPARE(
            Totals(drawing),
            QStringLiteral("Length of cut: 11.1416 in (283.00 mm)\nStarts: 1 (1 closed, 0 open)"));
        QVERIFY(drawing->findChild<QLabel*>(QStringLiteral("size"))
                    ->text()
                    .startsWith(QStringLiteral("4.0000 × 2.0000 in")));
        QVERIFY(drawing->findChild<QRadioButton*>(QStringLiteral("inches"))->isChecked());
        QVERIFY(QTest::qWaitForWindowExposed(drawing));
        QVERIFY(drawing->grab().save(PicturePath(QStringLiteral("drawing-window.png"))));

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("copyMeasurements")),
                          Qt::LeftButton);
        QVERIFY(QGuiApplication::clipboard()->text().contains(
            QStringLiteral("Length of cut:  11.1416 in")));
    }

    // Unchecking a layer measures again.
    void uncheckingALayerUpdatesTheTotals() {
        DrawingWindow* drawing = OpenDrawing(Fixture("layers.dxf"));
        QVERIFY(drawing != nullptr);
        const QString before = Totals(drawing);
        auto* layers = qobject_cast<QStandardItemModel*>(
            drawing->findChild<QTreeView*>(QStringLiteral("layers"))->model());
        QVERIFY(layers->rowCount() >= 2);
        QStandardItem* counted = nullptr;
        for (int row = 0; row < layers->rowCount(); ++row) {
            if (layers->item(row, 0)->checkState() == Qt::Checked &&
                layers->item(row, 1)->text() != QStringLiteral("0.0000")) {
                counted = layers->item(row, 0);
            }
        }
        QVERIFY(counted != nullptr);
        const QString name = counted->text();
        counted->setCheckState(Qt::Unchecked);
        QTRY_VERIFY(Totals(drawing) != before);
        QVERIFY(drawing->measured().has_value());
        for (const velmora::LayerTotal& layer : drawing->measured()->layers) {
            if (QString::fromStdString(layer.name) == name) {
                QVERIFY(!layer.counted);
            }
        }
    }

    // A drawing that does not say its units waits for the user to choose
    // them, showing the size both ways and the part drawn in its own values.
    void aDrawingWithoutUnitsAsksForThem() {
        DrawingWindow* drawing = OpenDrawing(Fixture("units_unset.dxf"));
        QVERIFY(drawing != nullptr);
        QVERIFY(!drawing->measured());
        QCOMPARE(Radio(drawing, "inches")->text(), QStringLiteral("Inches: 10.0000 × 10.0000 in"));
        QCOMPARE(Radio(drawing, "millimetres")->text(),
                 QStringLiteral("Millimetres: 10.00 × 10.00 mm = 0.3937 × 0.3937 in"));
        QVERIFY(QTest::qWaitForWindowExposed(drawing));
        QVERIFY(PartDrawn(drawing));
        QVERIFY(drawing->findChild<QWidget*>(QStringLiteral("unitsNote"))->isHidden());
        QVERIFY(!drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate"))->isEnabled());
        QCOMPARE(Totals(drawing), QStringLiteral("Length of cut: –\nStarts: –"));
        drawing->findChild<QRadioButton*>(QStringLiteral("millimetres"))->click();
        QTRY_VERIFY(drawing->measured());
        QCOMPARE(drawing->measured()->units, velmora::Units::Millimetres);
        QVERIFY(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate"))->isEnabled());
        QVERIFY(drawing->findChild<QRadioButton*>(QStringLiteral("millimetres"))
                    ->text()
                    .contains(QStringLiteral(" mm = ")));
    }

    // A file that says inches over millimetre values: a raised note gives
    // both readings and a choice of the two, and nothing is used until one
    // is chosen; the picture shows the part meanwhile.
    void aDrawingWhoseUnitsAreInDoubtWaitsForAChoiceOfTheTwoReadings() {
        DrawingWindow* drawing = OpenDrawing(Fixture("units_doubt.dxf"));
        QVERIFY(drawing != nullptr);
        QVERIFY(!drawing->findChild<QWidget*>(QStringLiteral("unitsNote"))->isHidden());
        QCOMPARE(drawing->findChild<QLabel*>(QStringLiteral("unitsNoteText"))->text(),
                 QStringLiteral("The file says inches, but its values may be millimetres: "
                                "60.000 × 60.000 in as the file says; 2.362 × 2.362 in if its "
                                "values are millimetres"));
        QVERIFY(!drawing->measured());
        QVERIFY(!Radio(drawing, "inches")->isChecked());
        QVERIFY(!Radio(drawing, "millimetres")->isChecked());
        auto* use = drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate"));
        QVERIFY(!use->isEnabled());
        QCOMPARE(Totals(drawing), QStringLiteral("Length of cut: –\nStarts: –"));
        QVERIFY(QTest::qWaitForWindowExposed(drawing));
        QVERIFY(PartDrawn(drawing));

        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("unitsNoteMillimetres")),
                          Qt::LeftButton);
        QVERIFY(Radio(drawing, "millimetres")->isChecked());
        QTRY_VERIFY(drawing->measured());
        QCOMPARE(drawing->measured()->units, velmora::Units::Millimetres);
        QCOMPARE(Totals(drawing),
                 QStringLiteral("Length of cut: 9.4488 in (240.00 mm)\nStarts: 1 (1 closed, 0 "
                                "open)"));
        QVERIFY(use->isEnabled());

        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("unitsNoteAsFile")),
                          Qt::LeftButton);
        QVERIFY(Radio(drawing, "inches")->isChecked());
        QTRY_VERIFY(drawing->measured());
        QCOMPARE(drawing->measured()->units, velmora::Units::Inches);
        QVERIFY(Totals(drawing).startsWith(QStringLiteral("Length of cut: 240.0000 in")));
        QTest::mouseClick(use, Qt::LeftButton);
        QCOMPARE(TextOf("Text2"), QStringLiteral("240.0000"));

        // A quote line of it keeps the units chosen, to be measured alike
        // when its parts list is read again.
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("unitsNoteMillimetres")),
                          Qt::LeftButton);
        QTRY_VERIFY(drawing->measured());
        QTest::mouseClick(use, Qt::LeftButton);
        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        MenuEntry("&Job quote…")->trigger();
        QTest::mouseClick(window_->findChild<velmora::JobQuoteDialog*>()->findChild<QPushButton*>(
                              QStringLiteral("addToQuote")),
                          Qt::LeftButton);
        auto* quote = window_->findChild<velmora::QuoteWindow*>();
        QVERIFY(quote != nullptr);
        QCOMPARE(quote->quote().lines.size(), std::size_t{1});
        QCOMPARE(quote->quote().lines[0].length_text, std::string("9.4488"));
        QCOMPARE(quote->quote().lines[0].drawing_units, std::string("mm"));
    }

    // A part drawn in inches that is not too large for them is taken as the
    // file says, without a note.
    void aDrawingInInchesOfAPlausibleSizeHasNoNote() {
        DrawingWindow* drawing = OpenDrawing(Fixture("units_in.dxf"));
        QVERIFY(drawing != nullptr);
        QVERIFY(drawing->findChild<QWidget*>(QStringLiteral("unitsNote"))->isHidden());
        QVERIFY(Radio(drawing, "inches")->isChecked());
        QVERIFY(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate"))->isEnabled());
    }

    // Use for the estimate puts the length, with four decimals, into the
    // length box and the starts into the job quote; the copied estimate and
    // the sheet name the drawing until the length is typed by hand.
    void aDrawingGivesTheLengthAndTheStartsUntilTheLengthIsTyped() {
        DrawingWindow* drawing = OpenDrawing(Fixture("bulged_rectangle.dxf"));
        QVERIFY(drawing != nullptr);
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate")),
                          Qt::LeftButton);
        QCOMPARE(TextOf("Text2"), QStringLiteral("11.1416"));
        auto* quote = window_->findChild<velmora::JobQuoteDialog*>();
        QVERIFY(quote != nullptr);
        QCOMPARE(quote->texts().starts_per_part, std::string("1"));

        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        QVERIFY(Shown("Time"));
        MenuEntry("Copy estimate")->trigger();
        QVERIFY2(QGuiApplication::clipboard()->text().contains(
                     QStringLiteral("Length:    11.1416 in, measured from bulged_rectangle.dxf")),
                 qPrintable(QGuiApplication::clipboard()->text()));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("quote.pdf"));
        QVERIFY(window_->WriteQuotePdf(pdf));
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        QVERIFY(images.waitForFinished(60000));
        QVERIFY2(QString::fromUtf8(images.readAllStandardOutput()).count(u'\n') >= 3,
                 "the sheet holds the part's picture");

        Type("Text2", QStringLiteral("11.1416"));
        QCOMPARE(Control<QLabel>("StatusBar")->text(),
                 QStringLiteral("Inputs changed: press Calculate"));
        Calculate();
        MenuEntry("Copy estimate")->trigger();
        QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("measured from")));
    }

    // A drawing's length enters every estimate as the length box's text: a
    // rough cut of Brass in Steel 0.9 in thick is cut at 12.6 in an hour,
    // so 12.6 in takes an hour to the minute, and lengths a few hundred-
    // thousandths either side of it take the hour too, in the window, from
    // a parts list's drawing column and from velmora-cli estimate --drawing.
    void aDrawingsLengthGivesTheSameMinutesWhereverItIsTaken_data() {
        QTest::addColumn<QString>("length");
        for (const char* length : {"12.59996", "12.59999", "12.60001", "12.60004"}) {
            QTest::newRow(length) << QString::fromLatin1(length);
        }
    }
    void aDrawingsLengthGivesTheSameMinutesWhereverItIsTaken() {
        QFETCH(QString, length);
        QTemporaryDir folder;
        const QString dxf = folder.filePath(QStringLiteral("cut.dxf"));
        QFile file(dxf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n1\n"
                                  "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                                  "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 11\n%1\n 21\n0.0\n"
                                  "  0\nENDSEC\n  0\nEOF\n")
                       .arg(length)
                       .toLatin1());
        file.close();
        const int hour = 60;

        DrawingWindow* drawing = OpenDrawing(dxf);
        QVERIFY(drawing != nullptr);
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate")),
                          Qt::LeftButton);
        QCOMPARE(TextOf("Text2"), QStringLiteral("12.6000"));
        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        QVERIFY(Shown("Time"));
        QCOMPARE(TextOf("Text15").toInt() * 60 + TextOf("Text16").toInt(), hour);

        const QString csv = folder.filePath(QStringLiteral("parts.csv"));
        QFile list(csv);
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("part,wire,material,plan,thickness,drawing\nCut,Brass,Steel,1,0.9,cut.dxf\n");
        list.close();
        const auto read = velmora::ReadPartsListFile(csv.toStdString(), velmora::JobTexts{},
                                                     velmora::DrawingFileMeasurer());
        QVERIFY(std::holds_alternative<velmora::PartsList>(read));
        const velmora::PartsList& parts = std::get<velmora::PartsList>(read);
        QCOMPARE(parts.lines.size(), std::size_t{1});
        const velmora::PassResult listed =
            velmora::PriceLineInFull(parts.lines[0]).estimate.total.time;
        QCOMPARE(listed.hours * 60 + listed.minutes, std::int64_t{hour});

        QProcess cli;
        cli.start(QStringLiteral(VELMORA_CLI),
                  {QStringLiteral("estimate"), QStringLiteral("--wire"), QStringLiteral("Brass"),
                   QStringLiteral("--material"), QStringLiteral("Steel"), QStringLiteral("--plan"),
                   QStringLiteral("1"), QStringLiteral("--thickness"), QStringLiteral("0.9"),
                   QStringLiteral("--drawing"), dxf, QStringLiteral("--json")});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject total =
            QJsonDocument::fromJson(cli.readAllStandardOutput()).object()[u"total"].toObject();
        QCOMPARE(total[u"hours"].toInt() * 60 + total[u"minutes"].toInt(), hour);
    }

    // Help → Getting started shows one page, from a drawing to the quote to
    // send, without waiting on the operator. Followed on a drawing, every
    // command it names in bold is one the program offers, by its own name:
    // "Menu → Entry" in the menu bar, any other a button or a list's entry.
    void gettingStartedNamesTheProgramsOwnCommands() {
        auto plain = [](QString text) { return text.remove(u'&'); };
        QMenuBar* bar = Control<QMenuBar>("MenuBar");
        auto entry = [&](const QString& menu_name, const QString& entry_name) {
            for (QAction* menu : bar->actions()) {
                if (plain(menu->text()) == menu_name) {
                    for (QAction* action : menu->menu()->actions()) {
                        if (plain(action->text()) == entry_name) {
                            return action;
                        }
                    }
                }
            }
            return static_cast<QAction*>(nullptr);
        };
        entry(QStringLiteral("Help"), QStringLiteral("Getting started"))->trigger();
        auto* page = window_->findChild<QWidget*>(QStringLiteral("GettingStarted"));
        QVERIFY(page != nullptr && page->isVisible());
        auto* text = page->findChild<QTextBrowser*>();
        QCOMPARE(text->accessibleName(), QStringLiteral("Getting started"));
        QVERIFY(!text->toPlainText().contains(QStringLiteral("A cut's time is")));
        QStringList bold;
        for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().fontWeight() >= QFont::Bold) {
                    bold << fragment.fragment().text();
                }
            }
        }
        QVERIFY2(bold.size() >= 8, qPrintable(bold.join(u'|')));

        // The way the page goes: a drawing used for the estimate, Calculate,
        // the job quote and its line added to the quote window.
        DrawingWindow* drawing = OpenDrawing(Fixture("bulged_rectangle.dxf"));
        QVERIFY(drawing != nullptr);
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate")),
                          Qt::LeftButton);
        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        entry(QStringLiteral("Estimate"), QStringLiteral("Job quote…"))->trigger();
        auto* job = window_->findChild<velmora::JobQuoteDialog*>();
        QVERIFY(job != nullptr && job->isVisible());
        QTest::mouseClick(job->findChild<QPushButton*>(QStringLiteral("addToQuote")),
                          Qt::LeftButton);
        auto* quote = window_->findChild<velmora::QuoteWindow*>();
        QVERIFY(quote != nullptr && quote->isVisible());
        recorder_->answer = velmora::UnsavedAnswer::Discard;
        QCOMPARE(quote->quote().lines.size(), std::size_t(1));
        QCOMPARE(quote->quote().lines[0].part, std::string("bulged_rectangle"));

        auto offered = [&](const QString& name) {
            const QStringList path = name.split(QStringLiteral(" → "));
            if (path.size() == 2) {
                return entry(path[0], path[1]) != nullptr;
            }
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* button = qobject_cast<QAbstractButton*>(widget);
                auto* list = qobject_cast<QComboBox*>(widget);
                if ((button != nullptr && plain(button->text()) == name) ||
                    (list != nullptr && list->findText(name) >= 0)) {
                    return widget->isVisible();
                }
            }
            return false;
        };
        for (const QString& name : bold) {
            QVERIFY2(offered(name), qPrintable(name));
        }
    }

    // In a dense drawing a start's number that would overlap one painted
    // before it is left out, so that the numbers never run into a block;
    // zooming in makes room and brings them back.
    void denseStartsAreNumberedWhereThereIsRoom() {
        using Labels = std::vector<DrawingView::StartLabel>;
        auto overlap = [](const Labels& labels) {
            for (std::size_t i = 0; i < labels.size(); ++i) {
                for (std::size_t j = i + 1; j < labels.size(); ++j) {
                    if (labels[i].box.intersects(labels[j].box)) {
                        return true;
                    }
                }
            }
            return false;
        };
        auto numbers = [](const Labels& labels) {
            QSet<int> numbers;
            for (const DrawingView::StartLabel& label : labels) {
                numbers.insert(label.number);
            }
            return numbers;
        };
        // A plate with 30 x 20 holes at a pitch of 0.2 in: 601 starts.
        DrawingWindow* drawing = OpenDrawing(Fixture("dense_holes.dxf"));
        QVERIFY(drawing != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(drawing));
        auto* view = drawing->findChild<DrawingView*>();
        const Labels fitted = view->startLabels();
        QVERIFY(drawing->grab().save(PicturePath(QStringLiteral("dense-drawing.png"))));
        QVERIFY(!overlap(fitted));
        QCOMPARE(fitted.front().number, 1);
        QVERIFY2(fitted.size() > 100 && fitted.size() < 601,
                 qPrintable(QString::number(fitted.size())));

        // Zoomed in six times about the middle, a hole's number has room.
        const QPoint middle = view->rect().center();
        QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, QPoint(0, 8 * 120), Qt::NoButton,
                          {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        const Labels zoomed = view->startLabels();
        QVERIFY(!overlap(zoomed));
        QVERIFY(!zoomed.empty());
        QVERIFY(!numbers(fitted).contains(numbers(zoomed)));
        for (const DrawingView::StartLabel& label : zoomed) {
            QVERIFY(label.box.intersects(view->rect()));
        }
    }

    // Choices made quickly one after another are measured off the window's
    // thread and end with the measure of the last: an older measure that
    // ends later is never shown, and meanwhile nothing of an older choice
    // can be used or copied.
    void quickChoicesEndWithTheMeasureOfTheLast() {
        DrawingWindow* drawing = OpenDrawing(Fixture("layers.dxf"));
        QVERIFY(drawing != nullptr);
        auto* use = drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate"));
        auto* copy = drawing->findChild<QPushButton*>(QStringLiteral("copyMeasurements"));
        auto* layers = qobject_cast<QStandardItemModel*>(
            drawing->findChild<QTreeView*>(QStringLiteral("layers"))->model());
        auto row = [&](const char* name) {
            const QList<QStandardItem*> found = layers->findItems(QString::fromLatin1(name));
            return found.isEmpty() ? nullptr : found.front();
        };
        QVERIFY(row("HIDDEN") != nullptr && row("CUT") != nullptr);

        // The hidden layer counted, then the cut layer left out before the
        // window hears of the first measure, which has ended by then.
        row("HIDDEN")->setCheckState(Qt::Checked);
        for (QThread* worker : drawing->findChildren<QThread*>()) {
            worker->wait();
        }
        row("CUT")->setCheckState(Qt::Unchecked);
        QVERIFY(drawing->measuring());
        QVERIFY(!drawing->measured());
        QVERIFY(!use->isEnabled());
        QVERIFY(!copy->isEnabled());
        velmora::MeasureOptions options;
        options.units = velmora::Units::Inches;
        options.layers.emplace();
        for (int i = 0; i < layers->rowCount(); ++i) {
            if (layers->item(i, 0)->checkState() == Qt::Checked) {
                options.layers->push_back(layers->item(i, 0)->text().toStdString());
            }
        }
        const velmora::DrawingReading reading =
            velmora::ReadDrawingFile(Fixture("layers.dxf").toStdString());
        QVERIFY(reading.content);
        const velmora::Drawing expected = velmora::Measure(*reading.content, options);

        QTRY_VERIFY(!drawing->measuring());
        QVERIFY(drawing->measured());
        QCOMPARE(drawing->measured()->length_in, expected.length_in);
        QCOMPARE(drawing->measured()->starts, expected.starts);
        QCOMPARE(row("HIDDEN")->checkState(), Qt::Checked);
        QCOMPARE(row("CUT")->checkState(), Qt::Unchecked);
        QVERIFY(copy->isEnabled());
        QVERIFY(drawing->findChild<QWidget*>(QStringLiteral("measuring"))->isHidden());

        // Units chosen twice: the second stands.
        Radio(drawing, "millimetres")->click();
        Radio(drawing, "inches")->click();
        QTRY_VERIFY(!drawing->measuring());
        QCOMPARE(drawing->measured()->units, velmora::Units::Inches);
        QCOMPARE(drawing->measured()->length_in, expected.length_in);
    }

    // A window closed while it measures goes at once, and what it measured
    // is dropped.
    void aWindowClosedWhileItMeasuresGoes() {
        DrawingWindow* drawing = OpenDrawing(Fixture("dense_holes.dxf"));
        QVERIFY(drawing != nullptr);
        Radio(drawing, "millimetres")->click();
        QVERIFY(drawing->measuring());
        QVERIFY(drawing->close());
        QTRY_VERIFY(window_->findChild<DrawingWindow*>() == nullptr);
        QVERIFY(recorder_->messages.isEmpty());
    }

    // A file that is not a drawing it can read is said in one message, with
    // the line where it went wrong, and opens no window.
    void aBadFileIsSaidInOneMessage() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("truncated.dxf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0.0\n");
        file.close();
        QVERIFY(OpenDrawing(path) == nullptr);
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].startsWith(QStringLiteral("truncated.dxf: ")),
                 qPrintable(recorder_->messages[0]));
        QVERIFY(window_->findChild<DrawingWindow*>() == nullptr);
    }

    // A .dxf dropped on the window opens; other files are not taken.
    void aDrawingDroppedOnTheWindowOpens() {
        QMimeData other;
        other.setUrls({QUrl::fromLocalFile(QStringLiteral("/notes.txt"))});
        QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &other, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &refused);
        QVERIFY(!refused.isAccepted());

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(Fixture("open_slit.dxf"))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window_.get(), &drop);
        DrawingWindow* drawing = nullptr;
        QTRY_VERIFY((drawing = window_->findChild<DrawingWindow*>()) != nullptr);
        QVERIFY(Totals(drawing).contains(QStringLiteral("0 closed, 1 open")));
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    DrawingWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drawing_window_test.moc"
