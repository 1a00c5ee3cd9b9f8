// Stores that are not what the records expect: each gets one message that
// says what is wrong, and is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>

#include "records/records.h"
#include "records/schema.h"
#include "test_stores.h"

namespace velmora {
namespace {

using test::TestStore;
using Kind = RecordsProblem::Kind;

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The problem opening the records gives; fails the test when they open.
RecordsProblem ProblemOpening(const RecordsLocation& location) {
    auto opened = Records::Open(location);
    if (std::holds_alternative<std::unique_ptr<Records>>(opened)) {
        ADD_FAILURE() << "the records opened";
        return {};
    }
    return std::get<RecordsProblem>(opened);
}

// One line, that names the store and says what is wrong with it.
void ExpectSays(const RecordsProblem& problem, Kind kind, const std::string& store,
                const std::string& what) {
    EXPECT_EQ(problem.kind, kind) << problem.message;
    EXPECT_EQ(problem.message.find('\n'), std::string::npos) << problem.message;
    EXPECT_NE(problem.message.find(store), std::string::npos) << problem.message;
    EXPECT_NE(problem.message.find(what), std::string::npos) << problem.message;
}

std::unique_ptr<Records> Opened(const RecordsLocation& location) {
    auto opened = Records::Open(location);
    if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
        ADD_FAILURE() << "the records don't open: " << problem->message;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Records>>(opened));
}

Quote AQuote() {
    Quote quote;
    quote.header.customer_name = "Acme";
    quote.lines.emplace_back().part = "Bracket";
    return quote;
}

// On both stores.

TEST(BadStore, AStoreOfANewerVelmoraIsRefusedAndLeftAsItIs) {
    const TestStore store;
    {
        const auto records = Opened(store.Location());
        ASSERT_TRUE(records);
        ASSERT_TRUE(std::holds_alternative<RecordedRevision>(records->Add(AQuote())));
    }
    store.Connect()->Run("UPDATE velmora_schema SET step = step + 1");
    const bool file = store.Location().kind == RecordsLocation::Kind::SqliteFile;
    const std::string before = file ? Bytes(store.Location().where) : "";

    ExpectSays(ProblemOpening(store.Location()), Kind::Newer, store.Location().where,
               "from a newer Velmora");

    if (file) {
        EXPECT_EQ(Bytes(store.Location().where), before);
    }
    const auto connection = store.Connect();
    EXPECT_EQ(connection->Run("SELECT step FROM velmora_schema").at(0).at(0),
              SqlValue{kSchemaSteps + 1});
    EXPECT_EQ(connection->Run("SELECT COUNT(*) FROM revisions").at(0).at(0),
              SqlValue{std::int64_t{1}});
}

TEST(BadStore, AnotherProgramsDatabaseIsRefusedAndLeftAsItIs) {
    const TestStore store;
    store.Connect()->RunScript("CREATE TABLE photos (name TEXT); CREATE TABLE quotes (name TEXT)");

    ExpectSays(ProblemOpening(store.Location()), Kind::NotAStore, store.Location().where,
               "is not a store of Velmora's records");

    const auto connection = store.Connect();
    const std::string tables =
        connection->Dialect() == SqlDialect::Sqlite
            ? "SELECT COUNT(*) FROM sqlite_master"
            : "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
              "current_schema()";
    EXPECT_EQ(connection->Run(tables).at(0).at(0), SqlValue{std::int64_t{2}});
}

// On SQLite files.

class BadStoreFile : public testing::Test {
  protected:
    void SetUp() override {
        if (test::TestStoreKind() != RecordsLocation::Kind::SqliteFile) {
            GTEST_SKIP() << "a file of SQLite's own";
        }
        store_ = std::make_unique<TestStore>();
        path_ = store_->Location().where;
    }

    const std::filesystem::path& Path() const { return path_; }
    RecordsLocation Location() const { return {RecordsLocation::Kind::SqliteFile, path_.string()}; }
    // What the file's folder holds, besides the file.
    std::size_t OthersInFolder() const {
        const auto all = std::distance(std::filesystem::directory_iterator(path_.parent_path()),
                                       std::filesystem::directory_iterator());
        return static_cast<std::size_t>(all) - (std::filesystem::exists(path_) ? 1 : 0);
    }

    std::unique_ptr<TestStore> store_;
    std::filesystem::path path_;
};

TEST_F(BadStoreFile, AFileThatIsNoDatabaseIsRefusedAndLeftAsItIs) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a picture",
         std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0\x90\x91h6"
                     "\0\0\0\x0cIDATx\x9c\x63\x60\x18\x05\0\0\x02\x10\0\x01\x8d\x1c\xf3\xc4"
                     "\0\0\0\0IEND\xae\x42\x60\x82",
                     66)},
        {"a drawing", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n0\nENDSEC\n0\nEOF\n"},
        {"a page of text", std::string(4096, 'x')},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        Write(Path(), bad.bytes);
        ExpectSays(ProblemOpening(Location()), Kind::NotAStore, Path().string(),
                   "is not a store of Velmora's records");
        EXPECT_EQ(Bytes(Path()), bad.bytes);
        EXPECT_EQ(OthersInFolder(), 0u);
    }
}

TEST_F(BadStoreFile, ADamagedStoreIsToldDamaged) {
    {
        const auto records = Opened(Location());
        ASSERT_TRUE(records);
        for (int quote = 0; quote < 20; ++quote) {
            ASSERT_TRUE(std::holds_alternative<RecordedRevision>(records->Add(AQuote())));
        }
    }
    // Every page but the first, with the file's header and its list of
    // tables, written over.
    std::string bytes = Bytes(Path());
    ASSERT_GT(bytes.size(), 8192u);
    std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
    Write(Path(), bytes);

    auto opened = Records::Open(Location());
    RecordsProblem problem;
    if (auto* records = std::get_if<std::unique_ptr<Records>>(&opened)) {
        // The layout's step may still be read: the list is not.
        auto listed = (*records)->List({}, std::nullopt, 100);
        ASSERT_TRUE(std::holds_alternative<RecordsProblem>(listed));
        problem = std::get<RecordsProblem>(listed);
    } else {
        problem = std::get<RecordsProblem>(opened);
    }
    ExpectSays(problem, Kind::Damaged, Path().string(), "damaged");
}

TEST_F(BadStoreFile, AnEmptyFileIsANewStore) {
    Write(Path(), "");
    const auto records = Opened(Location());
    ASSERT_TRUE(records);
    auto listed = records->List({}, std::nullopt, 100);
    ASSERT_TRUE(std::holds_alternative<std::vector<QuoteSummary>>(listed));
    EXPECT_TRUE(std::get<std::vector<QuoteSummary>>(listed).empty());
    EXPECT_TRUE(std::holds_alternative<RecordedRevision>(records->Add(AQuote())));
}

TEST_F(BadStoreFile, AFileAnotherProgramHoldsLockedIsToldLockedNotWaitedOnForever) {
    // A new file locked before the records could make their layout in it.
    const auto other = store_->Connect();
    other->RunScript("BEGIN EXCLUSIVE");
    ExpectSays(ProblemOpening(Location()), Kind::Unreachable, Path().string(),
               "locked by another program");
    other->Rollback();

    // Records open on it: they are read while another program writes, but
    // are not written.
    const auto records = Opened(Location());
    ASSERT_TRUE(records);
    ASSERT_TRUE(std::holds_alternative<RecordedRevision>(records->Add(AQuote())));
    other->BeginWrite();
    auto listed = records->List({}, std::nullopt, 100);
    ASSERT_TRUE(std::holds_alternative<std::vector<QuoteSummary>>(listed));
    EXPECT_EQ(std::get<std::vector<QuoteSummary>>(listed).size(), 1u);
    auto added = records->Add(AQuote());
    ASSERT_TRUE(std::holds_alternative<RecordsProblem>(added));
    ExpectSays(std::get<RecordsProblem>(added), Kind::Unreachable, Path().string(),
               "locked by another program");
    other->Rollback();
    EXPECT_TRUE(std::holds_alternative<RecordedRevision>(records->Add(AQuote())));
}

// On a server.

TEST(BadStoreServer, ADatabaseTheServerDoesNotHaveIsUnreachable) {
    const TestStore store;
    if (store.Location().kind != RecordsLocation::Kind::PostgreSql) {
        GTEST_SKIP() << "a database on a server";
    }
    const std::string& url = store.Location().where;
    const std::string missing = url.substr(0, url.rfind('/') + 1) + "velmora_nowhere";
    ExpectSays(ProblemOpening({RecordsLocation::Kind::PostgreSql, missing}), Kind::Unreachable,
               missing, "can't be reached");
}

}  // namespace
}  // namespace velmora
