// A connection to each store, as the records use it: values bound and read
// back as they were, failures told apart, transactions kept or dropped whole.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "records/postgresql_connection.h"
#include "test_stores.h"

namespace velmora {
namespace {

using test::TestStore;

std::int64_t Count(SqlConnection& connection, const std::string& table) {
    const auto rows = connection.Run("SELECT count(*) FROM " + table);
    return std::get<std::int64_t>(rows.at(0).at(0));
}

// The failure a call throws; fails the test when it throws none.
template <typename Call>
SqlFailure FailureOf(Call call) {
    try {
        call();
    } catch (const SqlFailure& failure) {
        return failure;
    }
    ADD_FAILURE() << "no failure was thrown";
    return {};
}

void ExpectOneLine(const SqlFailure& failure) {
    EXPECT_FALSE(failure.message.empty());
    EXPECT_EQ(failure.message.find('\n'), std::string::npos) << failure.message;
}

class SqlConnectionTest : public testing::Test {
  protected:
    TestStore store_;
    std::unique_ptr<SqlConnection> connection_ = store_.Connect();
};

TEST_F(SqlConnectionTest, GivesItsStoresDialect) {
    EXPECT_EQ(connection_->Dialect(), store_.Location().kind == RecordsLocation::Kind::SqliteFile
                                          ? SqlDialect::Sqlite
                                          : SqlDialect::PostgreSql);
}

TEST_F(SqlConnectionTest, ReadsBackEveryValueAsItWasBound) {
    connection_->RunScript(
        "CREATE TABLE kept (place BIGINT NOT NULL, whole BIGINT, real DOUBLE PRECISION, "
        "words TEXT)");
    const std::vector<SqlValue> values{
        std::int64_t{0},
        std::int64_t{-1},
        std::numeric_limits<std::int64_t>::min(),
        std::numeric_limits<std::int64_t>::max(),
        0.0,
        0.1,
        -2.5e-300,
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::string{},
        std::string{"Müller & Søn – 見積 🛠"},
        std::string{"two\nlines\tand a tab"},
        std::string{"a 'quoted' \"word\" and a backslash \\ and $1"},
        std::string(20'000, 'x'),
        std::monostate{},
    };
    for (std::size_t place = 0; place < values.size(); ++place) {
        const SqlValue& value = values[place];
        // The value goes in the column of its type; the others stay NULL.
        SqlRow row(3);
        row[value.index() == 0 ? 2 : value.index() - 1] = value;
        const std::vector<SqlValue> parameters{static_cast<std::int64_t>(place), row[0], row[1],
                                               row[2]};
        connection_->Run("INSERT INTO kept (place, whole, real, words) VALUES ($1, $2, $3, $4)",
                         parameters);
    }
    const auto rows = connection_->Run("SELECT place, whole, real, words FROM kept ORDER BY place");
    ASSERT_EQ(rows.size(), values.size());
    for (std::size_t place = 0; place < values.size(); ++place) {
        SCOPED_TRACE(place);
        const SqlValue& value = values[place];
        SqlRow expected(4);
        expected[0] = static_cast<std::int64_t>(place);
        expected[value.index() == 0 ? 3 : value.index()] = value;
        EXPECT_EQ(rows[place], expected);
    }
}

TEST_F(SqlConnectionTest, ReadsEveryKindOfNumberAsTheOtherStoreDoes) {
    // Whole numbers of any width and truths as whole numbers; reals and
    // decimals as reals.
    const auto rows = connection_->Run(
        "SELECT CAST(7 AS SMALLINT), CAST(-8 AS INTEGER), CAST(2.5 AS REAL), "
        "CAST(12.25 AS NUMERIC), TRUE, FALSE");
    EXPECT_EQ(rows, (std::vector<SqlRow>{{std::int64_t{7}, std::int64_t{-8}, 2.5, 12.25,
                                          std::int64_t{1}, std::int64_t{0}}}));
}

TEST_F(SqlConnectionTest, StoresAndFindsAHostileTextAsTyped) {
    connection_->RunScript("CREATE TABLE quotes (customer TEXT NOT NULL)");
    const std::vector<std::string> customers{
        "'); DROP TABLE quotes; --",
        "x' OR '1'='1",
        "Robert\"); DELETE FROM quotes WHERE (\"1\"=\"1",
    };
    for (const auto& customer : customers) {
        const std::vector<SqlValue> parameters{customer};
        connection_->Run("INSERT INTO quotes (customer) VALUES ($1)", parameters);
    }
    EXPECT_EQ(Count(*connection_, "quotes"), 3);
    for (const auto& customer : customers) {
        SCOPED_TRACE(customer);
        const std::vector<SqlValue> parameters{customer};
        const auto rows =
            connection_->Run("SELECT customer FROM quotes WHERE customer = $1", parameters);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], SqlValue{customer});
    }
}

TEST_F(SqlConnectionTest, TellsAHeldUniqueKeyAsAConflict) {
    connection_->RunScript("CREATE TABLE numbers (number TEXT NOT NULL UNIQUE)");
    const std::vector<SqlValue> number{std::string{"Q-0041"}};
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", number);
    const auto failure =
        FailureOf([&] { connection_->Run("INSERT INTO numbers (number) VALUES ($1)", number); });
    EXPECT_EQ(failure.kind, SqlFailureKind::Conflict);
    ExpectOneLine(failure);
    EXPECT_EQ(Count(*connection_, "numbers"), 1);
}

TEST_F(SqlConnectionTest, TellsOtherFailuresInOneLine) {
    for (const char* sql : {"SELECT nothing FROM nowhere", "SELEKT 1", "SELECT 1 +"}) {
        SCOPED_TRACE(sql);
        const auto failure = FailureOf([&] { connection_->Run(sql); });
        EXPECT_EQ(failure.kind, SqlFailureKind::Other);
        ExpectOneLine(failure);
    }
}

TEST_F(SqlConnectionTest, KeepsACommittedTransactionAndDropsARolledBackOne) {
    connection_->RunScript("CREATE TABLE numbers (number TEXT NOT NULL UNIQUE)");
    const std::vector<SqlValue> first{std::string{"Q-0001"}};
    const std::vector<SqlValue> second{std::string{"Q-0002"}};

    connection_->BeginWrite();
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first);
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", second);
    connection_->Rollback();
    EXPECT_EQ(Count(*connection_, "numbers"), 0);

    connection_->BeginWrite();
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first);
    connection_->Commit();
    EXPECT_EQ(Count(*connection_, "numbers"), 1);

    // A rollback without a transaction does nothing.
    connection_->Rollback();
    connection_->BeginRead();
    EXPECT_EQ(Count(*connection_, "numbers"), 1);
    connection_->Commit();
}

TEST_F(SqlConnectionTest, RollsBackWholeATransactionInWhichAStatementFailed) {
    connection_->RunScript("CREATE TABLE numbers (number TEXT NOT NULL UNIQUE)");
    const std::vector<SqlValue> first{std::string{"Q-0001"}};
    const std::vector<SqlValue> second{std::string{"Q-0002"}};
    connection_->BeginWrite();
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first);
    EXPECT_EQ(FailureOf([&] {
                  connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first);
              }).kind,
              SqlFailureKind::Conflict);
    connection_->Rollback();
    EXPECT_EQ(Count(*connection_, "numbers"), 0);

    // The connection goes on with the next.
    connection_->BeginWrite();
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", second);
    connection_->Commit();
    EXPECT_EQ(connection_->Run("SELECT number FROM numbers"), std::vector<SqlRow>{second});
}

TEST_F(SqlConnectionTest, NeverTellsATransactionThatAFailureEndedCommitted) {
    if (store_.Location().kind != RecordsLocation::Kind::PostgreSql) {
        GTEST_SKIP() << "SQLite keeps a transaction going after a statement fails";
    }
    connection_->RunScript("CREATE TABLE numbers (number TEXT NOT NULL UNIQUE)");
    const std::vector<SqlValue> first{std::string{"Q-0001"}};
    connection_->BeginWrite();
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first);
    FailureOf([&] { connection_->Run("INSERT INTO numbers (number) VALUES ($1)", first); });
    const auto failure = FailureOf([&] { connection_->Commit(); });
    EXPECT_EQ(failure.kind, SqlFailureKind::Other);
    ExpectOneLine(failure);
    EXPECT_EQ(Count(*connection_, "numbers"), 0);
}

TEST_F(SqlConnectionTest, SeesAnotherConnectionsWriteOnlyOnceCommitted) {
    connection_->RunScript("CREATE TABLE numbers (number TEXT NOT NULL UNIQUE)");
    const auto other = store_.Connect();
    connection_->BeginWrite();
    const std::vector<SqlValue> number{std::string{"Q-0001"}};
    connection_->Run("INSERT INTO numbers (number) VALUES ($1)", number);
    EXPECT_EQ(Count(*other, "numbers"), 0);
    connection_->Commit();
    EXPECT_EQ(Count(*other, "numbers"), 1);
}

TEST_F(SqlConnectionTest, TellsAConnectionTheServerEndedAsUnreachable) {
    if (store_.Location().kind != RecordsLocation::Kind::PostgreSql) {
        GTEST_SKIP() << "a file has no server to end a connection";
    }
    const auto process = connection_->Run("SELECT pg_backend_pid()").at(0);
    store_.Connect()->Run("SELECT pg_terminate_backend(CAST($1 AS integer))", process);
    const auto failure = FailureOf([&] { connection_->Run("SELECT 1"); });
    EXPECT_EQ(failure.kind, SqlFailureKind::Unreachable);
    ExpectOneLine(failure);
}

TEST_F(SqlConnectionTest, RefusesInOneLineATextTheServerCantKeep) {
    if (store_.Location().kind != RecordsLocation::Kind::PostgreSql) {
        GTEST_SKIP() << "SQLite keeps any bytes";
    }
    connection_->RunScript("CREATE TABLE quotes (customer TEXT)");
    for (const std::string& text : {std::string("Acme\0Ltd", 8), std::string("Acme \xff")}) {
        const std::vector<SqlValue> parameters{text};
        const auto failure = FailureOf(
            [&] { connection_->Run("INSERT INTO quotes (customer) VALUES ($1)", parameters); });
        EXPECT_EQ(failure.kind, SqlFailureKind::Other);
        ExpectOneLine(failure);
    }
    EXPECT_EQ(Count(*connection_, "quotes"), 0);
}

TEST_F(SqlConnectionTest, TakesWhatTheUrlSetsButNotItsEncoding) {
    if (store_.Location().kind != RecordsLocation::Kind::PostgreSql) {
        GTEST_SKIP() << "a file has no URL";
    }
    const struct {
        std::string query;
        std::string application;
    } cases[] = {
        {"", "velmora"},
        {"?application_name=desk-2&client_encoding=LATIN1", "desk-2"},
    };
    for (const auto& url : cases) {
        SCOPED_TRACE(url.query);
        const auto connection = OpenPostgreSqlConnection(store_.Location().where + url.query);
        const auto rows = connection->Run(
            "SELECT current_setting('application_name'), current_setting('client_encoding')");
        EXPECT_EQ(rows, (std::vector<SqlRow>{{url.application, std::string{"UTF8"}}}));
    }
}

TEST(PostgreSqlConnection, TellsAServerThatDoesNotAnswerAsUnreachable) {
    // A port held by this test, bound but not listening: nothing answers.
    const int held = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(held, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url =
        "postgresql://velmora@127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/velmora";

    const auto failure = FailureOf([&] { OpenPostgreSqlConnection(url); });
    ::close(held);
    EXPECT_EQ(failure.kind, SqlFailureKind::Unreachable);
    ExpectOneLine(failure);
    EXPECT_NE(failure.message.find("127.0.0.1"), std::string::npos) << failure.message;
}

TEST(PostgreSqlConnection, TellsAUrlThatNamesNoServerInOneLine) {
    // Each with a password, which the message never repeats.
    for (const char* url :
         {"postgresql://velmora:s3cret@[", "postgresql://velmora:s3cret@127.0.0.1:port/velmora",
          "postgresql://velmora:s3cret@127.0.0.1:5432/velmora?sslmode=sometimes",
          "postgresql://%zz:s3cret@127.0.0.1/velmora", "host=127.0.0.1 port=x password=s3cret"}) {
        SCOPED_TRACE(url);
        const auto failure = FailureOf([&] { OpenPostgreSqlConnection(url); });
        EXPECT_EQ(failure.kind, SqlFailureKind::Unreachable);
        ExpectOneLine(failure);
        EXPECT_EQ(failure.message.find("s3cret"), std::string::npos) << failure.message;
    }
}

}  // namespace
}  // namespace velmora
