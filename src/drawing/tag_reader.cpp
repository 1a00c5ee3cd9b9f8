/*
 * Splits an ASCII DXF stream into group-code/value pairs through one fixed block buffer that lines
 * are cut out of as string views. The constructor fills the first block and checks it for other
 * file kinds before any pair is read. Next() calls ReadLine() twice, once for the code line and
 * once for the value line, and ReadLine() moves unread bytes to the front and calls Fill()
 * whenever no line end is left in the block. Number() and Integer() then parse the current tag_,
 * whose value points into buffer_ or long_line_ until the next ReadLine() moves or overwrites
 * them.
 */
#include "drawing/tag_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "drawing/read_problem.h"

namespace velmora {
namespace {

// Read in blocks of this size; a line longer than a block is cut.
constexpr std::size_t kBlock = std::size_t{1} << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Drops a trailing '\r' along with blanks, so lines ending in CRLF read the same as lines ending
// in LF.
std::string_view TrimEnd(std::string_view text) {
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view TrimStart(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// substr clamps to the text's length, so a text shorter than start simply compares unequal.
bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

}  // namespace

TagReader::TagReader(std::istream& in) : in_(in), buffer_(new char[kBlock]) {
    Fill();
    Recognise();
}

bool TagReader::Fill() {
    // Reads only into the free tail [end_, kBlock). A short read sets at_end_, so the stream is
    // never touched again, and the result is true only when at least one byte arrived.
    if (at_end_ || end_ == kBlock) {
        return false;
    }
    const auto wanted = static_cast<std::streamsize>(kBlock - end_);
    in_.read(buffer_.get() + end_, wanted);
    const std::streamsize got = in_.gcount();
    end_ += static_cast<std::size_t>(got);
    if (got < wanted) {
        at_end_ = true;
    }
    return got > 0;
}

void TagReader::Recognise() {
    // The first block holds the whole file or at least a kilobyte of it.
    const std::string_view start(buffer_.get(), end_);
    if (start.empty()) {
        Refuse(0, "the file is empty");
    }
    if (StartsWith(start, "AutoCAD Binary DXF")) {
        Refuse(0, "binary DXF is not read: save the drawing as ASCII DXF");
    }
    if (start.size() >= 6 && StartsWith(start, "AC1") && start[3] >= '0' && start[3] <= '9') {
        Refuse(0, "a DWG drawing is not read: save the drawing as ASCII DXF");
    }
    struct Kind {
        std::string_view signature;
        std::string_view reason;
    };
    static constexpr Kind kOthers[] = {
        {"\x89PNG", "a PNG image is not a drawing: open the part's DXF file"},
        {"\xff\xd8\xff", "a JPEG image is not a drawing: open the part's DXF file"},
        {"GIF8", "a GIF image is not a drawing: open the part's DXF file"},
        {"%PDF", "a PDF document is not read: save the drawing as ASCII DXF"},
        {"PK\x03\x04", "a ZIP archive is not read: unpack it and open the DXF file in it"},
        {"\x1f\x8b", "a compressed file is not read: unpack it and open the DXF file in it"},
        {"<?xml", "an XML file is not a DXF drawing: save the drawing as ASCII DXF"},
    };
    for (const Kind& kind : kOthers) {
        if (StartsWith(start, kind.signature)) {
            Refuse(0, std::string(kind.reason));
        }
    }
    if (StartsWith(start, "\xef\xbb\xbf")) {
        begin_ = 3;
    }
}

// Bytes before scanned are known to hold no '\n', so after a refill the search resumes where it
// stopped. For example, with begin_ at 1000 and no line end up to kBlock, the tail is moved to the
// front, end_ becomes kBlock - 1000, Fill() adds up to 1000 bytes, and the search starts at kBlock
// - 1000.
bool TagReader::ReadLine(std::string_view& line, bool& cut) {
    cut = false;
    std::size_t scanned = begin_;
    for (;;) {
        const void* newline = std::memchr(buffer_.get() + scanned, '\n', end_ - scanned);
        if (newline != nullptr) {
            const auto at =
                static_cast<std::size_t>(static_cast<const char*>(newline) - buffer_.get());
            line = std::string_view(buffer_.get() + begin_, at - begin_);
            begin_ = at + 1;
            break;
        }
        // A last line without a line end is still returned, and false comes only when no byte at
        // all is left.
        if (at_end_) {
            if (begin_ == end_) {
                return false;
            }
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);
            begin_ = end_;
            break;
        }
        if (begin_ > 0) {
            std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
            end_ -= begin_;
            begin_ = 0;
        }
        scanned = end_;
        // After compaction begin_ is 0, so a full buffer with no '\n' means one line fills the
        // whole block. Its first kMaxKeptValue bytes go to long_line_ and later blocks are
        // discarded up to the line end, with begin_ left just past it.
        if (end_ == kBlock) {
            // A line longer than the buffer: keep its beginning, read on to its end.
            long_line_.assign(buffer_.get(), kMaxKeptValue);
            cut = true;
            for (;;) {
                begin_ = end_ = 0;
                Fill();
                newline = std::memchr(buffer_.get(), '\n', end_);
                if (newline != nullptr) {
                    begin_ = static_cast<std::size_t>(static_cast<const char*>(newline) -
                                                      buffer_.get()) +
                             1;
                    break;
                }
                if (at_end_) {
                    begin_ = end_;
                    break;
                }
            }
            // This view points into long_line_, not buffer_, because the buffer has since been
            // reused for the following blocks.
            line = long_line_;
            break;
        }
        Fill();
    }
    ++line_;
    // A line that fits the block but exceeds kMaxKeptValue is cut here too, so cut means the same
    // on both paths.
    if (!cut && line.size() > kMaxKeptValue) {
        line = line.substr(0, kMaxKeptValue);
        cut = true;
    }
    line = TrimEnd(line);
    return true;
}

bool TagReader::Next() {
    std::string_view code_line;
    bool cut = false;
    if (!ReadLine(code_line, cut)) {
        return false;
    }
    // The code line's number is taken before the value line is read, so every refusal can name it,
    // and the value's line is this number plus one.
    const std::uint64_t code_line_number = line_;
    const std::string_view code_text = TrimStart(code_line);
    int code = -1;
    const auto [end, error] =
        std::from_chars(code_text.data(), code_text.data() + code_text.size(), code);
    // from_chars reads no leading blanks and no '+', hence the TrimStart. An empty line, " 10x" or
    // a code above 1071 is refused, while " 10" reads as 10.
    if (cut || error != std::errc{} || end != code_text.data() + code_text.size() || code < 0 ||
        code > 1071) {
        if (code_line_number == 1) {
            Refuse(1,
                   "not a DXF drawing (its first line is no group code): save the drawing as "
                   "ASCII DXF");
        }
        Refuse(code_line_number, Quoted(code_text) + " is not a group code");
    }
    std::string_view value;
    // An empty value line is still a line; only the end of the stream fails here.
    if (!ReadLine(value, cut)) {
        Refuse(code_line_number, "the file ends after group code " + std::to_string(code) +
                                     " without its value: it is cut short");
    }
    tag_ = Tag{code, value, code_line_number, cut};
    return true;
}

double TagReader::Number() const {
    // Only the beginning of a cut value is kept, so it could parse as a wrong number.
    if (tag_.cut) {
        Refuse(tag_.value_line(), "a value of more than " + std::to_string(kMaxKeptValue) +
                                      " characters is no number");
    }
    std::string_view text = TrimStart(tag_.value);
    // from_chars takes no leading '+', so one is dropped, except before '-', which keeps "+-5"
    // from reading as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc::result_out_of_range) {
        Refuse(tag_.value_line(), Quoted(tag_.value) + " is out of the range of numbers");
    }
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        Refuse(tag_.value_line(), Quoted(tag_.value) + " is not a number (group code " +
                                      std::to_string(tag_.code) + ")");
    }
    // from_chars accepts "inf" and "nan", which are refused here.
    if (!std::isfinite(number)) {
        Refuse(tag_.value_line(), Quoted(tag_.value) + " is not a finite number");
    }
    return number;
}

std::int64_t TagReader::Integer() const {
    std::string_view text = TrimStart(tag_.value);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A cut value is refused even when its kept beginning parses, and an out-of-range value gets
    // this same message.
    if (tag_.cut || error != std::errc{} || end != text.data() + text.size()) {
        Refuse(tag_.value_line(), Quoted(tag_.value) + " is not a whole number (group code " +
                                      std::to_string(tag_.code) + ")");
    }
    return number;
}

}  // namespace velmora
