#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "records/records.h"

namespace velmora {

class SqlConnection;

// The layout of the records' store, made in numbered steps; a store keeps
// the number of the last step made in it. This Velmora knows the steps up
// to this one.
inline constexpr std::int64_t kSchemaSteps = 1;

// Makes the steps a store lacks, all in one transaction: none for a store
// that has them all; every one for a new store, an empty database. Refuses,
// and leaves as it is, a store with a step this Velmora does not know, and
// a database that holds tables but not Velmora's. `store` names the store
// in messages. Throws SqlFailure.
std::optional<RecordsProblem> BringUpToDate(SqlConnection& connection, const std::string& store);

}  // namespace velmora
