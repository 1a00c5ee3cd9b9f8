// Where the records are: the command line's, the environment's, the shop
// settings', or this computer's own file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "records/records.h"

namespace velmora {
namespace {

// Sets an environment variable for the scope, or unsets it (nullptr), and
// puts it back as it was.
class ScopedEnvironment {
  public:
    // getenv's pointer can be overwritten by the setenv in Set, so the old value is copied into
    // old_ first; a null result leaves old_ empty, meaning the variable was unset.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Set(value);
    }
    // An empty old_ unsets the variable again, so a variable that did not exist before the scope
    // does not exist after it.
    ~ScopedEnvironment() { Set(old_ ? old_->c_str() : nullptr); }
    // Not copyable, so no two objects put back the same variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    void Set(const char* value) {
        if (value != nullptr) {
            setenv(name_, value, 1);
        } else {
            unsetenv(name_);
        }
    }
    // Kept as given, not copied: the name must outlive the object, as the string literals here do.
    const char* name_;
    std::optional<std::string> old_;
};

// Traced from the cases: an absolute XDG_DATA_HOME gives it plus /velmora/records.sqlite; an
// unset, empty or relative one falls back to HOME plus /.local/share; with neither usable there is
// no default.
TEST(DefaultRecordsPath, IsInTheUsersDataFolder) {
    const struct {
        const char* data_home;
        const char* home;
        std::optional<std::string> path;
    } cases[] = {
        {"/data", "/home/ann", "/data/velmora/records.sqlite"},
        {nullptr, "/home/ann", "/home/ann/.local/share/velmora/records.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/velmora/records.sqlite"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/velmora/records.sqlite"},
        {"/data", nullptr, "/data/velmora/records.sqlite"},
        {nullptr, nullptr, std::nullopt},
        {"relative", "also/relative", std::nullopt},
    };
    // Both variables are set inside the loop body, so each case starts from the environment the
    // previous one put back.
    for (const auto& c : cases) {
        const ScopedEnvironment data_home("XDG_DATA_HOME", c.data_home);
        const ScopedEnvironment home("HOME", c.home);
        const std::optional<std::filesystem::path> path = DefaultRecordsPath();
        EXPECT_EQ(path ? std::optional(path->string()) : std::nullopt, c.path)
            << (c.data_home ? c.data_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
}

TEST(ChooseRecordsLocation, TakesTheFirstGivenAndTellsAServerFromAFile) {
    const ScopedEnvironment data_home("XDG_DATA_HOME", "/data");
    using Kind = RecordsLocation::Kind;
    const std::string file = "/data/velmora/records.sqlite";
    const struct {
        const char* command_line;
        const char* environment;
        const char* settings;
        RecordsLocation location;
    } cases[] = {
        {"a.sqlite", "b.sqlite", "postgresql://s/db", {Kind::SqliteFile, "a.sqlite"}},
        {"", "b.sqlite", "postgresql://s/db", {Kind::SqliteFile, "b.sqlite"}},
        {"", "", "postgresql://s/db", {Kind::PostgreSql, "postgresql://s/db"}},
        {"", "", "", {Kind::SqliteFile, file}},
        {"postgres://u@h:5433/shop", "", "", {Kind::PostgreSql, "postgres://u@h:5433/shop"}},
        {"", "POSTGRESQL://h/db", "", {Kind::PostgreSql, "POSTGRESQL://h/db"}},
        {"PostgreS://h/db", "", "", {Kind::PostgreSql, "PostgreS://h/db"}},
        // Neither scheme: a file, whatever it is named.
        {"postgresql:/h/db", "", "", {Kind::SqliteFile, "postgresql:/h/db"}},
        {"shop/postgresql://x", "", "", {Kind::SqliteFile, "shop/postgresql://x"}},
        {"mysql://h/db", "", "", {Kind::SqliteFile, "mysql://h/db"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseRecordsLocation(c.command_line, c.environment, c.settings), c.location)
            << c.command_line << " | " << c.environment << " | " << c.settings;
    }
}

// With both variables unset there is no default path, so only the all-empty call yields no
// location; a given one is still taken.
TEST(ChooseRecordsLocation, IsNoneWhenNoneIsGivenAndThereIsNoDefault) {
    const ScopedEnvironment data_home("XDG_DATA_HOME", nullptr);
    const ScopedEnvironment home("HOME", nullptr);
    EXPECT_EQ(ChooseRecordsLocation("", "", ""), std::nullopt);
    EXPECT_EQ(ChooseRecordsLocation("", "", "postgresql://h/db"),
              (RecordsLocation{RecordsLocation::Kind::PostgreSql, "postgresql://h/db"}));
}

}  // namespace
}  // namespace velmora
