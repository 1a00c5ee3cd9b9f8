// How fast a parts list of 100,000 rows is read into quote lines, half of
// its rows naming the same drawing, which is measured once; and the
// process's peak memory after it.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>

#include "quote/parts_list.h"

namespace velmora {
namespace {

// Rows of parts of every plan and material that Brass cuts, with their own
// quantities; every second row takes its length from one drawing.
std::string PartsListOf(std::int64_t rows) {
    std::string csv = "part,revision,wire,material,plan,thickness,length,drawing,quantity,rate\n";
    constexpr const char* kMaterials[] = {"Aluminum", "Copper", "Carbide", "Graphite", "Steel"};
    for (std::int64_t row = 0; row < rows; ++row) {
        csv += "Part " + std::to_string(row) + ",A,Brass," + kMaterials[row % 5] + "," +
               std::to_string(row % 8 + 1) + ",0." + std::to_string(row % 9 + 1) + ",";
        csv += row % 2 == 0 ? ",drawings/bracket.dxf," : std::to_string(row % 40 + 1) + ",,";
        csv += std::to_string(row % 500 + 1) + ",95\n";
    }
    return csv;
}

void ReadHundredThousandRows(benchmark::State& state) {
    const std::int64_t rows = state.range(0);
    const std::string csv = PartsListOf(rows);
    std::int64_t measured = 0;
    const DrawingMeasurer measure = [&](const std::filesystem::path&, std::string_view) {
        ++measured;
        return std::variant<DrawingMeasure, std::string>(DrawingMeasure{12.5, 3});
    };
    for (auto _ : state) {
        measured = 0;
        const PartsList list = ReadPartsList(csv, "shop", JobDefaults{}, measure);
        if (list.lines.size() != static_cast<std::size_t>(rows) || !list.problems.empty() ||
            measured != 1) {
            state.SkipWithError("the parts list did not read whole, with one measurement");
            break;
        }
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * rows);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(csv.size()));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["csv_KiB"] = static_cast<double>(csv.size()) / 1024;
    state.counters["peak_rss_KiB"] = static_cast<double>(usage.ru_maxrss);
    state.counters["drawings_measured"] = static_cast<double>(measured);
}
BENCHMARK(ReadHundredThousandRows)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
