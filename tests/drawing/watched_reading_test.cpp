#include "drawing/watched_reading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace velmora {
namespace {

std::string Fixture(const std::string& name) {
    return std::string(VELMORA_DRAWING_FIXTURES) + "/" + name;
}

// A watched reading reads as the plain one does, and counts every byte.
TEST(WatchedReading, ReadsTheFileAndCountsItsBytes) {
    const std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> bytes{0};
    const DrawingReading reading =
        ReadDrawingFile(Fixture("plate.dxf"), ReadWatch{&cancel, &bytes});
    ASSERT_TRUE(reading.content) << reading.problem.Text();
    EXPECT_EQ(bytes.load(), std::filesystem::file_size(Fixture("plate.dxf")));
    EXPECT_EQ(Measure(*reading.content).starts, 8u);
}

// A cancel raised by the other thread stops the reading, which gives no
// drawing and says it was cancelled.
TEST(WatchedReading, StopsWhenCancelled) {
    const std::atomic<bool> cancel{true};
    std::atomic<std::uint64_t> bytes{0};
    const DrawingReading reading =
        ReadDrawingFile(Fixture("plate.dxf"), ReadWatch{&cancel, &bytes});
    EXPECT_FALSE(reading.content);
    EXPECT_EQ(reading.problem.reason, kReadingCancelled);
    EXPECT_EQ(bytes.load(), 0u);
}

}  // namespace
}  // namespace velmora
