#pragma once

// What the tests of velmora-cli's records commands share: velmora-cli run
// as a user runs it, in a folder of the test's own, on the test's own store.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quote/examples.h"
#include "quote/quote_file.h"
#include "quote/shop_settings_file.h"
#include "records/records.h"

namespace velmora::records_cli {

namespace fs = std::filesystem;

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A text as one word for the shell, whatever it holds.
inline std::string ShellWord(const std::string& text) {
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
    // The test's own store: a file in its folder.
    virtual RecordsLocation Location() const {
        return {RecordsLocation::Kind::SqliteFile, Path("records.sqlite").string()};
    }
    std::string Store() const { return Location().where; }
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

inline QuoteLine Line(const std::string& part, const std::string& quantity) {
    QuoteLine line = examples::CheckedLine();
    line.part = part;
    line.revision.clear();
    line.job.quantity = quantity;
    return line;
}

inline Quote TwoLineQuote(const std::string& customer, const std::string& number = "") {
    Quote quote;
    quote.header.customer_name = customer;
    quote.header.quote_number = number;
    quote.header.date = "2026-12-12";
    quote.lines = {Line("Bracket 12-A", "10"), Line("Cover plate", "2")};
    return quote;
}

// A refusal: status 1, nothing on stdout, one line on stderr.
inline void ExpectRefused(const CliRun& run, const std::string& what) {
    EXPECT_EQ(run.status, 1) << what << ": " << run.err;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_TRUE(run.err.starts_with("velmora-cli: ")) << what << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    EXPECT_TRUE(run.err.ends_with("\n")) << what << ": " << run.err;
}

inline std::unique_ptr<Records> OpenStore(const RecordsLocation& location) {
    auto opened = Records::Open(location);
    if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
        ADD_FAILURE() << problem->message;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Records>>(opened));
}

}  // namespace velmora::records_cli
