// The floor of the drawing benchmark: reads a file as group-code/value
// pairs with the reader's own first layer and does nothing with them, so
// that reading the drawing whole is timed against only splitting it.
//   pair_floor FILE

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "drawing/read_problem.h"
#include "drawing/tag_reader.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pair_floor FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    try {
        velmora::TagReader tags(in);
        std::uint64_t pairs = 0;
        std::uint64_t codes = 0;
        while (tags.Next()) {
            ++pairs;
            codes += static_cast<std::uint64_t>(tags.tag().code);
        }
        std::printf("%llu pairs, codes adding up to %llu\n", static_cast<unsigned long long>(pairs),
                    static_cast<unsigned long long>(codes));
    } catch (const velmora::Refusal& refusal) {
        std::fprintf(stderr, "pair_floor: %s\n", refusal.problem().Text().c_str());
        return 1;
    }
    return 0;
}
