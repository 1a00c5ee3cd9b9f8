/*
 * Tests the quote file format and its files on disk. SerializeQuote writes a Quote as JSON that
 * starts with its format and version. ParseQuote reads it back, or returns a QuoteFileError whose
 * text names the field path (such as lines[1].minimum) or the line and column, with no parser
 * wording. FullQuote sets every field, Saved turns it into JSON to be spoiled one field at a time,
 * and Error or JsonError give back the message or "read as a quote". QuoteFileOnDisk runs
 * ReadQuoteFile and WriteFileWhole in a folder of its own per test. Two tests save in a forked
 * child under a file-size limit, showing that a failed save leaves the old file whole.
 */
#include "quote/quote_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "examples.h"
#include "quote/saved_file.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// A quote in which every field differs from a new quote's, with texts that
// JSON must escape.
Quote FullQuote() {
    Quote quote;
    QuoteHeader& header = quote.header;
    header.customer_name = "Ölwerk \"Nord\" GmbH";
    header.customer_contact = "R. Brandt <r.brandt@example.com>";
    header.customer_address = "Hafenstraße 4\n21073 Hamburg\nGermany";
    header.quote_number = "Q-2026-017";
    header.date = "2026-12-12";
    header.validity_days = 45;
    header.lead_time = "2 weeks";
    header.payment_terms = "Net 30\tdays";
    // A backslash, a tab, a control byte, CR LF and characters beyond ASCII, all of which the JSON
    // writer must escape or pass through intact.
    header.notes = "Back\\slash, tab\t, bell \x07 and a line\r\nbreak; emoji 🙂";
    header.prepared_by = "J. Ortiz";
    header.currency_symbol = "€";
    header.tax_percent = "8.875";

    quote.lines.push_back(examples::CheckedLine());
    QuoteLine& second = quote.lines.emplace_back();
    second.part = "";
    second.revision = "A/2";
    second.drawing = "drawings/plate 7.dxf";
    second.wire = 1;      // Zinc Coated
    second.material = 4;  // Steel
    second.plan = 0;
    second.thickness_text = "22.86 mm";
    // Blanks are kept as text, so the file must not trim them.
    second.length_text = " 7.5 ";
    second.job = {"3", "0", "0.25", "12.5", "2.75", "", "150"};
    QuoteLine& third = quote.lines.emplace_back();  // nothing chosen yet
    // Not a number: texts are saved as typed, so a quote can be saved with unfinished input.
    third.thickness_text = "abc";
    return quote;
}

// Each field is compared on its own so that a failure names it, and then the whole quote is
// compared.
TEST(QuoteFile, GivesBackEveryFieldExactlyAsSaved) {
    const Quote saved = FullQuote();
    const auto read = ParseQuote(SerializeQuote(saved));
    ASSERT_TRUE(std::holds_alternative<Quote>(read)) << std::get<QuoteFileError>(read).Text();
    const Quote& quote = std::get<Quote>(read);

    const QuoteHeader& header = quote.header;
    EXPECT_EQ(header.customer_name, saved.header.customer_name);
    EXPECT_EQ(header.customer_contact, saved.header.customer_contact);
    EXPECT_EQ(header.customer_address, saved.header.customer_address);
    EXPECT_EQ(header.quote_number, saved.header.quote_number);
    EXPECT_EQ(header.date, saved.header.date);
    EXPECT_EQ(header.validity_days, saved.header.validity_days);
    EXPECT_EQ(header.lead_time, saved.header.lead_time);
    EXPECT_EQ(header.payment_terms, saved.header.payment_terms);
    EXPECT_EQ(header.notes, saved.header.notes);
    EXPECT_EQ(header.prepared_by, saved.header.prepared_by);
    EXPECT_EQ(header.currency_symbol, saved.header.currency_symbol);
    EXPECT_EQ(header.tax_percent, saved.header.tax_percent);

    ASSERT_EQ(quote.lines.size(), saved.lines.size());
    for (std::size_t index = 0; index < quote.lines.size(); ++index) {
        SCOPED_TRACE(index);
        const QuoteLine& line = quote.lines[index];
        const QuoteLine& expected = saved.lines[index];
        EXPECT_EQ(line.part, expected.part);
        EXPECT_EQ(line.revision, expected.revision);
        EXPECT_EQ(line.drawing, expected.drawing);
        EXPECT_EQ(line.wire, expected.wire);
        EXPECT_EQ(line.material, expected.material);
        EXPECT_EQ(line.plan, expected.plan);
        EXPECT_EQ(line.thickness_text, expected.thickness_text);
        EXPECT_EQ(line.length_text, expected.length_text);
        EXPECT_EQ(line.job.quantity, expected.job.quantity);
        EXPECT_EQ(line.job.starts_per_part, expected.job.starts_per_part);
        EXPECT_EQ(line.job.minutes_per_start, expected.job.minutes_per_start);
        EXPECT_EQ(line.job.setup_minutes, expected.job.setup_minutes);
        EXPECT_EQ(line.job.allowance_percent, expected.job.allowance_percent);
        EXPECT_EQ(line.job.rate_per_hour, expected.job.rate_per_hour);
        EXPECT_EQ(line.job.minimum_charge, expected.job.minimum_charge);
    }
    EXPECT_EQ(quote, saved);  // and nothing else differs
}

TEST(QuoteFile, KeepsADrawingsUnitsWrittenOnlyWhereTheyAreGiven) {
    Quote saved = FullQuote();
    saved.lines[1].drawing_units = "mm";
    const std::string text = SerializeQuote(saved);
    const Json json = Json::parse(text);
    EXPECT_FALSE(json["lines"][0].contains("units"));
    EXPECT_EQ(json["lines"][1]["units"], "mm");
    const auto read = ParseQuote(text);
    ASSERT_TRUE(std::holds_alternative<Quote>(read)) << std::get<QuoteFileError>(read).Text();
    EXPECT_EQ(std::get<Quote>(read), saved);
}

// The header has no "revision" key until a revision is set; a revision of 7 is then written and
// read back.
TEST(QuoteFile, KeepsTheRevisionOnlyOnceTheRecordsHoldTheQuote) {
    Quote saved = FullQuote();
    EXPECT_FALSE(Json::parse(SerializeQuote(saved))["header"].contains("revision"));
    saved.header.revision = 7;
    const std::string text = SerializeQuote(saved);
    EXPECT_EQ(Json::parse(text)["header"]["revision"], 7);
    const auto read = ParseQuote(text);
    ASSERT_TRUE(std::holds_alternative<Quote>(read)) << std::get<QuoteFileError>(read).Text();
    EXPECT_EQ(std::get<Quote>(read), saved);
}

// The lone byte is not valid UTF-8, so the writer stores U+FFFD in its place to keep the file
// valid JSON. The original byte is not restored on reading.
TEST(QuoteFile, WritesAByteThatIsNotUtf8AsAReplacementCharacter) {
    Quote quote;
    quote.header.notes = "Fl\xe4nsch";
    const auto read = ParseQuote(SerializeQuote(quote));
    ASSERT_TRUE(std::holds_alternative<Quote>(read));
    EXPECT_EQ(std::get<Quote>(read).header.notes, "Fl\uFFFDnsch");
}

// One line per pass plan. The wire alternates between 0 and 1, and the material cycles through 0
// to 4. Entries are saved by their names, so a reordered list would still read back the same
// entries.
TEST(QuoteFile, KeepsEveryListEntryByItsName) {
    Quote saved;
    for (int plan = 0; plan < static_cast<int>(PassPlans().size()); ++plan) {
        QuoteLine& line = saved.lines.emplace_back();
        line.wire = plan % 2;
        line.material = plan % 5;
        line.plan = plan;
    }
    const std::string text = SerializeQuote(saved);
    // The search text also fixes the layout: a key, a colon and one space before the value.
    EXPECT_NE(text.find("\"plan\": \"Rough + 4 skims (Best)\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"wire\": \"Zinc Coated\""), std::string::npos) << text;
    EXPECT_EQ(std::get<Quote>(ParseQuote(text)), saved);
}

// Two-space indentation, with "format" and "version" first. An empty quote ends with an empty
// "lines" list and a final newline.
TEST(QuoteFile, StartsWithItsFormatAndVersion) {
    const std::string text = SerializeQuote(Quote{});
    EXPECT_TRUE(text.starts_with("{\n  \"format\": \"velmora-quote\",\n  \"version\": 1,\n"))
        << text;
    EXPECT_TRUE(text.ends_with("\"lines\": []\n}\n")) << text;
    EXPECT_EQ(std::get<Quote>(ParseQuote(text)), Quote{});
}

// Only the extension of the last path component counts, and it is matched in any case.
TEST(QuoteFile, IsTakenForAQuoteByItsExtensionInAnyCase) {
    struct Case {
        const char* path;
        bool quote;
    };
    const Case cases[] = {
        {"Q-17.velmora", true},
        {"/home/anna/quotes/Q 17.Velmora", true},
        {"Q-17.VELMORA", true},
        {"part.dxf", false},
        {"quotes.velmora/part.dxf", false},
        {"Q-17.velmora.bak", false},
        {"Q-17velmora", false},
        {".velmora", false},  // a hidden file of that name, without an extension
        {"Q-17.velmor", false},
        {"Q-17.velmoraa", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsQuoteFileName(c.path), c.quote) << c.path;
    }
}

// The saved text of FullQuote as JSON, to be spoiled.
Json Saved() {
    // Parsed afresh on each call, so each case spoils its own copy.
    return Json::parse(SerializeQuote(FullQuote()));
}

// The words of the JSON parser, which mean nothing to the person who opens
// the file.
void ExpectNoParserWords(const std::string& message) {
    // Each word is one a JSON parser's error text could contain; finding any of them fails the
    // test.
    for (const char* word : {"syntax error", "parse error", "parse_error", "json.exception",
                             "unexpected", "end of input", "literal", "last read"}) {
        EXPECT_EQ(message.find(word), std::string::npos) << message;
    }
}

// A successful parse returns "read as a quote", so a test that expects an error shows plainly when
// none came. Every error message is also checked for parser words.
std::string Error(std::string_view text) {
    const auto read = ParseQuote(text);
    if (std::holds_alternative<Quote>(read)) {
        return "read as a quote";
    }
    const std::string message = std::get<QuoteFileError>(read).Text();
    ExpectNoParserWords(message);
    return message;
}

std::string JsonError(const Json& json) {
    return Error(json.dump());
}

// For each header field, a text is replaced by a number and a number by a text, then both by a
// list. The messages depend only on the field's expected kind.
TEST(QuoteFile, RefusesAWrongTypeInEachField) {
    const Json saved = Saved();
    for (const auto& [name, value] : saved["header"].items()) {
        SCOPED_TRACE(name);
        Json json = Saved();
        json["header"][name] = value.is_string() ? Json(5) : Json("45");
        EXPECT_EQ(JsonError(json),
                  "header." + name + ": " +
                      (value.is_string() ? "it is not a text" : "it is not a whole number"));
        json["header"][name] = Json::array({"x"});
        EXPECT_EQ(JsonError(json),
                  "header." + name + ": " +
                      (value.is_string() ? "it is not a text" : "it is not a whole number"));
    }
    const std::set<std::string> lists{"wire", "material", "plan"};
    for (const auto& [name, value] : saved["lines"][0].items()) {
        SCOPED_TRACE(name);
        // Paths count lines from 0, so lines[1] is the second line, the one spoiled below. wire,
        // material and plan take an entry name or null, so their message differs.
        const std::string expected =
            "lines[1]." + name + ": " +
            (lists.contains(name) ? "it is not the name of an entry of its list, or null"
                                  : "it is not a text");
        for (const Json& wrong : {Json(5), Json(true), Json::object()}) {
            Json json = Saved();
            json["lines"][1][name] = wrong;
            EXPECT_EQ(JsonError(json), expected) << wrong;
        }
    }
    struct Case {
        const char* what;
        const char* pointer;
        Json value;
        const char* error;
    };
    // A version or validity of 1.5 is a JSON number but not a whole one, and is refused as such.
    const Case cases[] = {
        {"a header that is a list", "/header", Json::array(),
         "header: it is not an object of fields"},
        {"lines that are an object", "/lines", Json::object(), "lines: it is not a list of lines"},
        {"a line that is a text", "/lines/1", "line",
         "lines[1]: it is not a line: an object of fields"},
        {"a version that is a text", "/version", "1", "version: it is not a whole number"},
        {"a version with a fraction", "/version", 1.5, "version: it is not a whole number"},
        {"a validity with a fraction", "/header/validity_days", 1.5,
         "header.validity_days: it is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = Saved();
        json[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(JsonError(json), c.error);
    }
}

// Texts in the file are checked with the same rules and messages as the parts-list reader. The
// file is stricter, though: units must be lowercase, a material must match its name exactly, and a
// plan cannot be given by number. A day that is not in the calendar is refused like a date in
// another form. The largest 64-bit value does not wrap into range.
TEST(QuoteFile, RefusesValuesOutsideTheirRanges) {
    struct Case {
        const char* what;
        const char* pointer;
        Json value;
        const char* error;
    };
    const Case cases[] = {
        {"a quantity of 10^9", "/lines/0/quantity", "1000000000",
         "lines[0].quantity: Quantity is a whole number from 1 to 100000"},
        {"a negative rate", "/lines/1/rate", "-95",
         "lines[1].rate: Rate per hour is none (empty) or a number from 0 to 1000000 with at most "
         "two decimals"},
        {"starts with a fraction", "/lines/0/starts", "1.5",
         "lines[0].starts: Starts per part is a whole number from 0 to 10000"},
        {"a setup with a decimal comma", "/lines/0/setup", "1,5",
         "lines[0].setup: Setup is a number of minutes from 0 to 1000000 with at most two "
         "decimals"},
        {"a minimum charge in words", "/lines/0/minimum", "a little",
         "lines[0].minimum: Minimum charge is none (empty) or a number from 0 to 100000000 with "
         "at most two decimals"},
        {"a drawing's units in words", "/lines/0/units", "inches",
         "lines[0].units: \"inches\" is not a unit of a drawing: in, mm, cm, ft or m"},
        {"a drawing's units in capitals", "/lines/1/units", "MM",
         "lines[1].units: \"MM\" is not a unit of a drawing: in, mm, cm, ft or m"},
        {"an unknown wire", "/lines/0/wire", "Copper",
         "lines[0].wire: \"Copper\" is not a wire of the list"},
        {"a material in other letters", "/lines/0/material", "steel",
         "lines[0].material: \"steel\" is not a material of the list"},
        {"a plan by its number", "/lines/0/plan", "8",
         "lines[0].plan: \"8\" is not a pass plan of the list"},
        {"a tax above 100 %", "/header/tax_percent", "100.5",
         "header.tax_percent: Tax is a percentage from 0 to 100 with at most four decimals, or "
         "nothing for none"},
        {"a date in another form", "/header/date", "12/12/2026",
         "header.date: it is not a date written as 2026-12-12"},
        {"a day that is not in the calendar", "/header/date", "2026-02-29",
         "header.date: it is not a date written as 2026-12-12"},
        {"a negative validity", "/header/validity_days", -1,
         "header.validity_days: it is not a number of days from 0 to 3650"},
        {"too long a validity", "/header/validity_days", 3651,
         "header.validity_days: it is not a number of days from 0 to 3650"},
        {"the largest whole number as a validity", "/header/validity_days",
         std::numeric_limits<std::uint64_t>::max(),
         "header.validity_days: it is not a number of days from 0 to 3650"},
        {"a negative revision", "/header/revision", -1,
         "header.revision: it is not a revision from 0 to 1000000000"},
        {"a revision beyond the highest", "/header/revision", 1'000'000'001,
         "header.revision: it is not a revision from 0 to 1000000000"},
        {"a revision in words", "/header/revision", "3",
         "header.revision: it is not a whole number"},
        {"too long a text", "/header/notes", std::string(kMaxTextBytes + 1, 'n'),
         "header.notes: it is longer than 16 KB"},
        {"a field unknown to a line", "/lines/2/colour", "red",
         "lines[2].colour: it is not a field of a quote line"},
        {"a field unknown to the header", "/header/fax", "",
         "header.fax: it is not a field of a quote's header"},
        {"a field unknown to a quote", "/window", Json::object(),
         "window: it is not a field of a quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json = Saved();
        json[Json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(JsonError(json), c.error);
    }
    // The longest text is taken.
    Json longest = Saved();
    longest["header"]["notes"] = std::string(kMaxTextBytes, 'n');
    EXPECT_EQ(JsonError(longest), "read as a quote");
}

// A missing key is named by its path, whether it is a line's field, a header field or a top-level
// part.
TEST(QuoteFile, RefusesAMissingOrRepeatedField) {
    Json no_minimum = Saved();
    no_minimum["lines"][1].erase("minimum");
    EXPECT_EQ(JsonError(no_minimum), "lines[1].minimum: it is missing");
    Json no_date = Saved();
    no_date["header"].erase("date");
    EXPECT_EQ(JsonError(no_date), "header.date: it is missing");
    Json no_lines = Saved();
    no_lines.erase("lines");
    EXPECT_EQ(JsonError(no_lines), "lines: it is missing");
    Json no_header = Saved();
    no_header.erase("header");
    EXPECT_EQ(JsonError(no_header), "header: it is missing");

    std::string twice = SerializeQuote(FullQuote());
    const auto part = twice.find("\"part\": \"Bracket 12-A\",");
    twice.insert(part, "\"part\": \"Other\",\n");
    EXPECT_EQ(Error(twice), "lines[0].part: it appears twice");
}

TEST(QuoteFile, NamesThePlaceWhereTheTextIsDamaged) {
    const std::string whole = SerializeQuote(FullQuote());
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a file cut short", "{\n  \"format\": \"velmora-quote\",\n  \"version\": 1,\n  \"hea",
         "it ends before the quote is complete"},
        {"a missing comma", "{\"format\": \"velmora-quote\"\n \"version\": 1}",
         "line 2, column 10: the file is damaged: it is not JSON there"},
        {"a word that is not JSON", "{\"format\": \"velmora-quote\", \"version\": one}",
         "line 1, column 40: the file is damaged: it is not JSON there"},
        {"text after the quote", whole + "x",
         "line 72, column 1: the file is damaged: more follows the end of the file"},
        {"a byte that is not UTF-8", "{\"format\": \"velmora-\xff\"}",
         "line 1, column 21: the file is damaged: a byte that is not UTF-8"},
        {"a line break inside a text",
         "{\"format\": \"velmora-quote\", \"header\": {\"notes\": \"a\nb\"}}",
         "line 1, column 51: the file is damaged: a control character in a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Error(c.text), c.error);
    }
    // Cut anywhere, the saved text ends before the quote is complete, never
    // read as a part of the quote.
    for (std::size_t length = 1; length < whole.size() - 1; length += 7) {
        EXPECT_EQ(Error(whole.substr(0, length)), "it ends before the quote is complete") << length;
    }
}

// Text that is not JSON, even the start of another format's file, reads as "not a Velmora quote".
// Valid JSON without the right format adds that the format is missing. A newer version is reported
// before its unknown field. An empty file or one of blanks is "empty".
TEST(QuoteFile, RefusesAFileThatIsNotAQuoteOrIsFromANewerVersion) {
    constexpr const char* kNotJson = "it is not a Velmora quote";
    constexpr const char* kNotAQuote =
        "it is not a Velmora quote: it has no \"format\": \"velmora-quote\"";
    Json other_cut = Saved();
    other_cut["format"] = "velmora-settings";
    const std::string other_cut_short = other_cut.dump().substr(0, 60);
    Json newer = Saved();
    newer["version"] = 2;
    newer["lines"][0]["colour"] = "red";  // a field that version may have
    Json other = Saved();
    other["format"] = "velmora-settings";
    Json no_format = Saved();
    no_format.erase("format");
    Json version_zero = Saved();
    version_zero["version"] = 0;
    Json no_version = Saved();
    no_version.erase("version");
    struct Case {
        const char* what;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"a newer version", newer.dump(),
         "it was saved by a newer Velmora (file version 2); this one reads version 1"},
        {"another format", other.dump(), kNotAQuote},
        {"no format", no_format.dump(), kNotAQuote},
        {"an empty file", "", "it is empty"},
        {"a file of blank lines", " \r\n\t\n", "it is empty"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), kNotJson},
        {"a drawing", "  0\nSECTION\n  2\nENTITIES\n", kNotJson},
        {"a note", "Call Anna", kNotJson},
        {"a list cut short", "[1, 2", kNotJson},
        {"another format cut short", other_cut_short, kNotJson},
        {"a list", "[1, 2]", kNotAQuote},
        {"a number", "42", kNotAQuote},
        {"an empty object", "{}", kNotAQuote},
        {"version 0", version_zero.dump(), "version: there is no file version 0"},
        {"no version", no_version.dump(), "version: it is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Error(c.text), c.error);
    }
}

// A million '[' stop at a depth of 64. Nesting inside a field names that field.
TEST(QuoteFile, StopsAtOnceOnTooDeepANestingOrTooManyLines) {
    EXPECT_EQ(Error(std::string(1'000'000, '[')), "it is nested more than 64 deep");
    Json deep = Saved();
    std::string nested = deep.dump();
    nested.insert(nested.find("\"Q-2026-017\""), std::string(100, '['));
    EXPECT_EQ(Error(nested), "header.quote_number: it is nested more than 64 deep");

    // The list is never closed, so the count limit is checked while reading, not after the text
    // ends.
    std::string many = R"({"format": "velmora-quote", "version": 1, "lines": [)";
    for (std::size_t line = 0; line <= kMaxQuoteLines; ++line) {
        many += "{},";
    }
    EXPECT_EQ(Error(many), "lines: there are more than 100000 lines");
}

// A folder of its own for each test, removed after it.
class QuoteFileOnDisk : public ::testing::Test {
  protected:
    // The folder is named by the test and the process id, and anything left from an earlier run is
    // removed first.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Read in binary so bytes are compared exactly as written.
    static std::string Bytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Sorted so that the order is stable; a "q.velmora.saving-" file sorts after "q.velmora".
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

// A successful save leaves only the named file, with no temporary beside it.
TEST_F(QuoteFileOnDisk, ReadsBackWhatItWrote) {
    const std::filesystem::path path = folder_ / "Q-2026-017.velmora";
    ASSERT_EQ(WriteFileWhole(path, SerializeQuote(FullQuote())), std::nullopt);
    EXPECT_EQ(Files(), std::vector<std::string>{"Q-2026-017.velmora"});
    const auto read = ReadQuoteFile(path);
    ASSERT_TRUE(std::holds_alternative<Quote>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<Quote>(read), FullQuote());

    // Saved again over itself, with its permissions kept.
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // Saving over a file with owner-only permissions keeps those permissions.
    ASSERT_EQ(WriteFileWhole(path, SerializeQuote(Quote{})), std::nullopt);
    EXPECT_EQ(std::get<Quote>(ReadQuoteFile(path)), Quote{});
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(Files(), std::vector<std::string>{"Q-2026-017.velmora"});
}

// ReadQuoteFile returns its errors as text, prefixed with "Cannot open" and the file name.
TEST_F(QuoteFileOnDisk, NamesTheFileItCannotRead) {
    EXPECT_EQ(std::get<std::string>(ReadQuoteFile(folder_ / "none.velmora")),
              "Cannot open \"none.velmora\": No such file or directory");
    std::ofstream(folder_ / "notes.velmora") << "Call Anna";
    EXPECT_EQ(std::get<std::string>(ReadQuoteFile(folder_ / "notes.velmora")),
              "Cannot open \"notes.velmora\": it is not a Velmora quote");
    EXPECT_EQ(std::get<std::string>(ReadQuoteFile(folder_)),
              "Cannot open \"" + folder_.filename().string() + "\": it is not a file");
    // A named pipe that nobody writes is refused, not waited on.
    const std::filesystem::path pipe = folder_ / "pipe.velmora";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(std::get<std::string>(ReadQuoteFile(pipe)),
              "Cannot open \"pipe.velmora\": it is not a file");
    // A file too large to be a quote is refused by its size, before it is
    // read: this one takes no room on the disk.
    const std::filesystem::path huge = folder_ / "huge.velmora";
    // resize_file makes the file sparse, so it is one byte over the limit without filling the
    // disk.
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, kMaxQuoteFileBytes + 1);
    EXPECT_EQ(std::get<std::string>(ReadQuoteFile(huge)),
              "Cannot open \"huge.velmora\": it is larger than 64 MB");
    // WriteFileWhole returns no value on success and an error text otherwise.
    EXPECT_EQ(*WriteFileWhole(folder_ / "no folder" / "q.velmora", SerializeQuote(Quote{})),
              "cannot create a file in its folder: No such file or directory");
}

// A quote whose file is far larger than the limit the saves below run into.
Quote LargeQuote() {
    // Replaces FullQuote's lines with 2000 copies of the checked line, so the text is far larger
    // than the 64 KB limit used below.
    Quote quote = FullQuote();
    quote.lines.assign(2000, examples::CheckedLine());
    return quote;
}

// Saves in a child process that may write no more than `limit` bytes to a
// file, which the system enforces halfway through the save; gives how the
// child ended.
int SaveWithinLimit(const std::filesystem::path& path, rlim_t limit, bool ignore_signal) {
    // The child sets RLIMIT_FSIZE. Writing past it raises SIGXFSZ, which kills the child unless
    // the signal is ignored, in which case the write fails with "File too large" and the child
    // exits with 3. _exit ends the child without running the test framework's exit handlers. The
    // parent returns the raw wait status.
    const pid_t child = ::fork();
    if (child == 0) {
        if (ignore_signal) {
            ::signal(SIGXFSZ, SIG_IGN);
        }
        const rlimit small{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &small);
        const auto error = WriteFileWhole(path, SerializeQuote(LargeQuote()));
        ::_exit(error && error->find("File too large") != std::string::npos ? 3 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The save writes to a temporary file beside the target, so the kill stops it there and leaves the
// old file unchanged.
TEST_F(QuoteFileOnDisk, LeavesTheOldFileWholeWhenTheSavingProcessIsKilledHalfway) {
    const std::filesystem::path path = folder_ / "q.velmora";
    ASSERT_EQ(WriteFileWhole(path, SerializeQuote(FullQuote())), std::nullopt);
    const std::string old = Bytes(path);
    ASSERT_GT(SerializeQuote(LargeQuote()).size(), 100'000U);

    // Killed by the signal the system sends for a file beyond the limit.
    const int status = SaveWithinLimit(path, 64 * 1024, false);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(std::get<Quote>(ReadQuoteFile(path)), FullQuote());
    // What the killed save had written lies beside it, unread.
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), 2U);
    EXPECT_TRUE(files[1].starts_with("q.velmora.saving-")) << files[1];
    // The temporary file holds exactly the 64 KB the limit allowed.
    EXPECT_EQ(std::filesystem::file_size(folder_ / files[1]), 64U * 1024);
}

// With the signal ignored, the save reports the failure, and the temporary file is removed,
// leaving only the old file.
TEST_F(QuoteFileOnDisk, LeavesTheOldFileWholeWhenTheDiskHasNoRoom) {
    const std::filesystem::path path = folder_ / "q.velmora";
    ASSERT_EQ(WriteFileWhole(path, SerializeQuote(FullQuote())), std::nullopt);
    const std::string old = Bytes(path);

    // The write fails as on a full disk, and the save says so.
    const int status = SaveWithinLimit(path, 64 * 1024, true);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Bytes(path), old);
    EXPECT_EQ(Files(), std::vector<std::string>{"q.velmora"});
}

}  // namespace
}  // namespace velmora
