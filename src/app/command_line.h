#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// What the program prints instead of opening its window, when an argument
// asks for it: the help for -h or --help, in the form help2man reads into a
// man page, or the name and version for --version; the first such argument
// decides. Nothing for any other argument, which is left to Qt and its own
// options (-style, -platform). `arguments` leaves out the program's name.
std::optional<std::string_view> TextInsteadOfWindow(std::span<const char* const> arguments);

// The shop's records named on the command line by --records WHERE or
// --records=WHERE, the last one given; empty when none is. Taken out of
// `argv` (argc arguments, the program's name first, ending in a null), so
// that neither Qt nor the files to open see them. `problem` says what is
// wrong when the option is given without a place.
struct RecordsArgument {
    std::string where;
    std::string problem;
};
RecordsArgument TakeRecordsArgument(int& argc, char* argv[]);

}  // namespace velmora
