// The job quote beside the window, driven as an operator would on the
// offscreen platform: its boxes, figures, keyboard, place on the screen and
// the quote sheet it gives.

#include <QAbstractButton>
#include <QClipboard>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "window/choice_list.h"
#include "window/job_quote_dialog.h"
#include "window/quote_output.h"
#include "window_driver.h"

using velmora::ChoiceList;
using velmora::JobQuoteDialog;

class JobQuoteTest : public WindowDriver {
    Q_OBJECT

  private:
    // Calculates the given plan with the start values and opens the job
    // quote on it.
    JobQuoteDialog* OpenQuote(int plan = 7) {
        Control<ChoiceList>("Passes")->choose(plan);
        Calculate();
        MenuEntry("&Job quote…")->trigger();
        auto* quote = window_->findChild<JobQuoteDialog*>(QStringLiteral("JobQuote"));
        if (quote == nullptr || !quote->isVisible()) {
            qFatal("the job quote did not open");
        }
        return quote;
    }
    static QLineEdit* Box(JobQuoteDialog* quote, const char* name) {
        return quote->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    static QString Figure(JobQuoteDialog* quote, const char* name) {
        return quote->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    static QPushButton* Button(JobQuoteDialog* quote, const char* name) {
        return quote->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // Types into a box as the operator does, replacing what it held, and
    // leaves it with Tab.
    static void TypeInto(JobQuoteDialog* quote, const char* name, const QString& text) {
        QLineEdit* box = Box(quote, name);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(box, Qt::Key_Delete);
        } else {
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The checked example: 10 parts, 2 starts of 1.5 min, 30 min of setup,
    // 10 % allowance and a rate of 95.
    static void TypeCheckedJob(JobQuoteDialog* quote) {
        TypeInto(quote, "quantity", QStringLiteral("10"));
        TypeInto(quote, "startsPerPart", QStringLiteral("2"));
        TypeInto(quote, "minutesPerStart", QStringLiteral("1.5"));
        TypeInto(quote, "setupMinutes", QStringLiteral("30"));
        TypeInto(quote, "allowancePercent", QStringLiteral("10"));
        TypeInto(quote, "ratePerHour", QStringLiteral("95"));
    }
    static QString PdfText(const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
            qFatal("pdftotext did not run");
        }
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    // The PDF's first page as a picture, at 60 dots per inch.
    static QImage PdfPicture(const QString& pdf, const QString& picture) {
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-singlefile"), pdf, picture});
        return QImage(picture + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    }

  private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    // The job quote, the PDF and printing need an estimate: they are offered
    // only while results are shown. After a Calculate that fails, the job
    // quote says so, its boxes and Close still work, and Escape closes it.
    void withoutAnEstimateTheJobQuoteSaysSoAndStillWorks() {
        const char* const needing_results[] = {"&Job quote…", "Save as P&DF…", "&Print…",
                                               "Copy estimate"};
        for (const char* text : needing_results) {
            QVERIFY2(!MenuEntry(text)->isEnabled(), text);
        }
        JobQuoteDialog* quote = OpenQuote();
        for (const char* text : needing_results) {
            QVERIFY2(MenuEntry(text)->isEnabled(), text);
        }
        QVERIFY(Button(quote, "copyQuote")->isEnabled());

        Type("Text1", QStringLiteral("7"));
        Calculate();
        QVERIFY(!Shown("Time"));
        for (const char* text : needing_results) {
            QVERIFY2(!MenuEntry(text)->isEnabled(), text);
        }
        QVERIFY(quote->isVisible() && quote->isEnabled());
        QCOMPARE(Figure(quote, "quoted"), QStringLiteral("No estimate is shown: press Calculate."));
        QCOMPARE(Figure(quote, "lot"), QStringLiteral("–"));
        for (const char* button : {"copyQuote", "savePdf", "print"}) {
            QVERIFY2(!Button(quote, button)->isEnabled(), button);
        }
        QVERIFY(Button(quote, "close")->isEnabled());
        TypeInto(quote, "quantity", QStringLiteral("12"));
        QCOMPARE(Box(quote, "quantity")->text(), QStringLiteral("12"));
        QVERIFY(!window_->WriteQuotePdf(QStringLiteral("never-written.pdf")));
        QVERIFY(!QFile::exists(QStringLiteral("never-written.pdf")));

        QTest::keyClick(Box(quote, "quantity"), Qt::Key_Escape);
        QVERIFY(!quote->isVisible());
        // What was typed lasts, and the next estimate is quoted.
        Type("Text1", QStringLiteral("0.9"));
        Calculate();
        MenuEntry("&Job quote…")->trigger();
        QCOMPARE(Box(quote, "quantity")->text(), QStringLiteral("12"));
        QCOMPARE(Figure(quote, "cutting"), QStringLiteral("2 h 4 min"));
        QTest::mouseClick(Button(quote, "close"), Qt::LeftButton);
        QVERIFY(!quote->isVisible());
    }

    // The checked example: the best plan with the start values (2 h 4 min).
    // The figures follow every change, each with its working, and the cost
    // lines keep their place, empty until there is a rate.
    void theJobQuoteWorksOutTheLotAsTheOperatorTypes() {
        JobQuoteDialog* quote = OpenQuote();
        QVERIFY(Figure(quote, "quoted").contains(QStringLiteral("Rough + 4 skims (Best)")));
        QCOMPARE(Figure(quote, "cutting"), QStringLiteral("2 h 4 min"));
        QCOMPARE(Figure(quote, "perPart"), QStringLiteral("2 h 4 min"));
        QVERIFY(quote->findChild<QLabel*>(QStringLiteral("lotCost"))->isVisibleTo(quote));
        QCOMPARE(Figure(quote, "lotCost"), QString());
        const QSize size = quote->size();

        TypeInto(quote, "quantity", QStringLiteral("10"));
        QCOMPARE(Figure(quote, "lot"), QStringLiteral("20 h 40 min"));
        TypeCheckedJob(quote);
        QCOMPARE(Figure(quote, "perPart"), QStringLiteral("2 h 20 min"));
        QCOMPARE(Figure(quote, "lot"), QStringLiteral("23 h 50 min"));
        QCOMPARE(Figure(quote, "lotCost"), QStringLiteral("2264.20"));
        QCOMPARE(Figure(quote, "partCost"), QStringLiteral("226.42"));
        QCOMPARE(quote->size(), size);
        QVERIFY(quote->findChild<QLabel*>(QStringLiteral("allowance"))
                    ->toolTip()
                    .contains(QStringLiteral("13 min")));
        QVERIFY(!quote->findChild<QLabel*>(QStringLiteral("lotCost"))->toolTip().isEmpty());
        // The scroll area lays its page out once the events are handled.
        QCoreApplication::processEvents();
        QVERIFY(quote->grab().save(
            ScaledPicturePath(QStringLiteral("job-quote.png"), quote->devicePixelRatioF())));

        // Enter in a box takes what was typed and presses no button.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QLineEdit* quantity = Box(quote, "quantity");
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("12"));
        QTest::keyClick(quantity, Qt::Key_Return);
        QCOMPARE(Figure(quote, "lot"), QStringLiteral("28 h 30 min"));
        QVERIFY(quote->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        // What was typed follows the next estimate.
        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        QCOMPARE(Figure(quote, "cutting"), QStringLiteral("0 h 33 min"));
        QCOMPARE(quantity->text(), QStringLiteral("12"));
    }

    // Text that is not a plain number of its box's kind, or is outside its
    // range, is never turned into another number: the box keeps it and is
    // marked, its rule is said, and the figures wait.
    void aBoxNeverMisreadsANumber_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("rule");
        QTest::newRow("a decimal comma in the rate")
            << "ratePerHour"
            << "95,50"
            << "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two "
               "decimals";
        QTest::newRow("a decimal comma in the minutes per start")
            << "minutesPerStart"
            << "1,5"
            << "Minutes per start is a number from 0 to 10000 with at most two decimals";
        QTest::newRow("a fraction of a part") << "quantity"
                                              << "2.5"
                                              << "Quantity is a whole number from 1 to 100000";
        QTest::newRow("a fraction of a start")
            << "startsPerPart"
            << "1.5"
            << "Starts per part is a whole number from 0 to 10000";
        QTest::newRow("an exponent")
            << "setupMinutes"
            << "1e2"
            << "Setup is a number of minutes from 0 to 1000000 with at most two decimals";
        QTest::newRow("beyond the range")
            << "setupMinutes"
            << "99999999"
            << "Setup is a number of minutes from 0 to 1000000 with at most two decimals";
    }
    void aBoxNeverMisreadsANumber() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, rule);
        JobQuoteDialog* quote = OpenQuote();
        TypeCheckedJob(quote);
        TypeInto(quote, qPrintable(box), typed);
        QCOMPARE(Box(quote, qPrintable(box))->text(), typed);
        QVERIFY(!Box(quote, qPrintable(box))->styleSheet().isEmpty());
        QCOMPARE(Box(quote, qPrintable(box))->accessibleDescription(), rule);
        QCOMPARE(Figure(quote, "refused"), rule);
        for (const char* figure : {"cutting", "perPart", "lot", "lotCost", "partCost"}) {
            QCOMPARE(Figure(quote, figure), QStringLiteral("–"));
        }
        for (const char* button : {"copyQuote", "savePdf", "print"}) {
            QVERIFY2(!Button(quote, button)->isEnabled(), button);
        }
        QCOMPARE(quote->quote(), std::nullopt);

        TypeInto(quote, qPrintable(box),
                 box == QStringLiteral("ratePerHour") ? QStringLiteral("95") : QStringLiteral("2"));
        QVERIFY(Box(quote, qPrintable(box))->styleSheet().isEmpty());
        QVERIFY(!quote->findChild<QLabel*>(QStringLiteral("refused"))->isVisibleTo(quote));
        QVERIFY(Figure(quote, "lot") != QStringLiteral("–"));
        QVERIFY(Button(quote, "copyQuote")->isEnabled());
    }

    // Each box refused says its rule, which names the box as its label does
    // and the form of number it takes, in the order of the boxes.
    void everyBoxsRuleNamesTheBoxAndItsForm() {
        JobQuoteDialog* quote = OpenQuote();
        const char* const boxes[] = {"quantity",     "startsPerPart",    "minutesPerStart",
                                     "setupMinutes", "allowancePercent", "ratePerHour",
                                     "minimumCharge"};
        for (const char* box : boxes) {
            TypeInto(quote, box, QStringLiteral("a few"));
        }
        const QStringList rules = Figure(quote, "refused").split(u'\n');
        QCOMPARE(rules.size(), qsizetype(std::size(boxes)));
        for (qsizetype i = 0; i < rules.size(); ++i) {
            QLineEdit* box = Box(quote, boxes[i]);
            QCOMPARE(box->accessibleDescription(), rules[i]);
            QLabel* label = nullptr;
            for (const QFormLayout* form : quote->findChildren<QFormLayout*>()) {
                if (form->labelForField(box) != nullptr) {
                    label = qobject_cast<QLabel*>(form->labelForField(box));
                }
            }
            QVERIFY(label != nullptr);
            const QString name = rules[i].left(rules[i].indexOf(QStringLiteral(" is ")));
            QVERIFY2(label->text().remove(u'&').contains(name, Qt::CaseInsensitive),
                     qPrintable(label->text() + QStringLiteral(" / ") + rules[i]));
            QVERIFY2(rules[i].contains(QStringLiteral(" whole number from ")) ||
                         rules[i].contains(QStringLiteral(" with at most two decimals")),
                     qPrintable(rules[i]));
        }
    }

    // The job quote says when the window's inputs changed since the estimate
    // it quotes, until the next Calculate.
    void theJobQuoteSaysWhenTheInputsChanged() {
        JobQuoteDialog* quote = OpenQuote();
        auto* line = quote->findChild<QLabel*>(QStringLiteral("inputsChanged"));
        QVERIFY(!line->isVisibleTo(quote));
        Type("Text2", QStringLiteral("8"));
        QVERIFY(line->isVisibleTo(quote));
        QCOMPARE(line->text(), QStringLiteral("Inputs changed: press Calculate"));
        QVERIFY(Figure(quote, "quoted").contains(QStringLiteral("Length:    7 in")));
        Calculate();
        QVERIFY(!line->isVisibleTo(quote));
        QVERIFY(Figure(quote, "quoted").contains(QStringLiteral("Length:    8 in")));
    }

    // A minimum charge that is deleted reads as none, and stays empty.
    void aDeletedMinimumChargeReadsAsNone() {
        JobQuoteDialog* quote = OpenQuote();
        TypeCheckedJob(quote);
        TypeInto(quote, "minimumCharge", QStringLiteral("3000"));
        QCOMPARE(Figure(quote, "lotCost"), QStringLiteral("3000.00"));
        TypeInto(quote, "minimumCharge", QString());
        QCOMPARE(Box(quote, "minimumCharge")->text(), QString());
        QCOMPARE(Figure(quote, "lotCost"), QStringLiteral("2264.20"));
        QCOMPARE(quote->inputs()->minimum_charge, std::nullopt);
    }

    // Tab goes through every control of the dialog, Close included, and
    // comes back to the first box.
    void tabGoesThroughEveryControlAndBack() {
        JobQuoteDialog* quote = OpenQuote();
        Box(quote, "quantity")->setFocus(Qt::TabFocusReason);
        QStringList order{quote->focusWidget()->objectName()};
        for (int i = 0; i < 20; ++i) {
            QTest::keyClick(quote->focusWidget(), Qt::Key_Tab);
            if (quote->focusWidget()->objectName() == QStringLiteral("quantity")) {
                break;
            }
            order << quote->focusWidget()->objectName();
        }
        QCOMPARE(order, QStringList({"quantity", "startsPerPart", "minutesPerStart", "setupMinutes",
                                     "allowancePercent", "ratePerHour", "minimumCharge",
                                     "addToQuote", "copyQuote", "savePdf", "print", "close"}));
    }

    // A lot whose cost passes what can be quoted says so, keeps its times,
    // and gives no sheet.
    void aJobTooLargeToQuoteSaysSoAndKeepsItsTimes() {
        Type("Text1", QStringLiteral("15"));
        Type("Text2", QStringLiteral("1000000"));
        JobQuoteDialog* quote = OpenQuote(2);
        TypeInto(quote, "quantity", QStringLiteral("100000"));
        TypeInto(quote, "ratePerHour", QStringLiteral("1000000"));
        QCOMPARE(Figure(quote, "lotCost"), QStringLiteral("too large to quote"));
        QCOMPARE(Figure(quote, "perPart"), QStringLiteral("3940092 h 9 min"));
        QVERIFY(!Button(quote, "copyQuote")->isEnabled());
        QVERIFY(!Button(quote, "savePdf")->isEnabled());
        TypeInto(quote, "ratePerHour", QStringLiteral("95"));
        QVERIFY(Button(quote, "copyQuote")->isEnabled());
        QVERIFY(!Figure(quote, "lotCost").isEmpty());
    }

    // It opens beside the window where there is room, and never over its
    // inputs; it fits its screen, and every control can be reached.
    void theJobQuoteStandsBesideTheInputsAndFitsItsScreen() {
        window_->move(window_->screen()->availableGeometry().topLeft());
        JobQuoteDialog* quote = OpenQuote();
        QVERIFY(QTest::qWaitForWindowExposed(quote));
        const QRect room = quote->screen()->availableGeometry();
        QVERIFY2(room.contains(quote->frameGeometry()),
                 qPrintable(QStringLiteral("%1 %2 %3 %4 in %5 %6")
                                .arg(quote->frameGeometry().x())
                                .arg(quote->frameGeometry().y())
                                .arg(quote->frameGeometry().width())
                                .arg(quote->frameGeometry().height())
                                .arg(room.width())
                                .arg(room.height())));
        QWidget* rule = Control("Line1");
        const QRect inputs(window_->mapToGlobal(QPoint(0, 0)),
                           QSize(window_->width(), rule->mapTo(window_.get(), QPoint()).y()));
        QVERIFY(!quote->frameGeometry().intersects(inputs));

        auto* scroll = quote->findChild<QScrollArea*>(QStringLiteral("scroll"));
        for (QWidget* control : quote->findChildren<QWidget*>()) {
            if ((qobject_cast<QLineEdit*>(control) == nullptr &&
                 qobject_cast<QAbstractButton*>(control) == nullptr) ||
                !control->isVisibleTo(quote)) {
                continue;
            }
            scroll->ensureWidgetVisible(control);
            QVERIFY2(!control->visibleRegion().isEmpty(), qPrintable(control->objectName()));
            const QRect on_screen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(room.contains(on_screen), qPrintable(control->objectName()));
        }
        QCoreApplication::processEvents();
        QVERIFY(quote->grab().save(PicturePath(
            QStringLiteral("job-quote-on-%1x%2.png").arg(room.width()).arg(room.height()))));
    }

    // The quote sheet saved as PDF reads back with the estimate, the job and
    // the closing lines, and is laid out as the printed one; "Copy quote"
    // puts the same on the clipboard.
    void theQuoteSheetIsSavedAsAPdfLaidOutAsPrintedAndCopied() {
        JobQuoteDialog* quote = OpenQuote();
        TypeCheckedJob(quote);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString pdf = folder.filePath(QStringLiteral("quote.pdf"));
        QVERIFY(window_->WriteQuotePdf(pdf));
        const QString text = PdfText(pdf);
        for (const char* expected :
             {"Velmora job quote", "Rough + 4 skims (Best)", "Rough cut", "4th skim cut",
              "12.6 in/h", "2 h 20 min", "23 h 50 min", "2264.20", "226.42",
              "Note: Times are based on perfect conditions.", "Estimate, not a binding offer"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
        // The names and their values stand apart.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Thickness: +0.9 in"))),
                 qPrintable(text));
        QVERIFY(!text.contains(u'\f') || text.indexOf(u'\f') == text.size() - 1);  // one page

        // Printing draws the same sheet, here on a printer that writes PDF,
        // and the two pages look the same.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(velmora::DefaultPageSize());
        const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        window_->PrintQuoteTo(printer);
        // Compared a quarter the size, where a line of text or a rule that
        // stands elsewhere still shows and a pixel's rounding does not.
        auto smaller = [](const QImage& page) {
            return page.scaled(page.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        // Named with the scale, since the suite also runs at twice the size
        // at the same time.
        const qreal scale = quote->devicePixelRatioF();
        auto picture = [scale](const char* name) {
            QString path =
                ScaledPicturePath(QString::fromLatin1(name) + QStringLiteral(".png"), scale);
            return path.chopped(4);  // pdftoppm adds ".png"
        };
        const QImage saved = smaller(PdfPicture(pdf, picture("quote-sheet")));
        const QImage on_paper = smaller(PdfPicture(printed, picture("quote-printed")));
        QCOMPARE(saved.size(), on_paper.size());
        qint64 difference = 0;
        for (int y = 0; y < saved.height(); ++y) {
            for (int x = 0; x < saved.width(); ++x) {
                difference += std::abs(qGray(saved.pixel(x, y)) - qGray(on_paper.pixel(x, y)));
            }
        }
        const double mean = double(difference) / (saved.width() * saved.height());
        // About 1 where only the glyphs' rounding differs; a sheet laid out
        // without its spacing at the writer's resolution differs by 5.
        QVERIFY2(mean < 2.5, qPrintable(QString::number(mean)));

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(Button(quote, "copyQuote"), Qt::LeftButton);
        const QString copied = QGuiApplication::clipboard()->text();
        for (const char* expected : {"2264.20", "226.42", "Estimate, not a binding offer"}) {
            QVERIFY2(copied.contains(QString::fromUtf8(expected)), expected);
        }
    }

    // A job that can't be quoted is said in a message, before any dialog
    // asks for a file or a printer, whichever way the sheet is asked for.
    void aJobThatCannotBeQuotedIsSaidBeforeAnyDialog_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("minutesPerStart");
        QTest::addColumn<QString>("message");
        QTest::newRow("a box that is not a number")
            << QStringLiteral("ten") << QStringLiteral("1.5")
            << QStringLiteral(
                   "The job quote has boxes whose numbers it can't use: correct the "
                   "boxes marked in the job quote.");
        QTest::newRow("a lot too large")
            << QStringLiteral("100000") << QStringLiteral("10000")
            << QStringLiteral(
                   "The job is too large to quote: lower the quantity, the setup or "
                   "the rate.");
    }
    void aJobThatCannotBeQuotedIsSaidBeforeAnyDialog() {
        QFETCH(QString, quantity);
        QFETCH(QString, minutesPerStart);
        QFETCH(QString, message);
        JobQuoteDialog* quote = OpenQuote();
        TypeCheckedJob(quote);
        TypeInto(quote, "startsPerPart", QStringLiteral("10000"));
        TypeInto(quote, "ratePerHour", QStringLiteral("1000000"));
        TypeInto(quote, "minutesPerStart", minutesPerStart);
        TypeInto(quote, "quantity", quantity);
        for (const char* entry : {"Save as P&DF…", "&Print…"}) {
            recorder_->messages.clear();
            QWidget* dialog = nullptr;
            QTimer::singleShot(0, [&dialog] {
                dialog = QApplication::activeModalWidget();
                if (dialog != nullptr) {
                    dialog->close();
                }
            });
            MenuEntry(entry)->trigger();
            QCoreApplication::processEvents();
            QVERIFY2(dialog == nullptr, entry);
            QCOMPARE(recorder_->messages, QStringList{message});
        }
    }

    // Print, from the menu and from the job quote, asks for the printer
    // with the print dialog, on the sheet's page, from the module that
    // prints; a message box instead says why the module did not load.
    void printAsksForThePrinterWithThePrintDialog() {
        JobQuoteDialog* quote = OpenQuote();
        const std::function<void()> ways_to_print[] = {
            [this] { MenuEntry("&Print…")->trigger(); },
            [quote] { QTest::mouseClick(Button(quote, "print"), Qt::LeftButton); }};
        for (const auto& print : ways_to_print) {
            QString asked;
            QTimer::singleShot(0, [&asked] {
                QWidget* modal = QApplication::activeModalWidget();
                if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
                    asked = dialog->printer()->pageLayout().pageSize().name();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    asked = box->text();
                }
                if (modal != nullptr) {
                    modal->close();
                }
            });
            print();
            QCOMPARE(asked, velmora::DefaultPageSize().name());
        }
    }
};

// Headless by construction: the offscreen platform unless another is asked
// for, so the binary runs the same by hand as under CTest.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The job quote starts from the shop settings of a folder of the
    // test's own, which has none: the defaults.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication app(argc, argv);
    velmora::UseWindowLook();
    QTEST_SET_MAIN_SOURCE_PATH
    JobQuoteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "job_quote_test.moc"
