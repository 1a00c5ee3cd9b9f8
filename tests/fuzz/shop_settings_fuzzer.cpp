// Reads its bytes as a shop settings file and checks that the reading gives
// settings the program can use or a message, never a crash or a hang, and
// that settings read are saved and read back as the same settings and the
// same text.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "quote/shop_settings_file.h"

namespace velmora {
namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = ParseShopSettings(text);
    if (const auto* error = std::get_if<ShopSettingsFileError>(&read)) {
        Require(!error->message.empty(), "an error says what is wrong");
        return 0;
    }
    const ShopSettings& settings = std::get<ShopSettings>(read);
    Require(!SettingsProblem(settings).has_value(), "settings read can be used");
    const std::string saved = SerializeShopSettings(settings);
    const auto again = ParseShopSettings(saved);
    Require(std::holds_alternative<ShopSettings>(again), "saved settings read back");
    Require(std::get<ShopSettings>(again) == settings, "as the same settings");
    Require(SerializeShopSettings(std::get<ShopSettings>(again)) == saved,
            "and save as the same text");
    return 0;
}
