// velmora-cli: the length of cut and the starts of a drawing, and the
// estimate of a part, on the command line.

#include <CLI/CLI.hpp>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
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
    int status;
    std::string line;
};

struct DrawingArguments {
    std::string file;
    std::string units;
    std::vector<std::string> layers;
    std::string tolerance;
};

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
    MeasureOptions options;
    if (!arguments.tolerance.empty()) {
        const std::optional<double> tolerance = ReadArgumentNumber(arguments.tolerance);
        if (!tolerance || *tolerance < 0.0 || *tolerance > 1.0) {
            failure = {kBadUsage, "velmora-cli: --tolerance takes inches from 0 to 1, not \"" +
                                      arguments.tolerance + "\""};
            return std::nullopt;
        }
        options.tolerance_in = *tolerance;
    }
    if (!arguments.units.empty()) {
        options.units = UnitsNamed(arguments.units);
    }
    const DrawingReading reading = ReadDrawingFile(arguments.file);
    const std::string where = "velmora-cli: " + arguments.file + ": ";
    if (!reading.content) {
        failure = {kUnusableInput, where + reading.problem.Text()};
        return std::nullopt;
    }
    if (!options.units && reading.content->units == Units::Unknown) {
        failure = {kUnusableInput,
                   where +
                       "the drawing does not say its units: give them with --units (in, mm, "
                       "cm, ft or m)"};
        return std::nullopt;
    }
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
    if (drawing.starts == 0) {
        failure = {kUnusableInput, where + "the drawing has nothing to cut on the layers counted"};
        return std::nullopt;
    }
    return drawing;
}

std::vector<std::string_view> Entries(const auto& names) {
    return std::vector<std::string_view>(names.begin(), names.end());
}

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
// writes it.
class HelpAllFormatter final : public CLI::Formatter {
  public:
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override {
        std::string text = CLI::Formatter::make_subcommands(app, CLI::AppFormatMode::Normal);
        if (mode != CLI::AppFormatMode::All) {
            return text;
        }
        for (const CLI::App* command : app->get_subcommands({})) {
            const CLI::Option* help = command->get_help_ptr();
            std::string options;
            for (const bool positional : {true, false}) {
                for (const CLI::Option* option : command->get_options()) {
                    if (option != help && option->nonpositional() != positional) {
                        options += make_option(option, positional);
                    }
                }
            }
            if (!options.empty()) {
                text += "\nOptions of " + command->get_name() + ":\n" + options;
            }
        }
        return text;
    }
};

std::string Listed(const std::vector<std::string_view>& entries) {
    std::string listed;
    for (std::string_view entry : entries) {
        listed += (listed.empty() ? "\"" : ", \"") + std::string(entry) + "\"";
    }
    return listed;
}

int Run(int argc, char** argv) {
    CLI::App app{
        "Velmora: the length of cut and the starts of a part's drawing (ASCII DXF), and "
        "the machining time of a part on a wire-cutting machine tool.",
        "velmora-cli"};
    app.set_version_flag("--version", std::string("velmora-cli ") + VELMORA_VERSION);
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

    // The man page is made from --help-all: every subcommand with its
    // options. Set once the subcommands are made, so that they do not take
    // it up as their own option.
    app.set_help_all_flag("--help-all", "Print this help with every subcommand's options and exit");
    app.formatter(std::make_shared<HelpAllFormatter>());

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        const int status = app.exit(error);
        return status == 0 ? kDone : kBadUsage;
    }

    Failure failure{kDone, ""};
    if (plans->parsed()) {
        std::cout << PlansText();
        return kDone;
    }
    if (quote->parsed()) {
        std::string problem;
        // The shop settings the window keeps, read for a parts list; when
        // they can't be used, that is said once and the defaults stand in.
        auto shop = [] {
            const auto path = ShopSettingsPath();
            if (!path) {
                return ShopSettings{};
            }
            ShopSettingsRead read = ReadShopSettingsFile(*path);
            if (read.problem) {
                std::cerr << "velmora-cli: " << *read.problem << "\n";
            }
            return read.settings;
        };
        const std::optional<QuoteReport> report = ReadQuoteReport(quote_file, shop, problem);
        if (!report) {
            std::cerr << "velmora-cli: " << problem << "\n";
            return kUnusableInput;
        }
        std::cout << (quote_json  ? QuoteJson(*report)
                      : quote_csv ? PartsListCsv(report->quote)
                                  : QuoteText(*report));
        // The good lines are printed; every error goes to stderr as well.
        const auto errors = QuoteErrors(*report);
        for (const auto& [row, message] : errors) {
            std::cerr << "velmora-cli: " << quote_file << ": row " << row << ": " << message
                      << "\n";
        }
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
    const std::optional<int> wire_index = FindEntry(Entries(kWireNames), wire, false);
    const std::optional<int> material_index = FindEntry(Entries(kMaterialNames), material, false);
    const std::optional<int> plan_index = FindEntry(PlanEntries(), plan, true);
    if (!wire_index || !material_index || !plan_index) {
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
        inputs.length_text = LengthOfCutText(drawing->length_in);
        if (drawing->units_doubt) {
            notes.push_back(UnitsDoubtNote(*drawing->units_doubt));
        }
    }
    const Estimate result = Calculate(inputs);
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
