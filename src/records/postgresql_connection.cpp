#include "records/postgresql_connection.h"

namespace velmora {

std::unique_ptr<SqlConnection> OpenPostgreSqlConnection(std::string_view) {
    throw SqlFailure{SqlFailureKind::Unreachable, "PostgreSQL is not built yet"};
}

}  // namespace velmora
