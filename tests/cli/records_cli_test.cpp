// velmora-cli's records commands on SQLite files: where the records are
// found, a file that is no store, and bad usage, which touches no store.

#include "records_cli.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::records_cli {
namespace {

using nlohmann::json;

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

// What a command is given is read before the records are opened: a file or
// a time that can't be used is refused without making a store.
TEST_F(RecordsCli, AFileOrATimeThatCannotBeUsedMakesNoStore) {
    const fs::path picture = Path("picture.velmora");
    std::ofstream(picture, std::ios::binary) << "\x89PNG\r\n\x1a\n";
    const std::vector<std::string> cases[] = {
        {"records", "add", Path("none.velmora").string()},
        {"records", "add", picture.string()},
        {"records", "actual", "Q-1", "1", "--cutting-minutes-per-part", "-1"},
        {"records", "actual", "Q-1", "1", "--cutting-minutes-per-part", "1", "--setup-minutes",
         "x"},
    };
    for (const auto& arguments : cases) {
        ExpectRefused(OnStore(arguments), arguments[1] + " " + arguments[2]);
        EXPECT_FALSE(fs::exists(Store())) << arguments[1] << " " << arguments[2];
    }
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

}  // namespace
}  // namespace velmora::records_cli
