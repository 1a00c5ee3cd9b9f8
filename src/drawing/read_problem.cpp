/*
 * Formats, raises and quotes refusals of a drawing file: Text puts the line first when there is
 * one, and Refuse always throws.
 */
#include "drawing/read_problem.h"

#include <cstddef>
#include <utility>

#include "engine/text_forms.h"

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
    return QuotedBytes(text, 40);
}

}  // namespace velmora
