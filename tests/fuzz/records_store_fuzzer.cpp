// Opens its bytes as a store of the shop's records, an SQLite file from
// elsewhere, and uses it as the program does: lists and searches it, reads
// the newest quote's revisions, file and lines, and records into it. Every
// step gives its answer or a problem with a message, never a crash or a
// hang; a revision's text read back is a quote or a message.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "quote/quote_file.h"
#include "records/records.h"

namespace velmora {
namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

template <typename T>
const T* Answer(const RecordsResult<T>& result) {
    if (const auto* problem = std::get_if<RecordsProblem>(&result)) {
        Require(!problem->message.empty(), "a problem says what is wrong");
        return nullptr;
    }
    return &std::get<T>(result);
}

void Use(const std::string& path) {
    RecordsOptions options;
    options.now = [] { return std::string("2026-12-13T15:20:00Z"); };
    auto opened = Records::Open({RecordsLocation::Kind::SqliteFile, path}, options);
    const auto* records = Answer(opened);
    if (records == nullptr) {
        return;
    }
    Records& store = **records;
    Answer(store.List({"ar", std::nullopt}, std::nullopt, 10));
    Answer(store.List({"part", Outcome::Won}, std::nullopt, 10));
    const auto list = store.List({}, std::nullopt, 10);
    const auto* listed = Answer(list);
    if (listed != nullptr && !listed->empty()) {
        const std::string number = listed->front().number;
        Answer(store.Revisions(number));
        const auto revision = store.RevisionText(number);
        if (const auto* text = Answer(revision)) {
            const auto quote = ParseQuote(*text);
            if (const auto* error = std::get_if<QuoteFileError>(&quote)) {
                Require(!error->message.empty(), "a bad revision says what is wrong");
            }
        }
        Answer(store.Lines(number));
        Answer(store.SetOutcome(number, Outcome::Won, "fuzz"));
        Answer(store.SetActual(number, 1, {12.5, 3, std::nullopt}));
    }
    Quote quote;
    quote.lines.emplace_back().part = "Part";
    Answer(store.Add(quote));
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("velmora-records-fuzz-" + std::to_string(::getpid()) + ".sqlite");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    velmora::Use(path.string());
    for (const char* end : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path.string() + end);
    }
    return 0;
}
