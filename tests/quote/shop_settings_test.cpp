#include "quote/shop_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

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

TEST(SettingsProblem, TakesTheRecordsOnlyAsAServersAddressWithoutAPassword) {
    const std::string not_an_address =
        "Where the records are is empty, for this computer's own file, or a PostgreSQL "
        "server's address, postgresql://user@host:port/database";
    const std::string password =
        "The records' address holds a password: leave it out, and give it in ~/.pgpass, "
        "PGPASSWORD or a service file";
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", std::nullopt},
        {"postgresql://estimator@records.example:5432/shop", std::nullopt},
        {"postgres://records.example/shop?sslmode=require", std::nullopt},
        {"PostgreSQL://records.example/shop", std::nullopt},
        {"/srv/shop/records.sqlite", not_an_address},
        {"records.sqlite", not_an_address},
        {"mysql://records.example/shop", not_an_address},
        {"postgresql:records.example/shop", not_an_address},
        {"postgresql://ann:secret@records.example/shop", password},
        {"postgresql://records.example/shop?password=secret", password},
        {"postgresql://" + std::string(kMaxTextBytes, 'h'),
         "A text of the settings is longer than " + std::to_string(kMaxTextBytes) + " bytes"},
    };
    for (const auto& [records, problem] : cases) {
        ShopSettings shop;
        shop.records = records;
        EXPECT_EQ(SettingsProblem(shop), problem) << records.substr(0, 100);
    }
}

TEST(UrlPasswordProblem, FindsAPasswordWhereverLibpqWouldTakeIt) {
    const std::pair<const char*, bool> cases[] = {
        {"postgresql://u:pw@h/db", true},
        {"POSTGRESQL://u:pw@h/db", true},
        {"postgres://u:@h/db", true},
        {"postgresql://u:pw@[::1]:5432/db", true},
        {"postgresql://u@h/db?password=x", true},
        {"postgresql://u@h/db?sslmode=require&PassWord=x", true},
        {"postgresql://u@h/db?pass%77ord=x", true},
        {"postgresql://u@h/db?%50ASSWORD=x", true},
        {"postgres://h/db", false},
        {"postgresql://u@h:5432/db", false},
        {"postgresql://u@[::1]:5432/db", false},
        {"postgresql://h:5432,h2:5433/db", false},
        {"postgresql://u@h/db?passfile=/home/u/.pgpass", false},
        {"postgresql://u@h/db?options=-c%20password_encryption%3Dscram", false},
        {"postgresql://u@h/db?sslmode=require&apassword=x", false},
        {"postgresql://u@h/a:b@c", false},
        {"postgresql://u@h/db?x=%4", false},
    };
    for (const auto& [url, holds] : cases) {
        EXPECT_EQ(UrlPasswordProblem(url).has_value(), holds) << url;
    }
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
