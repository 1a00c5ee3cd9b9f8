#pragma once

#include <filesystem>
#include <memory>

#include "records/sql_connection.h"

namespace velmora {

// A connection to an SQLite file, created with its folder when there is
// none: a wait of some seconds on a store another connection holds locked,
// and foreign keys enforced. Nothing is read or written yet, so that a file
// that is not the records' is left as it is. Throws SqlFailure.
std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::filesystem::path& path);

}  // namespace velmora
