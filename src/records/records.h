#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "quote/quote.h"

namespace velmora {

class SqlConnection;

// The shop's records: every quote recorded with its revisions, each kept
// whole as its file's text and never changed once written; the outcome of
// each quote; and the time each line of a won quote really took. Kept in an
// SQLite file on one computer, or on a PostgreSQL server that several desks
// share; the rules are the same on both.

// What became of a quote.
enum class Outcome { Draft, Sent, Won, Lost };
inline constexpr std::array<std::string_view, 4> kOutcomeNames{"draft", "sent", "won", "lost"};
std::string_view OutcomeName(Outcome outcome);
// The outcome a name gives, in any case, or none.
std::optional<Outcome> OutcomeNamed(std::string_view name);

// Why the records did not do what was asked: what kind of trouble, and one
// line that names what and why.
struct RecordsProblem {
    enum class Kind {
        Unreachable,  // the file or the server can't be opened, or stays locked
        NotAStore,    // not a store of Velmora's records (a picture, another database)
        Damaged,      // a store that is damaged
        Newer,        // a store of a newer Velmora; it is left as it is
        Stale,        // a revision behind the latest
        NotFound,     // no such quote, revision or line
        Refused,      // a value or a step the records refuse
    };
    Kind kind = Kind::Refused;
    std::string message;
    // For Stale: the latest revision and when it was saved.
    std::int64_t latest_revision = 0;
    std::string latest_saved_at;

    friend bool operator==(const RecordsProblem&, const RecordsProblem&) = default;
};

template <typename T>
using RecordsResult = std::variant<T, RecordsProblem>;

// Nothing to give back but success.
struct Done {
    friend bool operator==(Done, Done) = default;
};

// Where the records are.
struct RecordsLocation {
    enum class Kind { SqliteFile, PostgreSql };
    Kind kind = Kind::SqliteFile;
    std::string where;  // the file's path, or the server's URL

    friend bool operator==(const RecordsLocation&, const RecordsLocation&) = default;
};

// The default file: $XDG_DATA_HOME/velmora/records.sqlite, or under
// ~/.local/share without it; none when neither is known.
std::optional<std::filesystem::path> DefaultRecordsPath();

// Why there are no records to use when nothing names them and there is no
// default file.
inline constexpr std::string_view kNoRecordsPlace =
    "there is no place for the records: neither XDG_DATA_HOME nor HOME is set";

// The records to use: the command line's, else the environment's
// (VELMORA_RECORDS), else the shop settings', else the default file; each
// empty when not given. None when none is given and there is no default.
std::optional<RecordsLocation> ChooseRecordsLocation(std::string_view command_line,
                                                     std::string_view environment,
                                                     std::string_view settings);

// A revision as recorded: the quote with its number and revision set, and
// the file's text that was kept, which SerializeQuote gives of it.
struct RecordedRevision {
    Quote quote;
    std::string file_text;
    std::string saved_at;  // "2026-12-13T15:20:03Z", in UTC

    friend bool operator==(const RecordedRevision&, const RecordedRevision&) = default;
};

// How a quote is recorded.
enum class AddMode {
    // By its number and revision: without a number, a new quote with a
    // number from the records; with a number the records don't hold, that
    // number as revision 1; at the latest revision, the next one; behind
    // it, refused as Stale.
    AsSaved,
    // On top of the latest revision, whichever revision it was made from.
    OnTopOfLatest,
    // As a new quote with a number from the records, whatever its number.
    AsNewQuote,
};

// The quotes a window asks the list for at a time.
inline constexpr std::size_t kListPage = 200;

// A quote as the list shows it: its latest revision's details.
struct QuoteSummary {
    std::string number;
    std::int64_t revision = 0;
    std::string customer;
    std::string saved_at;
    Outcome outcome = Outcome::Draft;
    std::string outcome_reason;
    std::int64_t lines = 0;
    std::optional<std::int64_t> total_cents;  // none while the quote has no total
    // The place of its latest revision among every revision recorded: the
    // list runs from the highest down.
    std::int64_t sequence = 0;

    friend bool operator==(const QuoteSummary&, const QuoteSummary&) = default;
};

// Which quotes to list: those whose number, customer or one of whose parts
// holds `search`, in any case (empty: all), with the given outcome (none:
// any).
struct QuoteQuery {
    std::string search;
    std::optional<Outcome> outcome;
};

// One revision of a quote, as kept.
struct RevisionSummary {
    std::int64_t revision = 0;
    std::string saved_at;
    std::string customer;
    std::int64_t lines = 0;
    std::optional<std::int64_t> total_cents;

    friend bool operator==(const RevisionSummary&, const RevisionSummary&) = default;
};

// The time a line's job really took.
struct ActualTime {
    double cutting_minutes_per_part = 0;
    double setup_minutes = 0;
    // Why the line is left out of what the records learn from (a wire
    // break, a re-cut, a first article); none when it counts.
    std::optional<std::string> leave_out;

    friend bool operator==(const ActualTime&, const ActualTime&) = default;
};

// A line of a quote's latest revision, with the estimate it was quoted with
// and the time it really took.
struct RecordedLine {
    std::int64_t line = 0;  // from 1
    std::string part;
    std::int64_t quantity = 0;  // 0 when the line's quantity is not a number
    // The estimate's cutting minutes per part; none when the line had no
    // estimate.
    std::optional<std::int64_t> estimate_minutes_per_part;
    std::optional<ActualTime> actual;

    friend bool operator==(const RecordedLine&, const RecordedLine&) = default;
};

// How the records are opened.
struct RecordsOptions {
    // The number the first new quote gets, in the shop's form; each later
    // one counts up from it (FollowingQuoteNumber), skipping those held.
    std::string first_number = "1";
    // The time now, as "2026-12-13T15:20:03Z"; the system clock's when
    // empty.
    std::function<std::string()> now;
};

class Records {
  public:
    // Opens the records where they are, creating an SQLite file (and its
    // folder) when there is none, and bringing the store's layout up to
    // this Velmora's in one transaction. Refuses a store of a newer
    // Velmora, or a database that is not Velmora's, without changing
    // either.
    static RecordsResult<std::unique_ptr<Records>> Open(const RecordsLocation& location,
                                                        RecordsOptions options = {});

    ~Records();
    Records(const Records&) = delete;
    Records& operator=(const Records&) = delete;

    // Records a quote as a new revision, in one transaction.
    RecordsResult<RecordedRevision> Add(const Quote& quote, AddMode mode = AddMode::AsSaved);

    // Up to `limit` quotes that the query finds, newest first, starting
    // after the one whose sequence is given (none: from the newest).
    RecordsResult<std::vector<QuoteSummary>> List(const QuoteQuery& query,
                                                  std::optional<std::int64_t> after_sequence,
                                                  std::size_t limit);

    // One quote's latest revision, as the list shows it.
    RecordsResult<QuoteSummary> Summary(std::string_view number);

    // How the database finds the first page of a list, in its own words
    // (EXPLAIN): to show that its indexes are used.
    RecordsResult<std::string> ListPlan(const QuoteQuery& query);

    // Every revision of a quote, the latest first.
    RecordsResult<std::vector<RevisionSummary>> Revisions(std::string_view number);

    // A revision's file text, as it was saved; the latest without one.
    RecordsResult<std::string> RevisionText(std::string_view number,
                                            std::optional<std::int64_t> revision = std::nullopt);

    RecordsResult<Done> SetOutcome(std::string_view number, Outcome outcome,
                                   std::string_view reason = {});

    // The lines of the quote's latest revision.
    RecordsResult<std::vector<RecordedLine>> Lines(std::string_view number);

    // The time a line of the quote's latest revision really took (`line`
    // from 1), replacing what was entered before. Refused on a quote that
    // is not won, for a line it does not have, and for a time that is
    // negative or not a finite number.
    RecordsResult<Done> SetActual(std::string_view number, std::int64_t line,
                                  const ActualTime& actual);

  private:
    Records(std::unique_ptr<SqlConnection> connection, RecordsOptions options, std::string store);

    // Runs a step in a transaction, a problem it meets or the database's
    // failure given back as a problem.
    template <typename T>
    RecordsResult<T> InTransaction(bool write, const std::function<T()>& step);
    // The next number the records hand out, counted on; within a write.
    std::string NewNumber();
    // The latest revision of a quote, or NotFound; within a transaction.
    std::int64_t LatestRevision(std::string_view number);

    std::unique_ptr<SqlConnection> connection_;
    RecordsOptions options_;
    std::string store_;  // as messages name it
};

}  // namespace velmora
