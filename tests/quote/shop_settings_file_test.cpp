#include "quote/shop_settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Settings with every field away from its start value.
ShopSettings Changed() {
    ShopSettings shop;
    shop.name = "Wire & Co";
    shop.address = "1 Spark Lane\nSheffield";
    shop.phone = "+44 114 496 0000";
    shop.email = "quotes@wire.example";
    shop.currency_symbol = "€";
    shop.tax_percent = "8.25";
    shop.rate_per_hour = "87.50";
    shop.minimum_charge = "150";
    shop.setup_minutes = "15";
    shop.minutes_per_start = "2";
    shop.allowance_percent = "10";
    shop.validity_days = 14;
    shop.payment_terms = "30 days net, \"no\" cheques";
    shop.next_quote_number = "Q-0041";
    shop.records = "postgresql://estimator@records.wire.example:5432/shop";
    shop.paper = Paper::A4;
    return shop;
}

// A folder of this test process alone, removed with it.
class Folder {
  public:
    Folder()
        : path_(fs::path(testing::TempDir()) /
                ("velmora-settings-test-" + std::to_string(::getpid()))) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~Folder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

const std::string kHead = R"({"format": "velmora-shop-settings", "version": 1)";

TEST(ShopSettingsFile, SavedSettingsReadBackAsTheyWere) {
    for (const ShopSettings& shop : {ShopSettings{}, Changed()}) {
        const std::string text = SerializeShopSettings(shop);
        const auto read = ParseShopSettings(text);
        ASSERT_TRUE(std::holds_alternative<ShopSettings>(read))
            << std::get<ShopSettingsFileError>(read).Text();
        EXPECT_EQ(std::get<ShopSettings>(read), shop);
    }
    // The file and the folder it is kept in are made when first saved.
    const Folder folder;
    const fs::path path = folder.path() / "velmora" / "shop-settings.json";
    EXPECT_EQ(WriteShopSettingsFile(path, Changed()), std::nullopt);
    const ShopSettingsRead read = ReadShopSettingsFile(path);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.problem, std::nullopt);
    EXPECT_EQ(read.settings, Changed());
}

TEST(ShopSettingsFile, AFieldLeftOutKeepsItsStartValueAndANewerOneIsPassedOver) {
    const auto bare = ParseShopSettings(kHead + "}");
    ASSERT_TRUE(std::holds_alternative<ShopSettings>(bare));
    EXPECT_EQ(std::get<ShopSettings>(bare), ShopSettings{});

    const auto newer = ParseShopSettings(
        R"({"format": "velmora-shop-settings", "version": 2, "rate_per_hour": "95",
            "theme": "dark", "machines": [{"name": "A", "rate": 95}], "locale": null})");
    ASSERT_TRUE(std::holds_alternative<ShopSettings>(newer))
        << std::get<ShopSettingsFileError>(newer).Text();
    EXPECT_EQ(std::get<ShopSettings>(newer).rate_per_hour, "95");
}

TEST(ShopSettingsFile, ATextThatCannotBeUsedSaysWhereAndWhatIsWrong) {
    const std::string not_settings =
        "it is not Velmora's shop settings: it has no \"format\": \"velmora-shop-settings\"";
    const std::pair<std::string, std::string> cases[] = {
        {"", "line 1, column 1: the file is damaged: the file ends too soon"},
        {"{} {}", "line 1, column 4: the file is damaged: more follows the end of the file"},
        {kHead + ",\n  \"name\": }",
         "line 2, column 11: the file is damaged: it is not JSON there"},
        {"[1, 2]", not_settings},
        {"\"velmora-shop-settings\"", not_settings},
        {R"({"format": "velmora-quote", "version": 1})", not_settings},
        {R"({"format": "velmora-shop-settings"})", "version: it is not a whole number from 1"},
        {R"({"format": "velmora-shop-settings", "version": "1"})",
         "version: it is not a whole number from 1"},
        {R"({"format": "velmora-shop-settings", "version": 0})",
         "version: it is not a whole number from 1"},
        {kHead + R"(, "rate_per_hour": 95})", "rate_per_hour: it is not a text"},
        {kHead + R"(, "name": {"first": "Wire"}})", "name: it is not a text"},
        {kHead + R"(, "name": "A", "name": "B"})", "name: it appears twice"},
        {kHead + R"(, "name": ")" + std::string(kMaxTextBytes + 1, 'x') + "\"}",
         "name: it is longer than 16 KB"},
        {kHead + R"(, "validity_days": "30"})", "validity_days: it is not a whole number"},
        {kHead + R"(, "validity_days": 30.5})", "validity_days: it is not a whole number"},
        {kHead + R"(, "validity_days": 18446744073709551615})",
         "The validity is a number of days from 0 to 3650"},
        {kHead + R"(, "paper": "A5"})", "paper: it is neither \"Letter\" nor \"A4\""},
        {kHead + R"(, "records": null})", "records: it is not a text"},
        {kHead + R"(, "records": "/srv/shop/records.sqlite"})",
         "Where the records are is empty, for this computer's own file, or a PostgreSQL "
         "server's address, postgresql://user@host:port/database"},
        {kHead + R"(, "records": "postgresql://ann:secret@records.example/shop"})",
         "The records' address holds a password: leave it out, and give it in ~/.pgpass, "
         "PGPASSWORD or a service file"},
        {kHead + R"(, "rate_per_hour": "95,50"})",
         "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two "
         "decimals"},
        {kHead + R"(, "tax_percent": "101"})", std::string(kTaxMessage)},
        {kHead + R"(, "theme": )" + std::string(100, '[') + std::string(100, ']') + "}",
         "it is nested more than 64 deep"},
        {std::string(kMaxShopSettingsBytes + 1, ' '), "it is larger than 2 MB"},
    };
    for (const auto& [text, expected] : cases) {
        const auto read = ParseShopSettings(text);
        ASSERT_TRUE(std::holds_alternative<ShopSettingsFileError>(read)) << text.substr(0, 200);
        EXPECT_EQ(std::get<ShopSettingsFileError>(read).Text(), expected) << text.substr(0, 200);
    }
}

TEST(ShopSettingsFile, AFileThatCannotBeUsedGivesTheDefaultsAndOneMessageNamingIt) {
    const Folder folder;
    const fs::path missing = folder.path() / "missing.json";
    const ShopSettingsRead none = ReadShopSettingsFile(missing);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.problem, std::nullopt);
    EXPECT_EQ(none.settings, ShopSettings{});

    const fs::path damaged = folder.path() / "damaged.json";
    WriteText(damaged, kHead + R"(, "rate_per_hour": "95,50", "name": "Wire & Co"})");
    const fs::path large = folder.path() / "large.json";
    WriteText(large, std::string(kMaxShopSettingsBytes + 1, ' '));
    const fs::path folder_in_place = folder.path() / "a-folder.json";
    fs::create_directory(folder_in_place);
    // A pipe with no writer: opened, it would wait for one.
    const fs::path pipe = folder.path() / "a-pipe.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {damaged, "Rate per hour is none (empty)"},
        {large, "it is larger than 2 MB"},
        {folder_in_place, "it is not a file"},
        {pipe, "it is not a file"},
    };
    for (const auto& [path, why] : cases) {
        const ShopSettingsRead read = ReadShopSettingsFile(path);
        EXPECT_TRUE(read.found) << path;
        EXPECT_EQ(read.settings, ShopSettings{}) << path;
        ASSERT_TRUE(read.problem.has_value()) << path;
        EXPECT_EQ(read.problem->rfind("The shop settings in \"" + path.string() + "\"", 0), 0u)
            << *read.problem;
        EXPECT_NE(read.problem->find(why), std::string::npos) << *read.problem;
        EXPECT_NE(read.problem->find("the defaults stand in"), std::string::npos) << *read.problem;
    }
}

TEST(ShopSettingsFile, IsKeptInTheUsersConfigurationFolder) {
    struct Case {
        const char* config_home;
        const char* home;
        std::optional<fs::path> path;
    };
    const Case cases[] = {
        {"/home/ann/.cfg", "/home/ann", "/home/ann/.cfg/velmora/shop-settings.json"},
        {nullptr, "/home/ann", "/home/ann/.config/velmora/shop-settings.json"},
        {"", "/home/ann", "/home/ann/.config/velmora/shop-settings.json"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/velmora/shop-settings.json"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopSettingsPath(c.config_home, c.home), c.path)
            << (c.config_home ? c.config_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(ShopSettingsFile, ASaveThatFailsSaysWhyNamingTheFile) {
    const Folder folder;
    // A file where the settings' folder would be.
    WriteText(folder.path() / "velmora", "not a folder");
    const fs::path path = folder.path() / "velmora" / "shop-settings.json";
    const auto problem = WriteShopSettingsFile(path, Changed());
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(
        problem->rfind("The shop settings could not be saved in \"" + path.string() + "\": ", 0),
        0u)
        << *problem;
}

}  // namespace
}  // namespace velmora
