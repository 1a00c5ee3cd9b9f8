#include "records/sqlite_connection.h"

namespace velmora {

std::unique_ptr<SqlConnection> OpenSqliteConnection(const std::filesystem::path&) {
    throw SqlFailure{SqlFailureKind::Unreachable, "SQLite is not built yet"};
}

}  // namespace velmora
