#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace velmora {

// What the program prints instead of opening its window, when an argument
// asks for it: the help for -h or --help, in the form help2man reads into a
// man page, or the name and version for --version; the first such argument
// decides. Nothing for any other argument, which is left to Qt and its own
// options (-style, -platform). `arguments` leaves out the program's name.
std::optional<std::string_view> TextInsteadOfWindow(std::span<const char* const> arguments);

}  // namespace velmora
