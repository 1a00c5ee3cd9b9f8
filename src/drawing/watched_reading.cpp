/*
 * Reads a drawing file through a stream buffer that sits between the file and ReadDrawing,
 * counting each block it passes on and ending the stream once a cancel is raised. The reader sees
 * that early end as the end of the file. After reading, a raised cancel replaces whatever the
 * reader produced with the cancelled problem.
 */
#include "drawing/watched_reading.h"

#include <array>
#include <fstream>
#include <istream>
#include <streambuf>

namespace velmora {
namespace {

// A stream buffer over another that counts what passes and ends the stream
// early once a cancel is raised.
class WatchedBuffer final : public std::streambuf {
  public:
    WatchedBuffer(std::streambuf& source, const ReadWatch& watch)
        : source_(source), watch_(watch) {}

    // With no cancel flag given, a reading is never cancelled.
    bool Cancelled() const { return watch_.cancel != nullptr && watch_.cancel->load(); }

  protected:
    // The cancel is checked only when the get area is empty, so a reading stops at most one block
    // of up to 65536 bytes after the flag is raised.
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (Cancelled()) {
            return traits_type::eof();
        }
        const std::streamsize got = source_.sgetn(block_.data(), block_.size());
        if (got <= 0) {
            return traits_type::eof();
        }
        if (watch_.bytes_read != nullptr) {
            watch_.bytes_read->fetch_add(static_cast<std::uint64_t>(got));
        }
        setg(block_.data(), block_.data(), block_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::streambuf& source_;
    const ReadWatch& watch_;
    std::array<char, 1 << 16> block_{};
};

}  // namespace

DrawingReading ReadDrawingFile(const std::filesystem::path& path, const ReadWatch& watch) {
    // Binary mode keeps '\r' bytes as they are, and the tag reader trims them itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        DrawingReading reading;
        reading.problem = {0, "the file cannot be opened"};
        return reading;
    }
    WatchedBuffer buffer(*file.rdbuf(), watch);
    std::istream in(&buffer);
    DrawingReading reading = ReadDrawing(in, watch.cancel);
    // An early end can look like a file cut short, so the reader's content and problem are both
    // replaced.
    if (buffer.Cancelled()) {
        reading.content.reset();
        reading.problem = {0, kReadingCancelled};
    }
    return reading;
}

}  // namespace velmora
