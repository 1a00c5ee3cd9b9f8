/*
 * Tests the parts-list reader and writer. ReadPartsList turns CSV text into QuoteLines, per-row
 * problems, the file row of each imported line and the names of ignored columns. It fills any job
 * value a row leaves empty from the shop's defaults, and gets lengths from drawings through a
 * DrawingMeasurer. The Drawings fake answers measurements from a map and counts every key it is
 * asked for, so tests can see that each drawing is measured once and in the row's units. Read
 * wraps the call with the "shop/lists" folder and the Shop values, and Problems reduces problems
 * to their texts. PartsListCsv is checked for its written columns and for reading back into equal
 * lines, and ReadPartsListFile and DrawingFileMeasurer are checked against real files.
 */
#include "quote/parts_list.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "examples.h"
#include "quote/drawing_measurer.h"

namespace velmora {
namespace {

using namespace std::string_view_literals;

// Measures the drawings it knows, counting each measurement; a drawing
// measured in units given is known as "path [units]", or else as its path.
class Drawings {
  public:
    // Each key maps to either a measure or an error text that the measurer returns unchanged. A
    // key ending in " [units]" gives a drawing its own answer for those units. A bare path answers
    // for any units that have no entry of their own.
    std::map<std::string, std::variant<DrawingMeasure, std::string>> known{
        {"shop/lists/plate.dxf", DrawingMeasure{12.5, 3}},
        {"shop/parts/ring.dxf", DrawingMeasure{6.283185307179586, 2}},
        {"shop/lists/empty.dxf", DrawingMeasure{0, 0}},
        {"shop/lists/broken.dxf", std::string("line 12: the drawing ends inside an entity")},
    };
    // Calls per key, where the key is the path plus " [units]" when units were given; a count
    // above 1 would show the reader measuring the same drawing twice.
    std::map<std::string, int> measured;

    // The lambda captures this, so this Drawings must outlive every call made through the returned
    // measurer.
    DrawingMeasurer Function() {
        return [this](const std::filesystem::path& path,
                      std::string_view units) -> std::variant<DrawingMeasure, std::string> {
            // For example, path "shop/lists/gasket.dxf" with units "mm" gives
            // "shop/lists/gasket.dxf [mm]", while empty units give the bare path.
            const std::string key =
                units.empty() ? path.string() : path.string() + " [" + std::string(units) + "]";
            // Counted before the lookup, so paths that are not found are counted too, as gone.dxf
            // is.
            ++measured[key];
            auto found = known.find(key);
            // No entry for these units: fall back to the bare path, so a drawing known only by its
            // path answers whatever units it is measured in.
            if (found == known.end()) {
                found = known.find(path.string());
            }
            // Unknown under both keys: answer as a file that cannot be opened, e.g. "cannot open
            // shop/lists/gone.dxf".
            if (found == known.end()) {
                return "cannot open " + path.string();
            }
            return found->second;
        };
    }
};

// The shop's values in these tests.
JobDefaults Shop() {
    // Values are texts, as the reader takes them. The minimum charge is left unset, and the
    // expected job values in the defaults test rely on that.
    JobDefaults shop;
    shop.minutes_per_start = "1.5";
    shop.setup_minutes = "30";
    shop.allowance_percent = "10";
    shop.rate_per_hour = "95";
    return shop;
}

// The folder "shop/lists" is the base for relative drawing paths, which is why the known keys
// begin with it. Without a Drawings, a fresh one holding only the default entries serves the call.
PartsList Read(std::string_view csv, Drawings* drawings = nullptr) {
    Drawings none;
    return ReadPartsList(csv, "shop/lists", Shop(),
                         (drawings != nullptr ? drawings : &none)->Function());
}

// Comparing texts checks the row number, the column and the wording at once, and gtest prints the
// full list when they differ.
std::vector<std::string> Problems(const PartsList& list) {
    std::vector<std::string> texts;
    for (const PartsListProblem& problem : list.problems) {
        texts.push_back(problem.Text());
    }
    return texts;
}

// Nine columns, so every row under this header needs nine cells, as the ragged-rows case counts.
// Part comes first and revision second, so a row that begins "P,," has an empty revision.
constexpr std::string_view kHeader =
    "part,revision,wire,material,plan,thickness,length,quantity,starts\n";

// Header names in shuffled order and mixed case, including the job columns. The single row must
// equal examples::CheckedLine.
TEST(ReadPartsList, ReadsTheColumnsInAnyOrderAndCase) {
    const PartsList list = Read(
        "Quantity,PART,Wire,material,PLAN,Thickness,length,Revision,Rate,Minimum,Setup,"
        "Allowance,Minutes_Per_Start,Starts\n"
        "10,Bracket 12-A,Brass,Steel,Rough + 4 skims (Best),0.9,7,C,95,,30,10,1.5,2\n");
    EXPECT_EQ(Problems(list), std::vector<std::string>{});
    ASSERT_EQ(list.lines.size(), 1U);
    EXPECT_EQ(list.lines[0], examples::CheckedLine());
    // rows holds the file row of each imported line, with the header counted as row 1.
    EXPECT_EQ(list.rows, std::vector<std::int64_t>{2});
    EXPECT_EQ(list.ignored_columns, std::vector<std::string>{});
}

// Expected indices into the wire, material and pass-plan lists. A plan given by number 1 to 8 maps
// to index 0 to 7, so "8" gives 7 and "3" gives 2. Names match in any case and with blanks around
// them, so " Brass " gives 0.
TEST(ReadPartsList, MatchesListEntriesInAnyCaseAndThePlanByItsNumber) {
    struct Case {
        const char* wire;
        const char* material;
        const char* plan;
        int wire_index;
        int material_index;
        int plan_index;
    };
    const Case cases[] = {
        {"brass", "STEEL", "8", 0, 4, 7},
        {"Zinc coated", "steel", "1", 1, 4, 0},
        {"BRASS", "aluminum", "rough + 2 skims (accuracy)", 0, 0, 3},
        {" Brass ", "Carbide", "3", 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        // The wire is quoted, so a cell such as " Brass " keeps its blanks, and matching the entry
        // must ignore them.
        const PartsList list = Read(std::string(kHeader) + "P," + ",\"" + c.wire + "\"," +
                                    c.material + "," + c.plan + ",0.5,7,1,1\n");
        // On failure, the problems explain why the row was refused.
        ASSERT_EQ(list.lines.size(), 1U) << testing::PrintToString(Problems(list));
        EXPECT_EQ(list.lines[0].wire, c.wire_index);
        EXPECT_EQ(list.lines[0].material, c.material_index);
        EXPECT_EQ(list.lines[0].plan, c.plan_index);
    }
}

TEST(ReadPartsList, ListsEachBadRowWithItsColumnAndImportsTheGoodOnes) {
    const PartsList list = Read(std::string(kHeader) +
                                "good,,Brass,Steel,8,0.9,7,10,2\n"
                                "copper wire,,Copper,Steel,8,0.9,7,10,2\n"
                                "no material,,Brass,,8,0.9,7,10,2\n"
                                "plan 9,,Brass,Steel,9,0.9,7,10,2\n"
                                "zinc in copper,,Zinc Coated,Copper,8,0.9,7,10,2\n"
                                "too thick,,Brass,Steel,8,50,7,10,2\n"
                                "no length,,Brass,Steel,8,0.9,,10,2\n"
                                "comma,,Brass,Steel,8,\"0,9\",7,10,2\n"
                                "10^9 parts,,Brass,Steel,8,0.9,7,1000000000,2\n"
                                "half a start,,Brass,Steel,8,0.9,7,10,1.5\n"
                                "also good,B,Brass,Steel,8,0.9,7,1,1\n");
    EXPECT_EQ(
        Problems(list),
        (std::vector<std::string>{
            "Row 3, wire: \"Copper\" is not a wire: Brass or Zinc Coated",
            "Row 4, material: there is no material",
            "Row 5, plan: \"9\" is not a pass plan: its number from 1 to 8 or its name, such as "
            "Rough + 4 skims (Best)",
            "Row 6, material: There is no cutting data for Zinc Coated wire with Copper",
            "Row 7, thickness: Part is to big",
            "Row 8, length: The length of cut must be a number greater than 0",
            "Row 9, thickness: Type the thickness with \".\" as the decimal point and no "
            "thousands separator",
            "Row 10, quantity: Quantity is a whole number from 1 to 100000",
            "Row 11, starts: Starts per part is a whole number from 0 to 10000",
        }));
    // Only file rows 2 and 12 produced lines; every row between them had a problem.
    EXPECT_EQ(list.rows, (std::vector<std::int64_t>{2, 12}));
    ASSERT_EQ(list.lines.size(), 2U);
    EXPECT_EQ(list.lines[1].part, "also good");
    EXPECT_EQ(list.lines[1].revision, "B");
}

// The first row gives an empty rate, so it takes the shop's 95. The second row gives no quantity
// and a rate of 120.
TEST(ReadPartsList, TakesTheShopsValueForAJobValueTheRowLeavesOut) {
    const PartsList list = Read(
        "wire,material,plan,thickness,length,quantity,rate\n"
        "Brass,Steel,8,0.9,7,10,\n"
        "Brass,Steel,8,0.9,7,,120\n");
    ASSERT_EQ(list.lines.size(), 2U) << testing::PrintToString(Problems(list));
    // The expected job starts from the shop's defaults, converted to JobTexts.
    JobTexts expected = Shop();
    expected.quantity = "10";
    EXPECT_EQ(list.lines[0].job, expected);
    // An empty quantity becomes "1", since the shop has no quantity.
    expected.quantity = "1";
    expected.rate_per_hour = "120";
    EXPECT_EQ(list.lines[1].job, expected);
    // No part column, so the part is empty rather than refused.
    EXPECT_EQ(list.lines[0].part, "");

    // A shop's value that no line can take is named as such.
    JobDefaults bad_shop = Shop();
    // A rate no line can take. The row below has no rate column, so the problem adds that the
    // value is the shop's.
    bad_shop.rate_per_hour = "-1";
    const PartsList refused =
        ReadPartsList("wire,material,plan,thickness,length\nBrass,Steel,8,0.9,7\n", "", bad_shop,
                      Drawings().Function());
    EXPECT_EQ(Problems(refused),
              std::vector<std::string>{
                  "Row 2, rate: Rate per hour is none (empty) or a number from 0 to 1000000 with "
                  "at most two decimals (the shop's value, as the row has none)"});
}

// With semicolons, a decimal comma is read and stored with a point, keeping its digits: "7,5"
// becomes "7.5" and "95,50" becomes "95.50". Row 3's "1.234,5" has a thousands separator and is
// refused. Row 4's quantity "1,5" reads as 1.5, which is not whole.
TEST(ReadPartsList, ReadsADecimalCommaOnlyWhereSemicolonsSeparateTheCells) {
    const PartsList semicolons = Read(
        "wire;material;plan;thickness;length;quantity;minutes_per_start;setup;allowance;rate;"
        "minimum\n"
        "Brass;Steel;8;0,9;7,5;10;1,5;30;2,5;95,50;1000,25\n"
        "Brass;Steel;8;1.234,5;7;10;1,5;30;2,5;95;\n"
        "Brass;Steel;8;0.9;7;1,5;1,5;30;2,5;95;\n");
    EXPECT_EQ(Problems(semicolons),
              (std::vector<std::string>{
                  "Row 3, thickness: Type the thickness with \".\" as the decimal point and no "
                  "thousands separator",
                  "Row 4, quantity: Quantity is a whole number from 1 to 100000",
              }));
    ASSERT_EQ(semicolons.lines.size(), 1U);
    const QuoteLine& line = semicolons.lines[0];
    EXPECT_EQ(line.thickness_text, "0.9");
    EXPECT_EQ(line.length_text, "7.5");
    EXPECT_EQ(line.job.minutes_per_start, "1.5");
    EXPECT_EQ(line.job.allowance_percent, "2.5");
    EXPECT_EQ(line.job.rate_per_hour, "95.50");
    EXPECT_EQ(line.job.minimum_charge, "1000.25");

    // With commas separating the cells, a quoted "95,50" is not read as 95.5 but refused.
    const PartsList commas = Read(
        "wire,material,plan,thickness,length,rate\n"
        "Brass,Steel,8,0.9,7,\"95,50\"\n");
    EXPECT_EQ(Problems(commas),
              std::vector<std::string>{
                  "Row 2, rate: Rate per hour is none (empty) or a number from 0 to 1000000 with "
                  "at most two decimals"});
}

// Tab-separated with a byte order mark, CR LF row ends, a blank row, a quoted cell with doubled
// quote marks, a quoted line break, and a last row with no line end.
TEST(ReadPartsList, ReadsTabsQuotesLineBreaksInQuotesCrLfAndAByteOrderMark) {
    const PartsList tabs = Read(
        "\xEF\xBB\xBFpart\twire\tmaterial\tplan\tthickness\tlength\r\n"
        "\"Plate, \"\"big\"\"\"\tBrass\tSteel\t8\t0.9\t7\r\n"
        "\r\n"
        "\"Two\r\nlines\"\t Brass \tSteel\t8\t 0.9\t7\r\n"
        "Last, no line end\tBrass\tSteel\t8\t0.9\t7");
    EXPECT_EQ(Problems(tabs), std::vector<std::string>{});
    // Four rows follow the header, but the blank one gives neither a line nor a problem.
    ASSERT_EQ(tabs.lines.size(), 3U);
    EXPECT_EQ(tabs.lines[0].part, "Plate, \"big\"");
    EXPECT_EQ(tabs.lines[1].part, "Two\r\nlines");
    EXPECT_EQ(tabs.lines[2].part, "Last, no line end");
    // A blank row is a row; a line break in quotes is not.
    EXPECT_EQ(tabs.rows, (std::vector<std::int64_t>{2, 4, 5}));

    // Quoted header names. Two blank rows are rows 3 and 4. With commas separating, a ';' and a
    // tab inside quotes stay part of the cell.
    const PartsList quoted = Read(
        "\"part\",\"wire\",\"material\",\"plan\",\"thickness\",\"length\"\n"
        "\"  spaces kept  \",\"Brass\",\"Steel\",\"Rough + 4 skims (Best)\",\"0.9\",\"7\"\n"
        "\n\n"
        "\"a;b\tc\",Brass,Steel,8,0.9,7\n");
    EXPECT_EQ(Problems(quoted), std::vector<std::string>{});
    ASSERT_EQ(quoted.lines.size(), 2U);
    EXPECT_EQ(quoted.lines[0].part, "  spaces kept  ");
    EXPECT_EQ(quoted.lines[1].part, "a;b\tc");
    EXPECT_EQ(quoted.rows, (std::vector<std::int64_t>{2, 5}));
}

// Each case gives exactly one problem. lines counts what was imported before a problem that stops
// the reading.
TEST(ReadPartsList, SaysWhatIsWrongWithAFileItCannotRead) {
    // Far beyond the 16 KB cell limit, quoted in one case and unquoted in the other.
    const std::string ten_megabytes(10 * 1024 * 1024, 'x');
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> problems;
        std::size_t lines;
    };
    // In "ragged rows", the row with 11 cells whose extra cells are empty is accepted, so two
    // lines are imported. In the 10 MB cases the reading stops, keeping only the good row read
    // before it. A byte that is not UTF-8 refuses its row, naming the part column.
    const Case cases[] = {
        {"an empty file",
         "",
         {"Row 1: the parts list is empty: its first row names the columns, such as part, "
          "wire, material, plan, thickness, length and quantity"},
         0},
        {"a byte order mark alone",
         "\xEF\xBB\xBF",
         {"Row 1: the parts list is empty: its first row names the columns, such as part, "
          "wire, material, plan, thickness, length and quantity"},
         0},
        {"a header only",
         std::string(kHeader),
         {"Row 1: the parts list has no rows of parts under its header"},
         0},
        {"a header without a wire",
         "part,material,plan,thickness,length\nP,Steel,8,0.9,7\n",
         {"Row 1: the header row has no column \"wire\"; a parts list needs wire, material, "
          "plan, thickness, and length or drawing"},
         0},
        {"a header without a length or a drawing",
         "wire,material,plan,thickness\n",
         {"Row 1: the header row has no column \"length\" nor \"drawing\"; a parts list needs "
          "wire, material, plan, thickness, and length or drawing"},
         0},
        {"a column named twice",
         "wire,material,plan,thickness,length,Wire\n",
         {"Row 1: the header row names the column \"wire\" twice"},
         0},
        {"ragged rows",
         std::string(kHeader) + "short,,Brass,Steel,8,0.9,7,10\n"
                                "long,,Brass,Steel,8,0.9,7,10,2,extra\n"
                                "empty cells after,,Brass,Steel,8,0.9,7,10,2,,\n"
                                "good,,Brass,Steel,8,0.9,7,10,2\n",
         {"Row 2: it has 8 cells where the header row has 9",
          "Row 3: it has 10 cells where the header row has 9"},
         2},
        {"a 10 MB cell",
         std::string(kHeader) + "good,,Brass,Steel,8,0.9,7,10,2\n\"" + ten_megabytes +
             "\",,Brass,Steel,8,0.9,7,10,2\ngood,,Brass,Steel,8,0.9,7,10,2\n",
         {"Row 3: a cell is longer than 16 KB; the rest of the file is not read"},
         1},
        {"a 10 MB cell unquoted",
         std::string(kHeader) + ten_megabytes + ",,Brass,Steel,8,0.9,7,10,2\n",
         {"Row 2: a cell is longer than 16 KB; the rest of the file is not read"},
         0},
        {"a quote in the middle of a cell",
         std::string(kHeader) + "good,,Brass,Steel,8,0.9,7,10,2\n12\" plate,,Brass,Steel,8,0.9,"
                                "7,10,2\n",
         {"Row 3: its quotes do not pair up (a cell with a quote mark in it is put in quotes "
          "and the mark doubled); the rest of the file is not read"},
         1},
        {"a quote never closed",
         std::string(kHeader) + "good,,Brass,Steel,8,0.9,7,10,2\n\"open,,Brass,Steel,8,0.9,7,"
                                "10,2\n",
         {"Row 3: its quotes do not pair up (a cell with a quote mark in it is put in quotes "
          "and the mark doubled); the rest of the file is not read"},
         1},
        {"text that is not UTF-8",
         std::string(kHeader) + "Fl\xe4nsch,,Brass,Steel,8,0.9,7,10,2\n",
         {"Row 2, part: it is not UTF-8 text: save the parts list as CSV in UTF-8"},
         0},
    };
    // Each case is read on its own, traced by its description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PartsList list = Read(c.csv);
        EXPECT_EQ(Problems(list), c.problems);
        EXPECT_EQ(list.lines.size(), c.lines);
    }
}

// "Colour" and "colour" match without regard to case, so only the first spelling is listed. The
// empty name after the last comma is not listed, and the rows carry a matching empty cell.
TEST(ReadPartsList, IgnoresAnUnknownColumnAndNamesItOnce) {
    const PartsList list = Read(
        "part,Colour,wire,material,plan,thickness,length,colour,Notes,\n"
        "P,red,Brass,Steel,8,0.9,7,blue,n,\n"
        "Q,red,Brass,Steel,8,0.9,7,blue,n,\n");
    EXPECT_EQ(list.ignored_columns, (std::vector<std::string>{"Colour", "Notes"}));
    EXPECT_EQ(list.lines.size(), 2U);
    EXPECT_EQ(Problems(list), std::vector<std::string>{});
}

// The header is row 1 and the blank rows are rows 2 to 100001, so the part row is row 100002.
// Blank rows count toward the limit.
TEST(ReadPartsList, StopsAfterTheLargestNumberOfRows) {
    std::string csv(kHeader);
    csv.append(kMaxQuoteLines, '\n');
    csv += "P,,Brass,Steel,8,0.9,7,1,1\n";
    EXPECT_EQ(Problems(Read(csv)),
              std::vector<std::string>{"Row 100002: the parts list has more than 100000 rows of "
                                       "parts; the rest of the file is not read"});
}

// Paths are relative to "shop/lists". "./plate.dxf" is the same file, and "../parts/ring.dxf"
// becomes "shop/parts/ring.dxf". A length or starts typed in the row wins over the drawing's. A
// drawing that fails refuses its row even when a length is typed. broken.dxf is measured once, yet
// both of its rows report the error.
TEST(ReadPartsList, MeasuresEachDrawingOnceRelativeToTheListsFolder) {
    Drawings drawings;
    const PartsList list = Read(
        "part,wire,material,plan,thickness,length,drawing,starts\n"
        "measured,Brass,Steel,8,0.9,,plate.dxf,\n"
        "same drawing,Brass,Steel,8,0.9,,./plate.dxf,\n"
        "typed length and starts,Brass,Steel,8,0.9,7,plate.dxf,1\n"
        "another folder,Brass,Steel,8,0.9,,../parts/ring.dxf,\n"
        "no drawing,Brass,Steel,8,0.9,7,,\n"
        "missing,Brass,Steel,8,0.9,7,gone.dxf,\n"
        "broken,Brass,Steel,8,0.9,7,broken.dxf,\n"
        "broken again,Brass,Steel,8,0.9,7,broken.dxf,\n"
        "nothing to cut,Brass,Steel,8,0.9,,empty.dxf,\n",
        &drawings);
    EXPECT_EQ(Problems(list), (std::vector<std::string>{
                                  "Row 7, drawing: cannot open shop/lists/gone.dxf",
                                  "Row 8, drawing: line 12: the drawing ends inside an entity",
                                  "Row 9, drawing: line 12: the drawing ends inside an entity",
                                  "Row 10, drawing: the drawing has no length of cut to measure",
                              }));
    ASSERT_EQ(list.lines.size(), 5U);
    EXPECT_EQ(list.lines[0].drawing, "shop/lists/plate.dxf");
    // The measured length is written with four decimals: 12.5 becomes "12.5000" and
    // 6.283185307179586 becomes "6.2832". The starts come from the drawing's count.
    EXPECT_EQ(list.lines[0].length_text, "12.5000");
    EXPECT_EQ(list.lines[0].job.starts_per_part, "3");
    EXPECT_EQ(list.lines[1].drawing, "shop/lists/plate.dxf");
    EXPECT_EQ(list.lines[2].length_text, "7");
    EXPECT_EQ(list.lines[2].job.starts_per_part, "1");
    EXPECT_EQ(list.lines[3].drawing, "shop/parts/ring.dxf");
    EXPECT_EQ(list.lines[3].length_text, "6.2832");
    EXPECT_EQ(list.lines[3].job.starts_per_part, "2");
    EXPECT_EQ(list.lines[4].drawing, "");
    // Each distinct drawing was measured exactly once, failures included.
    EXPECT_EQ(drawings.measured, (std::map<std::string, int>{{"shop/lists/plate.dxf", 1},
                                                             {"shop/parts/ring.dxf", 1},
                                                             {"shop/lists/gone.dxf", 1},
                                                             {"shop/lists/broken.dxf", 1},
                                                             {"shop/lists/empty.dxf", 1}}));
}

// gasket.dxf refuses to be measured without units, but answers in mm and in inches. " IN " is
// trimmed and lowercased to "in", and both inch rows share a single measurement. A row with no
// drawing still keeps its units. "yd" and "inch" are refused.
TEST(ReadPartsList, ReadsAUnitsColumnForEveryRowAndMeasuresTheDrawingInThem) {
    Drawings drawings;
    drawings.known["shop/lists/gasket.dxf"] = std::string("its units are in doubt");
    drawings.known["shop/lists/gasket.dxf [mm]"] = DrawingMeasure{9.5, 1};
    drawings.known["shop/lists/gasket.dxf [in]"] = DrawingMeasure{240, 1};
    const PartsList list = Read(
        "part,wire,material,plan,thickness,length,drawing,units\n"
        "no units,Brass,Steel,8,0.9,,gasket.dxf,\n"
        "millimetres,Brass,Steel,8,0.9,,gasket.dxf,mm\n"
        "inches in capitals,Brass,Steel,8,0.9,,gasket.dxf, IN \n"
        "inches again,Brass,Steel,8,0.9,,gasket.dxf,in\n"
        "no drawing,Brass,Steel,8,0.9,7,,cm\n"
        "yards,Brass,Steel,8,0.9,,gasket.dxf,yd\n"
        "a word,Brass,Steel,8,0.9,7,,inch\n",
        &drawings);
    EXPECT_EQ(Problems(list),
              (std::vector<std::string>{
                  "Row 2, drawing: its units are in doubt",
                  "Row 7, units: \"yd\" is not a unit of a drawing: in, mm, cm, ft or m",
                  "Row 8, units: \"inch\" is not a unit of a drawing: in, mm, cm, ft or m"}));
    ASSERT_EQ(list.lines.size(), 4U);
    EXPECT_EQ(list.lines[0].drawing_units, "mm");
    EXPECT_EQ(list.lines[0].length_text, "9.5000");
    EXPECT_EQ(list.lines[1].drawing_units, "in");
    EXPECT_EQ(list.lines[1].length_text, "240.0000");
    // lines[3] is the "no drawing" row, which keeps "cm" even though nothing is measured.
    EXPECT_EQ(list.lines[3].drawing_units, "cm");
    EXPECT_EQ(drawings.measured, (std::map<std::string, int>{{"shop/lists/gasket.dxf", 1},
                                                             {"shop/lists/gasket.dxf [mm]", 1},
                                                             {"shop/lists/gasket.dxf [in]", 1}}));
}

// The measurer of drawing files, on a gasket whose file says inches over
// millimetre values and a part whose file says no units.
TEST(DrawingFileMeasurer, RefusesUnitsInDoubtOrUnsaidUnlessTheUnitsAreGiven) {
    // The real measurer reads fixture drawings from the VELMORA_DRAWING_FIXTURES folder and gives
    // lengths in inches. The same drawing read as millimetres is divided by 25.4, and read as
    // centimetres by 2.54; in the message, 60 read as millimetres is 60 / 25.4 ≈ 2.362 in. A file
    // that states its units needs none given.
    const DrawingMeasurer measure = DrawingFileMeasurer();
    const std::filesystem::path fixtures(VELMORA_DRAWING_FIXTURES);
    const struct {
        const char* file;
        std::string_view units;
        double length_in;  // 0 where it is refused
        const char* reason;
    } cases[] = {
        {"units_doubt.dxf", "", 0,
         "The file says inches, but its values may be millimetres: 60.000 × 60.000 in as the "
         "file says; 2.362 × 2.362 in if its values are millimetres (a units column says which)"},
        {"units_doubt.dxf", "in", 240, ""},
        {"units_doubt.dxf", "mm", 240 / 25.4, ""},
        {"units_unset.dxf", "", 0,
         "the drawing does not say its units (a units column says which)"},
        {"units_unset.dxf", "cm", 40 / 2.54, ""},
        {"units_in.dxf", "", 40, ""},
    };
    for (const auto& c : cases) {
        const auto measured = measure(fixtures / c.file, c.units);
        // A zero length marks a refused case. If the other variant alternative came back, std::get
        // throws and the test fails.
        if (c.length_in == 0) {
            EXPECT_EQ(std::get<std::string>(measured), c.reason) << c.file << " " << c.units;
        } else {
            EXPECT_NEAR(std::get<DrawingMeasure>(measured).length_inches, c.length_in, 1e-9)
                << c.file << " " << c.units;
        }
    }
}

// A drawing's path is taken as the file system will find it: without "./"
// and blanks at its ends, which then read back the same; a path that holds
// a control character names no file and is refused.
TEST(ReadPartsList, TakesADrawingsPathAsItReadsBackAndRefusesControlCharacters) {
    // The folder passed is "", so keys carry no folder prefix.
    Drawings drawings;
    drawings.known["plate.dxf"] = DrawingMeasure{12.5, 3};
    drawings.known["a b.dxf"] = DrawingMeasure{2, 1};
    // The "sv" literal keeps the NUL inside the last row; a plain C string would end there and
    // lose the rest of the text. "./ plate.dxf" loses its "./" and blank and finds plate.dxf,
    // while the inner blank of "a b.dxf" stays.
    const PartsList list = ReadPartsList(
        "part,wire,material,plan,thickness,drawing\n"
        "spaced,Brass,Steel,8,0.9,\"./ plate.dxf\"\n"
        "inner blank,Brass,Steel,8,0.9,a b.dxf\n"
        "tab,Brass,Steel,8,0.9,\"./\tplate.dxf\"\n"
        "nul,Brass,Steel,8,0.9,\"pl\0ate.dxf\"\n"sv,
        "", JobDefaults{}, drawings.Function());
    EXPECT_EQ(Problems(list), (std::vector<std::string>{
                                  "Row 4, drawing: the drawing's path holds a control character",
                                  "Row 5, drawing: the drawing's path holds a control character"}));
    ASSERT_EQ(list.lines.size(), 2U);
    EXPECT_EQ(list.lines[0].drawing, "plate.dxf");
    EXPECT_EQ(list.lines[1].drawing, "a b.dxf");
    // Writing the lines as CSV and reading them back gives the same lines, so a cleaned path reads
    // back unchanged.
    Quote quote;
    quote.lines = list.lines;
    EXPECT_EQ(ReadPartsList(PartsListCsv(quote), "", JobDefaults{}, drawings.Function()).lines,
              list.lines);
}

// The folder is named with the process id so separate runs do not collide.
TEST(ReadPartsListFile, TakesDrawingsFromTheFilesFolderAndNamesAFileItCannotRead) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora-parts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "lists");
    const std::filesystem::path path = folder / "lists" / "order 17.csv";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is read.
    std::ofstream(path) << "part,wire,material,plan,thickness,drawing\nP,Brass,Steel,8,0.9,a.dxf\n";
    std::vector<std::filesystem::path> measured;
    const DrawingMeasurer measure = [&](const std::filesystem::path& drawing, std::string_view) {
        measured.push_back(drawing);
        return std::variant<DrawingMeasure, std::string>(DrawingMeasure{7, 1});
    };
    // The relative "a.dxf" is resolved against the CSV file's own folder, as the measured path
    // shows.
    const auto read = ReadPartsListFile(path, Shop(), measure);
    ASSERT_TRUE(std::holds_alternative<PartsList>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<PartsList>(read).lines.size(), 1U);
    EXPECT_EQ(measured, std::vector<std::filesystem::path>{folder / "lists" / "a.dxf"});

    const auto missing = ReadPartsListFile(folder / "none.csv", Shop(), measure);
    // The message names the file by its file name only, followed by the system's reason.
    EXPECT_EQ(std::get<std::string>(missing),
              "Cannot read \"none.csv\": No such file or directory");
    std::filesystem::remove_all(folder);
}

// Twenty columns: the input values, then the computed figures. Lot minutes are 140 × 10 + 30 setup
// = 1430, and the line total is 226.42 × 10 = 2264.20. A minimum of 3000 above that total puts
// "minimum charge" in the unit price and 3000.00 in the total. An empty rate leaves both money
// figures empty. No plan (-1) leaves the plan and all four figures empty. Cells holding a comma, a
// quote mark, edge blanks or a line break are quoted, with quote marks doubled.
TEST(PartsListCsv, WritesTheColumnsAndTheFiguresOfEachLine) {
    Quote quote;
    quote.lines.push_back(examples::CheckedLine());
    QuoteLine& minimum = quote.lines.emplace_back(examples::CheckedLine());
    minimum.part = "Plate, \"big\"";
    minimum.job.minimum_charge = "3000";
    QuoteLine& no_rate = quote.lines.emplace_back(examples::CheckedLine());
    no_rate.part = " padded ";
    no_rate.job.rate_per_hour = "";
    QuoteLine& no_plan = quote.lines.emplace_back(examples::CheckedLine());
    no_plan.part = "Two\nlines";
    no_plan.plan = -1;
    no_plan.drawing = "drawings/a.dxf";
    no_plan.drawing_units = "mm";
    EXPECT_EQ(PartsListCsv(quote),
              "part,revision,wire,material,plan,thickness,length,drawing,units,quantity,starts,"
              "minutes_per_start,setup,allowance,rate,minimum,minutes_per_part,lot_minutes,"
              "unit_price,line_total\n"
              "Bracket 12-A,C,Brass,Steel,Rough + 4 skims (Best),0.9,7,,,10,2,1.5,30,10,95,,140,"
              "1430,226.42,2264.20\n"
              "\"Plate, \"\"big\"\"\",C,Brass,Steel,Rough + 4 skims (Best),0.9,7,,,10,2,1.5,30,10,"
              "95,3000,140,1430,minimum charge,3000.00\n"
              "\" padded \",C,Brass,Steel,Rough + 4 skims (Best),0.9,7,,,10,2,1.5,30,10,,,140,"
              "1430,,\n"
              "\"Two\nlines\",C,Brass,Steel,,0.9,7,drawings/a.dxf,mm,10,2,1.5,30,10,95,,,,,\n");
}

// The four computed columns come back as ignored. The absolute drawing path does not depend on the
// "elsewhere" folder. The typed length "0.5" is kept rather than the measured 1, which would read
// "1.0000". The blank revision survives because the writer quotes it.
TEST(PartsListCsv, ReadsBackAsTheSameLines) {
    Quote quote;
    quote.lines.push_back(examples::CheckedLine());
    QuoteLine& other = quote.lines.emplace_back();
    other.part = "Ring \"A\", 2\r\nof 3";
    other.revision = " ";
    other.wire = 1;
    other.material = 4;
    other.plan = 2;
    other.thickness_text = "22.86 mm";
    other.length_text = "0.5";
    other.drawing = "/srv/drawings/ring.dxf";
    other.drawing_units = "mm";
    other.job = {"3", "0", "0.25", "12.5", "2.75", "", "150"};
    Drawings drawings;
    // Measured again in the units the line keeps, or refused.
    drawings.known["/srv/drawings/ring.dxf"] = std::string("its units are in doubt");
    drawings.known["/srv/drawings/ring.dxf [mm]"] = DrawingMeasure{1, 1};
    const PartsList list =
        ReadPartsList(PartsListCsv(quote), "elsewhere", JobDefaults{}, drawings.Function());
    EXPECT_EQ(Problems(list), std::vector<std::string>{});
    EXPECT_EQ(list.ignored_columns, (std::vector<std::string>{"minutes_per_part", "lot_minutes",
                                                              "unit_price", "line_total"}));
    EXPECT_EQ(list.lines, quote.lines);
}

}  // namespace
}  // namespace velmora
