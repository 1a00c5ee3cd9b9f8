/*
 * Runs the records subcommands. RunRecordsCommand first checks the arguments, then reads any quote
 * file or minutes, and only then opens the records through OpenRecords; it passes the open records
 * to one helper for each action. Every helper turns a RecordsProblem into a result with status
 * kUnusableInput and its message, and arguments that can't be used give kBadUsage. A result
 * carries the status, the text for stdout and a problem for stderr, all left for the caller to
 * print. The text and JSON forms of an added revision and of the quote list are public so that
 * they can be tested apart from a store.
 */
#include "cli/records_commands.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "cli/commands.h"
#include "engine/text_forms.h"
#include "quote/quote_file.h"
#include "quote/saved_file.h"

namespace velmora::cli {
namespace {

CommandResult Refused(std::string problem) {
    return {kUnusableInput, "", std::move(problem)};
}

CommandResult BadUsage(std::string problem) {
    return {kBadUsage, "", std::move(problem)};
}

// A text on one line of a list: its line breaks and other control
// characters as blanks.
std::string OneLine(std::string_view text) {
    // Each control character becomes one blank, so the length is unchanged, e.g. "A\nB" gives "A
    // B", and widths taken from it line up.
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7f'; }, ' ');
    return line;
}

std::string OutcomeNames() {
    std::string names;
    for (const std::string_view name : kOutcomeNames) {
        names += (names.empty() ? "" : ", ") + QuotedText(name);
    }
    return names;
}

// The minutes an option gives: a number of 0 or more.
std::optional<double> Minutes(std::string_view option, const std::string& text,
                              CommandResult& refused) {
    // "-0" reads as a number not below 0, so it passes the check; the return below then gives 0.0
    // for it.
    const std::optional<double> minutes = ReadArgumentNumber(text);
    if (!minutes || *minutes < 0) {
        refused = Refused(std::string(option) + " takes minutes, a number of 0 or more, not " +
                          QuotedText(text, 40));
        return std::nullopt;
    }
    return *minutes == 0 ? 0.0 : *minutes;  // never -0
}

// Why the arguments can't be used as given, or none.
std::optional<CommandResult> ArgumentsProblem(const RecordsArguments& arguments) {
    // The outcome is checked whenever Outcome runs, but for List only when --outcome was given.
    // That is why SetOutcome can take OutcomeNamed's value without a check.
    const bool outcome_given =
        arguments.action == RecordsAction::Outcome ||
        (arguments.action == RecordsAction::List && !arguments.outcome.empty());
    if (outcome_given && !OutcomeNamed(arguments.outcome)) {
        return BadUsage("the outcome " + QuotedText(arguments.outcome, 40) + " is none of " +
                        OutcomeNames());
    }
    // --out is checked only for show and only when given; an empty out_file means the text goes to
    // stdout.
    if (arguments.action == RecordsAction::Show && !arguments.out_file.empty() &&
        !IsQuoteFileName(arguments.out_file)) {
        return BadUsage("--out takes a file name ending in " + std::string(kQuoteFileExtension) +
                        ", not " + QuotedText(arguments.out_file));
    }
    return std::nullopt;
}

// Opens the records where the arguments, the environment or the shop
// settings say.
std::variant<std::unique_ptr<Records>, CommandResult> OpenRecords(
    const RecordsArguments& arguments, const std::string& environment,
    const std::function<ShopSettings()>& shop) {
    // The shop settings are read only where they are needed: for where the
    // records are, and for the number of a first new quote.
    std::optional<ShopSettings> settings;
    // The settings are read for Add, whose first quote number may come from them, or when neither
    // --records nor VELMORA_RECORDS says where the records are. Otherwise `shop` is never called.
    if (arguments.action == RecordsAction::Add ||
        (arguments.where.empty() && environment.empty())) {
        settings = shop();
    }
    const std::optional<RecordsLocation> location = ChooseRecordsLocation(
        arguments.where, environment, settings ? settings->records : std::string());
    if (!location) {
        return Refused(std::string(kNoRecordsPlace));
    }
    // The password check applies only to a PostgreSQL location; an SQLite file has no URL to
    // check.
    if (location->kind == RecordsLocation::Kind::PostgreSql) {
        if (auto problem = UrlPasswordProblem(location->where)) {
            return Refused(std::move(*problem));
        }
    }
    RecordsOptions options;
    // The first number is set only when the settings were read and name one; otherwise
    // RecordsOptions keeps its own default.
    if (settings && !settings->next_quote_number.empty()) {
        options.first_number = settings->next_quote_number;
    }
    auto opened = Records::Open(*location, std::move(options));
    if (auto* problem = std::get_if<RecordsProblem>(&opened)) {
        return Refused(std::move(problem->message));
    }
    return std::move(std::get<std::unique_ptr<Records>>(opened));
}

CommandResult Add(Records& records, const Quote& quote, const RecordsArguments& arguments) {
    // AsSaved records the quote as its file holds it; the file itself is not written.
    auto added = records.Add(quote, AddMode::AsSaved);
    if (auto* problem = std::get_if<RecordsProblem>(&added)) {
        return Refused(std::move(problem->message));
    }
    const auto& revision = std::get<RecordedRevision>(added);
    return {kDone, arguments.json ? AddedJson(revision) : AddedText(revision), ""};
}

// Gathers every matching quote, a page of kListPage at a time. Each next page starts after the
// sequence of the last summary of the page before.
CommandResult List(Records& records, const RecordsArguments& arguments) {
    QuoteQuery query;
    query.search = arguments.search;
    if (!arguments.outcome.empty()) {
        query.outcome = OutcomeNamed(arguments.outcome);
    }
    std::vector<QuoteSummary> quotes;
    std::optional<std::int64_t> after;
    for (;;) {
        auto page = records.List(query, after, kListPage);
        if (auto* problem = std::get_if<RecordsProblem>(&page)) {
            return Refused(std::move(problem->message));
        }
        auto& found = std::get<std::vector<QuoteSummary>>(page);
        // A page that does not go down the list would never end it.
        if (found.empty() || (after && found.back().sequence >= *after)) {
            break;
        }
        after = found.back().sequence;
        // Decided before the move; a page shorter than kListPage is the last, so a full last page
        // costs one more query, which comes back empty.
        const bool last = found.size() < kListPage;
        std::move(found.begin(), found.end(), std::back_inserter(quotes));
        if (last) {
            break;
        }
    }
    return {kDone, arguments.json ? QuoteListJson(quotes) : QuoteListText(quotes), ""};
}

CommandResult Show(Records& records, const RecordsArguments& arguments) {
    // With no --revision, the records give the latest revision.
    auto text = records.RevisionText(arguments.number, arguments.revision);
    if (auto* problem = std::get_if<RecordsProblem>(&text)) {
        return Refused(std::move(problem->message));
    }
    const std::string& file_text = std::get<std::string>(text);
    // What the records hold is read as a quote before it is shown or
    // written, so that a damaged revision is said, not passed on.
    const auto quote = ParseQuote(file_text);
    if (const auto* wrong = std::get_if<QuoteFileError>(&quote)) {
        return Refused("the records hold quote " + QuotedText(arguments.number, 80) +
                       (arguments.revision ? " rev " + WholeText(*arguments.revision) : "") +
                       " damaged: " + wrong->Text());
    }
    // With --out the file text is written and nothing goes to stdout; without it the text is
    // printed exactly as the records hold it.
    if (arguments.out_file.empty()) {
        return {kDone, file_text, ""};
    }
    if (auto problem = WriteFileWhole(arguments.out_file, file_text)) {
        return Refused(arguments.out_file + ": it could not be written: " + *problem);
    }
    return {kDone, "", ""};
}

CommandResult SetOutcome(Records& records, const RecordsArguments& arguments) {
    // ArgumentsProblem has already refused an outcome that names none, so OutcomeNamed gives a
    // value here.
    auto done =
        records.SetOutcome(arguments.number, *OutcomeNamed(arguments.outcome), arguments.reason);
    if (auto* problem = std::get_if<RecordsProblem>(&done)) {
        return Refused(std::move(problem->message));
    }
    return {kDone, "", ""};
}

CommandResult SetActual(Records& records, const RecordsArguments& arguments,
                        const ActualTime& actual) {
    auto done = records.SetActual(arguments.number, arguments.line, actual);
    if (auto* problem = std::get_if<RecordsProblem>(&done)) {
        return Refused(std::move(problem->message));
    }
    return {kDone, "", ""};
}

}  // namespace

// The quote's number and revision on one line, e.g. "Q100 rev 2\n".
std::string AddedText(const RecordedRevision& added) {
    return added.quote.header.quote_number + " rev " + WholeText(added.quote.header.revision) +
           "\n";
}

std::string AddedJson(const RecordedRevision& added) {
    const nlohmann::json object = {{"number", added.quote.header.quote_number},
                                   {"revision", added.quote.header.revision}};
    // The replace handler puts a replacement character for text that is not valid UTF-8, instead
    // of throwing from dump.
    return object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// One row per quote under a heading. The Number column is as wide as the longest number after
// OneLine, or "Number", plus two blanks; the other columns have fixed widths. No quotes give "",
// with no heading either.
std::string QuoteListText(const std::vector<QuoteSummary>& quotes) {
    if (quotes.empty()) {
        return "";
    }
    const std::string number_heading = "Number";
    std::size_t number_width = number_heading.size();
    for (const QuoteSummary& quote : quotes) {
        number_width = std::max(number_width, OneLine(quote.number).size());
    }
    std::string text = PaddedRight(number_heading, number_width + 2) +
                       "Rev  Saved                 Outcome  Lines        Total  Customer\n";
    for (const QuoteSummary& quote : quotes) {
        // A quote without a total shows "-" in the Total column; the number and the customer are
        // made one line so that a line break can't split a row.
        text += PaddedRight(OneLine(quote.number), number_width + 2) +
                PaddedLeft(WholeText(quote.revision), 3) + "  " + PaddedRight(quote.saved_at, 22) +
                PaddedRight(OutcomeName(quote.outcome), 9) + PaddedLeft(WholeText(quote.lines), 5) +
                PaddedLeft(quote.total_cents ? MoneyText(*quote.total_cents) : "-", 13) + "  " +
                OneLine(quote.customer) + "\n";
    }
    return text;
}

std::string QuoteListJson(const std::vector<QuoteSummary>& quotes) {
    using nlohmann::json;
    json list = json::array();
    for (const QuoteSummary& quote : quotes) {
        list.push_back({{"number", quote.number},
                        {"revision", quote.revision},
                        {"customer", quote.customer},
                        {"date", quote.saved_at},
                        {"outcome", std::string(OutcomeName(quote.outcome))},
                        {"lines", quote.lines},
                        {"total_cents", quote.total_cents ? json(*quote.total_cents) : json()}});
    }
    return list.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

CommandResult RunRecordsCommand(const RecordsArguments& arguments, const std::string& environment,
                                const std::function<ShopSettings()>& shop) {
    // Bad usage is refused before anything is read or opened.
    if (auto problem = ArgumentsProblem(arguments)) {
        return std::move(*problem);
    }
    // What the command is given is read before the records are opened, so
    // that a file or a time that can't be used makes no store.
    Quote quote;
    if (arguments.action == RecordsAction::Add) {
        auto read = ReadQuoteFile(arguments.file);
        if (auto* problem = std::get_if<std::string>(&read)) {
            return Refused(std::move(*problem));
        }
        quote = std::move(std::get<Quote>(read));
    }
    ActualTime actual;
    if (arguments.action == RecordsAction::Actual) {
        // Filled by Minutes only when it refuses; either minutes option stops the command before
        // the records are opened.
        CommandResult refused;
        const auto cutting =
            Minutes("--cutting-minutes-per-part", arguments.cutting_minutes, refused);
        if (!cutting) {
            return refused;
        }
        actual.cutting_minutes_per_part = *cutting;
        // Without --setup-minutes, the setup minutes keep ActualTime's default.
        if (arguments.setup_minutes) {
            const auto setup = Minutes("--setup-minutes", *arguments.setup_minutes, refused);
            if (!setup) {
                return refused;
            }
            actual.setup_minutes = *setup;
        }
        actual.leave_out = arguments.leave_out;
    }

    auto opened = OpenRecords(arguments, environment, shop);
    if (auto* refused = std::get_if<CommandResult>(&opened)) {
        return std::move(*refused);
    }
    Records& records = *std::get<std::unique_ptr<Records>>(opened);
    switch (arguments.action) {
        case RecordsAction::Add:
            return Add(records, quote, arguments);
        case RecordsAction::List:
            return List(records, arguments);
        case RecordsAction::Show:
            return Show(records, arguments);
        case RecordsAction::Outcome:
            return SetOutcome(records, arguments);
        case RecordsAction::Actual:
            return SetActual(records, arguments, actual);
    }
    // Reached only for an action outside the five handled above.
    return Refused("there is no such records command");
}

}  // namespace velmora::cli
