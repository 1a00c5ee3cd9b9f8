// How long a Calculate takes for each plan, and one calculator run of each
// pass kind; with the heap allocations each makes.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>

#include "engine/pass_time.h"
#include "estimate/estimate.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace velmora {
namespace {

void ReportAllocations(benchmark::State& state, long before) {
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void CalculatePlan(benchmark::State& state) {
    EstimateInputs inputs;
    inputs.wire_index = 0;
    inputs.material_index = 4;
    inputs.passes_index = static_cast<int>(state.range(0));
    // Moved in: GCC 12 at -O3 takes assigning a C string for an overlapping
    // copy (-Wrestrict).
    inputs.thickness_text = std::string("0.9");
    inputs.length_text = std::string("7");
    state.SetLabel(std::string(PassPlans()[static_cast<std::size_t>(state.range(0))].entry));
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(inputs);
        benchmark::DoNotOptimize(Calculate(inputs));
    }
    ReportAllocations(state, before);
}
BENCHMARK(CalculatePlan)->DenseRange(0, 7);

void OnePass(benchmark::State& state) {
    const auto kind = static_cast<PassKind>(state.range(0));
    PassInput input{{0, 4, true}, 0.9, 7};
    const long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(input);
        benchmark::DoNotOptimize(RunPass(kind, input));
    }
    ReportAllocations(state, before);
}
BENCHMARK(OnePass)->DenseRange(0, 4);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
