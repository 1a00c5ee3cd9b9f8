#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

// The texts every layer writes the same way, whatever the process locale:
// numbers and money, names compared in any case, quotes, padding, and the
// few words and figures that more than one place shows.

// Millimetres in an inch, by the inch's definition.
inline constexpr double kMillimetresPerInch = 25.4;

// What a line's unit price says where its lot is charged the minimum charge.
inline constexpr std::string_view kMinimumChargeText = "minimum charge";

// A whole number's digits, "-" in front when negative: "0", "1024", "-3".
template <std::integral Whole>
std::string WholeText(Whole value) {
    char buffer[std::numeric_limits<Whole>::digits10 + 3];
    const auto converted = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return std::string(buffer, converted.ptr);
}

// A whole number's digits in groups of three with commas between them, as
// limits are written in messages: "1,000,000".
std::string GroupedWholeText(std::uint64_t value);

// A figure with so many decimals and "." as the point; one that rounds to
// zero is written without a sign ("0.0000", never "-0.0000").
std::string FixedText(double value, int decimals);

// Cents as money with two decimals, "." as the point and no thousands
// separator or currency sign: 226417 gives "2264.17", 5 gives "0.05", -5
// gives "-0.05".
std::string MoneyText(std::int64_t cents);

// The letter in lower case, A to Z only; any other byte as it is.
char LowerAscii(char c);

// The text with a to z in upper case; any other byte as it is.
std::string UpperAscii(std::string_view text);

// Whether the texts are the same but for the case of A to Z.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The index of the first name that is the text but for the case of A to Z;
// none when no name is.
std::optional<std::size_t> FindName(std::span<const std::string_view> names, std::string_view text);

// A UTF-8 text in double quotes for a message. A text of more than
// `longest` bytes is cut after its last whole character within them and
// "…" follows it inside the quotes: "Part 1…".
std::string QuotedText(std::string_view text,
                       std::size_t longest = std::numeric_limits<std::size_t>::max());

// A file's bytes in double quotes for a message, when they may be in any
// encoding: bytes other than printable ASCII shown as "?", and a text of
// more than `longest` bytes cut after them with "..." inside the quotes.
std::string QuotedBytes(std::string_view bytes, std::size_t longest);

// A cell for a CSV row with "," between cells: in double quotes, with its
// quotes doubled, when it holds a ",", a quote, a line break or blanks
// (spaces or tabs) at either end that a reader would trim; else as it is.
std::string CsvCell(std::string_view cell);

// The text with blanks after it (PaddedRight) or before it (PaddedLeft) up
// to `width` bytes; a text as long or longer as it is.
std::string PaddedRight(std::string_view text, std::size_t width);
std::string PaddedLeft(std::string_view text, std::size_t width);

}  // namespace velmora
