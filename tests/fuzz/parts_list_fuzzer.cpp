// Reads its bytes as a parts list and checks that the reading gives lines
// and problems in the order of the rows, never a crash or a hang; that each
// line prices; and that the lines written back as CSV read back as the same
// lines. Drawings are measured by a stand-in that gives each path figures
// of its own, or a problem for a path with an "x" in it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "quote/parts_list.h"

namespace velmora {
namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

std::variant<DrawingMeasure, std::string> Measure(const std::filesystem::path& path,
                                                  std::string_view units) {
    const std::string text = path.string() + "|" + std::string(units);
    if (text.find('x') != std::string::npos) {
        return "cannot open " + text;
    }
    const std::size_t hash = std::hash<std::string>{}(text);
    return DrawingMeasure{static_cast<double>(hash % 997) / 8 + 0.125,
                          static_cast<std::int64_t>(hash % 4)};
}

void CheckOrder(const PartsList& list) {
    Require(list.lines.size() == list.rows.size(), "a row for each line");
    for (std::size_t index = 0; index < list.rows.size(); ++index) {
        Require(list.rows[index] >= 2, "lines come after the header");
        Require(index == 0 || list.rows[index] > list.rows[index - 1], "lines in row order");
        Require(std::holds_alternative<LinePrice>(PriceLine(list.lines[index])),
                "every line prices");
    }
    for (std::size_t index = 0; index < list.problems.size(); ++index) {
        const PartsListProblem& problem = list.problems[index];
        Require(problem.row >= 1, "a problem names its row");
        Require(!problem.reason.empty(), "a problem says what it is");
        Require(index == 0 || problem.row >= list.problems[index - 1].row, "problems in row order");
    }
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JobDefaults defaults;
    const PartsList list = ReadPartsList(bytes, "", defaults, Measure);
    CheckOrder(list);
    if (list.lines.empty()) {
        return 0;
    }
    Quote quote;
    quote.lines = list.lines;
    const PartsList again = ReadPartsList(PartsListCsv(quote), "", defaults, Measure);
    Require(again.problems.empty(), "lines written back read without a problem");
    Require(again.lines == list.lines, "as the same lines");
    return 0;
}
