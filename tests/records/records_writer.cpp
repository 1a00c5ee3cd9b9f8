// A desk that only writes, for the tests that run many at once and kill
// them: it opens the records and adds quotes, each new one and then its
// second revision, printing "NUMBER REVISION" once each is recorded.
//
//   records_writer sqlite|postgresql WHERE LINES COUNT
//
// LINES is the lines of each quote, COUNT the quotes to add (0: until it is
// killed). It starts once a byte (or the end) comes on its input, so that
// the tests can start many at the same moment. Exit 0 when done, 1 when the
// records refuse (the message on stderr), 2 on a usage error.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "records/records.h"

namespace {

int Number(std::string_view text) {
    int number = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc{} && end == text.data() + text.size() ? number : -1;
}

velmora::Quote QuoteOfLines(int lines, int count) {
    velmora::Quote quote;
    quote.header.customer_name = "Desk " + std::to_string(::getpid());
    quote.header.notes = "Quote " + std::to_string(count) + " of this desk";
    for (int line = 1; line <= lines; ++line) {
        velmora::QuoteLine part;
        part.part = "Bracket " + std::to_string(count) + "-" + std::to_string(line);
        part.revision = "C";
        part.wire = 0;
        part.material = 4;
        part.plan = 7;
        part.thickness_text = "0.9";
        part.length_text = std::to_string(1 + line % 20);
        part.job.quantity = std::to_string(1 + line % 7);
        part.job.setup_minutes = "30";
        part.job.rate_per_hour = "95";
        quote.lines.push_back(std::move(part));
    }
    return quote;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: records_writer sqlite|postgresql WHERE LINES COUNT\n";
        return 2;
    }
    const std::string_view kind = argv[1];
    const int lines = Number(argv[3]);
    const int count = Number(argv[4]);
    if ((kind != "sqlite" && kind != "postgresql") || lines < 0 || count < 0) {
        std::cerr << "usage: records_writer sqlite|postgresql WHERE LINES COUNT\n";
        return 2;
    }
    char go = 0;
    (void)::read(STDIN_FILENO, &go, 1);

    const velmora::RecordsLocation location{kind == "sqlite"
                                                ? velmora::RecordsLocation::Kind::SqliteFile
                                                : velmora::RecordsLocation::Kind::PostgreSql,
                                            argv[2]};
    velmora::RecordsOptions options;
    options.first_number = "Q-0001";
    auto opened = velmora::Records::Open(location, options);
    if (const auto* problem = std::get_if<velmora::RecordsProblem>(&opened)) {
        std::cerr << problem->message << '\n';
        return 1;
    }
    auto& records = *std::get<std::unique_ptr<velmora::Records>>(opened);
    for (int added = 1; count == 0 || added <= count; ++added) {
        velmora::Quote quote = QuoteOfLines(lines, added);
        // The new quote, then its second revision.
        for (int revision = 1; revision <= 2; ++revision) {
            auto recorded = records.Add(quote);
            if (const auto* problem = std::get_if<velmora::RecordsProblem>(&recorded)) {
                std::cerr << problem->message << '\n';
                return 1;
            }
            quote = std::get<velmora::RecordedRevision>(recorded).quote;
            std::cout << quote.header.quote_number << ' ' << quote.header.revision << std::endl;
            quote.header.notes += " (changed)";
        }
    }
    return 0;
}
