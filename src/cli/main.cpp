// velmora-cli: the length of cut and the starts of a drawing, and the
// estimate of a part, on the command line.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/records_commands.h"
#include "drawing/drawing.h"
#include "drawing/measurements_text.h"
#include "engine/selection.h"
#include "estimate/estimate.h"
#include "estimate/estimate_text.h"
#include "estimate/pass_plan.h"
#include "quote/parts_list.h"
#include "quote/shop_settings_file.h"

namespace velmora::cli {
namespace {

// A failure that ends the command: its line for stderr and the status.
struct Failure {
    // One of kDone, kUnusableInput or kBadUsage: a tolerance out of range is bad usage, while a
    // file that can't be read or measured is unusable input.
    int status;
    std::string line;
};

// Each option kept as it was typed; an empty text or list means the option was not given, and that
// is how MeasureDrawing tells the two apart.
struct DrawingArguments {
    std::string file;
    std::string units;
    std::vector<std::string> layers;
    std::string tolerance;
};

// Gives measure and estimate the same drawing options. CLI11 checks --units against
// kDrawingUnitsNames before the command runs, and --layers is split at commas, so "--layers
// CUT,MARK" gives two names.
void AddDrawingOptions(CLI::App& command, DrawingArguments& arguments) {
    command.add_option("--units", arguments.units, "The drawing's units, whatever the file says")
        ->check(CLI::IsMember(
            std::vector<std::string>(kDrawingUnitsNames.begin(), kDrawingUnitsNames.end())));
    command.add_option("--layers", arguments.layers, "The layers to count (default: those on)")
        ->delimiter(',');
    command.add_option("--tolerance", arguments.tolerance,
                       "Ends this close in inches are joined (default 0.0001)");
}

// Reads and measures the drawing, or says why not.
std::optional<Drawing> MeasureDrawing(const DrawingArguments& arguments, Failure& failure) {
    // The defaults of MeasureOptions stand for every option that was not given.
    MeasureOptions options;
    if (!arguments.tolerance.empty()) {
        const std::optional<double> tolerance = ReadArgumentNumber(arguments.tolerance);
        // Both ends are allowed: "0" and "1" pass, while "1.5", "-0.1" and "abc" end with
        // kBadUsage and the text exactly as it was typed.
        if (!tolerance || *tolerance < 0.0 || *tolerance > 1.0) {
            failure = {kBadUsage, "velmora-cli: --tolerance takes inches from 0 to 1, not \"" +
                                      arguments.tolerance + "\""};
            return std::nullopt;
        }
        options.tolerance_in = *tolerance;
    }
    if (!arguments.units.empty()) {
        // The name has already passed the IsMember check, so it is one of kDrawingUnitsNames.
        options.units = UnitsNamed(arguments.units);
    }
    const DrawingReading reading = ReadDrawingFile(arguments.file);
    const std::string where = "velmora-cli: " + arguments.file + ": ";
    if (!reading.content) {
        failure = {kUnusableInput, where + reading.problem.Text()};
        return std::nullopt;
    }
    // A drawing without units is refused only when --units was not given either.
    if (!options.units && reading.content->units == Units::Unknown) {
        failure = {kUnusableInput,
                   where +
                       "the drawing does not say its units: give them with --units (in, mm, "
                       "cm, ft or m)"};
        return std::nullopt;
    }
    // Each name given must match one of the drawing's layers, ignoring case, through FindEntry
    // with a one-entry list; the first name that matches none ends the command. options.layers
    // still gets the names as typed, not as the drawing spells them.
    if (!arguments.layers.empty()) {
        for (const std::string& name : arguments.layers) {
            bool found = false;
            for (const DrawingLayer& layer : reading.content->layers) {
                found = found || FindEntry({layer.name}, name, false).has_value();
            }
            if (!found) {
                failure = {kUnusableInput, where + "the drawing has no layer \"" + name + "\""};
                return std::nullopt;
            }
        }
        options.layers = arguments.layers;
    }
    Drawing drawing = Measure(*reading.content, options);
    // A drawing that reads well but has no starts on the layers counted is still refused, because
    // there would be no length of cut to report.
    if (drawing.starts == 0) {
        failure = {kUnusableInput, where + "the drawing has nothing to cut on the layers counted"};
        return std::nullopt;
    }
    return drawing;
}

// Views into `names`, for FindEntry and Listed; they are only good while `names` lives.
std::vector<std::string_view> Entries(const auto& names) {
    return std::vector<std::string_view>(names.begin(), names.end());
}

// The entries in the order of PassPlans(), so the index that FindEntry gives is an index into
// PassPlans() and a plan's number is that index plus 1.
std::vector<std::string_view> PlanEntries() {
    std::vector<std::string_view> entries;
    for (const PassPlan& plan : PassPlans()) {
        entries.push_back(plan.entry);
    }
    return entries;
}

// The help of --help-all, from which the man page is made: the subcommands
// listed as --help lists them, then the arguments and options of each one
// under a heading of its own, each written as the subcommand's own --help
// writes it; a subcommand's own subcommands are listed under their own
// heading, and their options follow in the same way ("Options of records
// add:").
class HelpAllFormatter final : public CLI::Formatter {
  public:
    // The base is always asked for the Normal list, so that --help-all starts with the same
    // subcommand list as --help; only the All mode adds a section for each subcommand.
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
        std::string text = CLI::Formatter::make_subcommands(app, CLI::AppFormatMode::Normal);
        if (mode == CLI::AppFormatMode::All) {
            AppendEach(app, "", text);
        }
        return text;
    }

  private:
    // Walks the tree depth first; `path` carries the parents' names with a trailing blank, so the
    // options of "add" under "records" appear under "Options of records add:".
    void AppendEach(const CLI::App* app, const std::string& path, std::string& text) const {
        for (const CLI::App* command : app->get_subcommands({})) {
            const std::string name = path + command->get_name();
            const CLI::Option* help = command->get_help_ptr();
            std::string options;
            // Two passes, positionals first and then the other options, as a subcommand's own
            // --help orders them; the help option is left out of both.
            for (const bool positional : {true, false}) {
                for (const CLI::Option* option : command->get_options()) {
                    if (option != help && option->nonpositional() != positional) {
                        options += make_option(option, positional);
                    }
                }
            }
            // A subcommand with no arguments or options besides help, such as plans, gets no
            // heading at all.
            if (!options.empty()) {
                text += "\nOptions of " + name + ":\n" + options;
            }
            const std::vector<const CLI::App*> subcommands = command->get_subcommands({});
            if (!subcommands.empty()) {
                text += "\nSubcommands of " + name + ":\n";
                for (const CLI::App* subcommand : subcommands) {
                    text += make_subcommand(subcommand);
                }
                // Recurses only under a subcommand that has subcommands, so the walk ends at the
                // leaves.
                AppendEach(command, name + " ", text);
            }
        }
    }
};

// The shop settings the window keeps, read for a parts list and for the
// records; when they can't be used, that is said once and the defaults
// stand in.
ShopSettings ReadShopSettings() {
    // With no place for the settings there is nothing to report, and the defaults are returned
    // without a message.
    const auto path = ShopSettingsPath();
    if (!path) {
        return ShopSettings{};
    }
    ShopSettingsRead read = ReadShopSettingsFile(*path);
    // A problem is printed on each call, but the settings the read gave are still returned, so the
    // command goes on.
    if (read.problem) {
        std::cerr << "velmora-cli: " << *read.problem << "\n";
    }
    return read.settings;
}

// Quotes each entry and joins them with commas, e.g. {"in", "mm"} gives "\"in\", \"mm\""; no
// entries give "".
std::string Listed(const std::vector<std::string_view>& entries) {
    std::string listed;
    for (std::string_view entry : entries) {
        listed += (listed.empty() ? "\"" : ", \"") + std::string(entry) + "\"";
    }
    return listed;
}

// The global --records option and the records subcommands, and the
// arguments they are given.
class RecordsCommandLine {
  public:
    // Every records subcommand binds its arguments into the same kept_. This works because only
    // one subcommand is parsed, and Arguments copies kept_ and adds the action.
    explicit RecordsCommandLine(CLI::App& app) {
        app.add_option("--records", kept_.where,
                       "Where the shop's records are: an SQLite file, or a PostgreSQL server's "
                       "postgresql://user@host:port/database (default: $VELMORA_RECORDS, else "
                       "the shop settings', else this computer's own file)");
        records_ = app.add_subcommand("records",
                                      "The shop's records: quotes with their revisions, "
                                      "outcomes and the times their jobs really took");
        // "records" alone is a usage error; exactly one of its subcommands must follow.
        records_->require_subcommand(1);
        // --records may follow the subcommands' names as well.
        records_->fallthrough();

        add_ = records_->add_subcommand(
            "add", "Record a saved quote (.velmora) as a new revision; the file is left as it is");
        add_->add_option("FILE", kept_.file, "The quote file")->required();
        add_->add_flag("--json", kept_.json, "Print one JSON object");

        list_ = records_->add_subcommand("list",
                                         "List the recorded quotes, newest first, as last saved");
        list_->add_option("--search", kept_.search,
                          "Only quotes whose number, customer or part holds this");
        list_->add_option("--outcome", kept_.outcome,
                          "Only quotes of this outcome: " + Listed(Entries(kOutcomeNames)));
        list_->add_flag("--json", kept_.json, "Print one JSON list");

        show_ = records_->add_subcommand("show", "Print a revision of a quote as its file");
        show_->add_option("NUMBER", kept_.number, "The quote's number")->required();
        show_->add_option("--revision", kept_.revision, "The revision (default: the latest)")
            ->check(CLI::PositiveNumber);
        show_->add_option("--out", kept_.out_file, "Write it to this .velmora file instead");

        outcome_ = records_->add_subcommand("outcome", "Set what became of a quote");
        outcome_->add_option("NUMBER", kept_.number, "The quote's number")->required();
        outcome_->add_option("OUTCOME", kept_.outcome, "One of " + Listed(Entries(kOutcomeNames)))
            ->required();
        outcome_->add_option("--reason", kept_.reason, "Why, in a few words");

        CLI::App* actual =
            records_->add_subcommand("actual", "Enter the time a line of a won quote really took");
        actual->add_option("NUMBER", kept_.number, "The quote's number")->required();
        actual->add_option("LINE", kept_.line, "The line, from 1, of its latest revision")
            ->required();
        actual
            ->add_option("--cutting-minutes-per-part", kept_.cutting_minutes,
                         "The cutting minutes each part really took")
            ->required();
        // The setup minutes and the leave-out reason go to separate strings whose Option pointers
        // are kept, so that Arguments can tell an option that was not given from one given as an
        // empty text.
        setup_ =
            actual->add_option("--setup-minutes", setup_minutes_, "The setup minutes (default 0)");
        leave_out_ = actual->add_option(
            "--leave-out", leave_out_text_,
            "Leave the line out of what the records learn from, for this reason (a wire break, a "
            "re-cut, a first article)");

        // Without fallthrough, a --records given after "records list" would be an unknown option
        // of list rather than the app's own.
        for (CLI::App* command : {add_, list_, show_, outcome_, actual}) {
            command->fallthrough();
        }
    }

    bool Parsed() const { return records_->parsed(); }

    // Only meaningful once Parsed() is true; then exactly one records subcommand was parsed, so if
    // none of the first four was, the action is Actual.
    RecordsArguments Arguments() const {
        RecordsArguments arguments = kept_;
        arguments.action = add_->parsed()       ? RecordsAction::Add
                           : list_->parsed()    ? RecordsAction::List
                           : show_->parsed()    ? RecordsAction::Show
                           : outcome_->parsed() ? RecordsAction::Outcome
                                                : RecordsAction::Actual;
        // An option given counts even as "", which then reaches Minutes and is refused there
        // rather than taken as not given.
        if (setup_->count() > 0) {
            arguments.setup_minutes = setup_minutes_;
        }
        if (leave_out_->count() > 0) {
            arguments.leave_out = leave_out_text_;
        }
        return arguments;
    }

  private:
    RecordsArguments kept_;
    std::string setup_minutes_;
    std::string leave_out_text_;
    CLI::App* records_ = nullptr;
    CLI::App* add_ = nullptr;
    CLI::App* list_ = nullptr;
    CLI::App* show_ = nullptr;
    CLI::App* outcome_ = nullptr;
    CLI::Option* setup_ = nullptr;
    CLI::Option* leave_out_ = nullptr;
};

int Run(int argc, char** argv) {
    CLI::App app{
        "Velmora: the length of cut and the starts of a part's drawing (ASCII DXF), and "
        "the machining time of a part on a wire-cutting machine tool.",
        "velmora-cli"};
    app.set_version_flag("--version", std::string("velmora-cli ") + VELMORA_VERSION);
    // Exactly one top-level subcommand must be given, so after the checks for records, plans,
    // quote and measure below, only estimate can remain.
    app.require_subcommand(1);

    DrawingArguments measured;
    bool measure_json = false;
    CLI::App* measure = app.add_subcommand("measure",
                                           "Measure a drawing: length of cut, starts, "
                                           "contours and layers");
    measure->add_option("FILE", measured.file, "The drawing, an ASCII DXF file")->required();
    AddDrawingOptions(*measure, measured);
    measure->add_flag("--json", measure_json, "Print one JSON object");

    std::string wire;
    std::string material;
    std::string plan;
    std::string thickness;
    std::string length;
    DrawingArguments drawn;
    bool estimate_json = false;
    CLI::App* estimate =
        app.add_subcommand("estimate", "Estimate the machining time of a part, as the window does");
    estimate->add_option("--wire", wire, "The wire: " + Listed(Entries(kWireNames)))->required();
    estimate->add_option("--material", material, "The material: " + Listed(Entries(kMaterialNames)))
        ->required();
    estimate->add_option("--plan", plan, "The pass plan, by name or number (see: plans)")
        ->required();
    estimate->add_option("--thickness", thickness, "The thickness, as typed in the window")
        ->required();
    CLI::Option* length_option =
        estimate->add_option("--length", length, "The length of cut, as typed in the window");
    CLI::Option* drawing_option =
        estimate->add_option("--drawing", drawn.file, "Take the length of cut from a drawing");
    // Giving both --length and --drawing is a parse error; giving neither is caught only after
    // parsing, further down.
    length_option->excludes(drawing_option);
    AddDrawingOptions(*estimate, drawn);
    estimate->add_flag("--json", estimate_json, "Print one JSON object");

    CLI::App* plans = app.add_subcommand("plans", "List the pass plans with their numbers");

    std::string quote_file;
    bool quote_json = false;
    bool quote_csv = false;
    CLI::App* quote = app.add_subcommand(
        "quote", "Price a saved quote (.velmora) or a parts list (CSV): its lines and totals");
    quote->add_option("FILE", quote_file, "The quote file or the parts list")->required();
    CLI::Option* json_flag = quote->add_flag("--json", quote_json, "Print one JSON object");
    CLI::Option* csv_flag =
        quote->add_flag("--csv", quote_csv, "Print the lines as a parts list with their figures");
    json_flag->excludes(csv_flag);

    RecordsCommandLine records(app);

    // The man page is made from --help-all: every subcommand with its
    // options. Set once the subcommands are made, so that they do not take
    // it up as their own option.
    app.set_help_all_flag("--help-all", "Print this help with every subcommand's options and exit");
    app.formatter(std::make_shared<HelpAllFormatter>());

    try {
        // --help, --help-all and --version also end the parse; CLI11 prints them and gives 0,
        // which becomes kDone. Every other parse error is printed by app.exit and becomes
        // kBadUsage, whatever code CLI11 would give.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? kDone : kBadUsage;
    }

    // Only MeasureDrawing fills this; it is read only when it returns nothing.
    Failure failure{kDone, ""};
    if (records.Parsed()) {
        const char* environment = std::getenv("VELMORA_RECORDS");
        const CommandResult result = RunRecordsCommand(
            records.Arguments(), environment != nullptr ? environment : "", ReadShopSettings);
        std::cout << result.out;
        if (!result.problem.empty()) {
            std::cerr << "velmora-cli: " << result.problem << "\n";
        }
        return result.status;
    }
    if (plans->parsed()) {
        std::cout << PlansText();
        return kDone;
    }
    if (quote->parsed()) {
        std::string problem;
        const std::optional<QuoteReport> report =
            ReadQuoteReport(quote_file, ReadShopSettings, problem);
        if (!report) {
            std::cerr << "velmora-cli: " << problem << "\n";
            return kUnusableInput;
        }
        // --json and --csv exclude each other, so at most one of the first two forms applies;
        // without either, the text form is printed.
        std::cout << (quote_json  ? QuoteJson(*report)
                      : quote_csv ? PartsListCsv(report->quote)
                                  : QuoteText(*report));
        // The good lines are printed; every error goes to stderr as well.
        const auto errors = QuoteErrors(*report);
        for (const auto& [row, message] : errors) {
            std::cerr << "velmora-cli: " << quote_file << ": row " << row << ": " << message
                      << "\n";
        }
        // Any error of a row makes the status kUnusableInput, even though the good lines were
        // printed.
        return errors.empty() ? kDone : kUnusableInput;
    }
    if (measure->parsed()) {
        const std::optional<Drawing> drawing = MeasureDrawing(measured, failure);
        if (!drawing) {
            std::cerr << failure.line << "\n";
            return failure.status;
        }
        std::cout << (measure_json ? MeasureJson(measured.file, *drawing)
                                   : MeasureText(measured.file, *drawing));
        return kDone;
    }

    if (length_option->count() == 0 && drawing_option->count() == 0) {
        std::cerr << "velmora-cli: estimate needs --length or --drawing\n";
        return kBadUsage;
    }
    EstimateInputs inputs;
    // The wire and the material match by name only, ignoring case; the plan may be given by name
    // or by number from 1.
    const std::optional<int> wire_index = FindEntry(Entries(kWireNames), wire, false);
    const std::optional<int> material_index = FindEntry(Entries(kMaterialNames), material, false);
    const std::optional<int> plan_index = FindEntry(PlanEntries(), plan, true);
    if (!wire_index || !material_index || !plan_index) {
        // Only the first unknown choice is reported, in the order wire, material, plan; e.g.
        // --plan "0" gives "is no plan's name or number from 1 to" the count of PassPlans().
        std::cerr << "velmora-cli: "
                  << (!wire_index
                          ? "--wire \"" + wire + "\" is none of " + Listed(Entries(kWireNames))
                      : !material_index ? "--material \"" + material + "\" is none of " +
                                              Listed(Entries(kMaterialNames))
                                        : "--plan \"" + plan + "\" is no plan's name or number " +
                                              "from 1 to " + std::to_string(PassPlans().size()))
                  << "\n";
        return kBadUsage;
    }
    inputs.wire_index = *wire_index;
    inputs.material_index = *material_index;
    inputs.passes_index = *plan_index;
    inputs.thickness_text = thickness;
    inputs.length_text = length;
    std::vector<std::string> notes;  // of the drawing the length is taken from
    if (drawing_option->count() > 0) {
        const std::optional<Drawing> drawing = MeasureDrawing(drawn, failure);
        if (!drawing) {
            std::cerr << failure.line << "\n";
            return failure.status;
        }
        // The measured length replaces the typed text, written as LengthOfCutText writes it, so
        // that Calculate reads it just as it reads --length.
        inputs.length_text = LengthOfCutText(drawing->length_in);
        if (drawing->units_doubt) {
            notes.push_back(UnitsDoubtNote(*drawing->units_doubt));
        }
    }
    const Estimate result = Calculate(inputs);
    // The estimate's messages go to stderr whether or not results are shown, and before anything
    // is printed to stdout.
    for (const std::string& message : result.messages) {
        std::cerr << "velmora-cli: " << message << "\n";
    }
    if (estimate_json) {
        std::cout << EstimateJson(result, notes);
    } else if (const std::optional<std::string> text = EstimateText(result)) {
        std::cout << *text << (notes.empty() ? "" : "\n") << NotesText(notes);
    }
    return result.ResultsShown() ? kDone : kUnusableInput;
}

}  // namespace
}  // namespace velmora::cli

int main(int argc, char** argv) {
    return velmora::cli::Run(argc, argv);
}
