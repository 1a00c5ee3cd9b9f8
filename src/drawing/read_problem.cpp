#include "drawing/read_problem.h"

#include <cstddef>
#include <utility>

namespace velmora {

std::string ReadProblem::Text() const {
    if (line == 0) {
        return reason;
    }
    return "line " + std::to_string(line) + ": " + reason;
}

void Refuse(std::uint64_t line, std::string reason) {
    throw Refusal(ReadProblem{line, std::move(reason)});
}

std::string Quoted(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        quoted += byte >= 0x20 && byte < 0x7f ? text[i] : '?';
    }
    if (text.size() > kShown) {
        quoted += "...";
    }
    quoted += '"';
    return quoted;
}

}  // namespace velmora
