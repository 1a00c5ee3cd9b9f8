#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>

#include "drawing/drawing.h"

namespace velmora {

// What another thread sees of a reading, and how it stops one.
struct ReadWatch {
    // Raised by the other thread: the reading stops at the next block of
    // the file, or at the next copy once the drawing's blocks are being
    // placed, and is refused as cancelled.
    const std::atomic<bool>* cancel = nullptr;
    // The bytes read so far, for a progress bar.
    std::atomic<std::uint64_t>* bytes_read = nullptr;
};

// ReadDrawingFile, watched: the file is read in blocks, each counted and
// each checked for a cancel first.
DrawingReading ReadDrawingFile(const std::filesystem::path& path, const ReadWatch& watch);

}  // namespace velmora
