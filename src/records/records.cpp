/*
 * Keeps quotes in one SQL store, an SQLite file or a PostgreSQL server, behind one SqlConnection.
 * Each save adds a revision row holding the quote file's text and one row per line, and updates
 * the quote's row in quotes with its latest revision, list figures, search text and a sequence
 * that orders the list newest first. Every public operation runs its step through InTransaction,
 * which begins a write or read transaction, commits, and turns a thrown Stop, SqlFailure or other
 * exception into a RecordsProblem value. Open must succeed first: it connects and brings the
 * tables up to date. On SQLite, a full-text table keyed by sequence is kept in step with quotes
 * for searching.
 */
#include "records/records.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/text_forms.h"
#include "quote/quote_file.h"
#include "quote/shop_settings.h"
#include "records/postgresql_connection.h"
#include "records/schema.h"
#include "records/sql_connection.h"
#include "records/sqlite_connection.h"

namespace velmora {
namespace {

using Kind = RecordsProblem::Kind;

// Fills only the kind and the message; the other fields of the problem keep their defaults.
RecordsProblem Problem(Kind kind, std::string message) {
    RecordsProblem problem;
    problem.kind = kind;
    problem.message = std::move(message);
    return problem;
}

// A problem that ends a step of the records, thrown inside and given back
// as a value at the edge.
struct Stop {
    // Thrown from inside a step. InTransaction catches it, rolls back whatever the step already
    // wrote, and returns this problem.
    RecordsProblem problem;
};

// The store as messages name it: the file's path, or the server's URL
// without a password that the command line or the environment gave.
std::string StoreName(const RecordsLocation& location) {
    // A file's path holds no password, so it is shown as given.
    if (location.kind == RecordsLocation::Kind::SqliteFile) {
        return location.where;
    }
    std::string url = location.where;
    const std::size_t scheme_end = url.find("://");
    const std::size_t start = scheme_end == std::string::npos ? 0 : scheme_end + 3;
    const std::size_t authority_end = url.find_first_of("/?#", start);
    // Only an '@' before the path, query or fragment counts, so an '@' later in the URL is not
    // taken for the user part.
    const std::size_t at =
        url.rfind('@', authority_end == std::string::npos ? url.size() - 1 : authority_end);
    if (at != std::string::npos && at >= start) {
        const std::size_t colon = url.find(':', start);
        if (colon != std::string::npos && colon < at) {
            url.replace(colon + 1, at - colon - 1, "****");
        }
    }
    return url;
}

// Busy is reported with the Unreachable kind but its own message. Conflict and Other both become
// Damaged, "could not be used". A write reaches here with Conflict only after its one retry has
// also failed.
RecordsProblem ProblemOf(const SqlFailure& failure, const std::string& store) {
    switch (failure.kind) {
        case SqlFailureKind::Unreachable:
            return Problem(Kind::Unreachable,
                           "The records at " + store + " can't be reached: " + failure.message);
        case SqlFailureKind::Busy:
            return Problem(
                Kind::Unreachable,
                "The records at " + store + " are locked by another program: " + failure.message);
        case SqlFailureKind::NotADatabase:
            return Problem(Kind::NotAStore, store +
                                                " is not a store of Velmora's records: it is not "
                                                "a database");
        case SqlFailureKind::Damaged:
            return Problem(Kind::Damaged,
                           "The records at " + store + " are damaged: " + failure.message);
        case SqlFailureKind::Conflict:
        case SqlFailureKind::Other:
            break;
    }
    return Problem(Kind::Damaged,
                   "The records at " + store + " could not be used: " + failure.message);
}

// The time in UTC, in whole seconds, in the ISO form with a trailing Z. Its twenty characters fit
// the buffer.
std::string SystemNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// "2026-12-13T15:20:03Z" as messages write it: "2026-12-13 15:20 UTC".
std::string SavedAtText(std::string_view saved_at) {
    // Only a text long enough to hold the date and the hours and minutes, with 'T' between them,
    // is reshaped. Anything else is shown as stored.
    if (saved_at.size() >= 16 && saved_at[10] == 'T') {
        return std::string(saved_at.substr(0, 10)) + " " + std::string(saved_at.substr(11, 5)) +
               " UTC";
    }
    return std::string(saved_at);
}

std::string QuoteName(std::string_view number) {
    return "quote " + QuotedText(number, 100);
}

// NULL and any value that is not text read as empty. row.at throws on a row too short, which
// InTransaction reports as damaged tables.
const std::string& TextAt(const SqlRow& row, std::size_t column) {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&row.at(column));
    return text == nullptr ? empty : *text;
}

// A real is cut toward zero (2.9 gives 2). NULL and text read as 0.
std::int64_t WholeAt(const SqlRow& row, std::size_t column) {
    const SqlValue& value = row.at(column);
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return *whole;
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return static_cast<std::int64_t>(*real);
    }
    return 0;
}

// NULL stays absent, so a missing total or estimate is not mistaken for 0.
std::optional<std::int64_t> OptionalWholeAt(const SqlRow& row, std::size_t column) {
    if (std::holds_alternative<std::monostate>(row.at(column))) {
        return std::nullopt;
    }
    return WholeAt(row, column);
}

// A whole number is widened. NULL and text read as 0.0.
double RealAt(const SqlRow& row, std::size_t column) {
    const SqlValue& value = row.at(column);
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*whole);
    }
    return 0.0;
}

// An absent value becomes the empty SqlValue, which is bound as NULL.
SqlValue Optional(const std::optional<std::int64_t>& value) {
    return value ? SqlValue{*value} : SqlValue{};
}

// An empty or unknown outcome name reads as Draft.
Outcome OutcomeAt(const SqlRow& row, std::size_t column) {
    return OutcomeNamed(TextAt(row, column)).value_or(Outcome::Draft);
}

// A text of the quote as a column keeps it: as its file does, a byte that
// is not UTF-8 made U+FFFD, and so is a NUL, which a server keeps in no
// text.
std::string ColumnText(std::string_view text) {
    // Dumping with the replace handler turns each byte that is not UTF-8 into U+FFFD. The dump
    // escapes a NUL, so it survives the parse and is caught by the loop below.
    const std::string valid =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string kept;
    for (const char c : nlohmann::json::parse(valid).get<std::string>()) {
        if (c == '\0') {
            // The three UTF-8 bytes of U+FFFD.
            kept += "\xEF\xBF\xBD";
        } else {
            kept += c;
        }
    }
    return kept;
}

// What the list's search looks through: the number, the customer and the
// parts, in lower case.
std::string SearchText(const Quote& quote) {
    // Newlines separate the fields, so a search without a newline can't match across two of them.
    std::string text =
        ColumnText(quote.header.quote_number) + "\n" + ColumnText(quote.header.customer_name);
    for (const QuoteLine& line : quote.lines) {
        text += '\n';
        text += ColumnText(line.part);
    }
    for (char& c : text) {
        // The search goes through the same LowerAscii in LikePattern and Phrase, so both sides are
        // lowered alike.
        c = LowerAscii(c);
    }
    return text;
}

// A search text as a LIKE pattern of a part of the text, with its own % _
// and \ taken as they are.
std::string LikePattern(std::string_view search) {
    // For example, 50%_off becomes %50\%\_off%. ListSql pairs it with ESCAPE '\'.
    std::string pattern = "%";
    for (const char c : search) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern += '\\';
        }
        pattern += LowerAscii(c);
    }
    return pattern + "%";
}

// A search text as a full-text phrase, which the trigram index finds
// anywhere in the text.
std::string Phrase(std::string_view search) {
    // The whole search is one quoted string, so its words and signs are not read as query syntax.
    // An inner quote is doubled: ab"c becomes "ab""c".
    std::string phrase = "\"";
    for (const char c : search) {
        if (c == '"') {
            phrase += '"';
        }
        phrase += LowerAscii(c);
    }
    return phrase + "\"";
}

// The trigram index finds texts of three bytes and more.
constexpr std::size_t kShortestIndexedSearch = 3;

// The lines of a quote as recorded, with the estimate each was quoted with.
struct LineFacts {
    std::string part;
    std::int64_t quantity = 0;
    // Absent when the line's estimate shows no results. It is then stored as NULL.
    std::optional<std::int64_t> estimate_minutes;
};

}  // namespace

std::string_view OutcomeName(Outcome outcome) {
    // Indexes kOutcomeNames by the enum's value, so the names must stay in the enum's order.
    // OutcomeNamed is the reverse lookup.
    return kOutcomeNames[static_cast<std::size_t>(outcome)];
}

std::optional<Outcome> OutcomeNamed(std::string_view name) {
    // An unknown name gives no outcome; OutcomeAt then falls back to Draft.
    const std::optional<std::size_t> index = FindName(kOutcomeNames, name);
    if (!index) {
        return std::nullopt;
    }
    return static_cast<Outcome>(*index);
}

Records::Records(std::unique_ptr<SqlConnection> connection, RecordsOptions options,
                 std::string store)
    : connection_(std::move(connection)), options_(std::move(options)), store_(std::move(store)) {
    // Every saved_at and entered_at stamp comes from options_.now, so a clock given in the options
    // replaces the system's.
    if (!options_.now) {
        options_.now = SystemNow;
    }
}

Records::~Records() = default;

RecordsResult<std::unique_ptr<Records>> Records::Open(const RecordsLocation& location,
                                                      RecordsOptions options) {
    const std::string store = StoreName(location);
    std::unique_ptr<SqlConnection> connection;
    try {
        connection = location.kind == RecordsLocation::Kind::SqliteFile
                         ? OpenSqliteConnection(location.where)
                         : OpenPostgreSqlConnection(location.where);
    } catch (const SqlFailure& failure) {
        return ProblemOf(failure, store);
    }
    // Keeps the store's name so that every later message names the store the same way.
    std::unique_ptr<Records> records(new Records(std::move(connection), std::move(options), store));
    try {
        // Runs before the records are handed out, so no other call meets old tables. A problem it
        // reports is returned in place of the records.
        if (auto problem = BringUpToDate(*records->connection_, store)) {
            return std::move(*problem);
        }
    } catch (const SqlFailure& failure) {
        // Ends any transaction left open by the failed update.
        records->connection_->Rollback();
        return ProblemOf(failure, store);
    } catch (const std::exception&) {
        records->connection_->Rollback();
        return Problem(Kind::Damaged, "The records at " + store +
                                          " are damaged: their tables do not hold what Velmora "
                                          "writes");
    }
    return records;
}

// The step may run twice, so everything it changes must be set up inside it. Add's step copies the
// quote afresh each time for this reason. Only a write's first Conflict is retried; a read's
// failure is never retried.
template <typename T>
RecordsResult<T> Records::InTransaction(bool write, const std::function<T()>& step) {
    // A write that meets a conflict (two servers' sessions making the same
    // key at once) is tried once more, from the start.
    for (int attempt = 0;; ++attempt) {
        try {
            if (write) {
                // Writers follow one another: numbers and revisions are
                // never given twice.
                connection_->BeginWrite();
            } else {
                connection_->BeginRead();
            }
            // Commit can still throw, for example when the server rolls back a transaction that a
            // failure ended.
            T result = step();
            connection_->Commit();
            return result;
        } catch (const Stop& stop) {
            connection_->Rollback();
            return stop.problem;
        } catch (const SqlFailure& failure) {
            connection_->Rollback();
            // A second conflict, or one on a read, is reported through ProblemOf.
            if (failure.kind == SqlFailureKind::Conflict && write && attempt == 0) {
                continue;
            }
            return ProblemOf(failure, store_);
        } catch (const std::exception&) {
            // A store from elsewhere whose tables hold what these never
            // write: a row too short, a value of another kind.
            connection_->Rollback();
            return Problem(Kind::Damaged, "The records at " + store_ +
                                              " are damaged: their tables do not hold what "
                                              "Velmora writes");
        }
    }
}

// Pricing and text work is done here, so the write lock is held only for the statements.
RecordsResult<RecordedRevision> Records::Add(const Quote& quote, AddMode mode) {
    // Worked out before the transaction: the file's text, the figures kept
    // beside it and what the search looks through.
    std::vector<LineFacts> facts;
    facts.reserve(quote.lines.size());
    for (const QuoteLine& line : quote.lines) {
        const LinePricing pricing = PriceLineInFull(line);
        LineFacts& fact = facts.emplace_back();
        fact.part = ColumnText(line.part);
        // The estimate is kept only when its results are shown; otherwise the column is NULL.
        if (pricing.estimate.ResultsShown()) {
            fact.estimate_minutes = pricing.estimate.TotalMinutes();
        }
        const JobTextsRead read = ReadJobTexts(line.job, fact.estimate_minutes.value_or(0));
        // Lines whose job texts can't be read are recorded with quantity 0.
        fact.quantity = read.inputs ? read.inputs->quantity : 0;
    }
    const QuoteResult priced = PriceQuote(quote);
    const auto* totals = std::get_if<QuoteTotals>(&priced.totals);
    // The total is absent when pricing gives no totals.
    const std::optional<std::int64_t> total =
        totals == nullptr ? std::nullopt : std::optional<std::int64_t>(totals->total_cents);
    const std::int64_t line_count = static_cast<std::int64_t>(quote.lines.size());
    const std::string customer = ColumnText(quote.header.customer_name);

    return InTransaction<RecordedRevision>(true, [&] {
        SqlConnection& db = *connection_;
        RecordedRevision recorded;
        recorded.quote = quote;
        QuoteHeader& header = recorded.quote.header;
        header.quote_number = ColumnText(header.quote_number);
        std::int64_t revision = 1;
        std::optional<std::int64_t> old_sequence;  // of the revision that was the latest
        // A new quote, or one without a number, always takes a fresh number at revision 1.
        if (mode == AddMode::AsNewQuote || header.quote_number.empty()) {
            header.quote_number = NewNumber();
        } else {
            const std::vector<SqlRow> latest =
                db.Run("SELECT latest_revision, saved_at, sequence FROM quotes WHERE number = $1",
                       std::vector<SqlValue>{header.quote_number});
            // A number the records don't hold, from a file saved elsewhere, is recorded as
            // revision 1 under that number.
            if (!latest.empty()) {
                const std::int64_t held = WholeAt(latest[0], 0);
                // AsSaved refuses a file older than the records. For example, if revision 3 is
                // held and the file is revision 2, the result is Stale, carrying the held revision
                // and when it was saved. A revision of 0 means the file was never recorded.
                if (mode == AddMode::AsSaved && header.revision < held) {
                    RecordsProblem problem = Problem(
                        Kind::Stale,
                        "The records hold a newer revision of " + QuoteName(header.quote_number) +
                            ": revision " + WholeText(static_cast<std::uint64_t>(held)) +
                            ", saved " + SavedAtText(TextAt(latest[0], 1)) +
                            (header.revision > 0
                                 ? "; this is revision " +
                                       WholeText(static_cast<std::uint64_t>(header.revision))
                                 : "; this one was never recorded"));
                    problem.latest_revision = held;
                    problem.latest_saved_at = TextAt(latest[0], 1);
                    throw Stop{std::move(problem)};
                }
                // A file claiming a revision the records never reached can't have come from these
                // records. Any other mode skips both checks and appends a revision.
                if (mode == AddMode::AsSaved && header.revision > held) {
                    throw Stop{Problem(
                        Kind::Refused,
                        "The records hold " + QuoteName(header.quote_number) + " up to revision " +
                            WholeText(static_cast<std::uint64_t>(held)) + ", not revision " +
                            WholeText(static_cast<std::uint64_t>(header.revision)) +
                            ": the file is not from these records")};
                }
                // For example, with revision 3 held and a file at revision 3, revision 4 is
                // recorded.
                revision = held + 1;
                old_sequence = WholeAt(latest[0], 2);
            }
        }
        header.revision = revision;
        // Serialised after the revision is set, so the file text states its own revision.
        recorded.file_text = SerializeQuote(recorded.quote);
        recorded.saved_at = options_.now();

        // One more than the largest sequence of any quote, so the quote just saved heads the list.
        // Writers take turns, so no two saves get the same sequence.
        const std::int64_t sequence =
            WholeAt(db.Run("SELECT COALESCE(MAX(sequence), 0) + 1 FROM quotes").at(0), 0);
        const std::string search = SearchText(recorded.quote);
        // Only revision 1 has no quotes row yet. Later revisions overwrite the row's figures and
        // clear nothing else, so outcome and reason are kept.
        if (revision == 1) {
            db.Run(
                "INSERT INTO quotes (number, latest_revision, sequence, saved_at, customer, "
                "lines, total_cents, search_text) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
                std::vector<SqlValue>{header.quote_number, revision, sequence, recorded.saved_at,
                                      customer, line_count, Optional(total), search});
        } else {
            db.Run(
                "UPDATE quotes SET latest_revision = $2, sequence = $3, saved_at = $4, "
                "customer = $5, lines = $6, total_cents = $7, search_text = $8 WHERE number = $1",
                std::vector<SqlValue>{header.quote_number, revision, sequence, recorded.saved_at,
                                      customer, line_count, Optional(total), search});
        }
        if (db.Dialect() == SqlDialect::Sqlite) {
            // The index holds each quote's text under its latest sequence,
            // so that a search reads it newest first and stops at a page.
            if (old_sequence) {
                // The old entry is keyed by the sequence the quote had before this save, and the
                // quote's row now carries the new one.
                db.Run("DELETE FROM quote_search WHERE rowid = $1",
                       std::vector<SqlValue>{*old_sequence});
            }
            db.Run("INSERT INTO quote_search (rowid, text) VALUES ($1, $2)",
                   std::vector<SqlValue>{sequence, search});
        }
        db.Run(
            "INSERT INTO revisions (number, revision, saved_at, customer, lines, total_cents, "
            "file_text) VALUES ($1, $2, $3, $4, $5, $6, $7)",
            std::vector<SqlValue>{header.quote_number, revision, recorded.saved_at, customer,
                                  line_count, Optional(total), recorded.file_text});
        // Lines are numbered from 1 in the quote's order; SetActual accepts the same range.
        std::int64_t number = 0;
        for (const LineFacts& fact : facts) {
            db.Run(
                "INSERT INTO revision_lines (number, revision, line, part, quantity, "
                "estimate_minutes_per_part) VALUES ($1, $2, $3, $4, $5, $6)",
                std::vector<SqlValue>{header.quote_number, revision, ++number, fact.part,
                                      fact.quantity, Optional(fact.estimate_minutes)});
        }
        return recorded;
    });
}

// Called only inside Add's write transaction, so reading and advancing the counter happen in one
// turn.
std::string Records::NewNumber() {
    SqlConnection& db = *connection_;
    const std::vector<SqlRow> next =
        db.Run("SELECT value FROM velmora_counter WHERE name = 'next_number'");
    // Without a counter row, numbering starts from options_.first_number.
    std::string number = next.empty() ? options_.first_number : TextAt(next[0], 0);
    if (number.empty()) {
        // An empty start is passed to FollowingQuoteNumber to get a first number.
        number = FollowingQuoteNumber(number);
    }
    // A number the records hold already, recorded from a file that had it,
    // is passed over.
    while (
        !db.Run("SELECT 1 FROM quotes WHERE number = $1", std::vector<SqlValue>{number}).empty()) {
        number = FollowingQuoteNumber(number);
    }
    // Stores the number after the one handed out, so the next call starts there.
    db.Run(
        "INSERT INTO velmora_counter (name, value) VALUES ('next_number', $1) "
        "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
        std::vector<SqlValue>{FollowingQuoteNumber(number)});
    return number;
}

// The columns of a quote that the list shows, in the order SummaryOf reads
// them.
constexpr std::string_view kSummaryColumns =
    "number, latest_revision, customer, saved_at, outcome, outcome_reason, lines, total_cents, "
    "sequence";

// Reads by position, so kSummaryColumns and these indexes must change together. The total is
// absent when the quote had no totals.
QuoteSummary SummaryOf(const SqlRow& row) {
    QuoteSummary summary;
    summary.number = TextAt(row, 0);
    summary.revision = WholeAt(row, 1);
    summary.customer = TextAt(row, 2);
    summary.saved_at = TextAt(row, 3);
    summary.outcome = OutcomeAt(row, 4);
    summary.outcome_reason = TextAt(row, 5);
    summary.lines = WholeAt(row, 6);
    summary.total_cents = OptionalWholeAt(row, 7);
    summary.sequence = WholeAt(row, 8);
    return summary;
}

// The statement that lists quotes, and its parameters.
struct ListStatement {
    std::string sql;
    std::vector<SqlValue> parameters;
};

ListStatement ListSql(SqlDialect dialect, const QuoteQuery& query,
                      std::optional<std::int64_t> after_sequence, std::size_t limit) {
    ListStatement statement;
    // Appends the value and returns the placeholder for it, so the placeholders follow the order
    // in which clauses are added.
    const auto parameter = [&](SqlValue value) {
        statement.parameters.push_back(std::move(value));
        return ParameterName(statement.parameters.size());
    };
    // Only SQLite has the index, and only searches of three bytes or more use it. Every other
    // search falls back to LIKE over search_text.
    const bool indexed =
        dialect == SqlDialect::Sqlite && query.search.size() >= kShortestIndexedSearch;
    // A search through the index reads it newest first, and the quotes
    // that it finds by their sequence.
    statement.sql = "SELECT " + std::string(kSummaryColumns) + " FROM " +
                    (indexed ? "quote_search JOIN quotes ON quotes.sequence = quote_search.rowid "
                               "WHERE quote_search MATCH " +
                                   parameter(Phrase(query.search))
                             : "quotes WHERE 1 = 1");
    // Pages by sequence: after_sequence is the last sequence of the previous page, and only older
    // quotes follow. On the index path the rowid is that sequence.
    if (after_sequence) {
        statement.sql += (indexed ? " AND quote_search.rowid < " : " AND sequence < ") +
                         parameter(*after_sequence);
    }
    if (query.outcome) {
        statement.sql += " AND outcome = " + parameter(std::string(OutcomeName(*query.outcome)));
    }
    if (!query.search.empty() && !indexed) {
        statement.sql +=
            " AND search_text LIKE " + parameter(LikePattern(query.search)) + " ESCAPE '\\'";
    }
    if (indexed) {
        statement.sql +=
            " ORDER BY quote_search.rowid DESC LIMIT " +
            parameter(static_cast<std::int64_t>(std::min<std::size_t>(limit, 1'000'000)));
        return statement;
    }
    statement.sql += " ORDER BY sequence DESC LIMIT " +
                     parameter(static_cast<std::int64_t>(std::min<std::size_t>(limit, 1'000'000)));
    return statement;
}

RecordsResult<std::vector<QuoteSummary>> Records::List(const QuoteQuery& query,
                                                       std::optional<std::int64_t> after_sequence,
                                                       std::size_t limit) {
    // A read transaction, so one page comes from a single state of the records.
    return InTransaction<std::vector<QuoteSummary>>(false, [&] {
        const ListStatement statement =
            ListSql(connection_->Dialect(), query, after_sequence, limit);
        std::vector<QuoteSummary> summaries;
        for (const SqlRow& row : connection_->Run(statement.sql, statement.parameters)) {
            summaries.push_back(SummaryOf(row));
        }
        return summaries;
    });
}

RecordsResult<QuoteSummary> Records::Summary(std::string_view number) {
    return InTransaction<QuoteSummary>(false, [&] {
        const std::vector<SqlRow> rows = connection_->Run(
            "SELECT " + std::string(kSummaryColumns) + " FROM quotes WHERE number = $1",
            std::vector<SqlValue>{std::string(number)});
        if (rows.empty()) {
            // A missing quote is a Stop, so the caller gets NotFound and not an empty summary.
            throw Stop{Problem(Kind::NotFound, "The records hold no " + QuoteName(number))};
        }
        return SummaryOf(rows[0]);
    });
}

RecordsResult<std::string> Records::ListPlan(const QuoteQuery& query) {
    return InTransaction<std::string>(false, [&] {
        const bool sqlite = connection_->Dialect() == SqlDialect::Sqlite;
        // Plans the first page, with no paging value.
        const ListStatement statement =
            ListSql(connection_->Dialect(), query, std::nullopt, kListPage);
        std::string plan;
        for (const SqlRow& row :
             connection_->Run((sqlite ? "EXPLAIN QUERY PLAN " : "EXPLAIN ") + statement.sql,
                              statement.parameters)) {
            // On both servers the plan's text is in the row's last column.
            plan += TextAt(row, row.size() - 1) + "\n";
        }
        return plan;
    });
}

// Throws Stop, so it is called only inside a step. It is also the existence check for the
// operations below.
std::int64_t Records::LatestRevision(std::string_view number) {
    const std::vector<SqlRow> rows =
        connection_->Run("SELECT latest_revision FROM quotes WHERE number = $1",
                         std::vector<SqlValue>{std::string(number)});
    if (rows.empty()) {
        throw Stop{Problem(Kind::NotFound, "The records hold no " + QuoteName(number))};
    }
    return WholeAt(rows[0], 0);
}

RecordsResult<std::vector<RevisionSummary>> Records::Revisions(std::string_view number) {
    return InTransaction<std::vector<RevisionSummary>>(false, [&] {
        // Called for its check alone: an unknown number gives NotFound rather than an empty list.
        LatestRevision(number);
        std::vector<RevisionSummary> revisions;
        for (const SqlRow& row : connection_->Run(
                 "SELECT revision, saved_at, customer, lines, total_cents FROM revisions "
                 "WHERE number = $1 ORDER BY revision DESC",
                 std::vector<SqlValue>{std::string(number)})) {
            RevisionSummary& revision = revisions.emplace_back();
            revision.revision = WholeAt(row, 0);
            revision.saved_at = TextAt(row, 1);
            revision.customer = TextAt(row, 2);
            revision.lines = WholeAt(row, 3);
            revision.total_cents = OptionalWholeAt(row, 4);
        }
        return revisions;
    });
}

RecordsResult<std::string> Records::RevisionText(std::string_view number,
                                                 std::optional<std::int64_t> revision) {
    return InTransaction<std::string>(false, [&] {
        const std::int64_t latest = LatestRevision(number);
        // Without a revision, the latest is given. For example, with revisions 1 to 4, asking for
        // 7 gives NotFound naming that range.
        const std::int64_t wanted = revision.value_or(latest);
        const std::vector<SqlRow> rows =
            connection_->Run("SELECT file_text FROM revisions WHERE number = $1 AND revision = $2",
                             std::vector<SqlValue>{std::string(number), wanted});
        if (rows.empty()) {
            throw Stop{Problem(Kind::NotFound,
                               "The records hold no revision " + std::to_string(wanted) + " of " +
                                   QuoteName(number) + ": its revisions run from 1 to " +
                                   std::to_string(latest))};
        }
        return TextAt(rows[0], 0);
    });
}

RecordsResult<Done> Records::SetOutcome(std::string_view number, Outcome outcome,
                                        std::string_view reason) {
    // Checked before any transaction opens, so a refusal costs no lock.
    if (reason.size() > kMaxTextBytes) {
        return Problem(Kind::Refused,
                       "The reason is longer than " + WholeText(kMaxTextBytes) + " bytes");
    }
    return InTransaction<Done>(true, [&] {
        LatestRevision(number);
        // The outcome belongs to the quote as a whole and outlasts its later revisions.
        connection_->Run(
            "UPDATE quotes SET outcome = $2, outcome_reason = $3 WHERE number = $1",
            std::vector<SqlValue>{std::string(number), std::string(OutcomeName(outcome)),
                                  std::string(reason)});
        return Done{};
    });
}

RecordsResult<std::vector<RecordedLine>> Records::Lines(std::string_view number) {
    return InTransaction<std::vector<RecordedLine>>(false, [&] {
        const std::int64_t latest = LatestRevision(number);
        std::vector<RecordedLine> lines;
        // Only the latest revision's lines are read. The LEFT JOIN leaves the actual columns NULL
        // for a line without an entry.
        for (const SqlRow& row : connection_->Run(
                 "SELECT l.line, l.part, l.quantity, l.estimate_minutes_per_part, "
                 "a.cutting_minutes_per_part, a.setup_minutes, a.leave_out, a.line "
                 "FROM revision_lines l LEFT JOIN actual_times a ON a.number = l.number "
                 "AND a.revision = l.revision AND a.line = l.line "
                 "WHERE l.number = $1 AND l.revision = $2 ORDER BY l.line",
                 std::vector<SqlValue>{std::string(number), latest})) {
            RecordedLine& line = lines.emplace_back();
            line.line = WholeAt(row, 0);
            line.part = TextAt(row, 1);
            line.quantity = WholeAt(row, 2);
            line.estimate_minutes_per_part = OptionalWholeAt(row, 3);
            // a.line is non-NULL exactly when an actual_times row matched; leave_out can't mark
            // this, because it may itself be NULL.
            if (!std::holds_alternative<std::monostate>(row.at(7))) {
                ActualTime& actual = line.actual.emplace();
                actual.cutting_minutes_per_part = RealAt(row, 4);
                actual.setup_minutes = RealAt(row, 5);
                // NULL means the line was not left out.
                if (!std::holds_alternative<std::monostate>(row.at(6))) {
                    actual.leave_out = TextAt(row, 6);
                }
            }
        }
        return lines;
    });
}

RecordsResult<Done> Records::SetActual(std::string_view number, std::int64_t line,
                                       const ActualTime& actual) {
    for (const auto& [value, name] :
         {std::pair{actual.cutting_minutes_per_part, "The cutting minutes per part"},
          std::pair{actual.setup_minutes, "The setup minutes"}}) {
        // NaN, infinities and negative values are refused before the transaction.
        if (!std::isfinite(value) || value < 0.0) {
            return Problem(Kind::Refused, std::string(name) + " must be a number of 0 or more");
        }
    }
    if (actual.leave_out && actual.leave_out->size() > kMaxTextBytes) {
        return Problem(Kind::Refused, "The reason for leaving the line out is longer than " +
                                          WholeText(kMaxTextBytes) + " bytes");
    }
    return InTransaction<Done>(true, [&] {
        const std::int64_t latest = LatestRevision(number);
        const std::vector<SqlRow> quote =
            connection_->Run("SELECT outcome, lines FROM quotes WHERE number = $1",
                             std::vector<SqlValue>{std::string(number)});
        // The row is there, as LatestRevision found the number within this same transaction.
        const Outcome outcome = OutcomeAt(quote.at(0), 0);
        if (outcome != Outcome::Won) {
            throw Stop{Problem(Kind::Refused,
                               "Actual times are kept only for a won quote: " + QuoteName(number) +
                                   " is " + std::string(OutcomeName(outcome)))};
        }
        const std::int64_t lines = WholeAt(quote.at(0), 1);
        // Lines run from 1 to the count kept on the quote's row for its latest revision.
        if (line < 1 || line > lines) {
            throw Stop{Problem(Kind::NotFound,
                               "Revision " + std::to_string(latest) + " of " + QuoteName(number) +
                                   " has no line " + std::to_string(line) + ": it has " +
                                   std::to_string(lines) + (lines == 1 ? " line" : " lines"))};
        }
        // An entry for the same line replaces the last one and its time. Entries are keyed to the
        // latest revision, so a later revision starts with no actual times.
        connection_->Run(
            "INSERT INTO actual_times (number, revision, line, cutting_minutes_per_part, "
            "setup_minutes, leave_out, entered_at) VALUES ($1, $2, $3, $4, $5, $6, $7) "
            "ON CONFLICT (number, revision, line) DO UPDATE SET "
            "cutting_minutes_per_part = excluded.cutting_minutes_per_part, "
            "setup_minutes = excluded.setup_minutes, leave_out = excluded.leave_out, "
            "entered_at = excluded.entered_at",
            std::vector<SqlValue>{std::string(number), latest, line,
                                  actual.cutting_minutes_per_part, actual.setup_minutes,
                                  actual.leave_out ? SqlValue{*actual.leave_out} : SqlValue{},
                                  options_.now()});
        return Done{};
    });
}

}  // namespace velmora
