// The quote saved into the shop's records, on the offscreen platform, over a
// real SQLite file: numbers and revisions given on save, a newer revision met
// by a question, records out of reach, the customer quote marked sent, and
// where the shop settings put the records.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "quote/quote_file.h"
#include "quote/shop_settings_file.h"
#include "records/records.h"
#include "records/test_stores.h"
#include "window/quote_document.h"
#include "window/quote_window.h"
#include "window/sheets.h"
#include "window/shop_settings_dialog.h"
#include "window/shop_settings_store.h"
#include "window_driver.h"

using velmora::Outcome;
using velmora::QuoteWindow;
using velmora::Records;
using velmora::RecordsLocation;
using velmora::StaleAnswer;
using velmora::UnsavedAnswer;

Q_DECLARE_METATYPE(StaleAnswer)

class QuoteRecordsTest : public WindowDriver {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<velmora::test::TestStore> shared_;

    QString Path(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
    QuoteWindow* Quote() const { return window_->findChild<QuoteWindow*>(); }
    velmora::QuoteDocument& Document() const { return window_->Document(); }
    void Customer(QuoteWindow& quote, const char* name) {
        quote.findChild<QLineEdit*>(QStringLiteral("customerName"))
            ->setText(QString::fromUtf8(name));
    }
    // The records the window uses unless a test says otherwise: a fresh
    // SQLite file, or a fresh database on the server of the run.
    QString SharedPlace() const { return QString::fromStdString(shared_->Location().where); }
    std::unique_ptr<Records> Shared() const { return OpenStore(shared_->Location()); }
    // The records in a file, opened beside the window's.
    static std::unique_ptr<Records> Store(const QString& path) {
        return OpenStore({RecordsLocation::Kind::SqliteFile, path.toStdString()});
    }
    static std::unique_ptr<Records> OpenStore(const RecordsLocation& place) {
        const QString path = QString::fromStdString(place.where);
        auto opened = Records::Open(place);
        if (auto* records = std::get_if<std::unique_ptr<Records>>(&opened)) {
            return std::move(*records);
        }
        qFatal("the records at %s can't be opened: %s", qPrintable(path),
               std::get<velmora::RecordsProblem>(opened).message.c_str());
    }
    static std::size_t RevisionsOf(Records& records, const char* number) {
        auto revisions = records.Revisions(number);
        const auto* held = std::get_if<std::vector<velmora::RevisionSummary>>(&revisions);
        return held == nullptr ? 0 : held->size();
    }
    static Outcome OutcomeOf(Records& records, const char* number) {
        auto listed = records.List({number, std::nullopt}, std::nullopt, 10);
        for (const velmora::QuoteSummary& quote :
             std::get<std::vector<velmora::QuoteSummary>>(listed)) {
            if (quote.number == number) {
                return quote.outcome;
            }
        }
        qFatal("no quote %s", number);
    }
    static velmora::Quote FileQuote(const QString& path) {
        auto read = velmora::ReadQuoteFile(path.toStdString());
        if (const auto* problem = std::get_if<std::string>(&read)) {
            qFatal("%s", problem->c_str());
        }
        return std::get<velmora::Quote>(read);
    }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A new quote of one priced line, in the quote window.
    QuoteWindow& NewQuote(const char* customer) {
        Document().New();
        Document().AddLine(PricedLine("Bracket"));
        Customer(*Quote(), customer);
        return *Quote();
    }

  private slots:
    void initTestCase() { velmora::UseWindowLook(); }
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).clear();
        QFile::remove(QString::fromStdString(velmora::ShopSettingsPath()->string()));
        shared_ = std::make_unique<velmora::test::TestStore>();
        qputenv("VELMORA_RECORDS", SharedPlace().toLocal8Bit());
        // This computer's file starts empty too.
        const QString here = QString::fromStdString(velmora::DefaultRecordsPath()->string());
        for (const char* end : {"", "-wal", "-shm"}) {
            QFile::remove(here + QString::fromLatin1(end));
        }
        Open();
        recorder_->answer = UnsavedAnswer::Discard;
    }
    void cleanup() {
        recorder_->answer = UnsavedAnswer::Discard;
        Close();
        shared_.reset();
        folder_.reset();
    }

    // The first save gives the shop's first number and revision 1, which
    // the file and the title show; a save without a change records nothing,
    // a change gives the next revision, and a new quote the next number.
    void savingGivesTheNumberAndARevisionForEachChange() {
        velmora::ShopSettings shop;
        shop.next_quote_number = "Q-0041";
        window_->Shop().Set(shop);
        QuoteWindow& quote = NewQuote("Acme Tools");
        QVERIFY(quote.windowTitle().startsWith(QStringLiteral("New quote")));

        const QString file = Path("acme.velmora");
        QVERIFY(Document().SaveTo(file));
        QCOMPARE(quote.quote().header.quote_number, std::string("Q-0041"));
        QCOMPARE(quote.quote().header.revision, std::int64_t(1));
        QCOMPARE(quote.windowTitle(), QStringLiteral("Quote Q-0041 rev 1 — acme.velmora[*]"));
        QVERIFY(!quote.isWindowModified());
        QCOMPARE(quote.findChild<QLineEdit*>(QStringLiteral("quoteNumber"))->text(),
                 QStringLiteral("Q-0041"));
        QVERIFY(FileQuote(file) == quote.quote());

        QVERIFY(Document().SaveTo(file));
        QVERIFY(Document().SaveTo(Path("copy.velmora")));
        QCOMPARE(RevisionsOf(*Shared(), "Q-0041"), std::size_t(1));

        Customer(quote, "Acme Tools Ltd");
        QVERIFY(Document().SaveTo(file));
        QCOMPARE(quote.windowTitle(), QStringLiteral("Quote Q-0041 rev 2 — acme.velmora[*]"));
        QCOMPARE(FileQuote(file).header.revision, std::int64_t(2));
        QCOMPARE(RevisionsOf(*Shared(), "Q-0041"), std::size_t(2));

        NewQuote("Wire & Co");
        QVERIFY(Document().SaveTo(Path("wire.velmora")));
        QCOMPARE(Quote()->quote().header.quote_number, std::string("Q-0042"));
        QCOMPARE(Quote()->quote().header.revision, std::int64_t(1));
        // The records hand the numbers out; the settings keep the first.
        QCOMPARE(window_->Shop().Settings().next_quote_number, std::string("Q-0041"));
        QCOMPARE(recorder_->messages, QStringList());
    }

    // A quote opened with its revision, from its file or from the records,
    // is recorded as it was read: saved unchanged, it makes no revision;
    // changed, the next one.
    void aQuoteOpenedWithItsRevisionIsRecordedAsRead() {
        NewQuote("Acme Tools");
        const QString file = Path("acme.velmora");
        QVERIFY(Document().SaveTo(file));
        Close();
        Open();
        recorder_->answer = UnsavedAnswer::Discard;
        QVERIFY(Document().Open(file));
        QCOMPARE(Quote()->windowTitle(), QStringLiteral("Quote 1 rev 1 — acme.velmora[*]"));
        QVERIFY(Document().SaveTo(file));
        QCOMPARE(RevisionsOf(*Shared(), "1"), std::size_t(1));
        Customer(*Quote(), "Acme");
        QVERIFY(Document().SaveTo(file));
        QCOMPARE(RevisionsOf(*Shared(), "1"), std::size_t(2));

        // So is one opened from the records.
        auto text = Shared()->RevisionText("1", 1);
        auto parsed = velmora::ParseQuote(std::get<std::string>(text));
        Document().OpenFromRecords(std::get<velmora::Quote>(parsed));
        QCOMPARE(Quote()->windowTitle(), QStringLiteral("Quote 1 rev 1 — New quote[*]"));
        QVERIFY(Document().SaveTo(Path("first.velmora")));
        QCOMPARE(RevisionsOf(*Shared(), "1"), std::size_t(2));
        QCOMPARE(recorder_->messages, QStringList());
    }

    // Two desks on one store: the one that saves behind the other's newer
    // revision is asked, and its answer saves on top of it, as a new quote,
    // or nothing.
    void aStaleRevisionIsSavedAsTheQuestionIsAnswered_data() {
        QTest::addColumn<StaleAnswer>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("revision");
        QTest::newRow("on top") << StaleAnswer::OnTopOfLatest << QStringLiteral("1") << qint64(3);
        QTest::newRow("as new") << StaleAnswer::AsNewQuote << QStringLiteral("2") << qint64(1);
        QTest::newRow("cancel") << StaleAnswer::Cancel << QStringLiteral("1") << qint64(1);
    }
    void aStaleRevisionIsSavedAsTheQuestionIsAnswered() {
        QFETCH(StaleAnswer, answer);
        QFETCH(QString, number);
        QFETCH(qint64, revision);
        NewQuote("Acme Tools");
        const QString shared = Path("shared.velmora");
        QVERIFY(Document().SaveTo(shared));

        Recorder other_messages;
        velmora::Main other(other_messages);
        other_messages.answer = UnsavedAnswer::Discard;
        QVERIFY(other.Document().Open(shared));
        QuoteWindow* theirs = other.findChild<QuoteWindow*>();

        Customer(*Quote(), "Acme Tools Ltd");
        QVERIFY(Document().SaveTo(shared));
        QCOMPARE(Quote()->quote().header.revision, std::int64_t(2));

        Customer(*theirs, "Acme");
        other_messages.stale_answer = answer;
        const QString mine = Path("mine.velmora");
        QCOMPARE(other.Document().SaveTo(mine), answer != StaleAnswer::Cancel);
        QCOMPARE(other_messages.questions.size(), 1);
        const QString& question = other_messages.questions[0];
        QVERIFY2(question.contains(QStringLiteral("revision 2")), qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("saved ")), qPrintable(question));
        QVERIFY2(question.endsWith(
                     QStringLiteral("Save yours on top of it, as revision 3, or as a new quote?")),
                 qPrintable(question));
        QCOMPARE(other_messages.messages, QStringList());
        QCOMPARE(theirs->quote().header.quote_number, number.toStdString());
        QCOMPARE(theirs->quote().header.revision, revision);
        QCOMPARE(theirs->isWindowModified(), answer == StaleAnswer::Cancel);
        QCOMPARE(QFile::exists(mine), answer != StaleAnswer::Cancel);
        if (QFile::exists(mine)) {
            QVERIFY(FileQuote(mine) == theirs->quote());
        }
        const auto store = Shared();
        QCOMPARE(RevisionsOf(*store, "1"),
                 std::size_t(answer == StaleAnswer::OnTopOfLatest ? 3 : 2));
        QCOMPARE(RevisionsOf(*store, "2"), std::size_t(answer == StaleAnswer::AsNewQuote ? 1 : 0));
        other.Document().MaybeQuit();
    }

    // Records that can't be used leave the file saved as it is, with one
    // message; the next save, once they can be used, records the quote.
    void recordsOutOfReachLeaveTheFileSavedAndTheNextSaveTriesAgain_data() {
        QTest::addColumn<QString>("store");
        QTest::newRow("a path inside a file") << QStringLiteral("plain/records.sqlite");
        QTest::newRow("a picture") << QStringLiteral("picture.png");
    }
    void recordsOutOfReachLeaveTheFileSavedAndTheNextSaveTriesAgain() {
        QFETCH(QString, store);
        QFile plain(Path("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0);
        plain.close();
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(Path("picture.png")));
        const QByteArray picture_bytes = Contents(Path("picture.png"));
        const QString bad = folder_->filePath(store);
        qputenv("VELMORA_RECORDS", bad.toLocal8Bit());

        QuoteWindow& quote = NewQuote("Acme Tools");
        const QString file = Path("acme.velmora");
        QVERIFY(Document().SaveTo(file));
        QCOMPARE(recorder_->messages.size(), 1);
        const QString& message = recorder_->messages[0];
        QVERIFY2(message.startsWith(QStringLiteral(
                     "The quote is saved, but the shop's records did not record it:\n")),
                 qPrintable(message));
        QVERIFY2(message.contains(bad), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral(".\nThe next save tries again.")),
                 qPrintable(message));
        QVERIFY(FileQuote(file) == quote.quote());
        QCOMPARE(quote.quote().header.quote_number, std::string());
        QCOMPARE(quote.quote().header.revision, std::int64_t(0));
        QVERIFY(!quote.isWindowModified());
        QCOMPARE(Contents(Path("picture.png")), picture_bytes);

        qputenv("VELMORA_RECORDS", SharedPlace().toLocal8Bit());
        QVERIFY(Document().Save());
        QCOMPARE(recorder_->messages.size(), 1);
        QCOMPARE(quote.quote().header.quote_number, std::string("1"));
        QCOMPARE(FileQuote(file).header.revision, std::int64_t(1));
    }

    // The records are where the command line names them, else where
    // VELMORA_RECORDS does, else where the shop settings do, else in this
    // computer's file; settings that move them are followed at once.
    void theRecordsAreWhereTheCommandLineTheEnvironmentOrTheSettingsSay_data() {
        QTest::addColumn<QString>("command_line");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("recorded_in");  // empty: this computer's file
        QTest::newRow("the command line's") << "line.sqlite"
                                            << "environment.sqlite"
                                            << "line.sqlite";
        QTest::newRow("the environment's") << ""
                                           << "environment.sqlite"
                                           << "environment.sqlite";
        QTest::newRow("this computer's") << ""
                                         << ""
                                         << "";
    }
    void theRecordsAreWhereTheCommandLineTheEnvironmentOrTheSettingsSay() {
        QFETCH(QString, command_line);
        QFETCH(QString, environment);
        QFETCH(QString, recorded_in);
        const auto place = [this](const QString& name) {
            return name.isEmpty() ? QString() : folder_->filePath(name);
        };
        const QString here = QString::fromStdString(velmora::DefaultRecordsPath()->string());
        window_->UseRecordsNamed(place(command_line).toStdString());
        qputenv("VELMORA_RECORDS", place(environment).toLocal8Bit());
        velmora::ShopSettings shop;
        shop.next_quote_number = "S-1";
        window_->Shop().Set(shop);
        NewQuote("Acme Tools");
        QVERIFY(Document().SaveTo(Path("acme.velmora")));
        QCOMPARE(recorder_->messages, QStringList());
        const QString recorded = recorded_in.isEmpty() ? here : place(recorded_in);
        for (const QString& store : {place(QStringLiteral("line.sqlite")),
                                     place(QStringLiteral("environment.sqlite")), here}) {
            QCOMPARE(QFile::exists(store), store == recorded);
        }
        QCOMPARE(RevisionsOf(*Store(recorded), "S-1"), std::size_t(1));

        // A server in the settings, once neither the command line nor the
        // environment names the records: the next save goes to it, and
        // this one can't be reached.
        qunsetenv("VELMORA_RECORDS");
        window_->UseRecordsNamed({});
        Customer(*Quote(), "Acme Tools Ltd");
        QVERIFY(Document().SaveTo(Path("acme.velmora")));
        QCOMPARE(recorder_->messages, QStringList());
        shop.records = "postgresql://velmora@127.0.0.1:1/velmora";
        window_->Shop().Set(shop);
        Customer(*Quote(), "Acme");
        QVERIFY(Document().SaveTo(Path("acme.velmora")));
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].contains(
                     QStringLiteral("\nThe records at postgresql://velmora@127.0.0.1:1/velmora "
                                    "can't be reached")),
                 qPrintable(recorder_->messages[0]));
        QCOMPARE(RevisionsOf(*Store(here), "S-1"), std::size_t(recorded_in.isEmpty() ? 2 : 1));
    }

    // Once its customer quote is saved as PDF, a recorded draft is offered
    // to be marked sent; once sent, or for the job sheet, nothing is asked.
    void theCustomerQuoteSavedAsPdfOffersToMarkTheQuoteSent_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void theCustomerQuoteSavedAsPdfOffersToMarkTheQuoteSent() {
        QFETCH(bool, yes);
        NewQuote("Acme Tools");
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(false, Path("job.pdf")));
        QVERIFY(Document().SaveTo(Path("acme.velmora")));
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(false, Path("job.pdf")));
        QCOMPARE(recorder_->questions, QStringList());

        recorder_->yes = yes;
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(true, Path("customer.pdf")));
        QCOMPARE(recorder_->questions,
                 QStringList{QStringLiteral("Mark quote 1 as sent to the customer?")});
        QCOMPARE(OutcomeOf(*Shared(), "1"), yes ? Outcome::Sent : Outcome::Draft);
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(true, Path("customer.pdf")));
        QCOMPARE(recorder_->questions.size(), yes ? 1 : 2);
        QCOMPARE(recorder_->messages, QStringList());
    }

    // Records out of reach once the customer quote is out: one message,
    // and no question.
    void markingSentWithTheRecordsOutOfReachIsSaidOnce() {
        NewQuote("Acme Tools");
        QVERIFY(Document().SaveTo(Path("acme.velmora")));
        QDir().mkpath(Path("folder.sqlite"));
        qputenv("VELMORA_RECORDS", Path("folder.sqlite").toLocal8Bit());
        window_->ShopRecords().Reset();
        QVERIFY(window_->SheetOutput().WriteQuoteSheetPdf(true, Path("customer.pdf")));
        QCOMPARE(recorder_->questions, QStringList());
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].startsWith(
                     QStringLiteral("Quote 1 could not be marked sent:\n")),
                 qPrintable(recorder_->messages[0]));
    }

    // A quote without a number goes to no customer: the refusal comes
    // before any file is written.
    void theCustomerQuoteOfAQuoteWithoutANumberIsRefused() {
        NewQuote("Acme Tools");
        const QString customer = Path("customer.pdf");
        QVERIFY(!window_->SheetOutput().WriteQuoteSheetPdf(true, customer));
        QVERIFY(!QFile::exists(customer));
        QCOMPARE(recorder_->messages,
                 QStringList{QStringLiteral(
                     "The customer quote can't be made without the quote's number: save the "
                     "quote, and the shop's records give it one, or type one in")});
        QCOMPARE(recorder_->questions, QStringList());
    }

    // The shop settings name the records' place: this computer's file, or a
    // server's URL without a password; Test connection says whether the
    // place chosen can be used.
    void theShopSettingsSayWhereTheRecordsAre() {
        velmora::ShopSettings shop;
        velmora::ShopSettingsDialog dialog(shop, *recorder_, window_.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* here = dialog.findChild<QRadioButton*>(QStringLiteral("recordsHere"));
        auto* shared = dialog.findChild<QRadioButton*>(QStringLiteral("recordsShared"));
        auto* url = dialog.findChild<QLineEdit*>(QStringLiteral("recordsUrl"));
        auto* test = dialog.findChild<QPushButton*>(QStringLiteral("testConnection"));
        auto* problem = dialog.findChild<QLabel*>(QStringLiteral("problem"));
        const QString file = QString::fromStdString(velmora::DefaultRecordsPath()->string());
        QVERIFY(here->isChecked());
        QVERIFY(!url->isEnabled());
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("recordsPath"))->text(), file);
        QVERIFY(
            !dialog.findChild<QLineEdit*>(QStringLiteral("nextQuoteNumber"))->toolTip().isEmpty());

        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(recorder_->messages,
                 QStringList{QStringLiteral("The records at %1 can be used.").arg(file)});
        QVERIFY(QFile::exists(file));

        shared->click();
        QVERIFY(url->isEnabled());
        QTest::keyClicks(url, QStringLiteral("postgresql://velmora@127.0.0.1:1/velmora"));
        QCOMPARE(dialog.settings().records,
                 std::string("postgresql://velmora@127.0.0.1:1/velmora"));
        recorder_->messages.clear();
        QTest::mouseClick(test, Qt::LeftButton);
        QCOMPARE(recorder_->messages.size(), 1);
        QVERIFY2(recorder_->messages[0].startsWith(QStringLiteral(
                     "The records at postgresql://velmora@127.0.0.1:1/velmora can't be reached")),
                 qPrintable(recorder_->messages[0]));

        struct Refused {
            const char* url;
            const char* problem;
        };
        const Refused refused[] = {
            {"postgresql://velmora:secret@server/velmora",
             "The records' address holds a password: leave it out, and give it in ~/.pgpass, "
             "PGPASSWORD or a service file"},
            {"",
             "Give the shared PostgreSQL server's address, "
             "postgresql://user@host:port/database, or choose this computer"},
            {"server/velmora",
             "Where the records are is empty, for this computer's own file, or "
             "a PostgreSQL server's address, "
             "postgresql://user@host:port/database"},
        };
        for (const Refused& r : refused) {
            url->setText(QString::fromUtf8(r.url));
            recorder_->messages.clear();
            QTest::mouseClick(test, Qt::LeftButton);
            QCOMPARE(recorder_->messages, QStringList{QString::fromUtf8(r.problem)});
            dialog.accept();
            QVERIFY(dialog.isVisible());
            QCOMPARE(problem->text(), QString::fromUtf8(r.problem));
        }

        url->setText(QStringLiteral("postgresql://desk@server/velmora"));
        QVERIFY(dialog.grab().save(PicturePath(QStringLiteral("shop-settings.png"))));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        here->click();
        QCOMPARE(dialog.settings().records, std::string());
    }
};

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The settings and this computer's records go into folders of the
    // test's own.
    QTemporaryDir configuration;
    qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    QApplication app(argc, argv);
    QuoteRecordsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "quote_records_test.moc"
