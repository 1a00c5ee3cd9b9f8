#include "quote/shop_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

TEST(FollowingQuoteNumber, CountsUpTheLastDigitsKeepingTheirWidth) {
    const std::pair<const char*, const char*> cases[] = {
        {"Q-0041", "Q-0042"},
        {"99", "100"},
        {"Q-0099", "Q-0100"},
        {"Q-9", "Q-10"},
        {"2026-17a", "2026-18a"},
        {"A", "A1"},
        {"", "1"},
        {"Q-999-x", "Q-1000-x"},
    };
    for (const auto& [number, next] : cases) {
        EXPECT_EQ(FollowingQuoteNumber(number), next) << number;
    }
}

TEST(SettingsProblem, NamesTheFirstSettingThatCannotBeUsed) {
    EXPECT_EQ(SettingsProblem(ShopSettings{}), std::nullopt);
    ShopSettings rate;
    rate.rate_per_hour = "95,50";
    EXPECT_EQ(SettingsProblem(rate),
              "Rate per hour is none (empty) or a number from 0 to 1000000 with at most two "
              "decimals");
    ShopSettings tax;
    tax.tax_percent = "101";
    EXPECT_EQ(SettingsProblem(tax), std::string(kTaxMessage));
    ShopSettings validity;
    validity.validity_days = -1;
    EXPECT_TRUE(SettingsProblem(validity).has_value());
    ShopSettings long_name;
    long_name.name = std::string(kMaxTextBytes + 1, 'x');
    EXPECT_TRUE(SettingsProblem(long_name).has_value());
}

TEST(NewQuoteHeader, StartsFromTheShopsValues) {
    ShopSettings shop;
    shop.next_quote_number = "Q-0042";
    shop.currency_symbol = "€";
    shop.tax_percent = "19";
    shop.validity_days = 14;
    shop.payment_terms = "30 days net";
    const QuoteHeader header = NewQuoteHeader(shop, "2026-12-12");
    // The shop's records give the number when the quote is first saved.
    EXPECT_EQ(header.quote_number, "");
    EXPECT_EQ(header.date, "2026-12-12");
    EXPECT_EQ(header.currency_symbol, "€");
    EXPECT_EQ(header.tax_percent, "19");
    EXPECT_EQ(header.validity_days, 14);
    EXPECT_EQ(header.payment_terms, "30 days net");
    EXPECT_EQ(ValidUntil(header), "2026-12-26");
}

}  // namespace
}  // namespace velmora
