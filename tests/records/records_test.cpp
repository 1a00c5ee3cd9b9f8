/*
 * Tests of the Records store: how numbers and revisions are given out and refused, paging and
 * searching the list, bad bytes in text, outcomes and actual times, that a stored revision can't
 * be changed in place, and that a newer or foreign database is not opened. The fixture gives each
 * test a fresh TestStore and opens the records with first number Q-0041 and a fake clock. Its
 * helpers Added and Listed unwrap the returned variants and turn a RecordsProblem into a test
 * failure, so each test reads as a straight sequence of calls.
 */
#include "records/records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "quote/examples.h"
#include "quote/quote_file.h"
#include "records/sql_connection.h"
#include "test_stores.h"

namespace velmora {
namespace {

// Each test on a fresh store of the kind the run is for: an SQLite file,
// or a database on a PostgreSQL server.
class RecordsTest : public ::testing::Test {
  protected:
    // Runs before each test, so records_ is open on this test's own store.
    void SetUp() override { records_ = OpenRecords(); }

    // Also called mid-test to reopen the same store; on failure it records the problem and returns
    // nullptr.
    std::unique_ptr<Records> OpenRecords() {
        RecordsOptions options;
        options.first_number = "Q-0041";
        // Each call reads a time one second later than the last: 15:20:10Z, then 15:20:11Z. clock_
        // lives in the fixture, so the count goes on across reopenings.
        options.now = [this] { return "2026-12-13T15:20:" + std::to_string(10 + clock_++) + "Z"; };
        auto opened = Records::Open(store_.Location(), options);
        if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
            ADD_FAILURE() << problem->message;
            return nullptr;
        }
        return std::move(std::get<std::unique_ptr<Records>>(opened));
    }

    // Two lines from examples::CheckedLine, only the first renamed; the default part name is what
    // the outcomes test reads back from the first recorded line.
    static Quote QuoteFor(std::string customer, std::string part = "Bracket 12-A") {
        Quote quote;
        quote.header.customer_name = std::move(customer);
        quote.header.date = "2026-12-13";
        QuoteLine line = examples::CheckedLine();
        line.part = std::move(part);
        quote.lines = {line, examples::CheckedLine()};
        return quote;
    }

    // On a problem it returns an empty RecordedRevision, so the test goes on and reports its later
    // checks too.
    RecordedRevision Added(const Quote& quote, AddMode mode = AddMode::AsSaved) {
        auto added = records_->Add(quote, mode);
        if (const auto* problem = std::get_if<RecordsProblem>(&added)) {
            ADD_FAILURE() << problem->message;
            return {};
        }
        return std::get<RecordedRevision>(added);
    }

    // One page of up to 1000 with no cursor, more than any test here adds, so it is the whole
    // list.
    std::vector<QuoteSummary> Listed(QuoteQuery query = {}) {
        auto listed = records_->List(query, std::nullopt, 1000);
        EXPECT_TRUE(std::holds_alternative<std::vector<QuoteSummary>>(listed));
        return std::get<std::vector<QuoteSummary>>(listed);
    }

    // Declared before records_, so it is destroyed after them.
    test::TestStore store_;
    std::unique_ptr<Records> records_;
    int clock_ = 0;
};

TEST_F(RecordsTest, RevisionsFollowTheRulesOfTheirNumberAndRevision) {
    // A quote without a number gets the shop's first one, as revision 1;
    // the file kept is the quote with both.
    const RecordedRevision first = Added(QuoteFor("Acme"));
    EXPECT_EQ(first.quote.header.quote_number, "Q-0041");
    EXPECT_EQ(first.quote.header.revision, 1);
    EXPECT_EQ(first.file_text, SerializeQuote(first.quote));
    EXPECT_EQ(std::get<Quote>(ParseQuote(first.file_text)), first.quote);

    // The latest revision, saved again, becomes the next.
    const RecordedRevision second = Added(first.quote);
    EXPECT_EQ(second.quote.header.quote_number, "Q-0041");
    EXPECT_EQ(second.quote.header.revision, 2);

    // Revision 1 again is behind: refused, naming the newer one.
    auto stale = records_->Add(first.quote);
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(stale));
    const RecordsProblem& problem = std::get<RecordsProblem>(stale);
    EXPECT_EQ(problem.kind, RecordsProblem::Kind::Stale);
    EXPECT_EQ(problem.latest_revision, 2);
    // The message gives the save time only to the minute, so it matches whatever second the fake
    // clock gave.
    EXPECT_EQ(problem.latest_saved_at, second.saved_at);
    EXPECT_EQ(problem.message,
              "The records hold a newer revision of quote \"Q-0041\": revision 2, saved "
              "2026-12-13 15:20 UTC; this is revision 1");

    // The stale one, on top of the latest, or as a new quote.
    EXPECT_EQ(Added(first.quote, AddMode::OnTopOfLatest).quote.header.revision, 3);
    // A new quote takes the next free number, Q-0042, and starts over at revision 1.
    const RecordedRevision copy = Added(first.quote, AddMode::AsNewQuote);
    EXPECT_EQ(copy.quote.header.quote_number, "Q-0042");
    EXPECT_EQ(copy.quote.header.revision, 1);

    // A number the records do not hold is recorded as it is, and never
    // handed out after.
    Quote typed = QuoteFor("Typed");
    typed.header.quote_number = "Q-0043";
    typed.header.revision = 5;
    // The typed revision 5 is not kept: a number new to the records always starts at revision 1.
    EXPECT_EQ(Added(typed).quote.header.revision, 1);
    // Q-0043 is now taken, so the next handed-out number skips it.
    EXPECT_EQ(Added(QuoteFor("Next")).quote.header.quote_number, "Q-0044");

    // A file ahead of the records is not theirs.
    typed.header.revision = 9;
    // The records hold only revision 1 of Q-0043, so a revision 9 is ahead of them and refused
    // rather than treated as stale.
    auto ahead = records_->Add(typed);
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(ahead));
    EXPECT_EQ(std::get<RecordsProblem>(ahead).kind, RecordsProblem::Kind::Refused);

    // Every revision is kept as it was written.
    auto revisions = records_->Revisions("Q-0041");
    ASSERT_TRUE(std::holds_alternative<std::vector<RevisionSummary>>(revisions));
    // Q-0041 holds revisions 1, 2 and the one added on top of the latest; the AsNewQuote copy went
    // under Q-0042.
    ASSERT_EQ(std::get<std::vector<RevisionSummary>>(revisions).size(), 3U);
    EXPECT_EQ(std::get<std::string>(records_->RevisionText("Q-0041", 1)), first.file_text);
    EXPECT_EQ(std::get<std::string>(records_->RevisionText("Q-0041", 2)), second.file_text);
    using Wanted = std::pair<std::string, std::optional<std::int64_t>>;
    // A revision past the last, and an unknown number with no revision given, are both reported as
    // NotFound.
    for (const auto& [number, revision] : {Wanted{"Q-0041", 4}, Wanted{"Q-9", std::nullopt}}) {
        auto missing = records_->RevisionText(number, revision);
        ASSERT_TRUE(std::holds_alternative<RecordsProblem>(missing)) << number;
        EXPECT_EQ(std::get<RecordsProblem>(missing).kind, RecordsProblem::Kind::NotFound);
    }
}

TEST_F(RecordsTest, TheNumbersCountOnAcrossOpenings) {
    EXPECT_EQ(Added(QuoteFor("A")).quote.header.quote_number, "Q-0041");
    // Reopening the same store goes on from the numbers it holds, not from first_number again.
    records_ = OpenRecords();
    EXPECT_EQ(Added(QuoteFor("B")).quote.header.quote_number, "Q-0042");
}

TEST_F(RecordsTest, ARevisionIsNeverChangedInTheStore) {
    Added(QuoteFor("Acme"));
    // The records are closed first, leaving the direct connection as the only one on the store.
    records_.reset();
    auto connection = store_.Connect();
    for (const char* sql : {"UPDATE revisions SET customer = 'X'", "DELETE FROM revisions"}) {
        // Both statements must fail on a plain SQL connection, so the store itself keeps revisions
        // unchanged, not only the Records methods.
        EXPECT_THROW(connection->Run(sql), SqlFailure) << sql;
    }
}

TEST_F(RecordsTest, TheListRunsNewestFirstInPagesAndFindsWhatWasTyped) {
    // Stored as a customer name: if it ran as SQL the list below would fail instead of returning
    // it.
    const std::string injection = "'); DROP TABLE quotes; --";
    Added(QuoteFor("Acme Tooling", "Gear 7"));
    Added(QuoteFor(injection, "Plate_100%"));
    const RecordedRevision third = Added(QuoteFor("Bolt & Co", "Cam"));
    Added(third.quote);  // its second revision makes it the newest

    const std::vector<QuoteSummary> all = Listed();
    ASSERT_EQ(all.size(), 3U);
    // The third quote's second revision is the newest save, so Q-0043 comes before Q-0042 and
    // Q-0041.
    EXPECT_EQ(all[0].number, "Q-0043");
    EXPECT_EQ(all[0].revision, 2);
    EXPECT_EQ(all[1].customer, injection);
    EXPECT_EQ(all[2].number, "Q-0041");
    EXPECT_EQ(all[0].lines, 2);
    // Revision 2 has the same lines as the first revision priced here, so its total is the same.
    const auto totals = PriceQuote(third.quote).totals;
    EXPECT_EQ(all[0].total_cents, std::get<QuoteTotals>(totals).total_cents);
    EXPECT_EQ(all[0].outcome, Outcome::Draft);

    // Pages: after the last one seen.
    auto page = records_->List({}, all[0].sequence, 1);
    ASSERT_TRUE(std::holds_alternative<std::vector<QuoteSummary>>(page));
    ASSERT_EQ(std::get<std::vector<QuoteSummary>>(page).size(), 1U);
    EXPECT_EQ(std::get<std::vector<QuoteSummary>>(page)[0].number, "Q-0042");

    // Customer, part or number, in any case, long searches through the
    // index and short ones without; LIKE's own signs taken as they are.
    const struct {
        std::string search;
        std::vector<std::string> numbers;
    } searches[] = {
        {"acme", {"Q-0041"}},
        {"GEAR", {"Q-0041"}},
        {"q-0042", {"Q-0042"}},
        {injection, {"Q-0042"}},
        {"DROP", {"Q-0042"}},
        {"_100%", {"Q-0042"}},
        {"%", {"Q-0042"}},
        {"&", {"Q-0043"}},
        {"Q-004", {"Q-0043", "Q-0042", "Q-0041"}},
        {"\"", {}},
        {"nobody", {}},
        {"ar 7", {"Q-0041"}},
    };
    for (const auto& [search, numbers] : searches) {
        std::vector<std::string> found;
        for (const QuoteSummary& summary : Listed({search, std::nullopt})) {
            found.push_back(summary.number);
        }
        EXPECT_EQ(found, numbers) << search;
    }
}

TEST_F(RecordsTest, KeepsATextsBadBytesAsItsFileDoes) {
    // A byte that is not UTF-8, and a NUL, which a server keeps in no text.
    const RecordedRevision kept = Added(QuoteFor(std::string("Caf\xE9 \0Ltd", 9), "Gear\xFF"));
    const std::vector<QuoteSummary> listed = Listed({"ltd", std::nullopt});
    ASSERT_EQ(listed.size(), 1U);
    // In the list, the non-UTF-8 byte and the NUL each come back as U+FFFD, and "ltd" still finds
    // the customer in another letter case.
    EXPECT_EQ(listed[0].customer, "Caf\uFFFD \uFFFDLtd");
    auto lines = records_->Lines(kept.quote.header.quote_number);
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    EXPECT_EQ(std::get<std::vector<RecordedLine>>(lines)[0].part, "Gear\uFFFD");
}

TEST_F(RecordsTest, OutcomesFilterTheListAndActualTimesAreKeptForWonQuotesOnly) {
    const RecordedRevision quote = Added(QuoteFor("Acme"));
    Added(QuoteFor("Other"));
    const std::string number = quote.quote.header.quote_number;
    const ActualTime actual{130.5, 25, std::nullopt};

    // A draft quote refuses actual times; only after SetOutcome makes it Won are they taken.
    auto refused = records_->SetActual(number, 1, actual);
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(refused));
    EXPECT_EQ(std::get<RecordsProblem>(refused).message,
              "Actual times are kept only for a won quote: quote \"Q-0041\" is draft");

    ASSERT_TRUE(std::holds_alternative<Done>(records_->SetOutcome(number, Outcome::Won)));
    ASSERT_TRUE(std::holds_alternative<Done>(
        records_->SetOutcome("Q-0042", Outcome::Lost, "price too high")));
    auto won = records_->Summary(number);
    ASSERT_TRUE(std::holds_alternative<QuoteSummary>(won));
    EXPECT_EQ(std::get<QuoteSummary>(won).outcome, Outcome::Won);
    auto nowhere = records_->Summary("Q-9");
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(nowhere));
    EXPECT_EQ(std::get<RecordsProblem>(nowhere).kind, RecordsProblem::Kind::NotFound);
    // An empty search with an outcome filters by outcome alone; the reason given to SetOutcome
    // comes back in the summary.
    const std::vector<QuoteSummary> lost = Listed({"", Outcome::Lost});
    ASSERT_EQ(lost.size(), 1U);
    EXPECT_EQ(lost[0].outcome_reason, "price too high");
    EXPECT_EQ(Listed({"", Outcome::Won}).at(0).number, number);
    EXPECT_TRUE(Listed({"", Outcome::Sent}).empty());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        std::int64_t line;
        ActualTime actual;
        RecordsProblem::Kind kind;
    } refusals[] = {
        {0, actual, RecordsProblem::Kind::NotFound},
        {3, actual, RecordsProblem::Kind::NotFound},
        {1, {-1, 0, std::nullopt}, RecordsProblem::Kind::Refused},
        {1, {nan, 0, std::nullopt}, RecordsProblem::Kind::Refused},
        {1, {1, -0.5, std::nullopt}, RecordsProblem::Kind::Refused},
        {1, {INFINITY, 0, std::nullopt}, RecordsProblem::Kind::Refused},
    };
    for (const auto& [line, time, kind] : refusals) {
        auto result = records_->SetActual(number, line, time);
        ASSERT_TRUE(std::holds_alternative<RecordsProblem>(result)) << line;
        EXPECT_EQ(std::get<RecordsProblem>(result).kind, kind) << line;
    }

    ASSERT_TRUE(std::holds_alternative<Done>(records_->SetActual(number, 1, actual)));
    const ActualTime wire_break{200, 40, "wire break"};
    ASSERT_TRUE(std::holds_alternative<Done>(records_->SetActual(number, 2, wire_break)));
    ASSERT_TRUE(std::holds_alternative<Done>(records_->SetActual(number, 1, {128, 20, {}})));

    auto lines = records_->Lines(number);
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    const auto& recorded = std::get<std::vector<RecordedLine>>(lines);
    ASSERT_EQ(recorded.size(), 2U);
    // The estimate the line was quoted with: 2 h 4 min a part.
    EXPECT_EQ(recorded[0].estimate_minutes_per_part, 124);
    EXPECT_EQ(recorded[0].quantity, 10);
    EXPECT_EQ(recorded[0].part, "Bracket 12-A");
    EXPECT_EQ(recorded[0].actual, (ActualTime{128, 20, std::nullopt}));
    EXPECT_EQ(recorded[1].actual, wire_break);
}

TEST_F(RecordsTest, AStoreOfANewerVelmoraIsLeftAsItIs) {
    Added(QuoteFor("Acme"));
    records_.reset();
    // Raising the schema step makes the store look as if a newer program had written it.
    store_.Connect()->Run("UPDATE velmora_schema SET step = step + 1");
    const bool file = store_.Location().kind == RecordsLocation::Kind::SqliteFile;
    // The file size is taken so the test can show opening did not write to the file.
    const auto size = file ? std::filesystem::file_size(store_.Location().where) : 0;
    auto opened = Records::Open(store_.Location());
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(opened));
    EXPECT_EQ(std::get<RecordsProblem>(opened).kind, RecordsProblem::Kind::Newer);
    if (file) {
        EXPECT_EQ(std::filesystem::file_size(store_.Location().where), size);
    }
    // The step is still the raised value, so opening neither migrated nor reset it.
    EXPECT_EQ(store_.Connect()->Run("SELECT step FROM velmora_schema").at(0).at(0),
              SqlValue{std::int64_t{2}});
}

TEST_F(RecordsTest, AnotherProgramsDatabaseIsNotTaken) {
    const test::TestStore other;
    other.Connect()->RunScript("CREATE TABLE parts (name TEXT)");
    auto opened = Records::Open(other.Location());
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(opened));
    EXPECT_EQ(std::get<RecordsProblem>(opened).kind, RecordsProblem::Kind::NotAStore);
    // Opening a foreign database must not add the records' own schema table to it.
    EXPECT_THROW(other.Connect()->Run("SELECT COUNT(*) FROM velmora_schema"), SqlFailure);
}

}  // namespace
}  // namespace velmora
