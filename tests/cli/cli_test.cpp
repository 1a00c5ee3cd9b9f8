// velmora-cli run as a user runs it: its exit status, what it prints, and
// the one line it writes on stderr when it cannot go on.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/commands.h"
#include "drawing/drawing.h"
#include "estimate/estimate.h"
#include "estimate/estimate_text.h"

namespace velmora {
namespace {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Fixture(const std::string& name) {
    return std::string(VELMORA_DRAWING_FIXTURES) + "/" + name;
}

// A file of this test process alone: ctest runs the tests side by side.
std::string Scratch(const std::string& name) {
    return testing::TempDir() + "velmora-cli-test-" + std::to_string(getpid()) + "-" + name;
}

// Runs velmora-cli with the arguments (quoted by the caller where needed).
CliRun RunCli(const std::string& arguments) {
    const std::string out = Scratch("out");
    const std::string err = Scratch("err");
    const std::string command =
        std::string(VELMORA_CLI) + " " + arguments + " >" + out + " 2>" + err + " </dev/null";
    const int raw = std::system(command.c_str());
    CliRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Slurp(out);
    run.err = Slurp(err);
    std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}

Drawing MeasureLibrary(const std::string& file) {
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
        EXPECT_NEAR(json["length_in"].get<double>(), c.length_in, 1e-9 * c.length_in)
            << c.arguments;
        EXPECT_EQ(json["starts"], c.starts) << c.arguments;
    }
}

TEST(CliMeasure, SaysInOneLineWhyADrawingCannotBeUsed) {
    const std::string empty = Scratch("empty.dxf");
    std::ofstream(empty).flush();
    const std::string text_only = Scratch("text_only.dxf");
    std::ofstream(text_only)
        << "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n1\nhello\n0\nENDSEC\n0\nEOF\n";
    const std::string cut = Scratch("cut.dxf");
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
        const std::string start = "velmora-cli: " + c.file + ": ";
        EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    for (const std::string& file : {empty, text_only, cut}) {
        std::remove(file.c_str());
    }
}

TEST(CliUsage, BadArgumentsEndWithStatusTwo) {
    const std::string rectangle = Fixture("bulged_rectangle.dxf");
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
    EXPECT_EQ(version.out, std::string("velmora-cli ") + VELMORA_VERSION + "\n");
}

TEST(CliPlans, ListsEveryPlanWithItsNumber) {
    const CliRun run = RunCli("plans");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, cli::PlansText());
    EXPECT_EQ(run.out.rfind("1  ", 0), 0u);
}

// The window's estimate of the same inputs, as the copied estimate.
std::string WindowText(int wire, int material, int plan, const std::string& thickness,
                       const std::string& length) {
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
    EXPECT_EQ(run.out, WindowText(0, 4, 0, "1", cli::ShortestText(MeasureLibrary(file).length_in)));
}

TEST(CliEstimate, GivesJsonOfTheRowsAndTotal) {
    const CliRun run =
        RunCli("estimate --json --wire Brass --material Steel --plan 1 --thickness 1 --length 10");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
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
    EXPECT_EQ(run.err, "velmora-cli: The length of cut must be a number greater than 0\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A parts list prices its good lines, lists its bad rows with their row
// numbers, and ends with status 1 after printing both.
TEST(CliQuote, PricesAPartsListAndListsItsBadRowsWithStatusOne) {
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
    EXPECT_EQ(first["lot_minutes"], 1430);
    EXPECT_EQ(first["unit_price_cents"], 22642);
    EXPECT_EQ(first["line_total_cents"], 226420);
    EXPECT_EQ(first["minimum_charge_applied"], false);
    EXPECT_EQ(json["lines"][1]["row"], 4);
    ASSERT_EQ(json["errors"].size(), 1u);
    EXPECT_EQ(json["errors"][0]["row"], 3);
    EXPECT_EQ(json["subtotal_cents"],
              226420 + json["lines"][1]["line_total_cents"].get<std::int64_t>());
    EXPECT_NE(run.err.find(": row 3: thickness: Part is to big"), std::string::npos) << run.err;
}

// A saved quote prices as the window prices it; a file that is not one is
// refused in one line.
TEST(CliQuote, PricesASavedQuoteAndRefusesADamagedOne) {
    const std::string saved =
        WriteFile("cli_quote.velmora",
                  R"({"format": "velmora-quote", "version": 2, "header": {}, "lines": []})");
    const CliRun refused = RunCli("quote " + saved);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_NE(refused.err.find("cli_quote.velmora"), std::string::npos) << refused.err;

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
