// velmora-cli's records commands on a store, an SQLite file or a database on
// a PostgreSQL server: what they print, what the records then hold, and the
// one line on stderr when they refuse.

#include "records/test_stores.h"
#include "records_cli.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::records_cli {
namespace {

using nlohmann::json;

// The test's store, of the kind VELMORA_TEST_STORE names.
class RecordsCliOnStore : public RecordsCli {
  protected:
    // Points everything the base fixture builds on Location at the TestStore instead of the SQLite
    // file in the folder: Store(), and so the --records argument OnStore passes, as well as the
    // direct opens below.
    RecordsLocation Location() const override { return store_.Location(); }

  private:
    // Built after the RecordsCli base and destroyed before it, so the store exists for the whole
    // test while the base removes the folder only after it is gone.
    test::TestStore store_;
};

// One store walked through add, list, show, outcome and actual in turn; each step relies on what
// the earlier ones left, such as the numbers Q-0041 and Q-0042 given by the first two adds.
TEST_F(RecordsCliOnStore, AddsListsShowsAndKeepsOutcomesAndActualTimes) {
    ShopSettings shop;
    shop.next_quote_number = "Q-0041";
    // Written under the config folder that Run gives velmora-cli as XDG_CONFIG_HOME, so the first
    // add takes its number from Q-0041.
    WriteSettings(shop);
    // TwoLineQuote is called with no number, so the quote number is empty and the records must
    // give one.
    const std::string first = WriteQuote("first.velmora", TwoLineQuote("Acme Tools"));
    const std::string second = WriteQuote("second.velmora", TwoLineQuote("Brightwire Ltd"));
    // Kept so the file can be compared after the add, which must not write a number into it.
    const std::string first_text = Slurp(first);

    // New quotes take their numbers from the records, from the shop's next.
    const CliRun added = OnStore({"records", "add", "--json", first});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.err, "");
    // Parsed on both sides, so key order and spacing in the output do not matter.
    EXPECT_EQ(json::parse(added.out), json::parse(R"({"number": "Q-0041", "revision": 1})"));
    // Without --json, add prints the number and revision as one line; the shop's next number has
    // moved on, so this one is Q-0042.
    const CliRun added_text = OnStore({"records", "add", second});
    ASSERT_EQ(added_text.status, 0) << added_text.err;
    EXPECT_EQ(added_text.out, "Q-0042 rev 1\n");
    EXPECT_EQ(Slurp(first), first_text) << "the file added is left as it is";

    // Newest first, each with its latest revision's details; the total as
    // the quote command prices the same file.
    const CliRun listed = OnStore({"records", "list", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const json list = json::parse(listed.out);
    ASSERT_EQ(list.size(), 2u) << listed.out;
    EXPECT_EQ(list[0]["number"], "Q-0042");
    EXPECT_EQ(list[1]["number"], "Q-0041");
    // Index 1 is the older quote, the Acme Tools one added first.
    const json& quote = list[1];
    std::vector<std::string> keys;
    for (const auto& [key, value] : quote.items()) {
        keys.push_back(key);
    }
    // Sorting makes the check about which keys exist, exactly these seven, and not their order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"customer", "date", "lines", "number", "outcome",
                                              "revision", "total_cents"}));
    EXPECT_EQ(quote["revision"], 1);
    EXPECT_EQ(quote["customer"], "Acme Tools");
    EXPECT_EQ(quote["outcome"], "draft");
    EXPECT_EQ(quote["lines"], 2);
    EXPECT_FALSE(quote["date"].get<std::string>().empty());
    // Run, not OnStore: pricing a file needs no store, and its total must match what the records
    // list for the same file.
    const CliRun priced = Run({"quote", "--json", first});
    ASSERT_EQ(priced.status, 0) << priced.err;
    EXPECT_EQ(quote["total_cents"], json::parse(priced.out)["total_cents"]);

    const CliRun text = OnStore({"records", "list"});
    ASSERT_EQ(text.status, 0) << text.err;
    // Three lines: one for each of the two quotes and one more.
    ASSERT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 3) << text.out;
    EXPECT_NE(text.out.find("Q-0041"), std::string::npos) << text.out;
    // The customer name ends its quote's line in the text form.
    EXPECT_NE(text.out.find("Acme Tools\n"), std::string::npos) << text.out;

    // A revision shown is the quote as recorded, with its number and
    // revision; written out, it opens as it was saved.
    Quote recorded = TwoLineQuote("Acme Tools");
    recorded.header.quote_number = "Q-0041";
    recorded.header.revision = 1;
    const CliRun shown = OnStore({"records", "show", "Q-0041"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // show prints the quote in its file form on stdout, so it parses like a saved file.
    const auto parsed = ParseQuote(shown.out);
    ASSERT_TRUE(std::holds_alternative<Quote>(parsed)) << shown.out;
    EXPECT_EQ(std::get<Quote>(parsed), recorded);
    const std::string out = Path("Q-0041.velmora").string();
    // With --out the same text goes to the file and nothing to stdout, as the last check compares
    // byte for byte.
    const CliRun written = OnStore({"records", "show", "Q-0041", "--revision", "1", "--out", out});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const auto reopened = ReadQuoteFile(out);
    ASSERT_TRUE(std::holds_alternative<Quote>(reopened)) << std::get<std::string>(reopened);
    EXPECT_EQ(std::get<Quote>(reopened), recorded);
    EXPECT_EQ(Slurp(out), shown.out);

    // The outcome, and the times a won quote's lines really took.
    const CliRun won = OnStore({"records", "outcome", "Q-0041", "WON", "--reason", "best price"});
    ASSERT_EQ(won.status, 0) << won.err;
    const CliRun only_won = OnStore({"records", "list", "--outcome", "won", "--json"});
    ASSERT_EQ(only_won.status, 0) << only_won.err;
    const json won_list = json::parse(only_won.out);
    ASSERT_EQ(won_list.size(), 1u) << only_won.out;
    EXPECT_EQ(won_list[0]["number"], "Q-0041");
    EXPECT_EQ(won_list[0]["outcome"], "won");

    const CliRun first_line =
        OnStore({"records", "actual", "Q-0041", "1", "--cutting-minutes-per-part", "118.5",
                 "--setup-minutes", "25"});
    ASSERT_EQ(first_line.status, 0) << first_line.err;
    // With --leave-out and no --setup-minutes, the kept setup time is 0 and the reason is kept
    // beside it.
    const CliRun second_line =
        OnStore({"records", "actual", "Q-0041", "2", "--cutting-minutes-per-part", "0",
                 "--leave-out", "wire break"});
    ASSERT_EQ(second_line.status, 0) << second_line.err;
    // Opened directly after the CLI runs, to see what was stored rather than what was printed.
    const auto records = OpenStore(Location());
    ASSERT_NE(records, nullptr);
    auto lines = records->Lines("Q-0041");
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    const auto& kept = std::get<std::vector<RecordedLine>>(lines);
    ASSERT_EQ(kept.size(), 2u);
    // The first line was given no leave-out reason, so its third field is empty.
    EXPECT_EQ(kept[0].actual, (ActualTime{118.5, 25, std::nullopt}));
    EXPECT_EQ(kept[1].actual, (ActualTime{0, 0, "wire break"}));
}

// Q-7 is added with its own number and marked won; D-1 is added and left a draft. Every case below
// must be refused as ExpectRefused checks, and its stderr line must hold the case's text.
TEST_F(RecordsCliOnStore, RefusesInOneLineWhatTheRecordsRefuse) {
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools", "Q-7"));
    ASSERT_EQ(OnStore({"records", "add", quote}).status, 0);
    ASSERT_EQ(OnStore({"records", "add", WriteQuote("d.velmora", TwoLineQuote("Draft Co", "D-1"))})
                  .status,
              0);
    ASSERT_EQ(OnStore({"records", "outcome", "Q-7", "won"}).status, 0);
    const std::string cutting = "--cutting-minutes-per-part";
    // D-1 is refused actual times because it was never won; Q-7 has two lines, so 0 and 3 are out
    // of range. The number cases cover negatives, non-numbers, nan, inf, a value too large for a
    // double and an empty text, each echoed in quotes as typed.
    const struct {
        std::vector<std::string> arguments;
        std::string says;  // a part of the line
    } cases[] = {
        // The file added twice: its revision is behind the one recorded.
        {{"records", "add", quote}, "revision 1, saved "},
        {{"records", "add", Path("none.velmora").string()}, "none.velmora"},
        {{"records", "actual", "D-1", "1", cutting, "5"}, "\"D-1\""},
        {{"records", "actual", "Q-7", "3", cutting, "5"}, "line 3"},
        {{"records", "actual", "Q-7", "0", cutting, "5"}, "line 0"},
        {{"records", "actual", "Q-8", "1", cutting, "5"}, "\"Q-8\""},
        {{"records", "actual", "Q-7", "1", cutting, "-1"}, "\"-1\""},
        {{"records", "actual", "Q-7", "1", cutting, "abc"}, "\"abc\""},
        {{"records", "actual", "Q-7", "1", cutting, "nan"}, "\"nan\""},
        {{"records", "actual", "Q-7", "1", cutting, "inf"}, "\"inf\""},
        {{"records", "actual", "Q-7", "1", cutting, "1e999"}, "\"1e999\""},
        {{"records", "actual", "Q-7", "1", cutting, "5", "--setup-minutes", "-0.5"}, "\"-0.5\""},
        {{"records", "actual", "Q-7", "1", cutting, "5", "--setup-minutes", ""}, "\"\""},
        {{"records", "show", "Q-8"}, "\"Q-8\""},
        {{"records", "show", "Q-7", "--revision", "2"}, "revision 2"},
        {{"records", "outcome", "Q-8", "lost"}, "\"Q-8\""},
    };
    for (const auto& c : cases) {
        // Only used to name the case in failure messages.
        std::string command;
        for (const std::string& argument : c.arguments) {
            command += argument + " ";
        }
        const CliRun run = OnStore(c.arguments);
        ExpectRefused(run, command);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << command << ": " << run.err;
    }
    // Nothing refused was kept.
    const auto records = OpenStore(Location());
    ASSERT_NE(records, nullptr);
    // Adding the same file again must not have made a revision 2.
    auto revisions = records->Revisions("Q-7");
    ASSERT_TRUE(std::holds_alternative<std::vector<RevisionSummary>>(revisions));
    EXPECT_EQ(std::get<std::vector<RevisionSummary>>(revisions).size(), 1u);
    auto lines = records->Lines("Q-7");
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    // Every actual case was refused, so no line of Q-7 holds a time.
    for (const RecordedLine& line : std::get<std::vector<RecordedLine>>(lines)) {
        EXPECT_EQ(line.actual, std::nullopt) << line.line;
    }
}

// A name with a quote, a semicolon and an SQL comment must be stored and searched as plain text.
TEST_F(RecordsCliOnStore, KeepsAndFindsACustomerNamedLikeSqlAsTyped) {
    const std::string customer = "'); DROP TABLE quotes; --";
    ASSERT_EQ(
        OnStore({"records", "add", WriteQuote("a.velmora", TwoLineQuote("Acme Tools"))}).status, 0);
    const CliRun added =
        OnStore({"records", "add", "--json", WriteQuote("b.velmora", TwoLineQuote(customer))});
    ASSERT_EQ(added.status, 0) << added.err;
    // Searched both by the full name and by a part in other letter case; each must find only the
    // second quote.
    for (const std::string& search : {customer, std::string("drop TABLE quotes")}) {
        const CliRun found = OnStore({"records", "list", "--search", search, "--json"});
        ASSERT_EQ(found.status, 0) << found.err;
        const json list = json::parse(found.out);
        ASSERT_EQ(list.size(), 1u) << search << ": " << found.out;
        EXPECT_EQ(list[0]["customer"], customer);
        EXPECT_EQ(list[0]["number"], json::parse(added.out)["number"]);
    }
    // The first quote is still listed, so the name changed nothing else in the store.
    const CliRun all = OnStore({"records", "list", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(json::parse(all.out).size(), 2u);
}

// 1005 quotes are added through Records in one open store, not through 1005 CLI runs, and the list
// must still give all of them.
TEST_F(RecordsCliOnStore, ListsEveryQuoteHoweverManyPagesTheyTake) {
    // More quotes than several pages of the records hold.
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools"));
    {
        // This store is released at the block's closing brace, before velmora-cli opens the same
        // one.
        auto opened = Records::Open(Location());
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Records>>(opened));
        Records& records = *std::get<std::unique_ptr<Records>>(opened);
        const auto read = ReadQuoteFile(quote);
        ASSERT_TRUE(std::holds_alternative<Quote>(read));
        // The same unnumbered quote each time, with no shop settings written, so the records
        // number them "1" to "1005".
        for (int i = 0; i < 1005; ++i) {
            ASSERT_TRUE(
                std::holds_alternative<RecordedRevision>(records.Add(std::get<Quote>(read))));
        }
    }
    const CliRun run = OnStore({"records", "list", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json list = json::parse(run.out);
    ASSERT_EQ(list.size(), 1005u);
    // Newest first: the last one added leads and the first one added ends the list.
    EXPECT_EQ(list.front()["number"], "1005");
    EXPECT_EQ(list.back()["number"], "1");
}

}  // namespace
}  // namespace velmora::records_cli
