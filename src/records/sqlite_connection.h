#pragma once

#include <filesystem>
#include <memory>

#include "records/sql_connection.h"

namespace velmora {

// A connection to an SQLite file, created with its folder when there is
// none: write-ahead logging, a wait of some seconds on a store another
// connection holds locked, and foreign keys enforced. Throws SqlFailure.
std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::filesystem::path& path);

}  // namespace velmora
