#include "records/postgresql_connection.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

namespace velmora {
namespace {

// The types of the values bound and read, by their numbers in the server's
// catalogue (pg_type).
constexpr Oid kBoolType = 16;
constexpr Oid kInt8Type = 20;
constexpr Oid kInt2Type = 21;
constexpr Oid kInt4Type = 23;
constexpr Oid kTextType = 25;
constexpr Oid kFloat4Type = 700;
constexpr Oid kFloat8Type = 701;
constexpr Oid kNumericType = 1700;

// How long a writer waits for another writer's transaction before it gives
// up, as an SQLite file's busy wait does.
constexpr std::string_view kWriteLockWait = "10s";

// Writers to one database take turns: each holds this lock of the database
// for its whole transaction, so that what it reads is not changed under it
// before it writes, as on an SQLite file. Any number; it only has to be the
// same for every desk.
constexpr std::string_view kWriteLockKey = "7365706862757273";

// The first line of a text, without the spaces around it.
std::string FirstLine(std::string_view text) {
    text = text.substr(0, text.find('\n'));
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

bool IsUnreachableState(std::string_view state) {
    // Class 08 is a connection's trouble; 57P01 to 57P03 a server shutting
    // down or not yet taking connections.
    return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

SqlFailureKind KindOfState(std::string_view state) {
    if (IsUnreachableState(state)) {
        return SqlFailureKind::Unreachable;
    }
    // A unique key held, a transaction that could not be kept in order with
    // another, a deadlock.
    if (state == "23505" || state == "40001" || state == "40P01") {
        return SqlFailureKind::Conflict;
    }
    // A lock not had within the wait.
    if (state == "55P03") {
        return SqlFailureKind::Busy;
    }
    return SqlFailureKind::Other;
}

struct ResultDeleter {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

struct ConnectionDeleter {
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// A value bound as a parameter, in the server's text form.
struct BoundValue {
    Oid type = 0;  // 0: NULL, whose type the server works out
    std::string text;
};

std::string DoubleText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
    return std::string(buffer.data(), end);
}

BoundValue Bind(const SqlValue& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        return {kInt8Type, std::to_string(*number)};
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return {kFloat8Type, DoubleText(*real)};
    }
    if (const auto* text = std::get_if<std::string>(&value)) {
        // A text goes to the server up to its first NUL; the server keeps
        // no NUL in a text, so one is refused rather than cut off.
        if (text->find('\0') != std::string::npos) {
            throw SqlFailure{SqlFailureKind::Other,
                             "a text holds the character NUL, which the server can't keep"};
        }
        return {kTextType, *text};
    }
    return {};
}

SqlValue ReadValue(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) {
        return std::monostate{};
    }
    const char* begin = PQgetvalue(result, row, column);
    const char* end = begin + PQgetlength(result, row, column);
    switch (PQftype(result, column)) {
        case kInt2Type:
        case kInt4Type:
        case kInt8Type: {
            std::int64_t number = 0;
            const auto [ptr, error] = std::from_chars(begin, end, number);
            if (error != std::errc{} || ptr != end) {
                throw SqlFailure{SqlFailureKind::Other,
                                 "the server gave a whole number that can't be read: " +
                                     std::string(begin, end)};
            }
            return number;
        }
        case kFloat4Type:
        case kFloat8Type:
        case kNumericType: {
            double real = 0;
            const auto [ptr, error] = std::from_chars(begin, end, real);
            if (error != std::errc{} || ptr != end) {
                throw SqlFailure{
                    SqlFailureKind::Other,
                    "the server gave a number that can't be read: " + std::string(begin, end)};
            }
            return real;
        }
        case kBoolType:
            // As SQLite gives a truth: 1 or 0.
            return std::int64_t{*begin == 't' ? 1 : 0};
        default:
            return std::string(begin, end);
    }
}

class PostgreSqlConnection final : public SqlConnection {
  public:
    explicit PostgreSqlConnection(Connection connection) : connection_(std::move(connection)) {}

    SqlDialect Dialect() const override { return SqlDialect::PostgreSql; }

    std::vector<SqlRow> Run(std::string_view sql, std::span<const SqlValue> parameters) override {
        std::vector<BoundValue> bound;
        bound.reserve(parameters.size());
        for (const auto& parameter : parameters) {
            bound.push_back(Bind(parameter));
        }
        std::vector<Oid> types;
        std::vector<const char*> values;
        for (const auto& value : bound) {
            types.push_back(value.type);
            values.push_back(value.type == 0 ? nullptr : value.text.c_str());
        }
        const std::string statement(sql);
        // A statement that fails inside a transaction ends it: the server
        // refuses what follows, and the COMMIT rolls it back. The records
        // roll back on any failure, so each statement costs one trip to the
        // server and not three with a savepoint around it.
        return Rows(Check(Result(PQexecParams(connection_.get(), statement.c_str(),
                                              static_cast<int>(values.size()), types.data(),
                                              values.data(), nullptr, nullptr, 0))));
    }

    void RunScript(std::string_view sql) override { Check(Exec(std::string(sql).c_str())); }

    void BeginWrite() override {
        Begin("BEGIN; SET LOCAL lock_timeout = '" + std::string(kWriteLockWait) +
              "'; SELECT pg_advisory_xact_lock(" + std::string(kWriteLockKey) + ")");
    }

    void BeginRead() override { Begin("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"); }

    void Commit() override {
        const Result result = Check(Exec("COMMIT"));
        // A transaction that a failure ended is rolled back by its COMMIT.
        if (std::string_view(PQcmdStatus(result.get())) != "COMMIT") {
            throw SqlFailure{SqlFailureKind::Other, "the transaction was rolled back"};
        }
    }

    void Rollback() noexcept override {
        if (InTransaction()) {
            Exec("ROLLBACK");
        }
    }

  private:
    Result Exec(const char* sql) { return Result(PQexec(connection_.get(), sql)); }

    bool InTransaction() const {
        const auto status = PQtransactionStatus(connection_.get());
        return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
    }

    void Begin(const std::string& sql) {
        if (InTransaction()) {
            throw SqlFailure{SqlFailureKind::Other, "a transaction is already open"};
        }
        Result result = Exec(sql.c_str());
        if (!Succeeded(result.get())) {
            const SqlFailure failure = FailureOf(result.get());
            Rollback();
            throw failure;
        }
    }

    static bool Succeeded(const PGresult* result) {
        const auto status = PQresultStatus(result);
        return result != nullptr && (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK);
    }

    SqlFailure FailureOf(const PGresult* result) const {
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        std::string message = FirstLine(primary ? primary : PQerrorMessage(connection_.get()));
        if (message.empty()) {
            message = "the server gave no answer";
        }
        if (PQstatus(connection_.get()) != CONNECTION_OK) {
            return {SqlFailureKind::Unreachable, std::move(message)};
        }
        return {state ? KindOfState(state) : SqlFailureKind::Other, std::move(message)};
    }

    Result Check(Result result) const {
        if (!Succeeded(result.get())) {
            throw FailureOf(result.get());
        }
        return result;
    }

    static std::vector<SqlRow> Rows(const Result& result) {
        const int rows = PQntuples(result.get());
        const int columns = PQnfields(result.get());
        std::vector<SqlRow> out;
        out.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            SqlRow values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int column = 0; column < columns; ++column) {
                values.push_back(ReadValue(result.get(), row, column));
            }
            out.push_back(std::move(values));
        }
        return out;
    }

    Connection connection_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgreSqlConnection(std::string_view url) {
    const std::string dbname(url);
    const std::string timeout = std::to_string(kConnectTimeoutSeconds);
    // What comes before the URL, the URL may set otherwise; what comes
    // after, it may not: the texts are UTF-8 whatever the server keeps. A
    // server that goes away in the middle of a statement (a cable pulled) is
    // given up when it leaves what was sent unanswered, or stops answering
    // the connection's probes, for some seconds, instead of the quarter of an
    // hour the system would wait.
    const std::pair<const char*, const char*> settings[] = {
        {"connect_timeout", timeout.c_str()},
        {"application_name", "velmora"},
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
        {"tcp_user_timeout", "20000"},  // milliseconds
        {"dbname", dbname.c_str()},
        {"client_encoding", "UTF8"},
    };
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : settings) {
        keywords.push_back(keyword);
        values.push_back(value);
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    Connection connection(PQconnectdbParams(keywords.data(), values.data(), 1));
    if (!connection) {
        throw SqlFailure{SqlFailureKind::Unreachable, "out of memory while connecting"};
    }
    if (PQstatus(connection.get()) != CONNECTION_OK) {
        std::string message = FirstLine(PQerrorMessage(connection.get()));
        if (message.empty()) {
            message = "the server can't be reached";
        }
        // A URL that libpq can't read is quoted whole, with any password in
        // it.
        for (const std::string& quoted : {"\"" + dbname + "\"", dbname}) {
            for (auto at = message.find(quoted); !quoted.empty() && at != std::string::npos;
                 at = message.find(quoted, at)) {
                message.replace(at, quoted.size(), "the URL");
            }
        }
        throw SqlFailure{SqlFailureKind::Unreachable, std::move(message)};
    }
    // The server's notices (a table already there, a transaction not open)
    // are nobody's business on the terminal.
    PQsetNoticeProcessor(
        connection.get(), [](void*, const char*) {}, nullptr);
    return std::make_unique<PostgreSqlConnection>(std::move(connection));
}

}  // namespace velmora
