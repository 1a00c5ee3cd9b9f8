// The records under real trouble, on each store: many desks writing at the
// same moment, and desks killed in the middle of a write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "quote/quote_file.h"
#include "records/records.h"
#include "test_stores.h"

extern char** environ;

namespace velmora {
namespace {

using test::TestStore;

// A records_writer process: started waiting, let go, read, killed.
class Writer {
  public:
    Writer(const RecordsLocation& location, int lines, int quotes) {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe for a writer");
        }
        // A writer that ended before it was let go must not end the test
        // with it; the writers themselves end when the test does, at their
        // next line.
        std::signal(SIGPIPE, SIG_IGN);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t broken_pipe;
        sigemptyset(&broken_pipe);
        sigaddset(&broken_pipe, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &broken_pipe);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const std::string kind =
            location.kind == RecordsLocation::Kind::SqliteFile ? "sqlite" : "postgresql";
        const std::string lines_text = std::to_string(lines);
        const std::string quotes_text = std::to_string(quotes);
        std::vector<char*> arguments{
            const_cast<char*>(VELMORA_RECORDS_WRITER), const_cast<char*>(kind.c_str()),
            const_cast<char*>(location.where.c_str()), const_cast<char*>(lines_text.c_str()),
            const_cast<char*>(quotes_text.c_str()),    nullptr};
        const int spawned = posix_spawn(&process_, VELMORA_RECORDS_WRITER, &actions, &attributes,
                                        arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        ::close(input[0]);
        ::close(output[1]);
        go_ = input[1];
        output_ = output[0];
        if (spawned != 0) {
            ::close(go_);
            ::close(output_);
            throw std::runtime_error("the writer can't be started");
        }
    }

    ~Writer() {
        if (process_ > 0 && !status_) {
            Kill();
            Wait();
        }
        if (go_ >= 0) {
            ::close(go_);
        }
        ::close(output_);
    }

    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Go() {
        (void)!::write(go_, "g", 1);
        ::close(go_);
        go_ = -1;
    }

    void Kill() { ::kill(process_, SIGKILL); }

    // Reads what the writer printed so far, waiting for it up to `wait`;
    // false once its output has ended.
    bool Read(std::chrono::milliseconds wait) {
        pollfd ready{output_, POLLIN, 0};
        if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            return true;
        }
        char buffer[4096];
        const auto got = ::read(output_, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        text_.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    // Reads until the writer's output ends, and waits for it to end; its
    // exit status, or minus the signal that ended it.
    int Finish() {
        while (Read(std::chrono::milliseconds(-1))) {
        }
        return Wait();
    }

    // Each "NUMBER REVISION" it printed, whole lines only.
    std::vector<std::pair<std::string, std::int64_t>> Recorded() const {
        std::vector<std::pair<std::string, std::int64_t>> recorded;
        std::size_t start = 0;
        for (auto end = text_.find('\n'); end != std::string::npos;
             start = end + 1, end = text_.find('\n', start)) {
            const std::string line = text_.substr(start, end - start);
            const auto space = line.rfind(' ');
            recorded.emplace_back(line.substr(0, space), std::stoll(line.substr(space + 1)));
        }
        return recorded;
    }

  private:
    int Wait() {
        if (!status_) {
            int status = 0;
            ::waitpid(process_, &status, 0);
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        return *status_;
    }

    pid_t process_ = -1;
    int go_ = -1;
    int output_ = -1;
    std::string text_;
    std::optional<int> status_;
};

std::unique_ptr<Records> Opened(const RecordsLocation& location) {
    RecordsOptions options;
    options.first_number = "Q-0001";
    auto opened = Records::Open(location, options);
    if (const auto* problem = std::get_if<RecordsProblem>(&opened)) {
        ADD_FAILURE() << "the records don't open: " << problem->message;
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Records>>(opened));
}

// Every quote the records list, newest first, a page at a time.
std::vector<QuoteSummary> AllQuotes(Records& records) {
    std::vector<QuoteSummary> all;
    std::optional<std::int64_t> after;
    while (true) {
        auto page = records.List({}, after, 50);
        if (const auto* problem = std::get_if<RecordsProblem>(&page)) {
            ADD_FAILURE() << "the records don't list: " << problem->message;
            return all;
        }
        const auto& quotes = std::get<std::vector<QuoteSummary>>(page);
        if (quotes.empty()) {
            return all;
        }
        all.insert(all.end(), quotes.begin(), quotes.end());
        after = quotes.back().sequence;
    }
}

TEST(Reliability, GivesTwentyDesksAddingAtOnceTwentyNumbers) {
    const TestStore store;
    std::vector<std::unique_ptr<Writer>> writers;
    for (int desk = 0; desk < 20; ++desk) {
        writers.push_back(std::make_unique<Writer>(store.Location(), 3, 1));
    }
    for (auto& writer : writers) {
        writer->Go();
    }
    std::set<std::string> numbers;
    for (auto& writer : writers) {
        EXPECT_EQ(writer->Finish(), 0);
        const auto recorded = writer->Recorded();
        ASSERT_EQ(recorded.size(), 2u);
        // The new quote, then its next revision under the same number.
        EXPECT_EQ(recorded[0].second, 1);
        EXPECT_EQ(recorded[1], std::make_pair(recorded[0].first, std::int64_t{2}));
        numbers.insert(recorded[0].first);
    }
    EXPECT_EQ(numbers.size(), 20u);

    const auto records = Opened(store.Location());
    ASSERT_TRUE(records);
    std::set<std::string> listed;
    for (const auto& quote : AllQuotes(*records)) {
        EXPECT_EQ(quote.revision, 2) << quote.number;
        EXPECT_EQ(quote.lines, 3) << quote.number;
        listed.insert(quote.number);
    }
    EXPECT_EQ(listed, numbers);
}

TEST(Reliability, KeepsEachRevisionWholeOrNotAtAllWhenWritersAreKilled) {
    const TestStore store;
    constexpr int kLines = 300;
    constexpr int kRounds = 8;
    constexpr int kWritersPerRound = 3;
    // What every writer said it recorded: each must be there afterwards.
    std::map<std::string, std::int64_t> said;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::unique_ptr<Writer>> writers;
        for (int desk = 0; desk < kWritersPerRound; ++desk) {
            writers.push_back(std::make_unique<Writer>(store.Location(), kLines, 0));
            writers.back()->Go();
        }
        // Killed at a different moment each round: the first round while
        // the store is being made, the others after some revisions, each a
        // few milliseconds further into the next.
        if (round > 0) {
            while (writers[0]->Recorded().size() < static_cast<std::size_t>(round) &&
                   writers[0]->Read(std::chrono::milliseconds(-1))) {
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(3 * round));
        for (auto& writer : writers) {
            writer->Kill();
        }
        for (auto& writer : writers) {
            EXPECT_EQ(writer->Finish(), -SIGKILL);
            for (const auto& [number, revision] : writer->Recorded()) {
                said[number] = std::max(said[number], revision);
            }
        }
    }
    EXPECT_FALSE(said.empty());

    const auto records = Opened(store.Location());
    ASSERT_TRUE(records);
    std::map<std::string, std::int64_t> kept;
    for (const auto& quote : AllQuotes(*records)) {
        SCOPED_TRACE(quote.number);
        kept[quote.number] = quote.revision;
        // The latest revision's lines, kept apart from its text, are all there.
        auto lines = records->Lines(quote.number);
        ASSERT_TRUE(std::holds_alternative<std::vector<RecordedLine>>(lines));
        EXPECT_EQ(std::get<std::vector<RecordedLine>>(lines).size(),
                  static_cast<std::size_t>(quote.lines));
        auto revisions = records->Revisions(quote.number);
        ASSERT_TRUE(std::holds_alternative<std::vector<RevisionSummary>>(revisions));
        for (const auto& revision : std::get<std::vector<RevisionSummary>>(revisions)) {
            SCOPED_TRACE(revision.revision);
            EXPECT_EQ(revision.lines, kLines);
            auto text = records->RevisionText(quote.number, revision.revision);
            ASSERT_TRUE(std::holds_alternative<std::string>(text));
            auto parsed = ParseQuote(std::get<std::string>(text));
            ASSERT_TRUE(std::holds_alternative<Quote>(parsed))
                << std::get<QuoteFileError>(parsed).Text();
            const auto& saved = std::get<Quote>(parsed);
            EXPECT_EQ(saved.header.quote_number, quote.number);
            EXPECT_EQ(saved.header.revision, revision.revision);
            EXPECT_EQ(saved.lines.size(), static_cast<std::size_t>(kLines));
        }
    }
    // A writer says what it recorded only once the records hold it.
    for (const auto& [number, revision] : said) {
        EXPECT_GE(kept[number], revision) << number;
    }

    // And the records take more.
    Writer after(store.Location(), kLines, 1);
    after.Go();
    EXPECT_EQ(after.Finish(), 0);
    EXPECT_EQ(after.Recorded().size(), 2u);
}

}  // namespace
}  // namespace velmora
