#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quote/shop_settings.h"
#include "records/records.h"

namespace velmora::cli {

// velmora-cli's records commands: what each prints, made from values, and
// each command run on the records as a whole, so that the command line only
// reads its arguments and writes what these give.

// What a command gives: its exit status, what goes to stdout, and the one
// line for stderr (without "velmora-cli: " and the line end) when it is
// refused.
struct CommandResult {
    int status = 0;
    std::string out;
    std::string problem;
};

// The records commands.
enum class RecordsAction { Add, List, Show, Outcome, Actual };

// The arguments of a records command, as typed.
struct RecordsArguments {
    RecordsAction action = RecordsAction::List;
    std::string where;  // --records; empty when not given
    bool json = false;
    std::string file;  // add's quote file
    std::string search;
    std::string outcome;  // list's filter, or outcome's outcome; empty for none
    std::string number;
    std::optional<std::int64_t> revision;
    std::string out_file;  // show --out; empty to print
    std::string reason;
    std::int64_t line = 0;
    std::string cutting_minutes;
    std::optional<std::string> setup_minutes;
    std::optional<std::string> leave_out;
};

// A revision just recorded: "Q-0042 rev 3".
std::string AddedText(const RecordedRevision& added);
// The same as one JSON object: {"number": "Q-0042", "revision": 3}.
std::string AddedJson(const RecordedRevision& added);

// The quotes found, one a line under a heading: number, revision, date,
// outcome, lines, total and customer, in columns; nothing when none.
std::string QuoteListText(const std::vector<QuoteSummary>& quotes);
// The same as a JSON list: [{"number", "revision", "customer", "date",
// "outcome", "lines", "total_cents" (null when none)}].
std::string QuoteListJson(const std::vector<QuoteSummary>& quotes);

// Runs a records command: checks its arguments, opens the records where
// the command line, the environment (`environment`, VELMORA_RECORDS) or
// the shop settings (which `shop` gives when asked) say, else in this
// computer's file, and does what it asks.
CommandResult RunRecordsCommand(const RecordsArguments& arguments, const std::string& environment,
                                const std::function<ShopSettings()>& shop);

}  // namespace velmora::cli
