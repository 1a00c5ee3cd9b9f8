#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "quote/shop_settings.h"

namespace velmora {

// The shop settings' file: JSON, {"format": "velmora-shop-settings",
// "version": 1, "name": "...", ...}, one field a setting, the texts exactly
// as typed. The window and velmora-cli both read it; the window writes it.

inline constexpr std::string_view kShopSettingsFormat = "velmora-shop-settings";
inline constexpr std::int64_t kShopSettingsVersion = 1;
// The largest settings file read: every text at its longest, each of its
// bytes written as a six-byte escape, fits.
inline constexpr std::size_t kMaxShopSettingsBytes = 2 * 1024 * 1024;

// Where the shop settings are kept: velmora/shop-settings.json in
// `config_home` ($XDG_CONFIG_HOME), or in `home`/.config where that is
// unset, empty or not an absolute path; none when neither is given.
std::optional<std::filesystem::path> ShopSettingsPath(const char* config_home, const char* home);
// The same from the environment.
std::optional<std::filesystem::path> ShopSettingsPath();

// The settings as the file's text, indented, ending in a newline.
std::string SerializeShopSettings(const ShopSettings& settings);

// Why a text is not read as shop settings: the field ("rate_per_hour"),
// the place in the text ("line 3, column 7") or empty for the whole file,
// and what is wrong.
struct ShopSettingsFileError {
    std::string where;
    std::string message;

    // "rate_per_hour: Rate per hour is …", or the message alone.
    std::string Text() const;

    friend bool operator==(const ShopSettingsFileError&, const ShopSettingsFileError&) = default;
};

// The settings a file's text holds, or the first thing wrong with it:
// damaged JSON (with its line and column), not shop settings, a version
// that is not a whole number from 1, a field of the wrong type or given
// twice, or a value the program can't use (SettingsProblem). A field left
// out keeps its start value, and a field this version does not know, from
// a newer one, is passed over. Costs time in proportion to the text and
// memory in proportion to the settings.
std::variant<ShopSettings, ShopSettingsFileError> ParseShopSettings(std::string_view text);

// The settings as read from their file, or the start values in their
// place: when there is no file yet (`found` false), or when it cannot be
// read or used, which `problem` then says in one message naming the file.
struct ShopSettingsRead {
    ShopSettings settings;
    bool found = false;
    std::optional<std::string> problem;
};
ShopSettingsRead ReadShopSettingsFile(const std::filesystem::path& path);

// Writes the settings' file whole (see WriteFileWhole), making its folder
// when there is none. The message on failure names the file.
std::optional<std::string> WriteShopSettingsFile(const std::filesystem::path& path,
                                                 const ShopSettings& settings);

// The message of settings that cannot be used, naming the file and what is
// wrong with it; the start values stand in for them.
std::string ShopSettingsProblemMessage(const std::filesystem::path& path, std::string_view what);

}  // namespace velmora
