/*
 * Locale-free text forms shared across layers. Numbers are built with to_chars or digit
 * arithmetic, names are compared by folding only A to Z, and the quoting helpers cut long texts
 * for messages. CsvCell leaves plain cells as they are and passes the others to csv_write.
 */
#include "engine/text_forms.h"

#include <csv.h>

#include <algorithm>

namespace velmora {

std::string GroupedWholeText(std::uint64_t value) {
    std::string digits = WholeText(value);
    // Commas go in from the right. "1234567" has size 7, so a comma goes in at 4 to give
    // "1234,567" and then at 1 to give "1,234,567"; stopping above 3 keeps a comma off the front.
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

std::string FixedText(double value, int decimals) {
    // 400 bytes hold the about 309 integer digits of the largest finite double, with its sign and
    // point, and leave room for the decimals.
    char text[400];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    std::string figure(text, result.ptr);
    // A negative value that rounds to zero keeps its sign in to_chars: -0.00004 with 4 decimals is
    // "-0.0000", which has no nonzero digit, so the "-" is dropped.
    if (figure.starts_with('-') && figure.find_first_of("123456789") == std::string::npos) {
        figure.erase(0, 1);
    }
    return figure;
}

std::string MoneyText(std::int64_t cents) {
    // The magnitude, which for the most negative cents does not fit in
    // their own type.
    const auto bits = static_cast<std::uint64_t>(cents);
    // Unsigned subtraction wraps to the magnitude, so the most negative int64 gives 2^63.
    const std::uint64_t magnitude = cents < 0 ? 0 - bits : bits;
    const auto hundredths = static_cast<int>(magnitude % 100);
    std::string text = cents < 0 ? "-" : "";
    text += WholeText(magnitude / 100) + ".";
    // The two digits are written one at a time so that the tens zero stays: 5 cents gives "0.05".
    text += static_cast<char>('0' + hundredths / 10);
    text += static_cast<char>('0' + hundredths % 10);
    return text;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string UpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, so the three-iterator std::equal never reads past the end of
    // b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

std::optional<std::size_t> FindName(std::span<const std::string_view> names,
                                    std::string_view text) {
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (SameIgnoringCase(names[index], text)) {
            return index;
        }
    }
    return std::nullopt;
}

std::string QuotedText(std::string_view text, std::size_t longest) {
    // Built by appending: GCC 12 at -O3 takes the sum of a C string and a
    // string for an overlapping copy and warns.
    std::string quoted(1, '"');
    if (text.size() <= longest) {
        quoted.append(text);
        quoted.push_back('"');
        return quoted;
    }
    std::size_t cut = longest;
    // Back to the start of the character the cut would split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    quoted.append(text.substr(0, cut));
    quoted.append("…\"");
    return quoted;
}

std::string QuotedBytes(std::string_view bytes, std::size_t longest) {
    std::string quoted = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < longest; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Only 0x20 to 0x7E is kept, so control bytes, DEL and every byte of a multibyte character
        // become "?".
        quoted += byte >= 0x20 && byte < 0x7f ? bytes[i] : '?';
    }
    if (bytes.size() > longest) {
        quoted += "...";
    }
    quoted += '"';
    return quoted;
}

std::string CsvCell(std::string_view cell) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Besides the CSV specials, a blank at either end of the cell also forces quotes, so that a
    // reader that trims cells keeps it.
    const bool quote = cell.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (!cell.empty() && (blank(cell.front()) || blank(cell.back())));
    if (!quote) {
        return std::string(cell);
    }
    // The first call has no buffer, and its return sizes the string; the second call writes into
    // that string.
    std::string quoted(csv_write(nullptr, 0, cell.data(), cell.size()), '\0');
    csv_write(quoted.data(), quoted.size(), cell.data(), cell.size());
    return quoted;
}

std::string PaddedRight(std::string_view text, std::size_t width) {
    std::string padded(text);
    // The max means the text is only ever padded and never shortened.
    padded.resize(std::max(padded.size(), width), ' ');
    return padded;
}

std::string PaddedLeft(std::string_view text, std::size_t width) {
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

}  // namespace velmora
