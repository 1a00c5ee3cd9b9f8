#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "records/records.h"
#include "records/sql_connection.h"

namespace velmora::test {

// The records' tests run on each store: VELMORA_TEST_STORE names which,
// "sqlite" (the default) or "postgresql". For PostgreSQL the server is the
// one the PG* variables of the environment name (PGHOST, PGPORT, PGUSER,
// PGDATABASE; the password in PGPASSWORD), as pg_virtualenv sets them.
RecordsLocation::Kind TestStoreKind();

// A fresh, empty store of that kind for one test, removed with it: a new
// file in a folder of its own, or a new database on the server. Throws
// std::runtime_error, so that the test fails, when it can't be made: with
// VELMORA_TEST_STORE=postgresql and no server answering, the tests fail
// rather than pass untried.
class TestStore {
  public:
    TestStore();
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    const RecordsLocation& Location() const { return location_; }

    // A connection of its own to the store.
    std::unique_ptr<SqlConnection> Connect() const;

  private:
    RecordsLocation location_;
    std::filesystem::path folder_;  // the SQLite file's
    std::string database_;          // the database's name on the server
};

}  // namespace velmora::test
