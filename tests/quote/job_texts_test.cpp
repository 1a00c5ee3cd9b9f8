/*
 * Tests how the typed texts of a job become numbers. ReadDecimalText takes a text, a count of
 * decimals and a largest value, and gives the value scaled by ten to that count, or nothing.
 * ReadWholeText gives a whole number only within inclusive bounds. ReadJobTexts reads every field
 * of a JobTexts, along with a cutting-minutes figure, and gives either JobInputs or one
 * JobTextProblem that names a field and its rule. Checked gives a known good job, and most tests
 * change one field of it.
 */
#include "quote/job_texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora {
namespace {

// These cases read with 2 decimals and a largest of 100,000,000 hundredths, so "1000000.00" is the
// top and one hundredth more is refused. Spaces and tabs around the digits and leading zeros are
// taken. Signs, exponents, commas, inner spaces, a trailing point and more decimals than allowed
// give nothing, as does a number too long to fit.
TEST(ReadDecimalText, ReadsDigitsWithAPointAndNoMoreDecimalsThanAllowed) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> hundredths;
    };
    const Case cases[] = {
        {"0", 0},
        {"1.5", 150},
        {"1.50", 150},
        {".25", 25},
        {"95", 9500},
        {" 95\t", 9500},
        {"007.07", 707},
        {"1000000", 100'000'000},
        {"1000000.00", 100'000'000},
        {"1000000.01", std::nullopt},  // above the largest
        {"99999999999999999999999", std::nullopt},
        {"1.005", std::nullopt},  // three decimals
        {"5.", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {"1e2", std::nullopt},
        {"1,5", std::nullopt},
        {"95,50", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1 000", std::nullopt},
        {"12 min", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadDecimalText(c.text, 2, 100'000'000), c.hundredths) << '"' << c.text << '"';
    }
    // With 4 decimals the result is in ten-thousandths: "8.875" gives 88,750. "100.0001" would be
    // 1,000,001, one above the largest of 1,000,000, so it is refused.
    EXPECT_EQ(ReadDecimalText("8.875", 4, 1'000'000), 88'750);
    EXPECT_EQ(ReadDecimalText("100.0001", 4, 1'000'000), std::nullopt);
}

// The bounds 1 and 100,000 are both allowed, so "0" and "100001" fall outside. Any point is
// refused, even in "1.0", while spaces and leading zeros are taken as in decimals.
TEST(ReadWholeText, ReadsDigitsAloneWithinTheRange) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"1", 1},
        {"100000", 100'000},
        {" 10 ", 10},
        {"0010", 10},
        {"0", std::nullopt},
        {"100001", std::nullopt},
        {"2.5", std::nullopt},
        {"1.0", std::nullopt},
        {"1e3", std::nullopt},
        {"-1", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadWholeText(c.text, 1, 100'000), c.value) << '"' << c.text << '"';
    }
}

// The texts of the checked job.
JobTexts Checked() {
    JobTexts texts;
    texts.quantity = "10";
    texts.starts_per_part = "2";
    texts.minutes_per_start = "1.5";
    texts.setup_minutes = "30";
    texts.allowance_percent = "10";
    texts.rate_per_hour = "95";
    return texts;
}

TEST(ReadJobTexts, ReadsEveryValueAsTheExactDecimalTyped) {
    // The 124 passed here is the cutting minutes, and it comes back unchanged beside the typed
    // values.
    const auto read = ReadJobTexts(Checked(), 124);
    ASSERT_TRUE(std::holds_alternative<JobInputs>(read));
    const JobInputs& inputs = std::get<JobInputs>(read);
    EXPECT_EQ(inputs.cutting_minutes, 124);
    EXPECT_EQ(inputs.quantity, 10);
    EXPECT_EQ(inputs.starts_per_part, 2);
    EXPECT_EQ(inputs.minutes_per_start, 1.5);
    EXPECT_EQ(inputs.setup_minutes, 30);
    EXPECT_EQ(inputs.allowance_percent, 10);
    EXPECT_EQ(inputs.rate_per_hour, 95);
    EXPECT_EQ(inputs.minimum_charge, std::nullopt);

    // 0.07 and 0.1 read as the doubles their texts name, which the job
    // quote takes back as those decimals.
    JobTexts texts = Checked();
    texts.minutes_per_start = "0.07";
    texts.minimum_charge = " 0.1 ";
    const auto decimals = std::get<JobInputs>(ReadJobTexts(texts, 0));
    EXPECT_EQ(decimals.minutes_per_start, 0.07);
    EXPECT_EQ(decimals.minimum_charge, 0.1);
}

// Only the rate and the minimum charge take blank text as none. A blank quantity is a problem, as
// a case below shows.
TEST(ReadJobTexts, TakesAnEmptyRateOrMinimumChargeForNone) {
    JobTexts texts = Checked();
    texts.rate_per_hour = "";
    texts.minimum_charge = "  ";
    const auto inputs = std::get<JobInputs>(ReadJobTexts(texts, 124));
    EXPECT_EQ(inputs.rate_per_hour, std::nullopt);
    EXPECT_EQ(inputs.minimum_charge, std::nullopt);
}

// Each case puts one bad text into the checked job through a pointer to a member, then expects
// that field and its whole message. Each message gives the range in the units typed, so a minimum
// charge of 100000000.01 is one hundredth over its largest.
TEST(ReadJobTexts, NamesTheFirstValueThatIsNotANumberOfItsKind) {
    struct Case {
        std::string JobTexts::*text;
        const char* typed;
        JobField field;
        const char* message;
    };
    const Case cases[] = {
        {&JobTexts::quantity, "2.5", JobField::Quantity,
         "Quantity is a whole number from 1 to 100000"},
        {&JobTexts::quantity, "1000000000", JobField::Quantity,
         "Quantity is a whole number from 1 to 100000"},
        {&JobTexts::quantity, "", JobField::Quantity,
         "Quantity is a whole number from 1 to 100000"},
        {&JobTexts::starts_per_part, "1.5", JobField::StartsPerPart,
         "Starts per part is a whole number from 0 to 10000"},
        {&JobTexts::minutes_per_start, "1,5", JobField::MinutesPerStart,
         "Minutes per start is a number from 0 to 10000 with at most two decimals"},
        {&JobTexts::setup_minutes, "1e2", JobField::SetupMinutes,
         "Setup minutes is a number from 0 to 1000000 with at most two decimals"},
        {&JobTexts::setup_minutes, "99999999", JobField::SetupMinutes,
         "Setup minutes is a number from 0 to 1000000 with at most two decimals"},
        {&JobTexts::allowance_percent, "10 %", JobField::AllowancePercent,
         "Allowance is a percentage from 0 to 1000 with at most two decimals"},
        {&JobTexts::rate_per_hour, "95,50", JobField::RatePerHour,
         "Rate per hour is a number from 0 to 1000000 with at most two decimals, or nothing "
         "for no rate"},
        {&JobTexts::rate_per_hour, "-1", JobField::RatePerHour,
         "Rate per hour is a number from 0 to 1000000 with at most two decimals, or nothing "
         "for no rate"},
        {&JobTexts::minimum_charge, "100000000.01", JobField::MinimumCharge,
         "Minimum charge is a number from 0 to 100000000 with at most two decimals, or "
         "nothing for none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        JobTexts texts = Checked();
        texts.*c.text = c.typed;
        const auto read = ReadJobTexts(texts, 124);
        ASSERT_TRUE(std::holds_alternative<JobTextProblem>(read));
        EXPECT_EQ(std::get<JobTextProblem>(read), (JobTextProblem{c.field, c.message}));
    }

    // Both the rate and the starts per part are bad here, but only starts per part is named. The
    // reading reports one field, and starts per part comes before the rate.
    JobTexts two_bad = Checked();
    two_bad.rate_per_hour = "x";
    two_bad.starts_per_part = "x";
    EXPECT_EQ(std::get<JobTextProblem>(ReadJobTexts(two_bad, 0)).field, JobField::StartsPerPart);
}

}  // namespace
}  // namespace velmora
