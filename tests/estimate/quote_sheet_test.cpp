/*
 * Tests the quote sheet that QuoteSheetText and QuoteSheetHtml build from an Estimate and an
 * optional job with its quote: its exact column layout, which job lines appear, widths at extreme
 * values, and empty output when no results are shown. BestPlan and Job supply the estimate and the
 * job. Lines and Block cut plain text into the blocks the tests compare. VisibleWords and Words
 * reduce the HTML and the text to word lists, so both forms can be checked for the same reading.
 */
#include "estimate/quote_sheet.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <variant>
#include <vector>
#include "examples.h"

namespace velmora {
namespace {

using examples::Calculated;

// The best plan at the start values: Brass, Steel, 0.9 in, 7 in; 2 h 4 min.
Estimate BestPlan() {
    return Calculated(0, 4, "0.9", "7", 7);
}

// A reference, so every test reads the one checked job that the shared examples define.
constexpr const JobInputs& kExample = examples::kCheckedJob;

// A job with its quote; a failure when the inputs have none.
JobLines Job(const JobInputs& inputs) {
    // QuoteJob gives a variant. When it holds no JobQuote, the non-fatal ADD_FAILURE lets the test
    // go on with an empty quote, so later expectations still report.
    const auto quoted = QuoteJob(inputs);
    if (!std::holds_alternative<JobQuote>(quoted)) {
        ADD_FAILURE() << "the job has no quote";
        return {inputs, {}};
    }
    return {inputs, std::get<JobQuote>(quoted)};
}

// getline drops each '\n' and adds no entry after the final one, while blank lines in the middle
// stay as empty strings that Block uses as ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The lines from the first that starts with `first` up to the next empty
// line.
std::vector<std::string> Block(const std::string& text, std::string_view first) {
    std::vector<std::string> block;
    for (const std::string& line : Lines(text)) {
        // Lines before the first match are skipped; after it, each non-empty line is kept and the
        // first empty line stops the loop. With no match the block is empty. The prefix "Cut "
        // includes the blank so it cannot match "Cutting per part:".
        if (block.empty() ? line.starts_with(first) : !line.empty()) {
            block.push_back(line);
        } else if (!block.empty()) {
            break;
        }
    }
    return block;
}

// The words of an HTML body in order, its tags read as blanks: what a
// reader sees of it, to compare with the plain text.
std::vector<std::string> VisibleWords(const std::string& html) {
    std::string text;
    bool in_tag = false;
    // Reading starts at "<body>", so the head is skipped; if it is absent, find gives npos and
    // substr throws std::out_of_range. Each '<' or '>' becomes a blank, so "<td>a</td><td>b</td>"
    // gives the words a and b.
    for (const char c : html.substr(html.find("<body>"))) {
        if (c == '<' || c == '>') {
            in_tag = c == '<';
            text += ' ';
        } else if (!in_tag) {
            text += c;
        }
    }
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        // A non-breaking space is blank to a reader, so it is dropped as a word; other entities
        // stay as written.
        if (word != "&nbsp;") {
            words.push_back(word);
        }
    }
    return words;
}

// Splitting on whitespace drops the column padding, so the text can be compared word for word with
// the HTML.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(QuoteSheetText, LaysOutTheCheckedExampleInColumns) {
    const JobLines job = Job(kExample);
    // The figures trace as follows. The rows sum to 33 + 32 + 32 + 6 + 21 = 124 min, and 10 % of
    // that, 12.4, shows as 13. One part takes 124 + 13 + 3 = 140 min, and the lot takes 10 × 140 +
    // 30 = 1430 min = 23 h 50 min. At 95 an hour that is 1430 / 60 × 95 = 2264.17, and a tenth of
    // it is 226.42.
    EXPECT_EQ(QuoteSheetText(BestPlan(), &job, "2026-12-12"),
              "Velmora job quote\n"
              "Date: 2026-12-12\n"
              "\n"
              "Wire:      Brass\n"
              "Diameter:  .010\n"
              "Material:  Steel\n"
              "Plan:      Rough + 4 skims (Best)\n"
              "Thickness: 0.9 in\n"
              "Length:    7 in\n"
              "\n"
              "Cut           Pass           Band                  Speed  Hours  Minutes\n"
              "Rough cut     Rough cut      over 0.8 to 1 in  12.6 in/h      0       33\n"
              "1st skim cut  Accuracy skim  over 0.8 to 1 in  12.8 in/h      0       32\n"
              "2nd skim cut  Accuracy skim  over 0.8 to 1 in  12.8 in/h      0       32\n"
              "3rd skim cut  Finish skim    over 0.8 to 1 in  65.8 in/h      0        6\n"
              "4th skim cut  Final skim     over 0.8 to 1 in  19.6 in/h      0       21\n"
              "Total                                                         2        4\n"
              "\n"
              "Quantity:                    10\n"
              "Starts per part:              2\n"
              "Minutes per start:          1.5\n"
              "Setup minutes:               30\n"
              "Allowance:                 10 %\n"
              "Rate per hour:               95\n"
              "\n"
              "Cutting per part:     2 h 4 min\n"
              "Allowance per part:  0 h 13 min\n"
              "Threading per part:   0 h 3 min\n"
              "Time per part:       2 h 20 min\n"
              "Lot time:           23 h 50 min\n"
              "Lot cost:               2264.17\n"
              "Cost per part:           226.42\n"
              "\n"
              "Note: Times are based on perfect conditions.\n"
              "Estimate, not a binding offer\n");
}

TEST(QuoteSheetText, ShowsOnlyTheJobLinesThatWereGiven) {
    struct Case {
        const char* what;
        std::optional<JobInputs> job;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    JobInputs no_rate = kExample;
    no_rate.rate_per_hour = std::nullopt;
    JobInputs charge_without_rate = no_rate;
    charge_without_rate.minimum_charge = 250.5;
    JobInputs charge_below_cost = kExample;
    charge_below_cost.minimum_charge = 100;
    JobInputs charge_above_cost = kExample;
    charge_above_cost.minimum_charge = 3000;
    // Without a job no job lines appear, and without a rate no cost lines appear, though a minimum
    // charge is still listed. A charge below the cost leaves the lot cost. A charge above it
    // replaces the lot cost, giving 3000 / 10 = 300.00 a part, and the longer label widens the
    // value column.
    const Case cases[] = {
        {"no job",
         std::nullopt,
         {"Total"},
         {"Quantity:", "Setup minutes:", "Cutting per part:", "Lot time:", "Lot cost",
          "Minimum charge"}},
        {"a job without a rate",
         no_rate,
         {"Quantity:                    10\n", "Time per part:       2 h 20 min\n",
          "Lot time:           23 h 50 min\n"},
         {"Rate per hour:", "Lot cost", "Cost per part:", "Minimum charge"}},
        {"a minimum charge without a rate",
         charge_without_rate,
         {"Minimum charge:           250.5\n", "Lot time:           23 h 50 min\n"},
         {"Rate per hour:", "Lot cost", "Cost per part:"}},
        {"a minimum charge below the cost",
         charge_below_cost,
         {"Minimum charge:             100\n", "Lot cost:               2264.17\n",
          "Cost per part:           226.42\n"},
         {"(minimum charge)"}},
        {"a minimum charge above the cost",
         charge_above_cost,
         {"Minimum charge:                   3000\n", "Lot cost (minimum charge):     3000.00\n",
          "Cost per part:                  300.00\n"},
         {"2264.17"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Job runs only for cases with inputs, so the "no job" case passes a null pointer.
        const std::optional<JobLines> job =
            c.job ? std::optional<JobLines>(Job(*c.job)) : std::nullopt;
        // The pointer into the optional stays valid for the whole call, since job outlives it.
        const std::string text = QuoteSheetText(BestPlan(), job ? &*job : nullptr, "2026-12-12");
        for (const std::string& present : c.present) {
            EXPECT_NE(text.find(present), std::string::npos) << present << "\n" << text;
        }
        for (const std::string& absent : c.absent) {
            EXPECT_EQ(text.find(absent), std::string::npos) << absent << "\n" << text;
        }
        EXPECT_TRUE(
            text.ends_with("\nNote: Times are based on perfect conditions.\n"
                           "Estimate, not a binding offer\n"))
            << text;
    }
}

TEST(QuoteSheetText, ShowsMillimetresAndAPassThatDoesNotApply) {
    const std::string text =
        QuoteSheetText(Calculated(0, 0, "0.1", "177.8mm", 4), nullptr, "2026-12-12");
    // 177.8 mm / 25.4 = 7 in, shown next to the typed millimetres.
    EXPECT_EQ(Block(text, "Thickness:"),
              (std::vector<std::string>{"Thickness: 0.1 in", "Length:    177.8 mm = 7 in"}));
    // A pass outside the thickness range shows "does not apply" and no times, so the total is 4 +
    // 10 = 14 min; the Band column is narrower here than in the checked example.
    EXPECT_EQ(Block(text, "Cut "),
              (std::vector<std::string>{
                  "Cut           Pass           Band                 Speed  Hours  Minutes",
                  "Rough cut     Rough cut      0.05 to 0.2 in  100.9 in/h      0        4",
                  "1st skim cut  Accuracy skim  0.05 to 0.2 in   38.9 in/h      0       10",
                  "2nd skim cut  Finish skim    does not apply",
                  "Total                                                        0       14",
              }));
}

// The columns widen to the longest value, a total of 3940092 h and a lot of
// millions of hours and money included.
TEST(QuoteSheetText, KeepsItsColumnsAlignedForTheLongestTimes) {
    const Estimate longest = Calculated(0, 4, "15", "1000000", 2);
    ASSERT_TRUE(longest.ResultsShown());
    // The total traces as 3225806 h 27 + 2 × 357142 h 51 = 3940090 h 129 min = 3940092 h 9 min.
    ASSERT_EQ(longest.total.time, (PassResult{3940092, 9}));
    // The cutting minutes equal the grid total, and every other input sits at the top of its
    // range, except the rate and charge, which keep the money figures small.
    const JobLines job = Job({.cutting_minutes = 3940092 * 60 + 9,
                              .quantity = 100000,
                              .starts_per_part = 10000,
                              .minutes_per_start = 10000,
                              .setup_minutes = 1000000,
                              .allowance_percent = 1000,
                              .rate_per_hour = 0.01,
                              .minimum_charge = 0.5});
    const std::string text = QuoteSheetText(longest, &job, "2026-12-12");
    EXPECT_EQ(Block(text, "Cut "),
              (std::vector<std::string>{
                  "Cut           Pass        Band                     Speed    Hours  Minutes",
                  "Rough cut     Rough cut   over 14 to 15.75 in  0.31 in/h  3225806       27",
                  "1st skim cut  Speed skim  over 14 to 15.75 in   2.8 in/h   357142       51",
                  "2nd skim cut  Speed skim  over 14 to 15.75 in   2.8 in/h   357142       51",
                  "Total                                                     3940092        9",
              }));
    // Every value of the job ends in one column.
    std::vector<std::string> job_lines = Block(text, "Quantity:");
    const std::vector<std::string> figures = Block(text, "Cutting per part:");
    job_lines.insert(job_lines.end(), figures.begin(), figures.end());
    // Seven input lines and seven figure lines; a shorter count means a line is missing from a
    // block.
    ASSERT_EQ(job_lines.size(), 14U) << text;
    for (const std::string& line : job_lines) {
        // Equal line lengths mean the right-aligned values all end in one column, however long the
        // longest.
        EXPECT_EQ(line.size(), job_lines.front().size()) << text;
    }
    EXPECT_NE(text.find("Setup minutes:                     1000000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Lot time:           4500768048333 h 20 min\n"), std::string::npos) << text;
    // Alignment uses spaces only, so the columns hold in any tab width.
    EXPECT_EQ(text.find('\t'), std::string::npos);
}

TEST(QuoteSheet, GivesNothingWhileNoResultsAreShown) {
    const JobLines job = Job(kExample);
    // None of these three estimates shows results, and both forms then give an empty string even
    // when a job is passed.
    for (const Estimate& estimate :
         {Estimate{}, Calculated(0, 4, "7", "7", 7), Calculated(-1, 4, "0.9", "7", 7)}) {
        EXPECT_EQ(QuoteSheetText(estimate, &job, "2026-12-12"), "");
        EXPECT_EQ(QuoteSheetHtml(estimate, &job, "2026-12-12"), "");
    }
}

TEST(QuoteSheetHtml, IsACompleteDocumentThatEndsWithTheNoteAndTheLastLine) {
    const JobLines job = Job(kExample);
    const std::string html = QuoteSheetHtml(BestPlan(), &job, "2026-12-12");
    EXPECT_TRUE(html.starts_with("<html>")) << html;
    EXPECT_NE(html.find("<h1>Velmora job quote</h1>\n<p>Date: 2026-12-12</p>\n"), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td align=\"left\">Rough + 4 skims (Best)</td>"), std::string::npos)
        << html;
    // Text cells are aligned left and numbers right, matching the plain text's columns.
    EXPECT_NE(html.find("<tr><td align=\"left\">Rough cut</td><td align=\"left\">Rough cut</td>"
                        "<td align=\"left\">over 0.8 to 1 in</td>"
                        "<td align=\"right\">12.6 in/h</td><td align=\"right\">0</td>"
                        "<td align=\"right\">33</td></tr>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td align=\"left\">Lot cost:</td><td align=\"right\">2264.17</td>"),
              std::string::npos)
        << html;
    EXPECT_TRUE(
        html.ends_with("<p>Note: Times are based on perfect conditions.</p>\n"
                       "<p>Estimate, not a binding offer</p>\n"
                       "</body></html>\n"))
        << html;
}

// Whatever the form, a reader sees the same words in the same order.
TEST(QuoteSheetHtml, HoldsWhatThePlainTextHolds) {
    JobInputs charge_above_cost = kExample;
    charge_above_cost.minimum_charge = 3000;
    const JobLines example = Job(kExample);
    const JobLines charged = Job(charge_above_cost);
    struct Case {
        const char* what;
        Estimate estimate;
        const JobLines* job;
    };
    // The cases cover the full sheet, the sheet without job lines, the minimum-charge lines, and
    // the millimetre and does-not-apply rows.
    const Case cases[] = {
        {"the checked example", BestPlan(), &example},
        {"no job", BestPlan(), nullptr},
        {"a minimum charge", BestPlan(), &charged},
        {"millimetres and a pass that does not apply", Calculated(0, 0, "0.1", "177.8mm", 4),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VisibleWords(QuoteSheetHtml(c.estimate, c.job, "2026-12-12")),
                  Words(QuoteSheetText(c.estimate, c.job, "2026-12-12")));
    }
}

TEST(QuoteSheetHtml, EscapesTheTextsItInserts) {
    // The date is escaped before insertion, so markup in it is shown as text.
    EXPECT_NE(QuoteSheetHtml(BestPlan(), nullptr, "<b>12 & 13 \"Dec\"</b>")
                  .find("<p>Date: &lt;b&gt;12 &amp; 13 &quot;Dec&quot;&lt;/b&gt;</p>"),
              std::string::npos);
    struct Case {
        const char* text;
        const char* escaped;
    };
    // An empty text stays empty, and an apostrophe is left as is. An existing entity is escaped
    // again, so escaping twice changes the text.
    const Case cases[] = {
        {"", ""},
        {"Rough + 2 skims (Finish)", "Rough + 2 skims (Finish)"},
        {"a<b>c", "a&lt;b&gt;c"},
        {"&amp;", "&amp;amp;"},
        {"\"'\"", "&quot;'&quot;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HtmlEscaped(c.text), c.escaped) << c.text;
    }
}

}  // namespace
}  // namespace velmora
