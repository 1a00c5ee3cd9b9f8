/*
 * Tests the command line before the window opens. TextInsteadOfWindow answers -h, --help and
 * --version wherever they appear, with the first of them deciding, and gives nothing for any other
 * argument so that the window opens. TakeRecordsArgument removes --records and its value from argc
 * and argv in place, with the last one winning, and reports a missing or empty value as a problem.
 * The help text is checked for an Options part, an Environment part naming VELMORA_RECORDS, and
 * lines no longer than 79 characters.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

// Turns the answer into an optional string, empty when the window is to open, so that cases can
// compare it with std::nullopt and with string literals.
std::optional<std::string> TextFor(std::vector<const char*> arguments) {
    const auto text = TextInsteadOfWindow(arguments);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Returns the text up to the first line end. When there is none, find gives npos and substr takes
// the whole text.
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
        // Every answer, whether help or version, must end with a line end.
        EXPECT_EQ(text->back(), '\n');
    }
}

TEST(CommandLine, AnyOtherArgumentsLeaveTheWindowToOpen) {
    // -help, help, --help-all and --versions are near misses that must not count as the options,
    // and an empty argument must not either.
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
    // Walks the help one line at a time, moving start past each line end, and checks that every
    // line is at most 79 characters long.
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    }
}

TEST(CommandLine, TheHelpNamesTheRecordsOptionAndItsVariable) {
    const std::string help = *TextFor({"--help"});
    const auto options = help.find("\nOptions:\n");
    EXPECT_NE(help.find("\n      --records WHERE ", options), std::string::npos);
    // The variable is looked for only after the Environment heading. If that heading is missing,
    // find gives npos, the search from npos finds nothing, and the check fails.
    EXPECT_NE(help.find("\n  VELMORA_RECORDS ", help.find("\nEnvironment:\n")), std::string::npos);
}

// --records is the program's own: taken out, the last one deciding, so that
// neither Qt nor the files to open see it or its place.
TEST(CommandLine, TheRecordsOptionIsTakenOutOfTheArguments) {
    // where is empty when no --records was given. problem is a text that is empty when nothing
    // went wrong. A bare --records at the end or an empty --records= sets it, and --recordsx and
    // --record pass through untouched.
    struct Case {
        std::vector<std::string> arguments;  // after the program's name
        std::string where;
        bool problem;
        std::vector<std::string> left;
    };
    const std::vector<Case> cases = {
        {{}, "", false, {}},
        {{"a.velmora"}, "", false, {"a.velmora"}},
        {{"--records", "shop.sqlite", "a.velmora"}, "shop.sqlite", false, {"a.velmora"}},
        {{"-style", "fusion", "--records=postgresql://desk@server/velmora"},
         "postgresql://desk@server/velmora",
         false,
         {"-style", "fusion"}},
        {{"--records", "one.sqlite", "--records=two.sqlite"}, "two.sqlite", false, {}},
        {{"a.dxf", "--records"}, "", true, {"a.dxf"}},
        {{"--records="}, "", true, {}},
        {{"--recordsx", "--record"}, "", false, {"--recordsx", "--record"}},
    };
    for (const Case& c : cases) {
        // Builds a writable argv the way main receives it: the program's name first and a null
        // pointer after the last argument. argc counts the texts but not that null pointer.
        std::vector<std::string> texts{"velmora"};
        texts.insert(texts.end(), c.arguments.begin(), c.arguments.end());
        std::vector<char*> argv;
        for (std::string& text : texts) {
            argv.push_back(text.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(texts.size());
        const RecordsArgument taken = TakeRecordsArgument(argc, argv.data());
        const std::string trace = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(taken.where, c.where) << trace;
        EXPECT_EQ(!taken.problem.empty(), c.problem) << trace;
        std::vector<std::string> left;
        for (int i = 1; i < argc; ++i) {
            left.emplace_back(argv[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(left, c.left) << trace;
        // The arguments that remain must be packed down in their old order, and argv[argc] must
        // still be the null end.
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr) << trace;
    }
}

}  // namespace
}  // namespace velmora
