// velmora-cli's records commands run as a user runs them, on real SQLite
// files: what they print, what the records then hold, and the one line on
// stderr when they refuse.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "quote/quote_file.h"
#include "quote/shop_settings_file.h"
#include "records/records.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text as one word for the shell, whatever it holds.
std::string ShellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}

// A folder of this test alone, with the configuration and data folders
// velmora-cli is run with, removed when the test ends.
class RecordsCli : public testing::Test {
  protected:
    RecordsCli()
        : folder_(fs::path(testing::TempDir()) /
                  ("velmora-records-cli-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~RecordsCli() override { fs::remove_all(folder_); }

    fs::path Path(const std::string& name) const { return folder_ / name; }
    std::string Store() const { return Path("records.sqlite").string(); }
    // This computer's own file, where no other place is given.
    fs::path DefaultStore() const { return Path("data") / "velmora" / "records.sqlite"; }

    // Runs velmora-cli with the arguments, each given as it is, in an
    // environment of the test's own folders, with VELMORA_RECORDS as given
    // or unset.
    CliRun Run(const std::vector<std::string>& arguments,
               const std::optional<std::string>& environment = std::nullopt) const {
        std::string command =
            "env -u VELMORA_RECORDS XDG_CONFIG_HOME=" + ShellWord(Path("config").string()) +
            " XDG_DATA_HOME=" + ShellWord(Path("data").string());
        if (environment) {
            command += " VELMORA_RECORDS=" + ShellWord(*environment);
        }
        command += " " + std::string(VELMORA_CLI);
        for (const std::string& argument : arguments) {
            command += " " + ShellWord(argument);
        }
        const fs::path out = Path("stdout");
        const fs::path err = Path("stderr");
        command += " >" + ShellWord(out.string()) + " 2>" + ShellWord(err.string()) + " </dev/null";
        const int raw = std::system(command.c_str());
        CliRun run;
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    // The same on the test's own store, named with --records.
    CliRun OnStore(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"--records", Store()});
        return Run(arguments);
    }

    // Writes a quote's file and gives its path.
    std::string WriteQuote(const std::string& name, const Quote& quote) const {
        const fs::path path = Path(name);
        std::ofstream(path, std::ios::binary) << SerializeQuote(quote);
        return path.string();
    }

    void WriteSettings(const ShopSettings& settings) const {
        ASSERT_EQ(
            WriteShopSettingsFile(*ShopSettingsPath(Path("config").c_str(), nullptr), settings),
            std::nullopt);
    }

  private:
    fs::path folder_;
};

QuoteLine Line(const std::string& part, const std::string& quantity) {
    QuoteLine line;
    line.part = part;
    line.wire = 0;      // Brass
    line.material = 4;  // Steel
    line.plan = 7;      // Rough + 4 skims (Best)
    line.thickness_text = "0.9";
    line.length_text = "7";
    line.job.quantity = quantity;
    line.job.starts_per_part = "2";
    line.job.minutes_per_start = "1.5";
    line.job.setup_minutes = "30";
    line.job.allowance_percent = "10";
    line.job.rate_per_hour = "95";
    return line;
}

Quote TwoLineQuote(const std::string& customer, const std::string& number = "") {
    Quote quote;
    quote.header.customer_name = customer;
    quote.header.quote_number = number;
    quote.header.date = "2026-12-12";
    quote.lines = {Line("Bracket 12-A", "10"), Line("Cover plate", "2")};
    return quote;
}

// A refusal: status 1, nothing on stdout, one line on stderr.
void ExpectRefused(const CliRun& run, const std::string& what) {
    EXPECT_EQ(run.status, 1) << what << ": " << run.err;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_TRUE(run.err.starts_with("velmora-cli: ")) << what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << what << ": " << run.err;
}

std::unique_ptr<Records> OpenStore(const std::string& path) {
    auto opened = Records::Open({RecordsLocation::Kind::SqliteFile, path});
    if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
        ADD_FAILURE() << problem->message;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Records>>(opened));
}

TEST_F(RecordsCli, AddsListsShowsAndKeepsOutcomesAndActualTimes) {
    ShopSettings shop;
    shop.next_quote_number = "Q-0041";
    WriteSettings(shop);
    const std::string first = WriteQuote("first.velmora", TwoLineQuote("Acme Tools"));
    const std::string second = WriteQuote("second.velmora", TwoLineQuote("Brightwire Ltd"));
    const std::string first_text = Slurp(first);

    // New quotes take their numbers from the records, from the shop's next.
    const CliRun added = OnStore({"records", "add", "--json", first});
    ASSERT_EQ(added.status, 0) << added.err;
    EXPECT_EQ(added.err, "");
    EXPECT_EQ(json::parse(added.out), json::parse(R"({"number": "Q-0041", "revision": 1})"));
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
    const json& quote = list[1];
    std::vector<std::string> keys;
    for (const auto& [key, value] : quote.items()) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"customer", "date", "lines", "number", "outcome",
                                              "revision", "total_cents"}));
    EXPECT_EQ(quote["revision"], 1);
    EXPECT_EQ(quote["customer"], "Acme Tools");
    EXPECT_EQ(quote["outcome"], "draft");
    EXPECT_EQ(quote["lines"], 2);
    EXPECT_FALSE(quote["date"].get<std::string>().empty());
    const CliRun priced = Run({"quote", "--json", first});
    ASSERT_EQ(priced.status, 0) << priced.err;
    EXPECT_EQ(quote["total_cents"], json::parse(priced.out)["total_cents"]);

    const CliRun text = OnStore({"records", "list"});
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 3) << text.out;
    EXPECT_NE(text.out.find("Q-0041"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Acme Tools\n"), std::string::npos) << text.out;

    // A revision shown is the quote as recorded, with its number and
    // revision; written out, it opens as it was saved.
    Quote recorded = TwoLineQuote("Acme Tools");
    recorded.header.quote_number = "Q-0041";
    recorded.header.revision = 1;
    const CliRun shown = OnStore({"records", "show", "Q-0041"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const auto parsed = ParseQuote(shown.out);
    ASSERT_TRUE(std::holds_alternative<Quote>(parsed)) << shown.out;
    EXPECT_EQ(std::get<Quote>(parsed), recorded);
    const std::string out = Path("Q-0041.velmora").string();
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
    const CliRun second_line =
        OnStore({"records", "actual", "Q-0041", "2", "--cutting-minutes-per-part", "0",
                 "--leave-out", "wire break"});
    ASSERT_EQ(second_line.status, 0) << second_line.err;
    const auto records = OpenStore(Store());
    ASSERT_NE(records, nullptr);
    auto lines = records->Lines("Q-0041");
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    const auto& kept = std::get<std::vector<RecordedLine>>(lines);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].actual, (ActualTime{118.5, 25, std::nullopt}));
    EXPECT_EQ(kept[1].actual, (ActualTime{0, 0, "wire break"}));
}

TEST_F(RecordsCli, RefusesInOneLineWhatTheRecordsRefuse) {
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools", "Q-7"));
    ASSERT_EQ(OnStore({"records", "add", quote}).status, 0);
    ASSERT_EQ(OnStore({"records", "add", WriteQuote("d.velmora", TwoLineQuote("Draft Co", "D-1"))})
                  .status,
              0);
    ASSERT_EQ(OnStore({"records", "outcome", "Q-7", "won"}).status, 0);
    const std::string cutting = "--cutting-minutes-per-part";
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
        std::string command;
        for (const std::string& argument : c.arguments) {
            command += argument + " ";
        }
        const CliRun run = OnStore(c.arguments);
        ExpectRefused(run, command);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << command << ": " << run.err;
    }
    // Nothing refused was kept.
    const auto records = OpenStore(Store());
    ASSERT_NE(records, nullptr);
    auto revisions = records->Revisions("Q-7");
    ASSERT_TRUE(std::holds_alternative<std::vector<RevisionSummary>>(revisions));
    EXPECT_EQ(std::get<std::vector<RevisionSummary>>(revisions).size(), 1u);
    auto lines = records->Lines("Q-7");
    ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
    for (const RecordedLine& line : std::get<std::vector<RecordedLine>>(lines)) {
        EXPECT_EQ(line.actual, std::nullopt) << line.line;
    }
}

TEST_F(RecordsCli, KeepsAndFindsACustomerNamedLikeSqlAsTyped) {
    const std::string customer = "'); DROP TABLE quotes; --";
    ASSERT_EQ(
        OnStore({"records", "add", WriteQuote("a.velmora", TwoLineQuote("Acme Tools"))}).status, 0);
    const CliRun added =
        OnStore({"records", "add", "--json", WriteQuote("b.velmora", TwoLineQuote(customer))});
    ASSERT_EQ(added.status, 0) << added.err;
    for (const std::string& search : {customer, std::string("drop TABLE quotes")}) {
        const CliRun found = OnStore({"records", "list", "--search", search, "--json"});
        ASSERT_EQ(found.status, 0) << found.err;
        const json list = json::parse(found.out);
        ASSERT_EQ(list.size(), 1u) << search << ": " << found.out;
        EXPECT_EQ(list[0]["customer"], customer);
        EXPECT_EQ(list[0]["number"], json::parse(added.out)["number"]);
    }
    const CliRun all = OnStore({"records", "list", "--json"});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(json::parse(all.out).size(), 2u);
}

TEST_F(RecordsCli, FindsTheRecordsOnTheCommandLineElseTheEnvironmentElseTheSettings) {
    // Settings that name a server nobody listens at: used only when neither
    // the command line nor the environment names a place.
    ShopSettings shop;
    shop.records = "postgresql://nobody@127.0.0.1:1/none?connect_timeout=5";
    WriteSettings(shop);
    const std::string given = Path("given.sqlite").string();
    const std::string environment = Path("environment.sqlite").string();
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools"));

    // The command line's before the environment's, before or after the
    // subcommands.
    EXPECT_EQ(Run({"--records", given, "records", "add", quote}, environment).status, 0);
    EXPECT_EQ(Run({"records", "add", quote, "--records", given}, environment).status, 0);
    EXPECT_EQ(Run({"records", "add", quote}, environment).status, 0);
    for (const auto& [store, quotes] :
         std::map<std::string, std::size_t>{{given, 2}, {environment, 1}}) {
        const CliRun list = Run({"--records", store, "records", "list", "--json"});
        ASSERT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(json::parse(list.out).size(), quotes) << store;
    }
    // Then the settings' server, which can't be reached.
    const CliRun settings = Run({"records", "list"});
    ExpectRefused(settings, "the settings' server");
    EXPECT_FALSE(fs::exists(DefaultStore()));

    // Without any, this computer's own file, made when first used.
    WriteSettings(ShopSettings{});
    const CliRun own = Run({"records", "add", "--json", quote});
    ASSERT_EQ(own.status, 0) << own.err;
    EXPECT_EQ(json::parse(own.out)["number"], "1");
    EXPECT_TRUE(fs::is_regular_file(DefaultStore()));
}

TEST_F(RecordsCli, RefusesAStoreThatCannotBeUsedInOneLine) {
    const fs::path picture = Path("picture.sqlite");
    constexpr char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0";
    std::ofstream(picture, std::ios::binary) << std::string(kPng, sizeof kPng - 1);
    const fs::path text = Path("notes.sqlite");
    std::ofstream(text) << "Shop notes: order more brass wire.\n";
    fs::create_directories(Path("folder.sqlite"));
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools"));
    for (const fs::path& store : {picture, text, Path("folder.sqlite")}) {
        const std::string before = fs::is_regular_file(store) ? Slurp(store) : "";
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"records", "list"},
              std::vector<std::string>{"records", "add", quote}}) {
            std::vector<std::string> arguments = {"--records", store.string()};
            arguments.insert(arguments.end(), command.begin(), command.end());
            ExpectRefused(Run(arguments), store.string() + " " + command[1]);
        }
        if (fs::is_regular_file(store)) {
            EXPECT_EQ(Slurp(store), before) << store << " is left as it was";
        }
    }
    // A server's address with a password in it is refused before it is
    // used: the password comes from libpq's own ways.
    const CliRun password =
        Run({"--records", "postgresql://ann:secret@127.0.0.1:1/shop", "records", "list"});
    ExpectRefused(password, "password");
    EXPECT_NE(password.err.find("password"), std::string::npos) << password.err;
}

TEST_F(RecordsCli, BadUsageEndsWithStatusTwoAndMakesNoStore) {
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools"));
    const std::string cutting = "--cutting-minutes-per-part";
    const std::vector<std::string> cases[] = {
        {"records"},
        {"records", "frobnicate"},
        {"records", "add"},
        {"records", "add", quote, "--csv"},
        {"records", "list", "--outcome", "pending"},
        {"records", "outcome", "Q-1", "maybe"},
        {"records", "outcome", "Q-1"},
        {"records", "show"},
        {"records", "show", "Q-1", "--revision", "0"},
        {"records", "show", "Q-1", "--revision", "one"},
        {"records", "show", "Q-1", "--out", Path("Q-1.txt").string()},
        {"records", "actual", "Q-1", "1"},
        {"records", "actual", "Q-1", "first", cutting, "5"},
        {"records", "list", "--search"},
    };
    for (const auto& arguments : cases) {
        std::string command;
        for (const std::string& argument : arguments) {
            command += argument + " ";
        }
        const CliRun run = OnStore(arguments);
        EXPECT_EQ(run.status, 2) << command << ": " << run.err;
        EXPECT_NE(run.err, "") << command;
        EXPECT_FALSE(fs::exists(Store())) << command;
        EXPECT_FALSE(fs::exists(DefaultStore())) << command;
    }
}

TEST_F(RecordsCli, ListsEveryQuoteHoweverManyPagesTheyTake) {
    // More quotes than several pages of the records hold.
    const std::string quote = WriteQuote("q.velmora", TwoLineQuote("Acme Tools"));
    {
        auto opened = Records::Open({RecordsLocation::Kind::SqliteFile, Store()});
        ASSERT_TRUE(std::holds_alternative<std::unique_ptr<Records>>(opened));
        Records& records = *std::get<std::unique_ptr<Records>>(opened);
        const auto read = ReadQuoteFile(quote);
        ASSERT_TRUE(std::holds_alternative<Quote>(read));
        for (int i = 0; i < 1005; ++i) {
            ASSERT_TRUE(
                std::holds_alternative<RecordedRevision>(records.Add(std::get<Quote>(read))));
        }
    }
    const CliRun run = OnStore({"records", "list", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json list = json::parse(run.out);
    ASSERT_EQ(list.size(), 1005u);
    EXPECT_EQ(list.front()["number"], "1005");
    EXPECT_EQ(list.back()["number"], "1");
}

}  // namespace
}  // namespace velmora
