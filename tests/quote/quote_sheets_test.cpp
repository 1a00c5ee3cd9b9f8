#include "quote/quote_sheets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "examples.h"

namespace velmora {
namespace {

Quote ThreeLineQuote() {
    Quote quote;
    quote.header.customer_name = "Acme <Tools> & Co";
    quote.header.customer_address = "1 Main St\nSpringfield";
    quote.header.quote_number = "Q-0042";
    quote.header.date = "2026-12-12";
    quote.header.validity_days = 30;
    quote.header.tax_percent = "10";
    quote.header.lead_time = "2 weeks";
    quote.lines.push_back(examples::CheckedLine());
    QuoteLine minimum = examples::CheckedLine();
    minimum.part = "Shim";
    minimum.job.quantity = "1";
    minimum.job.minimum_charge = "500";
    quote.lines.push_back(minimum);
    QuoteLine bad = examples::CheckedLine();
    bad.part = "Too thick";
    bad.thickness_text = "7";
    quote.lines.push_back(bad);
    return quote;
}

ShopSettings Shop() {
    ShopSettings shop;
    shop.name = "Wire & Co";
    shop.address = "Unit 4\nIndustrial Park";
    shop.phone = "555-0100";
    return shop;
}

// The customer quote says what the customer buys and what it costs, and
// nothing of how the shop works it out.
TEST(CustomerQuoteHtml, GivesThePartsPricesAndTotalsButNoSpeedsBandsOrRates) {
    Quote quote = ThreeLineQuote();
    quote.lines.pop_back();  // the line without figures
    const std::string html = CustomerQuoteHtml(quote, Shop(), {});
    for (const char* expected : {"Wire &amp; Co",
                                 "Unit 4<br>Industrial Park",
                                 "555-0100",
                                 "Quote",
                                 "Q-0042",
                                 "Date: 2026-12-12",
                                 "Valid until: 2027-01-11",
                                 "Acme &lt;Tools&gt; &amp; Co",
                                 "1 Main St<br>Springfield",
                                 "Bracket 12-A",
                                 ">C<",
                                 ">Steel<",
                                 "0.9 in",
                                 "$226.42",
                                 "$2264.20",
                                 "minimum charge",
                                 "$500.00",
                                 "$2764.20",
                                 "Tax (10 %)",
                                 "$276.42",
                                 "$3040.62",
                                 "Lead time:</b> 2 weeks"}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected << "\n" << html;
    }
    for (const char* absent : {"in/h", "Band", "Rate", "rate", "Allowance", "95"}) {
        EXPECT_EQ(html.find(absent), std::string::npos) << absent;
    }
}

// What goes to a customer is priced and numbered: a quote with a line that
// has no price, with no total or with no number gives no customer quote but
// says why.
TEST(CustomerQuoteRefusal, NamesEachLineWithoutAPriceAndWhy) {
    const auto with = [](auto change) {
        Quote quote = ThreeLineQuote();
        quote.lines.pop_back();
        change(quote);
        return quote;
    };
    struct Case {
        const char* what;
        Quote quote;
        const char* refusal;  // none when the quote is made
    };
    const Case cases[] = {
        {"every line priced", with([](Quote&) {}), nullptr},
        {"a thickness above the table", ThreeLineQuote(),
         "The customer quote can't be made while a line has no price:\n"
         "line 3, Too thick: no POWER SETTING for this height"},
        {"a line without a rate and one too thin, and a part without a name",
         with([](Quote& quote) {
             quote.lines[0].job.rate_per_hour.clear();
             quote.lines[1].thickness_text = "0.01";
             quote.lines[1].part.clear();
         }),
         "The customer quote can't be made while lines have no price:\n"
         "line 1, Bracket 12-A: it has no rate per hour\n"
         "line 2: part is to small, try a bigger thichness"},
        {"a job value refused", with([](Quote& quote) { quote.lines[1].job.quantity = "0"; }),
         "The customer quote can't be made while a line has no price:\n"
         "line 2, Shim: quantity is a whole number from 1 to 100000"},
        {"a tax that is not one", with([](Quote& quote) { quote.header.tax_percent = "ten"; }),
         "The customer quote can't be made without its total: tax is a percentage from 0 to 100 "
         "with at most four decimals, or nothing for none"},
        {"no number yet", with([](Quote& quote) { quote.header.quote_number.clear(); }),
         "The customer quote can't be made without the quote's number: save the quote, and the "
         "shop's records give it one, or type one in"},
        {"a number of blanks", with([](Quote& quote) { quote.header.quote_number = " \t "; }),
         "The customer quote can't be made without the quote's number: save the quote, and the "
         "shop's records give it one, or type one in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string html = CustomerQuoteHtml(c.quote, Shop(), {});
        if (c.refusal == nullptr) {
            EXPECT_EQ(CustomerQuoteRefusal(c.quote), std::nullopt);
            EXPECT_NE(html.find("Total"), std::string::npos);
        } else {
            EXPECT_EQ(CustomerQuoteRefusal(c.quote), c.refusal);
            EXPECT_EQ(html, "");
        }
    }
}

// A message box names ten lines; the job sheet has them all.
TEST(CustomerQuoteRefusal, NamesTenLinesAndCountsTheRest) {
    Quote quote = ThreeLineQuote();
    quote.lines.assign(25, quote.lines.back());
    const std::string refusal = CustomerQuoteRefusal(quote).value_or("");
    EXPECT_NE(refusal.find("\nline 10, Too thick: "), std::string::npos) << refusal;
    EXPECT_EQ(refusal.find("line 11"), std::string::npos) << refusal;
    EXPECT_TRUE(refusal.ends_with("height\nand 15 more")) << refusal;
}

TEST(QuoteSheets, ShowEachLinesPictureWhereItHasOne) {
    const std::vector<LinePicture> pictures{{1, "line-2.png", 240, 160}};
    Quote quote = ThreeLineQuote();
    const std::string job_sheet = JobSheetHtml(quote, pictures);
    quote.lines.pop_back();  // the customer is sent priced lines only
    for (const std::string& html : {CustomerQuoteHtml(quote, Shop(), pictures), job_sheet}) {
        EXPECT_NE(html.find("<img src=\"line-2.png\" width=\"240\" height=\"160\""),
                  std::string::npos);
        EXPECT_EQ(html.find("<img", html.find("<img") + 1), std::string::npos);
    }
}

// The job sheet is the estimate's sheet of every line, for the shop.
TEST(JobSheetHtml, GivesEachLineItsEstimateWithBandsSpeedsAndItsJob) {
    const std::string html = JobSheetHtml(ThreeLineQuote(), {});
    for (const char* expected : {"Job sheet", "Quote Q-0042", "1. Bracket 12-A revision C",
                                 "2. Shim", "3. Too thick", "12.6 in/h", "23 h 50 min",
                                 "3. Too thick revision C</h2>\n<p><b>not priced</b>: no POWER "
                                 "SETTING for this height</p>",
                                 "Note: Times are based on perfect conditions."}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
    }
    EXPECT_EQ(html.find("not priced"), html.rfind("not priced")) << html;
    EXPECT_NE(html.find("<p>Quote Q-0042, Acme &lt;Tools&gt; &amp; Co, 2026-12-12</p>"),
              std::string::npos);
}

// The parts of the quote's heading that are empty are left out, not shown
// as empty places between commas.
TEST(JobSheetHtml, NamesTheQuoteWithoutItsEmptyParts) {
    Quote quote = ThreeLineQuote();
    quote.header.date.clear();
    EXPECT_NE(JobSheetHtml(quote, {}).find("<p>Quote Q-0042, Acme &lt;Tools&gt; &amp; Co</p>"),
              std::string::npos);
    quote.header.quote_number.clear();
    quote.header.customer_name.clear();
    EXPECT_NE(JobSheetHtml(quote, {}).find("<h1>Job sheet</h1>\n<p>Quote</p>"), std::string::npos);
}

// The shop still works a line without a rate: its sheet says that it has no
// price, and has its estimate and job.
TEST(JobSheetHtml, MarksALineWithoutAPriceAndKeepsItsEstimate) {
    Quote quote = ThreeLineQuote();
    quote.lines.resize(1);
    quote.lines[0].job.rate_per_hour.clear();
    const std::string html = JobSheetHtml(quote, {});
    const auto marked = html.find("<p><b>not priced</b>: it has no rate per hour</p>");
    ASSERT_NE(marked, std::string::npos) << html;
    EXPECT_GT(html.find("12.6 in/h"), marked);
    EXPECT_NE(html.find("Lot time"), std::string::npos);
}

// A table's header rows are its head, which a page that the table runs onto
// repeats at its top.
TEST(QuoteSheets, PutEachTablesHeaderInItsHead) {
    Quote quote = ThreeLineQuote();
    const std::string job_sheet = JobSheetHtml(quote, {});
    quote.lines.pop_back();
    for (const std::string& html : {CustomerQuoteHtml(quote, Shop(), {}), job_sheet}) {
        std::size_t headers = 0;
        for (auto at = html.find("<tr><th"); at != std::string::npos;
             at = html.find("<tr><th", at + 1)) {
            // The total of a table of cuts is in header cells too, at its end.
            if (html.compare(at + 7, 20, " align=\"left\">Total<") == 0) {
                continue;
            }
            ++headers;
            EXPECT_EQ(html.compare(at - 7, 7, "<thead>"), 0) << html.substr(at - 40, 80);
        }
        EXPECT_GE(headers, 1U);
    }
}

TEST(QuoteSheets, HaveTitlesOfTheirOwn) {
    struct Case {
        const char* number;
        const char* customer;
        const char* customer_quote;
        const char* job_sheet;
    };
    const Case cases[] = {
        {"Q-0042", "Acme Tools", "Quote Q-0042 for Acme Tools", "Job sheet Q-0042"},
        {"Q-0042", "", "Quote Q-0042", "Job sheet Q-0042"},
        {"", "Acme Tools", "Quote for Acme Tools", "Job sheet"},
    };
    for (const Case& c : cases) {
        QuoteHeader header;
        header.quote_number = c.number;
        header.customer_name = c.customer;
        EXPECT_EQ(CustomerQuoteTitle(header), c.customer_quote);
        EXPECT_EQ(JobSheetTitle(header), c.job_sheet);
    }
    Quote quote = ThreeLineQuote();
    EXPECT_NE(JobSheetHtml(quote, {}).find("<title>Job sheet Q-0042</title>"), std::string::npos);
    quote.lines.pop_back();
    EXPECT_NE(CustomerQuoteHtml(quote, Shop(), {})
                  .find("<title>Quote Q-0042 for Acme &lt;Tools&gt; &amp; Co</title>"),
              std::string::npos);
}

TEST(SheetFileName, NamesTheQuoteAndTheCustomerInAName) {
    QuoteHeader header;
    EXPECT_EQ(SheetFileName(header, true), "Quote.pdf");
    EXPECT_EQ(SheetFileName(header, false), "Job sheet.pdf");
    header.quote_number = "Q-0042";
    EXPECT_EQ(SheetFileName(header, true), "Quote Q-0042.pdf");
    header.customer_name = "Acme/Tools: \"East\"";
    EXPECT_EQ(SheetFileName(header, true), "Quote Q-0042 Acme-Tools- -East-.pdf");
    EXPECT_EQ(SheetFileName(header, false), "Job sheet Q-0042.pdf");
    header.quote_number = "Q-7.";
    header.customer_name = "";
    EXPECT_EQ(SheetFileName(header, true), "Quote Q-7.pdf");
    EXPECT_EQ(SheetFileName(header, false), "Job sheet Q-7.pdf");
}

// A name that every file system takes: no character one refuses, no double
// dot, no dot or blank at either end.
TEST(SafeFileNameStem, LeavesNothingAFileSystemRefuses) {
    struct Case {
        std::string text;
        std::string stem;
    };
    const Case cases[] = {
        {"Quote Q-7 Acme Tools", "Quote Q-7 Acme Tools"},
        {"Quote Q-7 A.B.", "Quote Q-7 A.B"},
        {"Quote Q-7. A.B.", "Quote Q-7. A.B"},
        {"Quote Q..7 ...x", "Quote Q.7 .x"},
        {"Quote x/y\\z", "Quote x-y-z"},
        {"Quote a:b*c?d\"e<f>g|h", "Quote a-b-c-d-e-f-g-h"},
        {"Quote a\tb\nc\rd", "Quote a-b-c-d"},
        {std::string("Quote a\0b", 9), "Quote a-b"},
        {"Quote a\x7f"
         "b",
         "Quote a-b"},
        {"Quote a\xc2\x85"
         "b",
         "Quote a-b"},                     // NEXT LINE, a control character
        {"Quote Zürich", "Quote Zürich"},  // letters of other languages kept
        {"Quote Ā", "Quote Ā"},            // U+0100, "\xC4\x80"
        {"...", "Quote"},
        {" . ", "Quote"},
        {".hidden", "hidden"},
        {"", "Quote"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeFileNameStem(c.text), c.stem) << c.text;
    }
}

// A long name is cut to what file systems take, between characters.
TEST(SafeFileNameStem, CutsALongNameBetweenCharacters) {
    std::string text = "Quote ";
    for (int i = 0; i < 100; ++i) {
        text += "ü.";  // two bytes and a dot
    }
    const std::string stem = SafeFileNameStem(text);
    EXPECT_LE(stem.size(), 200U);
    EXPECT_GE(stem.size(), 190U);
    EXPECT_EQ(stem.back(), '\xbc');  // the end of a whole "ü", no dot after it
    EXPECT_TRUE(text.starts_with(stem));
}

}  // namespace
}  // namespace velmora
