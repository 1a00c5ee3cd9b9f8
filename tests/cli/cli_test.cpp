// velmora-cli run as a user runs it: its exit status, what it prints, and
// the one line it writes on stderr when it cannot go on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "drawing/drawing.h"
#include "drawing/measurements_text.h"
#include "estimate/estimate.h"
#include "estimate/estimate_text.h"
#include "quote/quote_file.h"
#include "quote/shop_settings_file.h"

namespace velmora {
namespace {

// Holds what one run of velmora-cli leaves behind. status stays -1 when the process did not exit
// normally, and out and err hold its whole stdout and stderr.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Reads the whole file in binary mode, so line ends arrive unchanged. A file that cannot be opened
// gives an empty text.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// VELMORA_DRAWING_FIXTURES is a macro naming the folder that holds the drawings these tests
// measure.
std::string Fixture(const std::string& name) {
    return std::string(VELMORA_DRAWING_FIXTURES) + "/" + name;
}

// A file of this test process alone: ctest runs the tests side by side.
std::string Scratch(const std::string& name) {
    // The process id keeps parallel test processes apart. For example, pid 4211 and name out give
    // TempDir + velmora-cli-test-4211-out.
    return testing::TempDir() + "velmora-cli-test-" + std::to_string(getpid()) + "-" + name;
}

// The configuration folder velmora-cli is run with: one of this test's
// own, where the shop settings are none until a test writes them.
std::string ConfigHome() {
    // RunCli passes this folder as XDG_CONFIG_HOME, and ShopSettingsFile writes into it and
    // removes it, so both use the same place.
    return Scratch("config");
}

// Runs velmora-cli with the arguments (quoted by the caller where needed).
CliRun RunCli(const std::string& arguments) {
    // Every run in one process reuses the same out and err files, so runs must follow one another.
    // Both files are removed once they have been read.
    const std::string out = Scratch("out");
    const std::string err = Scratch("err");
    // stdin comes from /dev/null, so a command that tries to read input gets end of file at once
    // instead of waiting.
    const std::string command = "XDG_CONFIG_HOME=" + ConfigHome() + " " + std::string(VELMORA_CLI) +
                                " " + arguments + " >" + out + " 2>" + err + " </dev/null";
    const int raw = std::system(command.c_str());
    CliRun run;
    // std::system returns a wait status. WIFEXITED and WEXITSTATUS take the exit code from it, so
    // exit(2) reads as 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

Drawing MeasureLibrary(const std::string& file) {
    // Measures the file with the library, to compare with what the CLI prints. An unreadable file
    // fails the test and gives an empty Drawing.
    const DrawingReading reading = ReadDrawingFile(file);
    EXPECT_TRUE(reading.content.has_value());
    return reading.content ? Measure(*reading.content) : Drawing{};
}

TEST(CliMeasure, PrintsTheTotalsAndContours) {
    const CliRun run = RunCli("measure " + Fixture("bulged_rectangle.dxf"));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("Length of cut:  11.1416 in (282.996 mm)"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Starts:         1 (1 closed, 0 open)"), std::string::npos);
    EXPECT_NE(run.out.find("Size:           4.0000 x 2.0000 in"), std::string::npos);
}

TEST(CliMeasure, GivesOneJsonObjectWithTheLengthAtFullPrecision) {
    const std::string file = Fixture("blocks.dxf");
    const CliRun run = RunCli("measure --json " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    for (const char* key :
         {"file", "units", "length_in", "length_mm", "starts", "size_in", "contours", "layers",
          "skipped", "duplicates", "gaps_closed", "notes"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    const Drawing drawing = MeasureLibrary(file);
    // Compared exactly: the JSON must carry the length at full double precision.
    EXPECT_EQ(json["length_in"].get<double>(), drawing.length_in);
    EXPECT_EQ(json["starts"], 12);
    EXPECT_EQ(json["units"], "in");
    ASSERT_EQ(json["contours"].size(), 12u);
    for (const char* key : {"closed", "length_in", "pieces", "layers", "start_in"}) {
        EXPECT_TRUE(json["contours"][0].contains(key)) << key;
    }
    for (const char* key : {"name", "counted", "length_in", "contours"}) {
        EXPECT_TRUE(json["layers"][0].contains(key)) << key;
    }
}

TEST(CliMeasure, TakesUnitsLayersAndToleranceAsGiven) {
    const struct {
        std::string arguments;
        double length_in;
        int starts;
    } cases[] = {
        {"--units mm " + Fixture("units_unset.dxf"), 40.0 / 25.4, 1},
        {"--units m " + Fixture("units_mm.dxf"), 40.0 * 1000.0 / 25.4, 1},
        {"--layers CUT,ice " + Fixture("layers.dxf"), 10.0, 2},
        {"--tolerance 0.0002 " + Fixture("gaps.dxf"), 8.0 - 0.0002, 2},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli("measure --json " + c.arguments);
        ASSERT_EQ(run.status, 0) << c.arguments << ": " << run.err;
        const nlohmann::json json = nlohmann::json::parse(run.out);
        // The tolerance is one part in a billion of the expected length, about 1.6e-6 in for
        // 1574.8 in.
        EXPECT_NEAR(json["length_in"].get<double>(), c.length_in, 1e-9 * c.length_in)
            << c.arguments;
        EXPECT_EQ(json["starts"], c.starts) << c.arguments;
    }
}

// The same note text is expected in both the text output and the JSON output. 2.362 is 60 / 25.4.
constexpr char kDoubtNote[] =
    "The file says inches, but its values may be millimetres: 60.000 × 60.000 in as the file "
    "says; 2.362 × 2.362 in if its values are millimetres";

TEST(CliMeasure, NotesUnitsInDoubtAndTakesTheFilesUnlessGiven) {
    const CliRun text = RunCli("measure " + Fixture("units_doubt.dxf"));
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    EXPECT_NE(text.out.find("Units:          in (as the file says, in doubt: see the notes)\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Length of cut:  240.0000 in"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("Noticed:\n  " + std::string(kDoubtNote) + "\n"), std::string::npos)
        << text.out;

    const CliRun json = RunCli("measure --json " + Fixture("units_doubt.dxf"));
    ASSERT_EQ(json.status, 0) << json.err;
    const nlohmann::json object = nlohmann::json::parse(json.out);
    EXPECT_EQ(object["notes"], nlohmann::json::array({kDoubtNote}));
    EXPECT_EQ(object["length_in"], 240.0);

    const CliRun given = RunCli("measure --json --units mm " + Fixture("units_doubt.dxf"));
    ASSERT_EQ(given.status, 0) << given.err;
    const nlohmann::json settled = nlohmann::json::parse(given.out);
    EXPECT_TRUE(settled["notes"].empty()) << given.out;
    // --units mm settles the doubt, so no note appears, and 240 read as millimetres is 240 / 25.4
    // ≈ 9.449 in.
    EXPECT_NEAR(settled["length_in"].get<double>(), 240.0 / 25.4, 1e-12);
}

TEST(CliMeasure, WritesNoFigureAsMinusZero) {
    // A square in millimetres from (60, -0): its start's y is a negative zero,
    // and a hair below zero after the corner.
    const std::string file = Scratch("signed_zero.dxf");
    // The drawing is written here rather than taken from a fixture, so the reader gets the -0.0
    // and -1e-9 coordinates exactly as written.
    std::ofstream(file) << "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n"
                           "0\nLINE\n8\n0\n10\n60\n20\n-0.0\n11\n60\n21\n10\n"
                           "0\nLINE\n8\n0\n10\n60\n20\n10\n11\n50\n21\n10\n"
                           "0\nLINE\n8\n0\n10\n50\n20\n10\n11\n50\n21\n-1e-9\n"
                           "0\nLINE\n8\n0\n10\n50\n20\n-1e-9\n11\n60\n21\n-0.0\n"
                           "0\nENDSEC\n0\nEOF\n";
    for (const char* json : {"", "--json "}) {
        const CliRun run = RunCli(std::string("measure ") + json + file);
        ASSERT_EQ(run.status, 0) << run.err;
        // Neither the text output nor the JSON output may contain -0 anywhere.
        EXPECT_EQ(run.out.find("-0"), std::string::npos) << run.out;
    }
    std::remove(file.c_str());
}

TEST(CliMeasure, SaysInOneLineWhyADrawingCannotBeUsed) {
    const std::string empty = Scratch("empty.dxf");
    // Writes a file of zero bytes.
    std::ofstream(empty).flush();
    const std::string text_only = Scratch("text_only.dxf");
    std::ofstream(text_only)
        << "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\nhello\n0\nENDSEC\n0\nEOF\n";
    const std::string cut = Scratch("cut.dxf");
    // A LINE cut off after its first coordinate, with no ENDSEC and no EOF after it.
    std::ofstream(cut) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n";
    const struct {
        std::string file;
        std::string arguments;
        std::string reason;
    } cases[] = {
        {empty, "", "the file is empty"},
        {text_only, "--units in", "nothing to cut"},
        {cut, "--units in", "line 10: the file ends inside the ENTITIES section"},
        {Fixture("units_unset.dxf"), "", "does not say its units"},
        {Fixture("layers.dxf"), "--layers NOSUCH", "no layer \"NOSUCH\""},
        {Scratch("no-such-file.dxf"), "", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli("measure " + c.arguments + " " + c.file);
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        // Every refusal is status 1 with nothing on stdout and a single stderr line that starts
        // with the program's name and the file.
        const std::string start = "velmora-cli: " + c.file + ": ";
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        // The only line end must be the last character, so stderr holds exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    for (const std::string& file : {empty, text_only, cut}) {
        std::remove(file.c_str());
    }
}

TEST(CliUsage, BadArgumentsEndWithStatusTwo) {
    const std::string rectangle = Fixture("bulged_rectangle.dxf");
    // Status 2 covers mistakes in the command line itself: no command, an unknown one, measure
    // without a file, an unknown unit, a tolerance written with a comma or below zero, estimate
    // without a length, --length and --drawing together, wire Copper and plan 9.
    const std::string arguments[] = {
        "",
        "frobnicate",
        "measure",
        "measure --units parsecs " + rectangle,
        "measure --tolerance 1,5 " + rectangle,
        "measure --tolerance -1 " + rectangle,
        "estimate --wire Brass --material Steel --plan 1 --thickness 1",
        "estimate --wire Brass --material Steel --plan 1 --thickness 1 --length 7 --drawing " +
            rectangle,
        "estimate --wire Copper --material Steel --plan 1 --thickness 1 --length 7",
        "estimate --wire Brass --material Steel --plan 9 --thickness 1 --length 7",
    };
    for (const std::string& argument : arguments) {
        const CliRun run = RunCli(argument);
        EXPECT_EQ(run.status, 2) << argument << ": " << run.err;
        EXPECT_NE(run.err, "") << argument;
    }
}

TEST(CliUsage, HelpAndVersionEndWithStatusZero) {
    const CliRun help = RunCli("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("measure"), std::string::npos);
    const CliRun version = RunCli("--version");
    EXPECT_EQ(version.status, 0);
    // The version line is compared whole: the program's name, VELMORA_VERSION and a line end.
    EXPECT_EQ(version.out, std::string("velmora-cli ") + VELMORA_VERSION + "\n");
}

// The lines of a text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    // getline drops each line end, and a text that ends with one does not give an empty last line.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The subcommands a help lists, as "PATH NAME" ("records add"), or as
// their names where `path` is empty.
std::vector<std::string> ListedSubcommands(const std::string& help, const std::string& path) {
    // After a Subcommands: line, each non-blank line up to the next blank one names a subcommand,
    // taken from its third character up to the following space. For example, "  add   Adds" under
    // the path "records " gives "records add".
    std::vector<std::string> subcommands;
    bool listed = false;
    for (const std::string& line : Lines(help)) {
        if (listed && !line.empty()) {
            subcommands.push_back(path + line.substr(2, line.find(' ', 2) - 2));
        }
        // listed stays true only across an unbroken run of non-blank lines after the heading; the
        // heading line itself is never added.
        listed = line == "Subcommands:" || (listed && !line.empty());
    }
    return subcommands;
}

// The lines of a help's part under a heading, up to the blank line after
// them; empty when it has no such part.
std::string Part(const std::string& help, const std::string& heading) {
    // Takes the text from just after the heading's line up to and including the line end before
    // the first blank line. For example, "\nOptions:\n  -a x\n\nMore" gives "  -a x\n". Without a
    // following blank line it runs to the end of the help.
    const std::string start_text = "\n" + heading + "\n";
    const std::size_t start = help.find(start_text);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t from = start + start_text.size();
    return help.substr(from, help.find("\n\n", from) - from + 1);
}

// The man page is made from --help-all: after the subcommands, as --help
// lists them, the arguments and options of each, every line as the
// subcommand's own --help writes it, so that the two cannot drift apart;
// and so for a subcommand's own subcommands.
TEST(CliUsage, HelpAllHoldsEverySubcommandsOptionsAsItsOwnHelpWritesThem) {
    const CliRun all = RunCli("--help-all");
    ASSERT_EQ(all.status, 0) << all.err;
    const CliRun help = RunCli("--help");
    ASSERT_EQ(help.status, 0);
    // --help-all must begin with exactly the text of --help.
    EXPECT_EQ(all.out.substr(0, help.out.size()), help.out);
    std::vector<std::string> subcommands = ListedSubcommands(help.out, "");
    ASSERT_GE(subcommands.size(), 5u) << help.out;

    std::size_t nested = 0;
    // The loop uses indexes because nested subcommands are appended to this same vector during the
    // walk, which would invalidate iterators; the appended ones get their turn later.
    for (std::size_t k = 0; k < subcommands.size(); ++k) {
        const std::string subcommand = subcommands[k];
        // The lines of its arguments and options but --help's own.
        const CliRun own = RunCli(subcommand + " --help");
        ASSERT_EQ(own.status, 0) << subcommand;
        std::string expected;
        bool options = false;
        for (const std::string& line : Lines(own.out)) {
            // Collects the lines under Positionals: or Options: up to a blank line, leaving out
            // the line of the help option itself.
            if (line == "Positionals:" || line == "Options:") {
                options = true;
            } else if (line.empty()) {
                options = false;
            } else if (options && line.find("-h,--help") == std::string::npos) {
                expected += line + "\n";
            }
        }
        // The same lines under the subcommand's heading in --help-all.
        EXPECT_EQ(Part(all.out, "Options of " + subcommand + ":"), expected) << subcommand;
        // Its own subcommands, listed as its --help lists them, and then
        // each of them in the same way.
        const std::vector<std::string> own_subcommands =
            ListedSubcommands(own.out, subcommand + " ");
        if (!own_subcommands.empty()) {
            EXPECT_EQ(Part(all.out, "Subcommands of " + subcommand + ":"),
                      Part(own.out, "Subcommands:"))
                << subcommand;
            nested += own_subcommands.size();
            subcommands.insert(subcommands.end(), own_subcommands.begin(), own_subcommands.end());
        }
    }
    // At least five nested subcommands must be found, so the test covers the nesting and not only
    // the top level.
    EXPECT_GE(nested, 5u) << all.out;
}

TEST(CliPlans, ListsEveryPlanWithItsNumber) {
    const CliRun run = RunCli("plans");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, cli::PlansText());
    // The first line starts with plan 1 followed by two spaces.
    EXPECT_EQ(run.out.rfind("1  ", 0), 0u);
}

// The window's estimate of the same inputs, as the copied estimate.
std::string WindowText(int wire, int material, int plan, const std::string& thickness,
                       const std::string& length) {
    // The indexes are zero-based into the window's lists. Going by the tests, Brass is 0, Steel is
    // 4, and the command line's --plan n is n - 1. A calculation without results gives "(no
    // results)", so the comparison fails where it can be seen.
    EstimateInputs inputs;
    inputs.wire_index = wire;
    inputs.material_index = material;
    inputs.passes_index = plan;
    inputs.thickness_text = thickness;
    inputs.length_text = length;
    return EstimateText(Calculate(inputs)).value_or("(no results)");
}

TEST(CliEstimate, PrintsTheWindowsCopiedEstimate) {
    // Wire, material and plan in any case or by number; texts as typed.
    const CliRun by_name =
        RunCli("estimate --wire brass --material STEEL --plan 8 --thickness 0.9 --length '7in'");
    EXPECT_EQ(by_name.status, 0) << by_name.err;
    EXPECT_EQ(by_name.out, WindowText(0, 4, 7, "0.9", "7in"));
    const CliRun millimetres = RunCli(
        "estimate --wire Brass --material Steel --plan 1 --thickness '22.86 mm' --length "
        "'177.8 mm'");
    EXPECT_EQ(millimetres.status, 0) << millimetres.err;
    EXPECT_EQ(millimetres.out, WindowText(0, 4, 0, "22.86 mm", "177.8 mm"));
}

TEST(CliEstimate, TakesTheLengthOfCutFromADrawing) {
    const std::string file = Fixture("bulged_rectangle.dxf");
    const CliRun run = RunCli(
        "estimate --wire Brass --material Steel --plan 1 --thickness 1 "
        "--drawing " +
        file);
    EXPECT_EQ(run.status, 0) << run.err;
    // The length goes in as the text LengthOfCutText makes from the library's own measurement, so
    // the CLI and the window must agree digit for digit.
    EXPECT_EQ(run.out, WindowText(0, 4, 0, "1", LengthOfCutText(MeasureLibrary(file).length_in)));
}

TEST(CliEstimate, NotesADrawingsUnitsInDoubtAndTakesTheFilesUnlessGiven) {
    const std::string estimate =
        "estimate --wire Brass --material Steel --plan 1 --thickness 1 --drawing " +
        Fixture("units_doubt.dxf");
    const CliRun text = RunCli(estimate);
    ASSERT_EQ(text.status, 0) << text.err;
    // In text output, the estimate is followed by a blank line, then "Note: " and the doubt note.
    EXPECT_EQ(text.out,
              WindowText(0, 4, 0, "1", "240") + "\nNote: " + std::string(kDoubtNote) + "\n");

    const CliRun json = RunCli(estimate + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(nlohmann::json::parse(json.out)["notes"], nlohmann::json::array({kDoubtNote}));

    const CliRun given = RunCli(estimate + " --json --units mm");
    ASSERT_EQ(given.status, 0) << given.err;
    EXPECT_TRUE(nlohmann::json::parse(given.out)["notes"].empty()) << given.out;
}

TEST(CliEstimate, GivesJsonOfTheRowsAndTotal) {
    const CliRun run =
        RunCli("estimate --json --wire Brass --material Steel --plan 1 --thickness 1 --length 10");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // messages must be empty when the estimate succeeds.
    EXPECT_TRUE(json["messages"].empty());
    ASSERT_FALSE(json["rows"].empty());
    for (const char* key : {"cut", "pass", "band", "speed_in_per_h", "hours", "minutes"}) {
        EXPECT_TRUE(json["rows"][0].contains(key)) << key;
    }
    EXPECT_EQ(json["rows"][0]["cut"], "Rough cut");
    EXPECT_TRUE(json["total"].contains("hours"));
    EXPECT_TRUE(json["total"].contains("minutes"));
}

TEST(CliEstimate, SendsTheEstimatesMessagesToStderrWithStatusOne) {
    const CliRun run =
        RunCli("estimate --wire Brass --material Steel --plan 1 --thickness 1 --length 0");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // A length of 0 passes argument parsing and fails in the estimate, so the status is 1 and the
    // estimate's message follows the program's name.
    EXPECT_EQ(run.err, "velmora-cli: The length of cut must be a number greater than 0\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
    // Unlike Scratch, the name has no process id, and the file is left in place after the test.
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A parts list prices its good lines, lists its bad rows with their row
// numbers, and ends with status 1 after printing both.
TEST(CliQuote, PricesAPartsListAndListsItsBadRowsWithStatusOne) {
    // Row numbers count the header as row 1, so Bracket is row 2, Bad is row 3 and Plate is row 4.
    // Plate names its plan by entry text and its wire and material in lower case.
    const std::string list = WriteFile("cli_quote_parts.csv",
                                       "part,wire,material,plan,thickness,length,quantity,rate,"
                                       "minutes_per_start,setup,allowance,starts\n"
                                       "Bracket,Brass,Steel,8,0.9,7,10,95,1.5,30,10,2\n"
                                       "Bad,Brass,Steel,8,16,7,1,95,,,,\n"
                                       "Plate,brass,steel,Rough (Speed),0.9,7,2,95,,,,\n");
    const CliRun run = RunCli("quote --json " + list);
    EXPECT_EQ(run.status, 1);
    const nlohmann::json json = nlohmann::json::parse(run.out);
    for (const char* key :
         {"currency", "lines", "errors", "subtotal_cents", "tax_cents", "total_cents"}) {
        EXPECT_TRUE(json.contains(key)) << key;
    }
    ASSERT_EQ(json["lines"].size(), 2u);
    const nlohmann::json& first = json["lines"][0];
    EXPECT_EQ(first["row"], 2);
    EXPECT_EQ(first["part"], "Bracket");
    EXPECT_EQ(first["quantity"], 10);
    EXPECT_EQ(first["minutes_per_part"], 140);
    // The figures fit 10 parts × 140 minutes + 30 minutes of setup = 1430 minutes. At 95 an hour,
    // 1430 minutes come to 2264.17 for the lot, which is 226.42, or 22642 cents, per part.
    EXPECT_EQ(first["lot_minutes"], 1430);
    EXPECT_EQ(first["unit_price_cents"], 22642);
    EXPECT_EQ(first["line_total_cents"], 226420);
    EXPECT_EQ(first["minimum_charge_applied"], false);
    EXPECT_EQ(json["lines"][1]["row"], 4);
    ASSERT_EQ(json["errors"].size(), 1u);
    EXPECT_EQ(json["errors"][0]["row"], 3);
    EXPECT_EQ(json["subtotal_cents"],
              226420 + json["lines"][1]["line_total_cents"].get<std::int64_t>());
    // The bad row is reported on stderr with its row number, while the good lines are still
    // printed.
    EXPECT_NE(run.err.find(": row 3: thickness: Part is to big"), std::string::npos) << run.err;
}

// The shop settings of the test's configuration folder, written whole or
// as the text given, and removed when it ends.
class ShopSettingsFile {
  public:
    // Writes the settings file under ConfigHome, where velmora-cli will look. The destructor
    // removes the whole configuration folder, so the next test starts with no settings.
    explicit ShopSettingsFile(const ShopSettings& settings) {
        EXPECT_EQ(WriteShopSettingsFile(Path(), settings), std::nullopt);
    }
    explicit ShopSettingsFile(const std::string& text) {
        std::filesystem::create_directories(Path().parent_path());
        std::ofstream(Path(), std::ios::binary) << text;
    }
    ~ShopSettingsFile() { std::filesystem::remove_all(ConfigHome()); }
    // The path comes from the library's ShopSettingsPath, given ConfigHome, which is the folder
    // RunCli hands to velmora-cli.
    static std::filesystem::path Path() { return *ShopSettingsPath(ConfigHome().c_str(), nullptr); }
};

// A parts list takes what its rows leave out from the shop settings that
// the window keeps: the job values, the currency and the tax.
TEST(CliQuote, APartsListTakesWhatItsRowsLeaveOutFromTheShopSettings) {
    ShopSettings shop;
    shop.currency_symbol = "€";
    shop.tax_percent = "10";
    shop.rate_per_hour = "95";
    shop.setup_minutes = "30";
    shop.minutes_per_start = "1.5";
    shop.allowance_percent = "10";
    const ShopSettingsFile settings(shop);
    const std::string list = WriteFile("cli_quote_shop.csv",
                                       "part,wire,material,plan,thickness,length,quantity,starts\n"
                                       "Bracket,Brass,Steel,8,0.9,7,10,2\n");
    const CliRun run = RunCli("quote --json " + list);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // As the row with those values typed in its own cells prices above.
    EXPECT_EQ(json["currency"], "€");
    ASSERT_EQ(json["lines"].size(), 1u);
    EXPECT_EQ(json["lines"][0]["minutes_per_part"], 140);
    EXPECT_EQ(json["lines"][0]["lot_minutes"], 1430);
    EXPECT_EQ(json["lines"][0]["unit_price_cents"], 22642);
    EXPECT_EQ(json["subtotal_cents"], 226420);
    // The tax is 10% of 226420 = 22642, and the total is 226420 + 22642 = 249062.
    EXPECT_EQ(json["tax_cents"], 22642);
    EXPECT_EQ(json["total_cents"], 249062);
}

// Shop settings that can't be used are said once on stderr, naming their
// file, and the defaults stand in; a saved quote, which holds its own
// values, does not read them.
TEST(CliQuote, ShopSettingsThatCannotBeUsedAreSaidOnceAndTheDefaultsStandIn) {
    // tax_cents of 0 shows that the file's tax_percent of 10 was not used either: the whole file
    // gives way to the defaults, not only the unusable rate.
    const ShopSettingsFile settings(std::string(R"({"format": "velmora-shop-settings",
        "version": 1, "tax_percent": "10", "rate_per_hour": "95,50"})"));
    const std::string list = WriteFile("cli_quote_damaged_shop.csv",
                                       "part,wire,material,plan,thickness,length,quantity,rate\n"
                                       "Bracket,Brass,Steel,8,0.9,7,10,95\n");
    const CliRun run = RunCli("quote --json " + list);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(ShopSettingsFile::Path().string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the defaults stand in"), std::string::npos) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["currency"], "$");
    EXPECT_EQ(json["tax_cents"], 0);

    // The saved quote's header carries its own values, so pricing it reads no shop settings and
    // stderr stays empty, even with the damaged file still in place.
    Quote quote;
    quote.header.tax_percent = "10";
    const std::string saved = WriteFile("cli_quote_own_values.velmora", SerializeQuote(quote));
    const CliRun own = RunCli("quote --json " + saved);
    EXPECT_EQ(own.status, 0);
    EXPECT_EQ(own.err, "");
}

// A saved quote prices as the window prices it; a file that is not one is
// refused in one line.
TEST(CliQuote, PricesASavedQuoteAndRefusesADamagedOne) {
    const std::string saved =
        WriteFile("cli_quote.velmora",
                  R"({"format": "velmora-quote", "version": 2, "header": {}, "lines": []})");
    // A quote file at version 2 with an empty header and no lines is refused with status 1 and one
    // stderr line that names the file.
    const CliRun refused = RunCli("quote " + saved);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_NE(refused.err.find("cli_quote.velmora"), std::string::npos) << refused.err;

    // --json and --csv together are a usage error, so the status is 2.
    const CliRun usage = RunCli("quote --json --csv " + saved);
    EXPECT_EQ(usage.status, 2);
}

// A quote file that cannot be read is refused with status 1 and one line
// that names it and says what is wrong in plain words.
TEST(CliQuote, RefusesAnUnreadableQuoteFileInPlainWords) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    // ends_with checks the message's tail from the end of the file's name on; the name is followed
    // by a closing quote, then the reason.
    const Case cases[] = {
        {"cut.velmora", R"({"format": "velmora-quote", "version": 1, "header": {"customer_name)",
         "cut.velmora\": it ends before the quote is complete\n"},
        {"picture.velmora", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
         "picture.velmora\": it is not a Velmora quote\n"},
        {"newer.velmora", R"({"format": "velmora-quote", "version": 7, "header": {}, "lines": []})",
         "newer.velmora\": it was saved by a newer Velmora (file version 7); this "
         "one reads version 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Scratch(c.name);
        std::ofstream(file, std::ios::binary) << c.bytes;
        const CliRun run = RunCli("quote " + file);
        // The file is removed before the checks run, so a failed check still leaves no file
        // behind.
        std::remove(file.c_str());
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("velmora-cli: ")) << run.err;
        EXPECT_TRUE(run.err.ends_with(c.says)) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace velmora
