/*
 * Stores the shop's settings as a JSON object in the user's configuration folder and reads them
 * back. One table, kFields, drives both ways: SerializeShopSettings writes each row in table
 * order, and SettingsReader, fed by nlohmann's SAX parser, maps each top-level key to its row and
 * stores the value straight into a ShopSettings. ParseShopSettings caps the size and runs the
 * reader. ReadShopSettingsFile adds the file's type and read checks and wraps every problem in one
 * message, and WriteShopSettingsFile makes the folder and saves through WriteFileWhole.
 */
#include "quote/shop_settings_file.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/text_forms.h"
#include "quote/json_events.h"
#include "quote/json_place.h"
#include "quote/saved_file.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

constexpr std::string_view kFolder = "velmora";
constexpr std::string_view kFileName = "shop-settings.json";

// The file's fields, in the order they are written.
enum class Kind { Format, Version, Text, Days, Paper };
// Only Text rows carry a member pointer, through which the reader and the writer reach the same
// ShopSettings string; each other kind has its own case in both.
struct Field {
    std::string_view name;
    Kind kind;
    std::string ShopSettings::*text = nullptr;
};
// A row's place here sets its place in the saved file, and FieldIndex and seen_ go by that same
// index.
constexpr std::array<Field, 18> kFields{{
    {"format", Kind::Format},
    {"version", Kind::Version},
    {"name", Kind::Text, &ShopSettings::name},
    {"address", Kind::Text, &ShopSettings::address},
    {"phone", Kind::Text, &ShopSettings::phone},
    {"email", Kind::Text, &ShopSettings::email},
    {"currency_symbol", Kind::Text, &ShopSettings::currency_symbol},
    {"tax_percent", Kind::Text, &ShopSettings::tax_percent},
    {"rate_per_hour", Kind::Text, &ShopSettings::rate_per_hour},
    {"minimum_charge", Kind::Text, &ShopSettings::minimum_charge},
    {"setup_minutes", Kind::Text, &ShopSettings::setup_minutes},
    {"minutes_per_start", Kind::Text, &ShopSettings::minutes_per_start},
    {"allowance_percent", Kind::Text, &ShopSettings::allowance_percent},
    {"validity_days", Kind::Days},
    {"payment_terms", Kind::Text, &ShopSettings::payment_terms},
    {"next_quote_number", Kind::Text, &ShopSettings::next_quote_number},
    {"records", Kind::Text, &ShopSettings::records},
    {"paper", Kind::Paper},
}};

constexpr std::string_view kLetter = "Letter";
constexpr std::string_view kA4 = "A4";

std::optional<std::size_t> FieldIndex(std::string_view name) {
    for (std::size_t index = 0; index < kFields.size(); ++index) {
        if (kFields[index].name == name) {
            return index;
        }
    }
    return std::nullopt;
}

constexpr std::size_t kMaxDepth = 64;

// Reads the settings from the events of nlohmann's SAX parser: each value
// of the outer object goes straight to its setting, anything out of place
// is the first error, values within a value are passed over, and the parse
// stops at once on a nesting deeper than kMaxDepth.
class SettingsReader : public JsonValueEvents<SettingsReader> {
  public:
    explicit SettingsReader(std::string_view text) : text_(text) {}

    // Keys inside a nested value are not kept, so while that value is read, key_ still names the
    // setting it belongs to.
    bool key(std::string& name) {
        if (depth_ == 1) {
            key_ = std::move(name);
        }
        return true;
    }
    // A syntax error stops the parse at once, with its place worked out from the byte offset, and
    // it outranks every other error in Result.
    bool parse_error(std::size_t byte, const std::string&, const Json::exception& error) {
        stopped_ = ShopSettingsFileError{JsonTextPlace(text_, byte),
                                         "the file is damaged: " + JsonDamage(error.what())};
        return false;
    }

    // The settings, or the first thing wrong with them in the order
    // ParseShopSettings names.
    std::variant<ShopSettings, ShopSettingsFileError> Result(bool parsed) && {
        if (stopped_) {
            return *stopped_;
        }
        // A text that isn't JSON, isn't an object or lacks the exact format string is reported as
        // not these settings, before any field error.
        if (!parsed || !root_is_object_ || !format_ok_) {
            return ShopSettingsFileError{"",
                                         "it is not Velmora's shop settings: it has no "
                                         "\"format\": " +
                                             QuotedText(kShopSettingsFormat)};
        }
        if (!version_ || *version_ < 1) {
            return ShopSettingsFileError{"version", "it is not a whole number from 1"};
        }
        // Field errors come after the version and give only the first one found; SettingsProblem's
        // checks across the fields run only when every field read cleanly.
        if (error_) {
            return *error_;
        }
        if (const auto problem = SettingsProblem(settings_)) {
            return ShopSettingsFileError{"", *problem};
        }
        return std::move(settings_);
    }

  private:
    friend class JsonValueEvents<SettingsReader>;
    using Value = JsonValue;

    // The key being read becomes the error's where.
    void Fail(std::string message) {
        if (!error_) {
            error_ = ShopSettingsFileError{key_, std::move(message)};
        }
    }

    bool Scalar(Value value) {
        if (depth_ != 1) {
            return true;  // a lone value, or within a value out of place
        }
        const auto index = FieldIndex(key_);
        if (!index) {
            return true;  // a setting of a newer version
        }
        // A second value for a known key is an error and is not stored, so the first stands; for
        // "format" the first still decides format_ok_.
        if (seen_[*index]) {
            Fail("it appears twice");
            return true;
        }
        seen_[*index] = true;
        const Field& field = kFields[*index];
        switch (field.kind) {
            case Kind::Format:
                format_ok_ = value == Value::String && *string_ == kShopSettingsFormat;
                break;
            case Kind::Version:
                // A version that is not whole leaves version_ empty instead of recording a field
                // error, so Result reports it under "version".
                version_.reset();
                if (value == Value::Whole) {
                    version_ = whole_;
                }
                break;
            case Kind::Text:
                if (value != Value::String) {
                    Fail("it is not a text");
                } else if (string_->size() > kMaxTextBytes) {
                    Fail("it is longer than " + SizeText(kMaxTextBytes));
                } else {
                    settings_.*field.text = std::move(*string_);
                }
                break;
            case Kind::Days:
                if (value != Value::Whole) {
                    Fail("it is not a whole number");
                } else {
                    // Any whole number is taken here, negatives too; the range from 0 to
                    // kMaxValidityDays is checked by SettingsProblem in Result.
                    settings_.validity_days = whole_;
                }
                break;
            case Kind::Paper:
                if (value == Value::String && (*string_ == kLetter || *string_ == kA4)) {
                    settings_.paper = *string_ == kA4 ? Paper::A4 : Paper::Letter;
                } else {
                    Fail("it is neither " + QuotedText(kLetter) + " nor " + QuotedText(kA4));
                }
                break;
        }
        return true;
    }

    // For "records": {...} the Scalar call below fails with "it is not a text"; for "format" it
    // clears format_ok_.
    bool Open(bool object) {
        if (depth_ == 0) {
            root_is_object_ = object;
        } else if (depth_ == 1) {
            // An object or list where a setting's value goes: its type is
            // wrong, whatever it holds.
            Scalar(Value::Other);
        }
        // The check comes before depth_ grows: the outer object takes it from 0 to 1, so 64 levels
        // open and the 65th stops the parse with false.
        if (depth_ == kMaxDepth) {
            stopped_ = ShopSettingsFileError{
                "", "it is nested more than " + WholeText(kMaxDepth) + " deep"};
            return false;
        }
        ++depth_;
        return true;
    }

    bool Close() {
        --depth_;
        return true;
    }

    std::string_view text_;
    ShopSettings settings_;
    std::size_t depth_ = 0;
    std::string key_;
    bool root_is_object_ = false;
    bool format_ok_ = false;
    std::optional<std::int64_t> version_;
    std::vector<bool> seen_ = std::vector<bool>(kFields.size(), false);
    std::optional<ShopSettingsFileError> error_;    // the first thing out of place
    std::optional<ShopSettingsFileError> stopped_;  // why the parse stopped
};

}  // namespace

// With config_home "/x" this gives "/x/velmora/shop-settings.json"; with config_home unset or
// relative and home "/home/u", it gives "/home/u/.config/velmora/shop-settings.json"; none when
// neither is absolute.
std::optional<std::filesystem::path> ShopSettingsPath(const char* config_home, const char* home) {
    const std::optional<std::filesystem::path> folder = XdgFolder(config_home, home, ".config");
    if (!folder) {
        return std::nullopt;
    }
    return *folder / kFolder / kFileName;
}

std::optional<std::filesystem::path> ShopSettingsPath() {
    return ShopSettingsPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::string SerializeShopSettings(const ShopSettings& settings) {
    OrderedJson file = OrderedJson::object();
    for (const Field& field : kFields) {
        OrderedJson& value = file[std::string(field.name)];
        switch (field.kind) {
            case Kind::Format:
                value = std::string(kShopSettingsFormat);
                break;
            case Kind::Version:
                value = kShopSettingsVersion;
                break;
            case Kind::Text:
                value = settings.*field.text;
                break;
            case Kind::Days:
                value = settings.validity_days;
                break;
            case Kind::Paper:
                value = std::string(settings.paper == Paper::A4 ? kA4 : kLetter);
                break;
        }
    }
    // Indent of 2, non-ASCII written as it is rather than escaped, and bytes that are not valid
    // UTF-8 replaced instead of throwing, so saving can't fail here; the newline ends the file's
    // last line.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string ShopSettingsFileError::Text() const {
    // "validity_days" with "it is not a whole number" gives "validity_days: it is not a whole
    // number"; an empty where gives the message alone.
    return where.empty() ? message : where + ": " + message;
}

std::variant<ShopSettings, ShopSettingsFileError> ParseShopSettings(std::string_view text) {
    // The size is checked before the parser sees any of the text.
    if (text.size() > kMaxShopSettingsBytes) {
        return ShopSettingsFileError{"", "it is larger than " + SizeText(kMaxShopSettingsBytes)};
    }
    SettingsReader reader(text);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    return std::move(reader).Result(parsed);
}

std::string ShopSettingsProblemMessage(const std::filesystem::path& path, std::string_view what) {
    return "The shop settings in " + QuotedText(path.string()) +
           " can't be used: " + std::string(what) +
           "; the defaults stand in until you save settings.";
}

ShopSettingsRead ReadShopSettingsFile(const std::filesystem::path& path) {
    ShopSettingsRead read;
    std::error_code error;
    // With an error_code, status doesn't throw: a missing file gives not_found, while a failure it
    // can't classify gives none, which falls through to ReadFileBytes so that its own reason is
    // reported.
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return read;  // none saved yet
    }
    // From here on the file exists, so every later return has found set, telling a bad file from
    // none.
    read.found = true;
    // Not opened when it is no file, as a pipe, which would wait for a
    // writer.
    if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::none) {
        read.problem = ShopSettingsProblemMessage(path, "it is not a file");
        return read;
    }
    auto bytes = ReadFileBytes(path, kMaxShopSettingsBytes);
    if (const auto* problem = std::get_if<FileProblem>(&bytes)) {
        read.problem = ShopSettingsProblemMessage(path, problem->reason);
        return read;
    }
    auto parsed = ParseShopSettings(std::get<std::string>(bytes));
    if (const auto* wrong = std::get_if<ShopSettingsFileError>(&parsed)) {
        read.problem = ShopSettingsProblemMessage(path, wrong->Text());
        return read;
    }
    read.settings = std::move(std::get<ShopSettings>(parsed));
    return read;
}

std::optional<std::string> WriteShopSettingsFile(const std::filesystem::path& path,
                                                 const ShopSettings& settings) {
    const std::string failed =
        "The shop settings could not be saved in " + QuotedText(path.string());
    std::error_code error;
    // The folder and any missing parents are made first, because WriteFileWhole creates its new
    // file beside the path and makes no folders.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        return failed + ": cannot make its folder: " + error.message();
    }
    if (auto problem = WriteFileWhole(path, SerializeShopSettings(settings))) {
        return failed + ": " + *problem;
    }
    return std::nullopt;
}

}  // namespace velmora
