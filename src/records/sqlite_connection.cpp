/*
 * Adapts an SQLite handle to SqlConnection: OpenSqliteConnection prepares the file and the handle,
 * SqliteConnection runs statements and transactions on it, and a failing SQLite call throws a
 * SqlFailure whose kind KindOf picks from the handle's extended result code. Statement owns one
 * prepared statement for the length of a Run, so it is finalized even when a bind or a step
 * throws.
 */
#include "records/sqlite_connection.h"

#include <sqlite3.h>

#include <string>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

// How long a statement waits for a store another connection holds locked.
constexpr int kBusyWaitMilliseconds = 5000;

// Extended codes keep their primary code in the low byte, so the mask groups them, e.g.
// SQLITE_IOERR_READ under SQLITE_IOERR; only a constraint failure looks at the full code, telling
// a unique or primary key clash (Conflict) from other constraints such as a foreign key (Other).
SqlFailureKind KindOf(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return SqlFailureKind::Busy;
        case SQLITE_NOTADB:
            return SqlFailureKind::NotADatabase;
        case SQLITE_CORRUPT:
            return SqlFailureKind::Damaged;
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_AUTH:
            return SqlFailureKind::Unreachable;
        case SQLITE_CONSTRAINT:
            return code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                       ? SqlFailureKind::Conflict
                       : SqlFailureKind::Other;
        default:
            return SqlFailureKind::Other;
    }
}

class Statement {
  public:
    // Only the first statement of `sql` is prepared. A throw here skips the destructor, so nothing
    // is finalized for a failed prepare.
    Statement(sqlite3* db, std::string_view sql) {
        const char* tail = nullptr;
        const int code =
            sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, &tail);
        if (code != SQLITE_OK) {
            throw SqlFailure{KindOf(sqlite3_extended_errcode(db)), sqlite3_errmsg(db)};
        }
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return statement_; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection final : public SqlConnection {
  public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        Rollback();
        sqlite3_close_v2(db_);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    SqlDialect Dialect() const override { return SqlDialect::Sqlite; }

    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlValue> parameters) override {
        Statement statement(db_, sql);
        sqlite3_stmt* s = statement.get();
        // Parameters are bound by name, not position, so a statement may use any of them in any
        // order: with "WHERE a = $2" and two values, "$1" has index 0 and is skipped, and "$2"
        // receives the second value.
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const std::string name = ParameterName(i + 1);
            const int index = sqlite3_bind_parameter_index(s, name.c_str());
            if (index == 0) {
                continue;  // a parameter the statement does not use
            }
            const SqlValue& value = parameters[i];
            int code = SQLITE_OK;
            if (const auto* whole = std::get_if<std::int64_t>(&value)) {
                code = sqlite3_bind_int64(s, index, *whole);
            } else if (const auto* real = std::get_if<double>(&value)) {
                code = sqlite3_bind_double(s, index, *real);
            } else if (const auto* text = std::get_if<std::string>(&value)) {
                code = sqlite3_bind_text64(s, index, text->data(), text->size(), SQLITE_TRANSIENT,
                                           SQLITE_UTF8);
            } else {
                code = sqlite3_bind_null(s, index);
            }
            if (code != SQLITE_OK) {
                Fail();
            }
        }
        std::vector<SqlRow> rows;
        // Steps until SQLITE_DONE; any other code but a row, including busy after the wait,
        // throws, and the Statement destructor still finalizes.
        for (;;) {
            const int code = sqlite3_step(s);
            if (code == SQLITE_DONE) {
                return rows;
            }
            if (code != SQLITE_ROW) {
                Fail();
            }
            SqlRow& row = rows.emplace_back();
            const int columns = sqlite3_column_count(s);
            row.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                switch (sqlite3_column_type(s, column)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(std::int64_t{sqlite3_column_int64(s, column)});
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(s, column));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(std::monostate{});
                        break;
                    // TEXT and BLOB columns both arrive here and are copied byte for byte into a
                    // string; an empty blob gives a null pointer, which becomes an empty string.
                    default: {
                        const auto* bytes =
                            static_cast<const char*>(sqlite3_column_blob(s, column));
                        const int size = sqlite3_column_bytes(s, column);
                        row.emplace_back(bytes == nullptr
                                             ? std::string()
                                             : std::string(bytes, static_cast<std::size_t>(size)));
                        break;
                    }
                }
            }
        }
    }

    void RunScript(std::string_view sql) override {
        // sqlite3_exec needs a NUL-terminated string, which a string_view need not be, and it runs
        // every statement in the text in turn.
        const std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            Fail();
        }
    }

    // IMMEDIATE takes the write lock when the transaction begins rather than at its first write.
    void BeginWrite() override { RunScript("BEGIN IMMEDIATE"); }
    void BeginRead() override { RunScript("BEGIN"); }
    void Commit() override { RunScript("COMMIT"); }
    void Rollback() noexcept override {
        // sqlite3_get_autocommit returns 0 only while a transaction is open, so ROLLBACK is issued
        // only then; its result is ignored to keep the noexcept promise.
        if (sqlite3_get_autocommit(db_) == 0) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

  private:
    [[noreturn]] void Fail() const {
        throw SqlFailure{KindOf(sqlite3_extended_errcode(db_)), sqlite3_errmsg(db_)};
    }

    sqlite3* db_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::filesystem::path& path) {
    std::error_code error;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw SqlFailure{SqlFailureKind::Unreachable,
                             "its folder can't be made: " + error.message()};
        }
    }
    // The error_code overload does not throw, and a path that does not exist yet yields false, so
    // a new store passes.
    if (std::filesystem::is_directory(path, error)) {
        throw SqlFailure{SqlFailureKind::Unreachable, "it is a folder, not a file"};
    }
    sqlite3* db = nullptr;
    // SQLITE_OPEN_EXRESCODE makes SQLite report extended codes, which KindOf needs to recognise a
    // unique-key Conflict.
    const int code = sqlite3_open_v2(
        path.c_str(), &db,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (code != SQLITE_OK) {
        // SQLite can return a handle even when opening fails; its message is then the more precise
        // one, and sqlite3_close_v2 accepts a null handle.
        std::string message = db == nullptr ? sqlite3_errstr(code) : sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        throw SqlFailure{KindOf(code), std::move(message)};
    }
    auto connection = std::make_unique<SqliteConnection>(db);
    sqlite3_busy_timeout(db, kBusyWaitMilliseconds);
    // A store may come from elsewhere: its schema is not trusted to run
    // functions, and no statement may write into the file's own structure.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // SQLite leaves foreign keys off by default and the setting belongs to each connection, so
    // each opened connection sets it.
    connection->RunScript("PRAGMA foreign_keys = ON");
    return connection;
}

}  // namespace velmora
