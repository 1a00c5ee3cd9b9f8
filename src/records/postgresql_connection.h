#pragma once

#include <memory>
#include <string_view>

#include "records/sql_connection.h"

namespace velmora {

// How long a connection to a server is waited for, unless its URL says.
inline constexpr int kConnectTimeoutSeconds = 5;

// A connection to a PostgreSQL server named by a URL
// (postgresql://user@host:port/db); the password comes only from libpq's
// own ways (PGPASSWORD, ~/.pgpass, a service file). Throws SqlFailure.
std::unique_ptr<SqlConnection> OpenPostgreSqlConnection(std::string_view url);

}  // namespace velmora
