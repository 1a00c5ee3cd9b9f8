#include "test_stores.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "records/postgresql_connection.h"
#include "records/sqlite_connection.h"

namespace velmora::test {
namespace {

std::string Environment(const char* name, std::string_view otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? value : std::string(otherwise);
}

// A part of a URL, with every character but the unreserved ones written as
// %XX (a host may be a folder of sockets).
std::string UrlPart(std::string_view text) {
    static constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xF];
        }
    }
    return out;
}

// The URL of a database on the server the environment names; the password
// stays in PGPASSWORD.
std::string ServerUrl(std::string_view database) {
    const std::string user = Environment("PGUSER", "");
    if (user.empty()) {
        throw std::runtime_error(
            "VELMORA_TEST_STORE=postgresql needs PGUSER, PGHOST and PGPORT of a server "
            "(run the test under pg_virtualenv)");
    }
    return "postgresql://" + UrlPart(user) + "@" + UrlPart(Environment("PGHOST", "localhost")) +
           ":" + UrlPart(Environment("PGPORT", "5432")) + "/" + UrlPart(database);
}

std::unique_ptr<SqlConnection> ConnectToServer() {
    const std::string url = ServerUrl(Environment("PGDATABASE", "postgres"));
    try {
        return OpenPostgreSqlConnection(url);
    } catch (const SqlFailure& failure) {
        throw std::runtime_error("VELMORA_TEST_STORE=postgresql, but no server answers at " + url +
                                 ": " + failure.message);
    }
}

// A name no other store of this run has.
std::string UniqueName() {
    static std::atomic<int> count{0};
    return "velmora_test_" + std::to_string(::getpid()) + "_" + std::to_string(++count);
}

}  // namespace

RecordsLocation::Kind TestStoreKind() {
    const std::string kind = Environment("VELMORA_TEST_STORE", "sqlite");
    if (kind == "sqlite") {
        return RecordsLocation::Kind::SqliteFile;
    }
    if (kind == "postgresql") {
        return RecordsLocation::Kind::PostgreSql;
    }
    throw std::runtime_error("VELMORA_TEST_STORE is \"" + kind +
                             "\"; it names a store: sqlite or postgresql");
}

TestStore::TestStore() {
    location_.kind = TestStoreKind();
    const std::string name = UniqueName();
    if (location_.kind == RecordsLocation::Kind::SqliteFile) {
        folder_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        location_.where = (folder_ / "records.sqlite").string();
        return;
    }
    // The name is made here, of letters, digits and underscores: it is not
    // a value, and a database's name can't be a parameter.
    const auto server = ConnectToServer();
    try {
        server->RunScript("CREATE DATABASE " + name +
                          " TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C.UTF-8'");
    } catch (const SqlFailure& failure) {
        throw std::runtime_error("The server made no database for the test: " + failure.message);
    }
    database_ = name;
    location_.where = ServerUrl(name);
}

TestStore::~TestStore() {
    try {
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_);
        }
        if (!database_.empty()) {
            // A writer killed by a test may still be connected as the server
            // sees it.
            ConnectToServer()->RunScript("DROP DATABASE IF EXISTS " + database_ + " WITH (FORCE)");
        }
    } catch (...) {
        // What is left is in a temporary folder, or on a server that
        // pg_virtualenv drops after the run.
    }
}

std::unique_ptr<SqlConnection> TestStore::Connect() const {
    try {
        if (location_.kind == RecordsLocation::Kind::SqliteFile) {
            return OpenSqliteConnection(location_.where);
        }
        return OpenPostgreSqlConnection(location_.where);
    } catch (const SqlFailure& failure) {
        throw std::runtime_error("The test's store can't be opened: " + failure.message);
    }
}

}  // namespace velmora::test
