/*
 * Checks the text forms a pass result takes in its grid row, and the two number writers behind
 * them. A rough pass writes its hours and minutes bare. The speed, accuracy and finish skims put a
 * blank before both, and the final skim puts one before the hours only. NumberText writes a minus
 * only for negatives, and SignedText writes a blank in place of the sign for zero and positives,
 * out to both int64 extremes.
 */
#include "engine/result_forms.h"

#include <gtest/gtest.h>

#include <limits>

namespace velmora {
namespace {

TEST(PassRowTexts, ShowsEachPassKindInItsForms) {
    struct Case {
        PassResult result;
        const char* rough[2];
        const char* skim[2];
        const char* final_skim[2];
    };
    const Case cases[] = {
        {{2, 30}, {"2", "30"}, {" 2", " 30"}, {" 2", "30"}},
        {{2, 0}, {"2", "0"}, {" 2", " 0"}, {" 2", "0"}},
        {{0, 30}, {"0", "30"}, {"0", " 30"}, {"0", "30"}},
        {{0, 0}, {"0", "0"}, {"0", " 0"}, {"0", "0"}},
        {{1234567, 59}, {"1234567", "59"}, {" 1234567", " 59"}, {" 1234567", "59"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.result.hours << " h " << c.result.minutes);
        const RowTexts rough = PassRowTexts(PassKind::Rough, c.result);
        EXPECT_EQ(rough.hours, c.rough[0]);
        EXPECT_EQ(rough.minutes, c.rough[1]);
        // All three middle skims are held to the same expected pair, so any one of them drifting
        // from the others fails here.
        for (PassKind kind : {PassKind::SpeedSkim, PassKind::AccuracySkim, PassKind::FinishSkim}) {
            const RowTexts skim = PassRowTexts(kind, c.result);
            EXPECT_EQ(skim.hours, c.skim[0]);
            EXPECT_EQ(skim.minutes, c.skim[1]);
        }
        const RowTexts final_skim = PassRowTexts(PassKind::FinalSkim, c.result);
        EXPECT_EQ(final_skim.hours, c.final_skim[0]);
        EXPECT_EQ(final_skim.minutes, c.final_skim[1]);
    }
}

TEST(NumberText, WritesDigitsWithASignOnlyWhenNegative) {
    EXPECT_EQ(NumberText(0), "0");
    EXPECT_EQ(NumberText(-5), "-5");
    EXPECT_EQ(SignedText(0), " 0");
    EXPECT_EQ(SignedText(-5), "-5");
    EXPECT_EQ(SignedText(std::numeric_limits<std::int64_t>::max()), " 9223372036854775807");
    EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

}  // namespace
}  // namespace velmora
