#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

std::optional<std::string> TextFor(std::vector<const char*> arguments) {
    const auto text = TextInsteadOfWindow(arguments);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::string FirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find('\n')));
}

TEST(CommandLine, HelpAndVersionAreAnsweredWhereverTheyStandAndTheFirstDecides) {
    struct Case {
        std::vector<const char*> arguments;
        std::optional<std::string> first_line;
    };
    const std::vector<Case> cases = {
        {{"--help"}, "Usage: velmora [OPTION] [FILE.velmora | FILE.dxf]"},
        {{"-h"}, "Usage: velmora [OPTION] [FILE.velmora | FILE.dxf]"},
        {{"--version"}, "velmora " VELMORA_VERSION},
        {{"-style", "fusion", "--help"}, "Usage: velmora [OPTION] [FILE.velmora | FILE.dxf]"},
        {{"--version", "--help"}, "velmora " VELMORA_VERSION},
        {{"--help", "--version"}, "Usage: velmora [OPTION] [FILE.velmora | FILE.dxf]"},
    };
    for (const Case& c : cases) {
        const auto text = TextFor(c.arguments);
        ASSERT_TRUE(text.has_value()) << c.arguments.front();
        EXPECT_EQ(FirstLine(*text), c.first_line) << c.arguments.front();
        EXPECT_EQ(text->back(), '\n');
    }
}

TEST(CommandLine, AnyOtherArgumentsLeaveTheWindowToOpen) {
    const std::vector<std::vector<const char*>> cases = {
        {},
        {"-style", "fusion"},
        {"--platform", "offscreen"},
        {"--help-all"},
        {"--versions"},
        {"-help"},
        {"help"},
        {""},
    };
    for (const auto& arguments : cases) {
        EXPECT_EQ(TextFor(arguments), std::nullopt)
            << (arguments.empty() ? "(none)" : arguments.front());
    }
}

TEST(CommandLine, TheVersionIsOneLineOfNameAndVersionAsHelp2manReadsIt) {
    EXPECT_EQ(TextFor({"--version"}), "velmora " VELMORA_VERSION "\n");
}

TEST(CommandLine, TheHelpListsBothOptionsUnderOptionsForTheManPage) {
    const std::string help = *TextFor({"--help"});
    const auto options = help.find("\nOptions:\n");
    ASSERT_NE(options, std::string::npos);
    EXPECT_NE(help.find("\n  -h, --help ", options), std::string::npos);
    EXPECT_NE(help.find("\n      --version ", options), std::string::npos);
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

}  // namespace
}  // namespace velmora
