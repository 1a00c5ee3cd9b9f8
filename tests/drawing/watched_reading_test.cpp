#include "drawing/watched_reading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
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

// Placing the blocks of a drawing comes after its file is read and may take
// long: a cancel raised by then stops it too.
TEST(WatchedReading, CancelStopsThePlacingOfBlocks) {
    for (const bool raised : {false, true}) {
        SCOPED_TRACE(raised ? "cancelled" : "not cancelled");
        const std::atomic<bool> cancel{raised};
        std::ifstream in(Fixture("blocks.dxf"), std::ios::binary);
        const DrawingReading reading = ReadDrawing(in, &cancel);
        EXPECT_EQ(reading.content.has_value(), !raised) << reading.problem.Text();
        EXPECT_EQ(reading.problem.reason, raised ? kReadingCancelled : "");
    }
}

}  // namespace
}  // namespace velmora
