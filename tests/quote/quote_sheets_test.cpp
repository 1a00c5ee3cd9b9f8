#include "quote/quote_sheets.h"

#include <gtest/gtest.h>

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

TEST(CustomerQuoteHtml, SaysWhyALineHasNoFiguresAndTheQuoteNoTotal) {
    const std::string html = CustomerQuoteHtml(ThreeLineQuote(), Shop(), {});
    EXPECT_NE(html.find(" No POWER SETTING for this height"), std::string::npos) << html;
    EXPECT_NE(html.find("No total: "), std::string::npos) << html;
}

TEST(QuoteSheets, ShowEachLinesPictureWhereItHasOne) {
    const std::vector<LinePicture> pictures{{1, "line-2.png", 240, 160}};
    const Quote quote = ThreeLineQuote();
    for (const std::string& html :
         {CustomerQuoteHtml(quote, Shop(), pictures), JobSheetHtml(quote, pictures)}) {
        EXPECT_NE(html.find("<img src=\"line-2.png\" width=\"240\" height=\"160\""),
                  std::string::npos);
        EXPECT_EQ(html.find("<img", html.find("<img") + 1), std::string::npos);
    }
}

// The job sheet is the estimate's sheet of every line, for the shop.
TEST(JobSheetHtml, GivesEachLineItsEstimateWithBandsSpeedsAndItsJob) {
    const std::string html = JobSheetHtml(ThreeLineQuote(), {});
    for (const char* expected :
         {"Job sheet", "Quote Q-0042", "1. Bracket 12-A revision C", "2. Shim", "3. Too thick",
          "12.6 in/h", "23 h 50 min", "No estimate:  No POWER SETTING for this height",
          "Note: Times are based on perfect conditions."}) {
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
    }
}

TEST(SheetFileName, NamesTheQuoteAndTheCustomerInAName) {
    QuoteHeader header;
    EXPECT_EQ(SheetFileName(header), "Quote.pdf");
    header.quote_number = "Q-0042";
    EXPECT_EQ(SheetFileName(header), "Quote Q-0042.pdf");
    header.customer_name = "Acme/Tools: \"East\"";
    EXPECT_EQ(SheetFileName(header), "Quote Q-0042 Acme-Tools- -East-.pdf");
}

}  // namespace
}  // namespace velmora
