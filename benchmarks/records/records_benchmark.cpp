// How fast the shop's records add a revision, and list and search a store of
// many quotes (100,000 unless VELMORA_BENCH_QUOTES says), in the store that
// VELMORA_BENCH_RECORDS names (a file's path or a PostgreSQL URL; a file in
// the temporary folder without it). A store filled by an earlier run is
// used as it is. Prints how the database finds each search (EXPLAIN).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "quote/shop_settings.h"
#include "records/records.h"

namespace velmora {
namespace {

std::unique_ptr<Records> g_records;
std::int64_t g_quotes = 0;

QuoteLine LineOf(std::int64_t quote, int line) {
    QuoteLine made;
    made.part = "Part " + std::to_string(quote * 10 + line);
    made.wire = 0;
    made.material = static_cast<int>(quote % 5);
    made.plan = static_cast<int>(quote % 8);
    made.thickness_text = "0." + std::to_string(quote % 9 + 1);
    made.length_text = std::to_string(quote % 40 + 1);
    made.job.quantity = std::to_string(quote % 500 + 1);
    made.job.rate_per_hour = "95";
    return made;
}

Quote QuoteOf(std::int64_t quote, int lines) {
    Quote made;
    made.header.customer_name = "Customer " + std::to_string(quote % 5000);
    made.header.date = "2026-12-13";
    for (int line = 0; line < lines; ++line) {
        made.lines.push_back(LineOf(quote, line));
    }
    return made;
}

template <typename T>
const T& Value(const RecordsResult<T>& result) {
    if (const auto* problem = std::get_if<RecordsProblem>(&result)) {
        std::cerr << problem->message << "\n";
        std::exit(1);
    }
    return std::get<T>(result);
}

void Fill() {
    const std::int64_t held = [] {
        const auto newest = Value(g_records->List({}, std::nullopt, 1));
        return newest.empty() ? std::int64_t{0} : newest[0].sequence;
    }();
    for (std::int64_t quote = held; quote < g_quotes; ++quote) {
        Value(g_records->Add(QuoteOf(quote, 2)));
    }
}

void AddRevision(benchmark::State& state) {
    Quote quote = Value(g_records->Add(QuoteOf(g_quotes, 10))).quote;
    for (auto _ : state) {
        quote = Value(g_records->Add(quote)).quote;
    }
}
BENCHMARK(AddRevision)->Unit(benchmark::kMillisecond);

void List(benchmark::State& state, const QuoteQuery& query) {
    std::size_t found = 0;
    for (auto _ : state) {
        found = Value(g_records->List(query, std::nullopt, kListPage)).size();
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(List, first_page, QuoteQuery{})->Unit(benchmark::kMillisecond);
// A customer among 5000: a few dozen quotes of 100,000.
BENCHMARK_CAPTURE(List, customer, QuoteQuery{"customer 4711", std::nullopt})
    ->Unit(benchmark::kMillisecond);
// A part number held by one line of one quote.
BENCHMARK_CAPTURE(List, part, QuoteQuery{"part 777771", std::nullopt})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, number, QuoteQuery{"99999", std::nullopt})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, nothing_found, QuoteQuery{"no such text", std::nullopt})
    ->Unit(benchmark::kMillisecond);
// Found in most quotes: the first page is soon full.
BENCHMARK_CAPTURE(List, broad, QuoteQuery{"r 4", std::nullopt})->Unit(benchmark::kMillisecond);
// Too short for the index: the quotes are read newest first until a page
// is full.
BENCHMARK_CAPTURE(List, two_letters, QuoteQuery{"47", std::nullopt})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(List, won, QuoteQuery{"", Outcome::Won})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    using namespace velmora;
    benchmark::Initialize(&argc, argv);
    const char* quotes = std::getenv("VELMORA_BENCH_QUOTES");
    g_quotes = quotes != nullptr ? std::atoll(quotes) : 100'000;
    const char* where = std::getenv("VELMORA_BENCH_RECORDS");
    const std::string place =
        where != nullptr && *where != '\0'
            ? std::string(where)
            : (std::filesystem::temp_directory_path() /
               ("velmora-records-benchmark-" + std::to_string(g_quotes) + ".sqlite"))
                  .string();
    const RecordsLocation location{IsPostgreSqlUrl(place) ? RecordsLocation::Kind::PostgreSql
                                                          : RecordsLocation::Kind::SqliteFile,
                                   place};
    RecordsOptions options;
    options.first_number = "Q-00001";
    g_records =
        std::move(const_cast<std::unique_ptr<Records>&>(Value(Records::Open(location, options))));
    Fill();
    for (const char* search : {"customer 4711", "part 777771", "r 4", "47"}) {
        std::cout << "How \"" << search << "\" is found:\n"
                  << Value(g_records->ListPlan({search, std::nullopt}));
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_records.reset();
    return 0;
}
