// The quote beside the window, driven as an operator would on the offscreen
// platform: lines added from estimates, edited, saved, reopened, imported
// and exported, the two sheets, and the shop's settings.

#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "estimate/job_quote.h"
#include "quote/quote_file.h"
#include "quote/shop_settings_file.h"
#include "window/choice_list.h"
#include "window/drawing_window.h"
#include "window/job_quote_dialog.h"
#include "window/quote_document.h"
#include "window/quote_lines_model.h"
#include "window/quote_window.h"
#include "window/sheets.h"
#include "window/shop_settings_store.h"
#include "window_driver.h"

using velmora::ChoiceList;
using velmora::DrawingWindow;
using velmora::JobQuoteDialog;
using velmora::QuoteLinesModel;
using velmora::QuoteWindow;
using velmora::UnsavedAnswer;

class QuoteWindowTest : public WindowDriver {
    Q_OBJECT

  private:
    QTemporaryDir folder_;

    QString Path(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Calculates a plan and adds the estimate, with the job quote's values,
    // to the quote.
    void AddEstimate(int plan, const char* thickness, const char* quantity) {
        Control<ChoiceList>("Passes")->choose(plan);
        Type("Text1", QString::fromLatin1(thickness));
        Calculate();
        MenuEntry("&Job quote…")->trigger();
        auto* job = window_->findChild<JobQuoteDialog*>();
        auto* box = job->findChild<QLineEdit*>(QStringLiteral("quantity"));
        box->setText(QString::fromLatin1(quantity));
        job->findChild<QLineEdit*>(QStringLiteral("ratePerHour"))->setText(QStringLiteral("95"));
        QTest::mouseClick(job->findChild<QPushButton*>(QStringLiteral("addToQuote")),
                          Qt::LeftButton);
    }
    QuoteWindow* Quote() const { return window_->findChild<QuoteWindow*>(); }
    static QString SettingsFile() {
        return QString::fromStdString(velmora::ShopSettingsPath()->string());
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void WriteFile(const QString& path, const QByteArray& contents) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    static QString Label(QWidget* window, const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    static QString PdfText(const QString& pdf) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(60000)) {
            qFatal("pdftotext did not run");
        }
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

  private slots:
    void initTestCase() { velmora::UseWindowLook(); }
    void init() {
        // The settings and the records of each test start empty.
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).clear();
        QFile::remove(SettingsFile());
        const QString records = qEnvironmentVariable("VELMORA_RECORDS");
        for (const char* end : {"", "-wal", "-shm"}) {
            QFile::remove(records + QString::fromLatin1(end));
        }
        Open();
    }
    void cleanup() {
        recorder_->answer = UnsavedAnswer::Discard;
        Close();
    }

    // Three lines from three estimates, saved and opened again as they were.
    void aThreeLineQuoteIsSavedAndOpenedAgainAsItWas() {
        velmora::ShopSettings shop;
        shop.name = "Wire & Co";
        shop.next_quote_number = "Q-0041";
        shop.tax_percent = "10";
        window_->Shop().Set(shop);
        AddEstimate(7, "0.9", "10");
        AddEstimate(0, "2", "4");
        AddEstimate(3, "0.5", "25");
        QuoteWindow* quote = Quote();
        QVERIFY(quote != nullptr && quote->isVisible());
        QCOMPARE(quote->quote().lines.size(), std::size_t(3));
        // The shop's records give the number when the quote is first saved.
        QCOMPARE(quote->quote().header.quote_number, std::string());
        QCOMPARE(quote->quote().lines[0].job.quantity, std::string("10"));
        QCOMPARE(quote->quote().lines[1].thickness_text, std::string("2"));
        QVERIFY(quote->isWindowModified());
        QVERIFY(quote->windowTitle().startsWith(QStringLiteral("New quote")));
        QVERIFY(Label(quote, "subtotal").startsWith(u'$'));
        QVERIFY(Label(quote, "total").startsWith(u'$'));

        quote->findChild<QLineEdit*>(QStringLiteral("customerName"))
            ->setText(QStringLiteral("Acme Tools"));
        auto* model = quote->findChild<QTableView*>(QStringLiteral("lines"))->model();
        QVERIFY(model->setData(model->index(0, QuoteLinesModel::Part),
                               QStringLiteral("Bracket 12-A"), Qt::EditRole));
        QCOMPARE(model->data(model->index(0, QuoteLinesModel::UnitPrice)).toString(),
                 QStringLiteral("$196.33"));
        QCOMPARE(model->data(model->index(0, QuoteLinesModel::LineTotal)).toString(),
                 QStringLiteral("$1963.30"));

        const QString file = Path("three.velmora");
        QVERIFY(window_->Document().SaveTo(file));
        QVERIFY(!quote->isWindowModified());
        QVERIFY(
            quote->windowTitle().startsWith(QStringLiteral("Quote Q-0041 rev 1 — three.velmora")));
        // The records hand the numbers out; the settings keep the first.
        QCOMPARE(window_->Shop().Settings().next_quote_number, std::string("Q-0041"));
        const velmora::Quote saved = quote->quote();

        quote->setQuote(velmora::Quote{}, QString());
        QVERIFY(window_->Document().Open(file));
        QVERIFY(Quote()->quote() == saved);
        QVERIFY(!Quote()->isWindowModified());
        QVERIFY(QGuiApplication::clipboard() != nullptr);
        QCoreApplication::processEvents();
        QVERIFY(quote->grab().save(PicturePath(QStringLiteral("quote-window.png"))));
    }

    // File > Recent quotes offers the last five saved, newest first, and
    // opens the one chosen; with none saved, it cannot be opened.
    void theLastFiveSavedQuotesAreOfferedNewestFirst() {
        auto* recent = window_->findChild<QMenu*>(QStringLiteral("RecentQuotes"));
        QVERIFY(recent != nullptr);
        emit recent->aboutToShow();
        QVERIFY(recent->actions().isEmpty());
        QVERIFY(!recent->isEnabled());

        AddEstimate(7, "0.9", "10");
        for (const char* name : {"one.velmora", "two.velmora", "three.velmora", "four.velmora",
                                 "five.velmora", "six.velmora", "two.velmora"}) {
            QVERIFY(window_->Document().SaveTo(Path(name)));
        }
        emit recent->aboutToShow();
        QVERIFY(recent->isEnabled());
        QStringList entries;
        for (const QAction* action : recent->actions()) {
            entries << action->text();
        }
        QCOMPARE(entries, QStringList({"&1 two.velmora", "&2 six.velmora", "&3 five.velmora",
                                       "&4 four.velmora", "&5 three.velmora"}));
        QCOMPARE(recent->actions().at(4)->toolTip(), Path("three.velmora"));

        Quote()->setQuote(velmora::Quote{}, QString());
        recent->actions().at(4)->trigger();
        QVERIFY(Quote()->windowTitle().contains(QStringLiteral("three.velmora")));
        QCOMPARE(Quote()->quote().lines.size(), std::size_t(1));
    }

    // Lines are removed, duplicated and moved; a line opened in the
    // estimator puts its inputs back, and Update line writes them back.
    void linesAreEditedAndGoBackAndForthToTheEstimator() {
        AddEstimate(7, "0.9", "10");
        AddEstimate(0, "2", "4");
        QuoteWindow* quote = Quote();
        auto* table = quote->findChild<QTableView*>(QStringLiteral("lines"));
        table->selectRow(0);
        QTest::mouseClick(quote->findChild<QPushButton*>(QStringLiteral("moveDown")),
                          Qt::LeftButton);
        QCOMPARE(quote->quote().lines[1].plan, 7);
        QTest::mouseClick(quote->findChild<QPushButton*>(QStringLiteral("duplicateLine")),
                          Qt::LeftButton);
        QCOMPARE(quote->quote().lines.size(), std::size_t(3));
        QVERIFY(quote->quote().lines[1] == quote->quote().lines[2]);

        table->selectRow(0);
        QTest::mouseClick(quote->findChild<QPushButton*>(QStringLiteral("openInEstimator")),
                          Qt::LeftButton);
        QCOMPARE(Control<ChoiceList>("Passes")->chosenIndex(), 0);
        QCOMPARE(TextOf("Text1"), QStringLiteral("2"));
        Type("Text1", QStringLiteral("2.5"));
        QTest::mouseClick(quote->findChild<QPushButton*>(QStringLiteral("updateLine")),
                          Qt::LeftButton);
        QCOMPARE(quote->quote().lines[0].thickness_text, std::string("2.5"));

        table->selectRow(2);
        QTest::mouseClick(quote->findChild<QPushButton*>(QStringLiteral("removeLine")),
                          Qt::LeftButton);
        QCOMPARE(quote->quote().lines.size(), std::size_t(2));
    }

    // A line opened in the estimator is calculated as by the button: the
    // results shown are the line's, not those of the estimate before, and a
    // line whose thickness a pass refuses says so and shows none.
    void aLineOpenedInTheEstimatorShowsItsOwnResults() {
        AddEstimate(7, "0.9", "10");
        const QStringList first{TextOf("Text15"), TextOf("Text16")};
        AddEstimate(0, "2", "4");
        QVERIFY(QStringList({TextOf("Text15"), TextOf("Text16")}) != first);
        QuoteWindow* quote = Quote();
        velmora::QuoteLine refused = quote->quote().lines[0];
        refused.thickness_text = "16";
        quote->addLine(refused);
        auto* table = quote->findChild<QTableView*>(QStringLiteral("lines"));
        auto* open = quote->findChild<QPushButton*>(QStringLiteral("openInEstimator"));

        table->selectRow(0);
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(Shown("Time"));
        QCOMPARE(QStringList({TextOf("Text15"), TextOf("Text16")}), first);
        QCOMPARE(Control<QLabel>("StatusBar")->text(), QString());
        QVERIFY(recorder_->messages.isEmpty());

        table->selectRow(2);
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(!Shown("Time"));
        QVERIFY(!recorder_->messages.isEmpty());
        QVERIFY(recorder_->messages.constFirst().startsWith(QStringLiteral("Part is to big")));
    }

    // Closing the quote or the program with changes not saved asks first;
    // Cancel keeps everything open.
    void unsavedChangesAreAskedAboutBeforeTheyAreLost() {
        AddEstimate(7, "0.9", "10");
        QuoteWindow* quote = Quote();
        recorder_->answer = UnsavedAnswer::Cancel;
        QVERIFY(!quote->close());
        QVERIFY(quote->isVisible());
        QVERIFY(!window_->close());
        QCOMPARE(recorder_->questions.size(), 2);
        recorder_->answer = UnsavedAnswer::Discard;
        QVERIFY(quote->close());
    }

    // Quitting with an unsaved quote asks one question, with the quote
    // window open or closed before: Cancel keeps everything open, Discard
    // quits, and Save saves the quote to its file and quits.
    void quittingWithAnUnsavedQuoteAsksOnce_data() {
        QTest::addColumn<UnsavedAnswer>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("cancel") << UnsavedAnswer::Cancel << true;
        QTest::newRow("discard") << UnsavedAnswer::Discard << true;
        QTest::newRow("save") << UnsavedAnswer::Save << true;
        QTest::newRow("cancel, the quote window closed") << UnsavedAnswer::Cancel << false;
        QTest::newRow("discard, the quote window closed") << UnsavedAnswer::Discard << false;
        QTest::newRow("save, the quote window closed") << UnsavedAnswer::Save << false;
    }
    void quittingWithAnUnsavedQuoteAsksOnce() {
        QFETCH(UnsavedAnswer, answer);
        QFETCH(bool, shown);
        AddEstimate(7, "0.9", "10");
        const QString file = Path("quit.velmora");
        QVERIFY(window_->Document().SaveTo(file));
        AddEstimate(0, "2", "4");
        QuoteWindow* quote = Quote();
        if (!shown) {
            // Its changes kept as they were: still the quote's.
            recorder_->answer = UnsavedAnswer::Discard;
            QVERIFY(quote->close());
            QVERIFY(quote->isWindowModified());
        }
        recorder_->questions.clear();
        recorder_->answer = answer;
        MenuEntry("&Quit")->trigger();
        // Once its last window has closed, the application quits, and closes
        // every window still open as it does (QApplication::exec, which the
        // test does not run).
        if (!window_->isVisible()) {
            QApplication::closeAllWindows();
        }
        QCOMPARE(recorder_->questions.size(), 1);
        const bool quits = answer != UnsavedAnswer::Cancel;
        QCOMPARE(window_->isVisible(), !quits);
        QCOMPARE(quote->isVisible(), shown && !quits);
        const auto saved = velmora::ReadQuoteFile(file.toStdString());
        QCOMPARE(std::get<velmora::Quote>(saved).lines.size(),
                 std::size_t(answer == UnsavedAnswer::Save ? 2 : 1));
    }

    // A file named on the command line opens by its name: a quote, in any
    // case of its extension, in the quote window, and anything else as a
    // drawing, whose reader then says what it is not.
    void aFileNamedOnTheCommandLineOpensAsWhatItsNameSays() {
        AddEstimate(7, "0.9", "10");
        const QString saved = Path("named.velmora");
        QVERIFY(window_->Document().SaveTo(saved));
        const velmora::Quote quote = Quote()->quote();
        QVERIFY(QFile::copy(saved, Path("SHOUTED.VELMORA")));
        QVERIFY(QFile::copy(saved, Path("quote.dxf")));

        for (const char* name : {"named.velmora", "SHOUTED.VELMORA"}) {
            Close();
            Open();
            window_->OpenFile(Path(name));
            QVERIFY(Quote() != nullptr && Quote()->isVisible());
            QVERIFY(Quote()->quote() == quote);
            QVERIFY(Quote()->windowTitle().contains(QString::fromLatin1(name)));
            QVERIFY(recorder_->messages.isEmpty());
        }

        Close();
        Open();
        window_->OpenFile(Path("quote.dxf"));
        QVERIFY(QTest::qWaitFor([this] { return !recorder_->messages.isEmpty(); }));
        QVERIFY2(recorder_->messages[0].startsWith(QStringLiteral("quote.dxf: ")),
                 qPrintable(recorder_->messages[0]));
        QVERIFY(Quote() == nullptr);
    }

    // A quote dropped on the window opens as one named on the command line:
    // after asking about unsaved changes, which Cancel keeps; a file that
    // can't be read is said, and what is open stays as it was.
    void aQuoteDroppedOnTheWindowOpensAsOneNamedOnTheCommandLine() {
        AddEstimate(7, "0.9", "10");
        const QString saved = Path("Dropped.VELMORA");
        QVERIFY(window_->Document().SaveTo(saved));
        const velmora::Quote quote = Quote()->quote();
        AddEstimate(0, "2", "4");
        const auto drop = [this](const QString& file) {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &enter);
            QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(window_.get(), &event);
            return enter.isAccepted();
        };
        recorder_->answer = UnsavedAnswer::Cancel;
        QVERIFY(drop(saved));
        QCOMPARE(recorder_->questions.size(), 1);
        QCOMPARE(Quote()->quote().lines.size(), std::size_t(2));
        QVERIFY(Quote()->isWindowModified());

        recorder_->answer = UnsavedAnswer::Discard;
        QVERIFY(drop(saved));
        QCOMPARE(recorder_->questions.size(), 2);
        QVERIFY(Quote()->quote() == quote);
        QVERIFY(!Quote()->isWindowModified());
        QVERIFY(Quote()->windowTitle().contains(QStringLiteral("Dropped.VELMORA")));
        QVERIFY(recorder_->messages.isEmpty());

        const QString damaged = Path("damaged.velmora");
        WriteFile(damaged, "{\"lines\": [");
        QVERIFY(drop(damaged));
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].contains(QStringLiteral("damaged.velmora")),
                 qPrintable(recorder_->messages[0]));
        QVERIFY(Quote()->quote() == quote);
        QVERIFY(Quote()->windowTitle().contains(QStringLiteral("Dropped.VELMORA")));
    }

    // A line made from a drawing named on the command line, from the
    // current folder, shows the drawing's file name, and still does once its
    // quote is saved and opened again.
    void aLineShowsItsDrawingsFileNameAfterTheQuoteIsOpenedAgain() {
        const QString fixture = QStringLiteral(VELMORA_DRAWING_FIXTURES "/bulged_rectangle.dxf");
        window_->OpenFile(QDir::current().relativeFilePath(fixture));
        DrawingWindow* drawing = nullptr;
        QVERIFY(QTest::qWaitFor([&] {
            drawing = window_->findChild<DrawingWindow*>();
            return drawing != nullptr || !recorder_->messages.isEmpty();
        }));
        QVERIFY2(drawing != nullptr, qPrintable(recorder_->messages.join(u'\n')));
        QTest::mouseClick(drawing->findChild<QPushButton*>(QStringLiteral("useForEstimate")),
                          Qt::LeftButton);
        Control<ChoiceList>("Passes")->choose(0);
        Calculate();
        window_->AddEstimateToQuote();
        // The first line's drawing, and the tooltip of its cell.
        const auto shown = [this] {
            QAbstractItemModel* model =
                Quote()->findChild<QTableView*>(QStringLiteral("lines"))->model();
            const QModelIndex cell = model->index(0, QuoteLinesModel::Drawing);
            return QStringList{model->headerData(cell.column(), Qt::Horizontal).toString(),
                               model->data(cell).toString(),
                               model->data(cell, Qt::ToolTipRole).toString()};
        };
        const QStringList expected{QStringLiteral("Drawing"),
                                   QStringLiteral("bulged_rectangle.dxf"),
                                   QFileInfo(fixture).absoluteFilePath()};
        QCOMPARE(shown(), expected);

        const QString saved = Path("from a drawing.velmora");
        QVERIFY(window_->Document().SaveTo(saved));
        Close();
        Open();
        QVERIFY(window_->Document().Open(saved));
        QCOMPARE(shown(), expected);
    }

    // A file that is not a quote is refused with a message naming it, and
    // the open quote stays as it was.
    void aDamagedFileLeavesTheOpenQuoteAsItWas() {
        AddEstimate(7, "0.9", "10");
        const velmora::Quote before = Quote()->quote();
        const QString file = Path("damaged.velmora");
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(R"({"format": "velmora-quote", "version": 1, "header": {)");
        damaged.close();
        QVERIFY(!window_->Document().Open(file));
        QCOMPARE(recorder_->messages.size(), 1);
        QCOMPARE(recorder_->messages[0],
                 QStringLiteral("Cannot open \"damaged.velmora\": it ends before the quote is "
                                "complete"));
        QVERIFY(Quote()->quote() == before);
        QVERIFY(Quote()->isWindowModified());
    }

    // A parts list brings its good rows in as lines and names each bad row;
    // the lines go out as CSV and come back the same.
    void partsListsComeInAndLinesGoOut() {
        const QString list = Path("parts.csv");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(
            "part;wire;material;plan;thickness;length;quantity;colour\r\n"
            "Bracket;brass;STEEL;8;0,9;7;10;red\r\n"
            "Too thick;Brass;Steel;8;16;7;1;blue\r\n"
            "Plate;Zinc Coated;Steel;Rough (Speed);1.5;\"12\";3;green\r\n");
        file.close();
        QVERIFY(window_->Document().ImportPartsFile(list));
        QuoteWindow* quote = Quote();
        QCOMPARE(quote->quote().lines.size(), std::size_t(2));
        QCOMPARE(quote->quote().lines[0].thickness_text, std::string("0.9"));
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].contains(QStringLiteral("Row 3")),
                 qPrintable(recorder_->messages[0]));
        QVERIFY(recorder_->messages[0].contains(QStringLiteral("colour")));

        const QString csv = Path("lines.csv");
        QVERIFY(window_->Document().WriteLinesCsv(csv));
        const auto lines = quote->quote().lines;
        quote->setQuote(velmora::Quote{}, QString());
        QVERIFY(window_->Document().ImportPartsFile(csv));
        QVERIFY(Quote()->quote().lines == lines);
    }

    // The customer quote says what it costs without the shop's working; the
    // job sheet has every line's estimate.
    void bothSheetsAreSavedAsPdf() {
        velmora::ShopSettings shop;
        shop.name = "Wire & Co";
        shop.next_quote_number = "Q-7";
        window_->Shop().Set(shop);
        AddEstimate(7, "0.9", "10");
        AddEstimate(0, "2", "4");
        Quote()
            ->findChild<QLineEdit*>(QStringLiteral("customerName"))
            ->setText(QStringLiteral("Acme Tools"));
        // Saved, the quote has its number from the shop's records.
        QVERIFY(window_->Document().SaveTo(Path("sheets.velmora")));
        const QString customer = Path("customer.pdf");
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(true, customer));
        const QString text = PdfText(customer);
        // 10 parts of 124 min at 95 an hour, without setup, starts or
        // allowance: 196.33 a part.
        for (const char* expected :
             {"Wire & Co", "Quote", "Q-7", "Acme Tools", "$196.33", "$1963.30", "Total"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), qPrintable(text));
        }
        QVERIFY(!text.contains(QStringLiteral("in/h")));
        const QString job = Path("job.pdf");
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(false, job));
        QVERIFY(PdfText(job).contains(QStringLiteral("12.6 in/h")));
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                           QStringLiteral("-singlefile"), customer,
                           PicturePath(QStringLiteral("customer-quote"))});
    }

    // One parts list, with shop settings away from the defaults, is priced
    // to the same cents by the window's import and by velmora-cli quote.
    void aPartsListIsPricedAlikeHereAndOnTheCommandLine() {
        velmora::ShopSettings shop;
        shop.currency_symbol = "€";
        shop.tax_percent = "8.25";
        shop.rate_per_hour = "87.50";
        shop.minimum_charge = "150";
        shop.setup_minutes = "15";
        shop.minutes_per_start = "2";
        shop.allowance_percent = "10";
        window_->Shop().Set(shop);
        const QString list = Path("priced.csv");
        WriteFile(list,
                  "part,wire,material,plan,thickness,length,quantity,starts\n"
                  "Bracket,Brass,Steel,8,0.9,7,10,2\n"
                  "Pin,Brass,Steel,1,0.5,3,1,1\n"
                  "Plate,Zinc Coated,Steel,Rough (Speed),1.5,12,3,1\n");
        QVERIFY(window_->Document().ImportPartsFile(list));
        QCOMPARE(recorder_->messages, QStringList());

        QProcess cli;
        cli.start(QStringLiteral(VELMORA_CLI),
                  {QStringLiteral("quote"), QStringLiteral("--json"), list});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.readAllStandardError(), QByteArray());
        QCOMPARE(cli.exitCode(), 0);
        const QJsonObject priced = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
        const QString currency = priced[QStringLiteral("currency")].toString();
        QCOMPARE(currency, QStringLiteral("€"));
        const auto money = [&currency](const QJsonValue& cents) {
            return currency + QString::fromStdString(velmora::MoneyText(cents.toInteger()));
        };
        const QJsonArray lines = priced[QStringLiteral("lines")].toArray();
        const QAbstractItemModel& model = Quote()->lines();
        QCOMPARE(lines.size(), model.rowCount());
        bool minimum_charged = false;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QJsonObject line = lines[row].toObject();
            QCOMPARE(model.data(model.index(row, QuoteLinesModel::LineTotal)).toString(),
                     money(line[QStringLiteral("line_total_cents")]));
            minimum_charged |= line[QStringLiteral("minimum_charge_applied")].toBool();
        }
        QVERIFY(minimum_charged);
        QCOMPARE(Label(Quote(), "subtotal"), money(priced[QStringLiteral("subtotal_cents")]));
        QCOMPARE(Label(Quote(), "tax"), money(priced[QStringLiteral("tax_cents")]));
        QCOMPARE(Label(Quote(), "total"), money(priced[QStringLiteral("total_cents")]));
        QVERIFY(priced[QStringLiteral("tax_cents")].toInteger() > 0);
    }

    // Saved shop settings reach the open job quote's boxes that still hold
    // the shop's values; a box typed in keeps what was typed.
    void changedSettingsReachTheJobQuotesBoxesNotTypedIn() {
        velmora::ShopSettings shop;
        shop.rate_per_hour = "95";
        shop.setup_minutes = "10";
        window_->Shop().Set(shop);
        Control<ChoiceList>("Passes")->choose(7);
        Calculate();
        MenuEntry("&Job quote…")->trigger();
        auto* job = window_->findChild<JobQuoteDialog*>();
        const auto box = [job](const char* name) {
            return job->findChild<QLineEdit*>(QString::fromLatin1(name));
        };
        QCOMPARE(box("ratePerHour")->text(), QStringLiteral("95"));
        box("setupMinutes")->selectAll();
        QTest::keyClicks(box("setupMinutes"), QStringLiteral("30"));
        box("quantity")->selectAll();
        QTest::keyClicks(box("quantity"), QStringLiteral("4"));

        shop.rate_per_hour = "120";
        shop.setup_minutes = "5";
        shop.allowance_percent = "7";
        shop.minimum_charge = "50";
        window_->Shop().Set(shop);
        QCOMPARE(box("ratePerHour")->text(), QStringLiteral("120"));
        QCOMPARE(box("allowancePercent")->text(), QStringLiteral("7"));
        QCOMPARE(box("minimumCharge")->text(), QStringLiteral("50"));
        QCOMPARE(box("setupMinutes")->text(), QStringLiteral("30"));
        QCOMPARE(box("quantity")->text(), QStringLiteral("4"));
        QVERIFY(job->inputs().has_value());
        QCOMPARE(job->inputs()->rate_per_hour, std::optional<double>(120));
    }

    // Settings an earlier version kept with QSettings are taken over into
    // the settings file once and leave the old place; the recent quotes
    // stay there.
    void settingsOfAnEarlierVersionAreTakenOverOnce() {
        const QStringList recent{QStringLiteral("/quotes/one.velmora")};
        {
            QSettings store(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
            store.setValue(QStringLiteral("shop/name"), QStringLiteral("Wire & Co"));
            store.setValue(QStringLiteral("shop/rate"), QStringLiteral("95"));
            store.setValue(QStringLiteral("shop/nextQuoteNumber"), QStringLiteral("Q-0041"));
            store.setValue(QStringLiteral("shop/validityDays"), QStringLiteral("14"));
            store.setValue(QStringLiteral("shop/paper"), QStringLiteral("A4"));
            store.setValue(QStringLiteral("recentQuotes"), recent);
        }
        velmora::ShopSettings expected;
        expected.name = "Wire & Co";
        expected.rate_per_hour = "95";
        expected.next_quote_number = "Q-0041";
        expected.validity_days = 14;
        expected.paper = velmora::Paper::A4;
        for (int start = 0; start < 2; ++start) {
            Close();
            Open();
            QVERIFY(window_->Shop().Settings() == expected);
            QCOMPARE(recorder_->messages, QStringList());
            const velmora::ShopSettingsRead file =
                velmora::ReadShopSettingsFile(*velmora::ShopSettingsPath());
            QVERIFY(file.found && !file.problem);
            QVERIFY(file.settings == expected);
            const QSettings store(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
            QVERIFY(!store.childGroups().contains(QStringLiteral("shop")));
            QCOMPARE(store.value(QStringLiteral("recentQuotes")).toStringList(), recent);
        }
    }

    // A damaged settings file gives the defaults and says so once, naming
    // it; it stays as it is for the user to mend until settings are saved.
    void aDamagedSettingsFileIsSaidOnceAndKeptUntilSettingsAreSaved() {
        const QString file = SettingsFile();
        const QByteArray damaged = R"({"format": "velmora-shop-settings", "version": 1,
            "name": "Wire & Co", "rate_per_hour": "95,50"})";
        WriteFile(file, damaged);
        Close();
        Open();
        QCOMPARE(window_->Shop().Settings().name, std::string());
        QCOMPARE(window_->Shop().Settings().rate_per_hour, std::string());
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].contains(file), qPrintable(recorder_->messages[0]));
        QVERIFY(recorder_->messages[0].contains(QStringLiteral("Rate per hour")));

        AddEstimate(7, "0.9", "10");
        QVERIFY(window_->Document().SaveTo(Path("first.velmora")));
        QCOMPARE(Quote()->quote().header.quote_number, std::string("1"));
        QCOMPARE(Contents(file), damaged);
        QCOMPARE(recorder_->messages.size(), 1);

        velmora::ShopSettings mended = window_->Shop().Settings();
        mended.name = "Wire & Co";
        mended.rate_per_hour = "95.50";
        window_->Shop().Set(mended);
        const velmora::ShopSettingsRead read = velmora::ReadShopSettingsFile(file.toStdString());
        QVERIFY(!read.problem);
        QVERIFY(read.settings == mended);
    }

    // A quote with a line that has no price goes to no customer: the message
    // names the line and why, and no file is written; the job sheet still
    // is, with the line marked.
    void aLineWithoutAPriceStopsTheCustomerQuoteButNotTheJobSheet() {
        AddEstimate(7, "0.9", "10");
        AddEstimate(7, "0.9", "10");
        auto* model = Quote()->findChild<QTableView*>(QStringLiteral("lines"))->model();
        QVERIFY(model->setData(model->index(1, QuoteLinesModel::Part), QStringLiteral("EX-3"),
                               Qt::EditRole));
        QVERIFY(model->setData(model->index(1, QuoteLinesModel::Quantity), QStringLiteral("0"),
                               Qt::EditRole));
        const QString customer = Path("refused.pdf");
        QVERIFY(!window_->SheetOutput().WriteQuoteSheetPdf(true, customer));
        QVERIFY(!QFile::exists(customer));
        QCOMPARE(recorder_->messages,
                 QStringList{
                     QStringLiteral("The customer quote can't be made while a line has no price:\n"
                                    "line 2, EX-3: quantity is a whole number from 1 to 100000")});
        const QString job = Path("job-not-priced.pdf");
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(false, job));
        QVERIFY2(PdfText(job).contains(
                     QStringLiteral("not priced: quantity is a whole number from 1 to 100000")),
                 qPrintable(PdfText(job)));
    }

    // Damaged settings of an earlier version fall back to the defaults and
    // say so once; they are not taken over into the settings file.
    void damagedSettingsFallBackToTheDefaultsOnce() {
        QSettings store(QStringLiteral("Velmora"), QStringLiteral("Velmora"));
        store.setValue(QStringLiteral("shop/rate"), QStringLiteral("95,50"));
        store.sync();
        Close();
        Open();
        QCOMPARE(window_->Shop().Settings().rate_per_hour, std::string());
        QCOMPARE(window_->Shop().Settings().rate_per_hour, std::string());
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY(recorder_->messages[0].contains(QStringLiteral("defaults")));
        QVERIFY(!QFile::exists(SettingsFile()));
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The settings and the shop's records go into folders of the test's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QTemporaryDir records;
    qputenv("VELMORA_RECORDS", records.filePath(QStringLiteral("records.sqlite")).toLocal8Bit());
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    QuoteWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quote_window_test.moc"
