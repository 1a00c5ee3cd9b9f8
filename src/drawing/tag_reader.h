#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

namespace velmora {

// One group-code/value pair of an ASCII DXF file: the code, its value with
// the line end and trailing blanks cut off, and the line of the code (the
// value is on the next line).
struct Tag {
    int code = 0;
    std::string_view value;
    std::uint64_t line = 0;
    // The value line was longer than what is kept of it (kMaxKeptValue
    // bytes); the value holds its beginning.
    bool cut = false;

    std::uint64_t value_line() const { return line + 1; }
};

// The longest value kept whole. DXF strings are at most a few thousand
// bytes; a longer line is read to its end but only its beginning is kept.
inline constexpr std::size_t kMaxKeptValue = 4096;

// Splits an ASCII DXF stream into group-code/value pairs, knowing nothing of
// sections or entities. It reads the stream in blocks, so memory does not
// grow with the file or with one long line. At its start it skips a UTF-8
// byte order mark and refuses what is plainly no ASCII DXF: a binary DXF, a
// DWG, an image, an archive, an empty file. A line that is not a group code
// where one is due is refused with its line number. A value taken from it
// stays valid until the next call of Next().
class TagReader {
  public:
    explicit TagReader(std::istream& in);

    // Reads the next pair into tag(). False at the end of the stream, when
    // no code line is left; a code line without its value line is refused.
    bool Next();
    const Tag& tag() const { return tag_; }

    // The current value as numbers, refused with the value's line when it
    // is not one whole number: a decimal (blanks before it allowed, a sign,
    // digits, a point, an exponent) that is finite; an integer that fits.
    double Number() const;
    std::int64_t Integer() const;

  private:
    // The next line without its line end and trailing blanks; false at the
    // end of the stream. Sets cut when the line is longer than kept.
    bool ReadLine(std::string_view& line, bool& cut);
    bool Fill();
    void Recognise();

    std::istream& in_;
    std::unique_ptr<char[]> buffer_;  // kBlock bytes
    std::size_t begin_ = 0;           // first unread byte in buffer_
    std::size_t end_ = 0;             // one past the last byte read into buffer_
    bool at_end_ = false;             // the stream has no more bytes
    std::string long_line_;           // the kept beginning of a line too long for the buffer
    std::uint64_t line_ = 0;
    Tag tag_;
};

}  // namespace velmora
