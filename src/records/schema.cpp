/*
 * Creates and upgrades the records' layout in numbered steps, each written once for SQLite and
 * once for PostgreSQL. BringUpToDate first reads, in a read transaction, whether the store has a
 * velmora_schema table and which step it records, and refuses a newer or foreign store. Only when
 * steps are missing does it read again under a write transaction, run each missing step's script
 * and record the last step. On SQLite it then sets the journal and sync modes for the connection.
 */
#include "records/schema.h"

#include <array>
#include <string_view>

#include "records/sql_connection.h"

namespace velmora {
namespace {

// One layout step's script in both dialects; the script at index n takes a store from step n to
// step n+1.
struct Step {
    std::string_view sqlite;
    std::string_view postgresql;
};

// Step 1: quotes with their revisions, each revision's lines with the
// estimate they were quoted with, and the actual times of won quotes. A
// revision, once written, is never changed nor removed. The list is read
// newest first by `sequence`, and searched through `search_text` by a
// trigram index (on SQLite, a full-text table of trigrams, each quote's text
// under its sequence).
constexpr std::string_view kStep1Sqlite = R"sql(
CREATE TABLE velmora_counter (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE quotes (
    number TEXT PRIMARY KEY,
    latest_revision INTEGER NOT NULL,
    sequence INTEGER NOT NULL UNIQUE,
    saved_at TEXT NOT NULL,
    customer TEXT NOT NULL,
    lines INTEGER NOT NULL,
    total_cents INTEGER,
    outcome TEXT NOT NULL DEFAULT 'draft' CHECK (outcome IN ('draft', 'sent', 'won', 'lost')),
    outcome_reason TEXT NOT NULL DEFAULT '',
    search_text TEXT NOT NULL
);
CREATE INDEX quotes_by_outcome ON quotes (outcome, sequence);
CREATE VIRTUAL TABLE quote_search USING fts5 (text, tokenize = 'trigram');
CREATE TABLE revisions (
    number TEXT NOT NULL REFERENCES quotes (number),
    revision INTEGER NOT NULL,
    saved_at TEXT NOT NULL,
    customer TEXT NOT NULL,
    lines INTEGER NOT NULL,
    total_cents INTEGER,
    file_text TEXT NOT NULL,
    PRIMARY KEY (number, revision)
);
CREATE TRIGGER revisions_never_change BEFORE UPDATE ON revisions
BEGIN SELECT RAISE(ABORT, 'a revision is never changed'); END;
CREATE TRIGGER revisions_never_removed BEFORE DELETE ON revisions
BEGIN SELECT RAISE(ABORT, 'a revision is never removed'); END;
CREATE TABLE revision_lines (
    number TEXT NOT NULL,
    revision INTEGER NOT NULL,
    line INTEGER NOT NULL,
    part TEXT NOT NULL,
    quantity INTEGER NOT NULL,
    estimate_minutes_per_part INTEGER,
    PRIMARY KEY (number, revision, line),
    FOREIGN KEY (number, revision) REFERENCES revisions (number, revision)
);
CREATE TABLE actual_times (
    number TEXT NOT NULL,
    revision INTEGER NOT NULL,
    line INTEGER NOT NULL,
    cutting_minutes_per_part REAL NOT NULL,
    setup_minutes REAL NOT NULL,
    leave_out TEXT,
    entered_at TEXT NOT NULL,
    PRIMARY KEY (number, revision, line),
    FOREIGN KEY (number, revision, line) REFERENCES revision_lines (number, revision, line)
);
)sql";

// The same layout as the SQLite step, with BIGINT and DOUBLE PRECISION in place of INTEGER and
// REAL. A GIN trigram index on search_text takes the place of the fts5 table, and one plpgsql
// trigger blocks both UPDATE and DELETE on revisions.
constexpr std::string_view kStep1PostgreSql = R"sql(
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE TABLE velmora_counter (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE quotes (
    number TEXT PRIMARY KEY,
    latest_revision BIGINT NOT NULL,
    sequence BIGINT NOT NULL UNIQUE,
    saved_at TEXT NOT NULL,
    customer TEXT NOT NULL,
    lines BIGINT NOT NULL,
    total_cents BIGINT,
    outcome TEXT NOT NULL DEFAULT 'draft' CHECK (outcome IN ('draft', 'sent', 'won', 'lost')),
    outcome_reason TEXT NOT NULL DEFAULT '',
    search_text TEXT NOT NULL
);
CREATE INDEX quotes_by_outcome ON quotes (outcome, sequence);
CREATE INDEX quotes_by_search ON quotes USING gin (search_text gin_trgm_ops);
CREATE TABLE revisions (
    number TEXT NOT NULL REFERENCES quotes (number),
    revision BIGINT NOT NULL,
    saved_at TEXT NOT NULL,
    customer TEXT NOT NULL,
    lines BIGINT NOT NULL,
    total_cents BIGINT,
    file_text TEXT NOT NULL,
    PRIMARY KEY (number, revision)
);
CREATE FUNCTION velmora_revision_unchanged() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'a revision is never changed nor removed';
END
$$;
CREATE TRIGGER revisions_never_change BEFORE UPDATE OR DELETE ON revisions
FOR EACH ROW EXECUTE FUNCTION velmora_revision_unchanged();
CREATE TABLE revision_lines (
    number TEXT NOT NULL,
    revision BIGINT NOT NULL,
    line BIGINT NOT NULL,
    part TEXT NOT NULL,
    quantity BIGINT NOT NULL,
    estimate_minutes_per_part BIGINT,
    PRIMARY KEY (number, revision, line),
    FOREIGN KEY (number, revision) REFERENCES revisions (number, revision)
);
CREATE TABLE actual_times (
    number TEXT NOT NULL,
    revision BIGINT NOT NULL,
    line BIGINT NOT NULL,
    cutting_minutes_per_part DOUBLE PRECISION NOT NULL,
    setup_minutes DOUBLE PRECISION NOT NULL,
    leave_out TEXT,
    entered_at TEXT NOT NULL,
    PRIMARY KEY (number, revision, line),
    FOREIGN KEY (number, revision, line) REFERENCES revision_lines (number, revision, line)
);
)sql";

// A store's recorded step is how many of these scripts have run on it. A later layout change goes
// at the end, never in place of an earlier step, because stores already past a step never run it
// again.
constexpr std::array<Step, kSchemaSteps> kSteps{{{kStep1Sqlite, kStep1PostgreSql}}};

// What a store holds of the layout: whether it is Velmora's, the last step
// made in it, and whether it holds tables that are not Velmora's.
struct StoreState {
    // Set only when a table named velmora_schema exists.
    bool velmora = false;
    // Stays 0 when velmora_schema is missing, or when its MAX(step) is not an integer, as with
    // NULL on an empty table.
    std::int64_t step = 0;
    // Set by any table or view other than velmora_schema, including Velmora's own quotes and
    // revisions, so it decides nothing unless velmora is false.
    bool other_tables = false;
};

// Lists the store's tables and views and reads the highest step recorded. On SQLite, the escaped
// LIKE leaves out SQLite's own sqlite_ tables; on PostgreSQL, only the current schema is searched.
StoreState ReadState(SqlConnection& connection) {
    const bool sqlite = connection.Dialect() == SqlDialect::Sqlite;
    StoreState state;
    for (const SqlRow& row : connection.Run(
             sqlite ? "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name "
                      "NOT LIKE 'sqlite\\_%' ESCAPE '\\'"
                    : "SELECT table_name::text FROM information_schema.tables WHERE "
                      "table_schema = current_schema()")) {
        // A name that is not text counts as another program's table.
        const auto* name = std::get_if<std::string>(&row.at(0));
        if (name != nullptr && *name == "velmora_schema") {
            state.velmora = true;
        } else {
            state.other_tables = true;
        }
    }
    if (state.velmora) {
        const std::vector<SqlRow> rows = connection.Run("SELECT MAX(step) FROM velmora_schema");
        if (!rows.empty()) {
            if (const auto* step = std::get_if<std::int64_t>(&rows[0].at(0))) {
                state.step = *step;
            }
        }
    }
    return state;
}

// For example, step 2 on a build whose kSchemaSteps is 1 gives Newer. An empty file gives no
// refusal, since with neither flag set it is a new store to lay out.
std::optional<RecordsProblem> Refusal(const StoreState& state, const std::string& store) {
    RecordsProblem problem;
    if (state.velmora && state.step > kSchemaSteps) {
        problem.kind = RecordsProblem::Kind::Newer;
        problem.message = "The records at " + store + " are from a newer Velmora (layout step " +
                          std::to_string(state.step) + "; this one knows up to step " +
                          std::to_string(kSchemaSteps) + "): they are left as they are";
        return problem;
    }
    if (!state.velmora && state.other_tables) {
        problem.kind = RecordsProblem::Kind::NotAStore;
        problem.message = store +
                          " is not a store of Velmora's records: it holds another program's "
                          "tables, and is left as it is";
        return problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<RecordsProblem> BringUpToDate(SqlConnection& connection, const std::string& store) {
    const bool sqlite = connection.Dialect() == SqlDialect::Sqlite;
    // The first look only reads, so a store that is already up to date opens without taking the
    // write lock.
    connection.BeginRead();
    StoreState state = ReadState(connection);
    connection.Commit();
    if (auto refusal = Refusal(state, store)) {
        return refusal;
    }
    if (!state.velmora || state.step < kSchemaSteps) {
        // Desks that open new records at once make their layout one after
        // another: the second finds it made.
        connection.BeginWrite();
        // Read again under the write lock, since between the two transactions another desk may
        // have laid out the store or raised its step past this build's.
        state = ReadState(connection);
        if (auto refusal = Refusal(state, store)) {
            connection.Rollback();
            return refusal;
        }
        if (!state.velmora) {
            // velmora_schema is made before any step and starts at 0, so the loop below runs every
            // step from the first.
            connection.RunScript("CREATE TABLE velmora_schema (step BIGINT NOT NULL)");
            connection.RunScript("INSERT INTO velmora_schema (step) VALUES (0)");
        }
        for (std::int64_t step = state.step; step < kSchemaSteps; ++step) {
            const Step& made = kSteps[static_cast<std::size_t>(step)];
            connection.RunScript(sqlite ? made.sqlite : made.postgresql);
        }
        // The single row is set to the final step after every script, in the same transaction, so
        // committing makes the layout and its step visible together.
        connection.Run("UPDATE velmora_schema SET step = $1", std::vector<SqlValue>{kSchemaSteps});
        connection.Commit();
    }
    // Set on each open and outside the layout transaction: SQLite's synchronous setting holds only
    // for this connection, and the journal mode cannot be changed while a transaction is open.
    if (sqlite) {
        // Readers never wait on a writer, and a writer killed at any moment
        // leaves the last whole transaction.
        connection.RunScript("PRAGMA journal_mode = WAL");
        connection.RunScript("PRAGMA synchronous = NORMAL");
    }
    return std::nullopt;
}

}  // namespace velmora
