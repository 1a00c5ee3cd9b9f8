#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "quote/quote.h"

namespace velmora {

// A quote's file: JSON, {"format": "velmora-quote", "version": 1, "header":
// {...}, "lines": [{...}, ...]}, every field of the header and of each line
// present once, the texts exactly as typed; a line's "units" ("in", "mm",
// "cm", "ft" or "m") only where its drawing's units are given, and the
// header's "revision" only once the shop's records hold the quote.

inline constexpr std::string_view kQuoteFormat = "velmora-quote";
inline constexpr std::int64_t kQuoteFileVersion = 1;
inline constexpr std::string_view kQuoteFileExtension = ".velmora";
// The largest quote file read: a quote of the most lines, each taking
// about 450 bytes of the file, fits. Nothing read holds more than the
// file's texts and its lines.
inline constexpr std::size_t kMaxQuoteFileBytes = 64 * 1024 * 1024;

// Why a text is not read as a quote: where in it (a field, "lines[2].rate";
// a place in the text, "line 3, column 7"; or empty for the whole file) and
// what is wrong.
struct QuoteFileError {
    std::string where;
    std::string message;

    // "lines[2].rate: Rate per hour is …", or the message alone.
    std::string Text() const;

    friend bool operator==(const QuoteFileError&, const QuoteFileError&) = default;
};

// Whether a file is taken for a quote by its name: it ends in
// kQuoteFileExtension, in any case ("Q-17.velmora", "Q-17.VELMORA").
bool IsQuoteFileName(const std::filesystem::path& path);

// The quote as the file's text, indented, ending in a newline. Texts are
// UTF-8; a byte that is not is written as U+FFFD.
std::string SerializeQuote(const Quote& quote);

// The quote a file's text holds, or the first thing wrong with it, in this
// order, in words without the JSON parser's: an empty text; not a quote (a
// picture, a drawing, JSON of something else); a quote that ends before it
// is complete, or is damaged (with its line and column); a version other
// than this one's, a field of the wrong type, unknown, repeated or
// missing, a value out of its range (a job value or the tax as its message
// says, a date not written "2026-12-12", a validity outside 0 to
// kMaxValidityDays, a text longer than kMaxTextBytes, an unknown wire,
// material or plan, more than kMaxQuoteLines lines). Costs time in
// proportion to the text and memory in proportion to the quote.
std::variant<Quote, QuoteFileError> ParseQuote(std::string_view text);

// Reads a quote file: the quote, or one message naming the file and what is
// wrong with it.
std::variant<Quote, std::string> ReadQuoteFile(const std::filesystem::path& path);

}  // namespace velmora
