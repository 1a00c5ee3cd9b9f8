#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velmora {

// Writes the bytes to a new file beside `path`, flushes it to the disk and
// then renames it over `path`, so that a crash or a full disk at any moment
// leaves either the old file or the new one whole, never a part. The new
// file keeps the old one's permissions. Gives nothing on success, or the
// reason it failed, after which the old file is as it was and the new one
// is removed.
std::optional<std::string> WriteFileWhole(const std::filesystem::path& path,
                                          std::string_view bytes);

// Why a file cannot be read: "No such file or directory", "it is larger
// than 64 MB".
struct FileProblem {
    std::string reason;
};

// The bytes of a file of at most `max_bytes`, or why they cannot be read.
// The size is checked before anything is read or allocated.
std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& path,
                                                     std::size_t max_bytes);

// A folder of the user's as the XDG base directories name it: the one an
// XDG variable holds (`variable`, its value or null) when it is absolute,
// else `fallback` under HOME (`home`) when that is absolute; none without
// either. `ShopSettingsPath` and `DefaultRecordsPath` take theirs from it.
std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* home,
                                               const std::filesystem::path& fallback);

// A size for a message: "64 MB", "16 KB", "100 bytes".
std::string SizeText(std::size_t bytes);

}  // namespace velmora
