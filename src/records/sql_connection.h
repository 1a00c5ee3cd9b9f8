#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

// One connection to a database, as the records use it: statements with
// parameters, never with values pasted in, and transactions. An SQLite file
// and a PostgreSQL server each give one.

using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;
using SqlRow = std::vector<SqlValue>;

enum class SqlDialect { Sqlite, PostgreSql };

// A statement's parameter as its text writes it: "$1" for the first.
inline std::string ParameterName(std::size_t number) {
    std::string name = "$";
    name += std::to_string(number);
    return name;
}

// Why a statement or a connection failed, as far as the records tell them
// apart.
enum class SqlFailureKind {
    Unreachable,   // the file or the server can't be opened or reached
    Busy,          // another connection holds the store locked past the wait
    NotADatabase,  // the file is not a database at all (a picture, text)
    Damaged,       // the database is damaged
    Conflict,      // a unique key already held, or a transaction that must be retried
    Other,
};

// Thrown by a connection; the records turn it into a problem for the user.
struct SqlFailure {
    SqlFailureKind kind = SqlFailureKind::Other;
    std::string message;  // the database's own words, one line
};

class SqlConnection {
  public:
    virtual ~SqlConnection() = default;

    virtual SqlDialect Dialect() const = 0;

    // After a failure inside a transaction, the transaction is rolled
    // back: on a server it can do nothing more.

    // Runs one statement whose parameters are written $1, $2, … and bound
    // from `parameters` in that order; the rows it gives, each value as
    // SqlValue (integers as std::int64_t, reals as double, texts as
    // std::string, NULL as std::monostate). Throws SqlFailure.
    virtual std::vector<SqlRow> Run(std::string_view sql,
                                    std::span<const SqlValue> parameters = {}) = 0;

    // Runs statements without parameters, one after another. Throws
    // SqlFailure.
    virtual void RunScript(std::string_view sql) = 0;

    // A transaction that will write: it takes the store's write lock at once
    // (an SQLite file's, or a lock of the server's database), so that
    // writers follow one another and a read in it is never overtaken.
    // Throws SqlFailure.
    virtual void BeginWrite() = 0;
    // A transaction that only reads. Throws SqlFailure.
    virtual void BeginRead() = 0;
    // Throws SqlFailure.
    virtual void Commit() = 0;
    // Drops the transaction, if one is open; never throws.
    virtual void Rollback() noexcept = 0;
};

}  // namespace velmora
