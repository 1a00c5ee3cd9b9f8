// The Records window over a real SQLite file in a folder of each test's
// own, filled through the records themselves: the list read a page at a
// time as the view scrolls, the search and the outcome filter, a revision
// opened in the quote window, the outcome set, and the actual times of a
// won quote.

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "records/records.h"
#include "records/sqlite_connection.h"
#include "window/quote_document.h"
#include "window/quote_window.h"
#include "window/records_access.h"
#include "window/records_list_model.h"
#include "window/records_window.h"
#include "window_driver.h"

using velmora::ActualTime;
using velmora::Outcome;
using velmora::Quote;
using velmora::QuoteLine;
using velmora::RecordedLine;
using velmora::Records;
using velmora::RecordsAccess;
using velmora::RecordsListModel;
using velmora::RecordsLocation;
using velmora::RecordsProblem;
using velmora::RecordsWindow;
using velmora::UnsavedAnswer;

namespace {

Quote QuoteFor(const std::string& customer, std::initializer_list<const char*> parts) {
    Quote quote;
    quote.header.customer_name = customer;
    quote.header.date = "2026-12-13";
    for (const char* part : parts) {
        quote.lines.push_back(PricedLine(part));
    }
    return quote;
}

template <typename T>
T Got(velmora::RecordsResult<T> result) {
    if (const auto* problem = std::get_if<RecordsProblem>(&result)) {
        qFatal("the records refused: %s", problem->message.c_str());
    }
    return std::move(std::get<T>(result));
}

}  // namespace

class RecordsWindowTest : public WindowDriver {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<Records> records_;  // the test's own connection
    std::unique_ptr<RecordsAccess> access_;
    std::unique_ptr<Recorder> messages_;
    std::unique_ptr<RecordsWindow> records_window_;

    QString StorePath() const { return folder_->filePath(QStringLiteral("records.sqlite")); }
    RecordsLocation Store() const {
        return {RecordsLocation::Kind::SqliteFile, StorePath().toStdString()};
    }
    static velmora::RecordsOptions Options() {
        velmora::RecordsOptions options;
        options.first_number = "Q-0041";
        return options;
    }
    // Records a quote; its number.
    std::string Add(const Quote& quote) {
        return Got(records_->Add(quote)).quote.header.quote_number;
    }
    // The Records window over the store, reading `page` quotes at a time.
    RecordsWindow& ShowRecords(std::size_t page = 5) {
        access_ = std::make_unique<RecordsAccess>(
            [this]() -> std::optional<RecordsLocation> { return Store(); }, &Options);
        messages_ = std::make_unique<Recorder>();
        records_window_ = std::make_unique<RecordsWindow>(*access_, *messages_, nullptr, page);
        records_window_->show();
        if (!QTest::qWaitForWindowExposed(records_window_.get())) {
            qFatal("the Records window was not shown");
        }
        records_window_->refresh();
        return *records_window_;
    }
    template <typename T = QWidget>
    T* In(const char* name) const {
        T* control = records_window_->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr) {
            qFatal("no control %s", name);
        }
        return control;
    }
    // The numbers the list shows, top down.
    QStringList Listed() const {
        const RecordsListModel& list = records_window_->list();
        QStringList numbers;
        for (int row = 0; row < list.rowCount(); ++row) {
            numbers
                << list.data(list.index(row, RecordsListModel::Number), Qt::DisplayRole).toString();
        }
        return numbers;
    }
    QString ListedText(int row, RecordsListModel::Column column) const {
        const RecordsListModel& list = records_window_->list();
        return list.data(list.index(row, column), Qt::DisplayRole).toString();
    }
    void Search(const QString& text) {
        In<QLineEdit>("search")->clear();
        QTest::keyClicks(In<QLineEdit>("search"), text);
        QTest::keyClick(In<QLineEdit>("search"), Qt::Key_Return);
    }
    void Filter(const char* outcome) {
        auto* filter = In<QComboBox>("outcomeFilter");
        const int index = filter->findText(QString::fromLatin1(outcome));
        QVERIFY(index >= 0);
        filter->setCurrentIndex(index);
        emit filter->activated(index);
    }
    void Click(const char* button) { QTest::mouseClick(In<QPushButton>(button), Qt::LeftButton); }
    QTableWidgetItem* LineCell(int row, int column) const {
        return In<QTableWidget>("lines")->item(row, column);
    }
    // Types into a line's cell as the table's editor hands it over, and lets
    // the lines show what the records then hold.
    void TypeInLine(int row, int column, const QString& text) {
        LineCell(row, column)->setText(text);
        QCoreApplication::processEvents();
    }

  private slots:
    void initTestCase() { velmora::UseWindowLook(); }
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        records_ = Got(Records::Open(Store(), Options()));
    }
    void cleanup() {
        records_window_.reset();
        messages_.reset();
        access_.reset();
        records_.reset();
        if (recorder_) {
            recorder_->answer = UnsavedAnswer::Discard;
        }
        Close();
        qunsetenv("VELMORA_RECORDS");
        folder_.reset();
    }

    // Twelve quotes read five at a time: the first page at once, the rest as
    // the view scrolls down, newest first, none twice.
    void pagesAreReadAsTheViewScrollsDown() {
        QStringList added;
        for (int i = 1; i <= 12; ++i) {
            added.prepend(
                QString::fromStdString(Add(QuoteFor("Customer " + std::to_string(i), {"Part"}))));
        }
        RecordsWindow& window = ShowRecords(5);
        QCOMPARE(window.list().rowCount(), 5);
        QVERIFY(window.list().canFetchMore({}));
        auto* view = In<QTableView>("quotes");
        for (int scroll = 0; scroll < 10 && window.list().canFetchMore({}); ++scroll) {
            view->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(Listed(), added);
        QVERIFY(!window.list().canFetchMore({}));
        QCOMPARE(ListedText(0, RecordsListModel::Customer), QStringLiteral("Customer 12"));
        QCOMPARE(ListedText(0, RecordsListModel::Revision), QStringLiteral("1"));
        QCOMPARE(ListedText(0, RecordsListModel::Outcome), QStringLiteral("draft"));
        QCOMPARE(ListedText(0, RecordsListModel::Lines), QStringLiteral("1"));
        QVERIFY(ListedText(0, RecordsListModel::Total).contains(u'.'));
        QVERIFY(messages_->messages.isEmpty());
    }

    // The records failing while the list is read: what was read stays,
    // the failure is said once, and Refresh reads again once they work.
    void aFailureKeepsWhatIsListedAndIsSaidOnce() {
        for (int i = 1; i <= 12; ++i) {
            Add(QuoteFor("Customer " + std::to_string(i), {"Part"}));
        }
        RecordsWindow& window = ShowRecords(5);
        const QStringList first = Listed();
        QCOMPARE(first.size(), 5);
        const auto store = velmora::OpenSqliteConnection(StorePath().toStdString());
        store->RunScript("ALTER TABLE quotes RENAME TO quotes_elsewhere");
        for (int scroll = 0; scroll < 3; ++scroll) {
            In<QTableView>("quotes")->scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(Listed(), first);
        QVERIFY(!window.list().canFetchMore({}));
        QCOMPARE(messages_->messages.size(), 1);
        QVERIFY(messages_->messages[0].contains(StorePath()));

        store->RunScript("ALTER TABLE quotes_elsewhere RENAME TO quotes");
        Click("refresh");
        QCOMPARE(Listed(), first);
        QCOMPARE(messages_->messages.size(), 1);
    }

    // The search finds a quote by its customer, a part of a line or its
    // number, in any case; a customer that reads as SQL is found as typed.
    void search_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a customer, in another case")
            << QStringLiteral("acme") << QStringList{"Q-0041"};
        QTest::newRow("a part of the second line")
            << QStringLiteral("GEAR") << QStringList{"Q-0042"};
        QTest::newRow("a number") << QStringLiteral("Q-0043") << QStringList{"Q-0043"};
        QTest::newRow("a customer that reads as SQL")
            << QStringLiteral("'); DROP TABLE quotes; --") << QStringList{"Q-0043"};
        QTest::newRow("a quote in the pattern") << QStringLiteral("%'") << QStringList{};
        QTest::newRow("nothing that is held") << QStringLiteral("Sprocket") << QStringList{};
        QTest::newRow("nothing typed") << QString() << QStringList{"Q-0043", "Q-0042", "Q-0041"};
    }
    void search() {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        Add(QuoteFor("Acme Tools", {"Bracket 12-A"}));
        Add(QuoteFor("Wire & Co", {"Plate", "Gear blank"}));
        Add(QuoteFor("'); DROP TABLE quotes; --", {"Punch"}));
        ShowRecords();
        Search(search);
        QCOMPARE(Listed(), found);
        // The quotes are all still there.
        QCOMPARE(Got(records_->List({}, std::nullopt, 10)).size(), std::size_t(3));
        QVERIFY(messages_->messages.isEmpty());
    }

    // Typing searches once the typing pauses, without Return.
    void typingSearchesAfterAPause() {
        Add(QuoteFor("Acme Tools", {"Bracket"}));
        Add(QuoteFor("Wire & Co", {"Plate"}));
        ShowRecords();
        QCOMPARE(Listed().size(), 2);
        QTest::keyClicks(In<QLineEdit>("search"), QStringLiteral("wire"));
        QTRY_COMPARE(Listed(), QStringList{"Q-0042"});
    }

    // The filter lists the quotes of one outcome, and All every quote.
    void theOutcomeFilterListsOneOutcome() {
        const std::string won = Add(QuoteFor("Acme Tools", {"Bracket"}));
        const std::string lost = Add(QuoteFor("Wire & Co", {"Plate"}));
        const std::string draft = Add(QuoteFor("Die Works", {"Punch"}));
        Got(records_->SetOutcome(won, Outcome::Won));
        Got(records_->SetOutcome(lost, Outcome::Lost, "price"));
        ShowRecords();
        const struct {
            const char* filter;
            QStringList listed;
        } cases[] = {
            {"won", {"Q-0041"}},
            {"lost", {"Q-0042"}},
            {"draft", {"Q-0043"}},
            {"sent", {}},
            {"All", {"Q-0043", "Q-0042", "Q-0041"}},
        };
        for (const auto& c : cases) {
            Filter(c.filter);
            QVERIFY2(Listed() == c.listed, c.filter);
        }
        Search(QStringLiteral("wire"));
        Filter("won");
        QCOMPARE(Listed(), QStringList{});
        Filter("lost");
        QCOMPARE(Listed(), QStringList{"Q-0042"});
        QCOMPARE(ListedText(0, RecordsListModel::Outcome), QStringLiteral("lost"));
        Q_UNUSED(draft);
    }

    // The chosen quote's revisions, latest first; Open hands over the
    // revision chosen, as it was saved.
    void openHandsOverTheChosenRevision() {
        Quote quote = QuoteFor("Acme", {"Bracket"});
        const velmora::RecordedRevision first = Got(records_->Add(quote));
        Quote second = first.quote;
        second.header.customer_name = "Acme Tools";
        second.lines.push_back(PricedLine("Plate"));
        Got(records_->Add(second));
        RecordsWindow& window = ShowRecords();
        std::optional<Quote> opened;
        connect(&window, &RecordsWindow::openRequested, this,
                [&opened](const Quote& quote) { opened = quote; });
        window.choose(0);
        QCOMPARE(In<QGroupBox>("details")->title(), QStringLiteral("Quote Q-0041"));
        auto* revisions = In<QTableWidget>("revisions");
        QCOMPARE(revisions->rowCount(), 2);
        QCOMPARE(revisions->item(0, 0)->text(), QStringLiteral("2"));
        QCOMPARE(revisions->item(1, 0)->text(), QStringLiteral("1"));
        QCOMPARE(revisions->item(1, 2)->text(), QStringLiteral("Acme"));

        revisions->selectRow(1);
        Click("open");
        QVERIFY(opened.has_value());
        QVERIFY(*opened == first.quote);
        QCOMPARE(opened->header.revision, std::int64_t(1));

        revisions->selectRow(0);
        Click("open");
        QCOMPARE(opened->header.revision, std::int64_t(2));
        QCOMPARE(opened->header.customer_name, std::string("Acme Tools"));
        QCOMPARE(opened->lines.size(), std::size_t(2));
        QVERIFY(messages_->messages.isEmpty());
    }

    // A revision whose kept text is not a quote, as a damaged or forged
    // store may give: one message, and nothing opens.
    void aRevisionThatIsNotAQuoteIsSaidAndNothingOpens() {
        const std::string number = Add(QuoteFor("Acme", {"Bracket"}));
        const std::vector<velmora::SqlValue> forged{number, std::string("\x89PNG\r\n")};
        velmora::OpenSqliteConnection(StorePath().toStdString())
            ->Run(
                "INSERT INTO revisions (number, revision, saved_at, customer, lines, "
                "total_cents, file_text) VALUES ($1, 2, '2026-12-13T15:20:03Z', 'Acme', 1, "
                "NULL, $2)",
                forged);
        RecordsWindow& window = ShowRecords();
        std::optional<Quote> opened;
        connect(&window, &RecordsWindow::openRequested, this,
                [&opened](const Quote& quote) { opened = quote; });
        window.choose(0);
        QCOMPARE(In<QTableWidget>("revisions")->rowCount(), 2);
        Click("open");
        QVERIFY(!opened.has_value());
        QCOMPARE(messages_->messages,
                 QStringList{"Cannot open revision 2 of quote \"Q-0041\": it is not a Velmora "
                             "quote"});
        In<QTableWidget>("revisions")->selectRow(1);
        Click("open");
        QVERIFY(opened.has_value());
        QCOMPARE(messages_->messages.size(), 1);
    }

    // An outcome set with its reason is kept, and the list read again
    // shows it with the quote still chosen.
    void anOutcomeSetShowsInTheListAfterRefresh() {
        Add(QuoteFor("Acme Tools", {"Bracket"}));
        const std::string number = Add(QuoteFor("Wire & Co", {"Plate"}));
        RecordsWindow& window = ShowRecords();
        window.choose(0);
        QCOMPARE(*window.chosen(), number);
        QVERIFY(In<QLabel>("linesNote")->text().contains(QStringLiteral("once the quote is won")));
        QCOMPARE(In<QComboBox>("outcome")->currentText(), QStringLiteral("draft"));
        In<QComboBox>("outcome")->setCurrentIndex(In<QComboBox>("outcome")->findText("lost"));
        In<QLineEdit>("reason")->setText(QStringLiteral("lead time too long"));
        Click("setOutcome");
        QCOMPARE(ListedText(0, RecordsListModel::Outcome), QStringLiteral("lost"));
        QCOMPARE(ListedText(1, RecordsListModel::Outcome), QStringLiteral("draft"));
        QCOMPARE(*window.chosen(), number);
        const auto listed = Got(records_->List({}, std::nullopt, 10));
        QCOMPARE(listed[0].outcome, Outcome::Lost);
        QCOMPARE(listed[0].outcome_reason, std::string("lead time too long"));

        // Another desk marks it won; Refresh shows it, and its lines open
        // to actual times.
        Got(records_->SetOutcome(number, Outcome::Won));
        Click("refresh");
        QCOMPARE(ListedText(0, RecordsListModel::Outcome), QStringLiteral("won"));
        QCOMPARE(In<QComboBox>("outcome")->currentText(), QStringLiteral("won"));
        QVERIFY(LineCell(0, RecordsWindow::LineActual)->flags() & Qt::ItemIsEditable);
        QVERIFY(messages_->messages.isEmpty());
    }

    // On a won quote the actual times typed are kept; a time that is not a
    // number of minutes is refused in one message and nothing is kept; on a
    // quote that is no longer won the records refuse it.
    void actualTimesAreKeptOnAWonQuoteOnly() {
        const std::string number = Add(QuoteFor("Acme Tools", {"Bracket", "Plate"}));
        Add(QuoteFor("Wire & Co", {"Gear"}));
        Got(records_->SetOutcome(number, Outcome::Won));
        RecordsWindow& window = ShowRecords();

        // A quote not won shows its lines, read-only, and says why.
        window.choose(0);
        QCOMPARE(In<QTableWidget>("lines")->rowCount(), 1);
        QVERIFY(!(LineCell(0, RecordsWindow::LineActual)->flags() & Qt::ItemIsEditable));
        QVERIFY(In<QLabel>("linesNote")->text().contains(QStringLiteral("once the quote is won")));

        window.choose(1);
        QCOMPARE(*window.chosen(), number);
        const std::vector<RecordedLine> before = Got(records_->Lines(number));
        QCOMPARE(In<QTableWidget>("lines")->rowCount(), 2);
        QCOMPARE(LineCell(1, RecordsWindow::LinePart)->text(), QStringLiteral("Plate"));
        QCOMPARE(LineCell(0, RecordsWindow::LineQuantity)->text(), QStringLiteral("10"));
        QVERIFY(before[0].estimate_minutes_per_part.has_value());
        QCOMPARE(LineCell(0, RecordsWindow::LineEstimate)->text(),
                 QString::number(*before[0].estimate_minutes_per_part));

        TypeInLine(0, RecordsWindow::LineActual, QStringLiteral(" 118.5 "));
        TypeInLine(0, RecordsWindow::LineSetup, QStringLiteral("30"));
        QCOMPARE(Got(records_->Lines(number))[0].actual, (ActualTime{118.5, 30, std::nullopt}));
        QCOMPARE(LineCell(0, RecordsWindow::LineActual)->text(), QStringLiteral("118.50"));
        TypeInLine(0, RecordsWindow::LineReason, QStringLiteral("wire break"));
        LineCell(0, RecordsWindow::LineLeaveOut)->setCheckState(Qt::Checked);
        QCoreApplication::processEvents();
        QCOMPARE(Got(records_->Lines(number))[0].actual,
                 (ActualTime{118.5, 30, std::string("wire break")}));
        QVERIFY(messages_->messages.isEmpty());

        for (const char* typed : {"abc", "-5", "1.234", "12,5", "1e3", " "}) {
            messages_->messages.clear();
            TypeInLine(1, RecordsWindow::LineActual, QString::fromLatin1(typed));
            QCOMPARE(messages_->messages.size(), 1);
            QVERIFY2(messages_->messages[0].startsWith(
                         QStringLiteral("Line 2: the actual cutting minutes per part must be")),
                     typed);
            QVERIFY2(!Got(records_->Lines(number))[1].actual.has_value(), typed);
            QCOMPARE(LineCell(1, RecordsWindow::LineActual)->text(), QString());
        }

        messages_->messages.clear();
        TypeInLine(0, RecordsWindow::LineSetup, QStringLiteral("half an hour"));
        QCOMPARE(messages_->messages,
                 QStringList{"Line 1: the setup minutes must be a number from 0 with at most two "
                             "decimals, such as 20, or empty for none"});
        QCOMPARE(LineCell(0, RecordsWindow::LineSetup)->text(), QStringLiteral("30.00"));

        // Another desk marks the quote lost while it is shown as won.
        messages_->messages.clear();
        Got(records_->SetOutcome(number, Outcome::Lost));
        TypeInLine(1, RecordsWindow::LineActual, QStringLiteral("12"));
        QCOMPARE(messages_->messages.size(), 1);
        QVERIFY(!Got(records_->Lines(number))[1].actual.has_value());
        QCOMPARE(Got(records_->Lines(number))[0].actual,
                 (ActualTime{118.5, 30, std::string("wire break")}));
    }

    // A store that is a picture: one message, an empty list, and nothing
    // asked of it again until the next query.
    void aStoreThatIsNotOneIsSaidOnce() {
        records_.reset();
        QFile::remove(StorePath());
        QFile picture(StorePath());
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4096, 'x'));
        picture.close();
        RecordsWindow& window = ShowRecords();
        QCOMPARE(window.list().rowCount(), 0);
        QCOMPARE(messages_->messages.size(), 1);
        In<QTableView>("quotes")->scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(messages_->messages.size(), 1);
        QVERIFY(!In<QGroupBox>("details")->isEnabled());
    }

    // Estimate → Records… (Ctrl+R) opens the window, made when first asked
    // for, over the records the environment names; Open shows the revision
    // in the quote window with no file, after asking about unsaved changes.
    void theEstimateMenuOpensTheRecordsAndARevisionOpensInTheQuoteWindow() {
        const std::string number = Add(QuoteFor("Acme Tools", {"Bracket", "Plate"}));
        qputenv("VELMORA_RECORDS", StorePath().toLocal8Bit());
        Open();
        QVERIFY(window_->findChild<RecordsWindow*>() == nullptr);
        QAction* entry = MenuEntry("&Records…");
        QCOMPARE(entry->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        entry->trigger();
        auto* window = window_->findChild<RecordsWindow*>();
        QVERIFY(window != nullptr && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Records"));
        QCOMPARE(window->list().rowCount(), 1);

        // A quote with changes not saved stays when the answer is Cancel.
        window_->Document().Show().addLine(PricedLine("Unsaved"));
        recorder_->answer = UnsavedAnswer::Cancel;
        window->choose(0);
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("open")), Qt::LeftButton);
        QCOMPARE(recorder_->questions.size(), 1);
        velmora::QuoteWindow* quote = window_->findChild<velmora::QuoteWindow*>();
        QCOMPARE(quote->quote().lines.size(), std::size_t(1));

        recorder_->answer = UnsavedAnswer::Discard;
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("open")), Qt::LeftButton);
        QCOMPARE(quote->quote().header.quote_number, number);
        QCOMPARE(quote->quote().header.revision, std::int64_t(1));
        QCOMPARE(quote->quote().lines.size(), std::size_t(2));
        QVERIFY(quote->file().isEmpty());
        QVERIFY(!quote->isModified());
        QVERIFY(recorder_->messages.isEmpty());

        // Opened again, the same window reads the list again.
        Add(QuoteFor("Wire & Co", {"Gear"}));
        entry->trigger();
        QCOMPARE(window_->findChildren<RecordsWindow*>().size(), 1);
        QCOMPARE(window->list().rowCount(), 2);

        // A revision this program records shows at once, newest first.
        quote->addLine(PricedLine("Added"));
        QVERIFY(window_->Document().SaveTo(folder_->filePath(QStringLiteral("acme.velmora"))));
        QCOMPARE(window->list().rowCount(), 2);
        QCOMPARE(window->list().summary(0).number, number);
        QCOMPARE(window->list().summary(0).revision, std::int64_t(2));
    }

    // A picture of the window with a few dozen quotes, one of them won and
    // chosen with an actual time entered.
    void picturesTheWindow() {
        const char* customers[] = {"Acme Tools", "Wire & Co", "Die Works", "Northern Molds",
                                   "Precision Gears"};
        for (int i = 0; i < 30; ++i) {
            Add(QuoteFor(customers[i % 5], {"Bracket 12-A", "Plate", "Gear blank"}));
        }
        const std::string won = Add(QuoteFor("Acme Tools", {"Punch", "Die insert"}));
        Got(records_->SetOutcome(won, Outcome::Won, "best lead time"));
        Got(records_->SetActual(won, 1, ActualTime{95.25, 40, std::nullopt}));
        RecordsWindow& window = ShowRecords(200);
        window.choose(0);
        QCoreApplication::processEvents();
        QVERIFY(window.grab().save(PicturePath(QStringLiteral("records-window.png"))));
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The settings go into a folder of the test's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    RecordsWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "records_window_test.moc"
