#include <cstdlib>

#include "quote/shop_settings.h"
#include "records/records.h"

namespace velmora {

std::optional<std::filesystem::path> DefaultRecordsPath() {
    // As the XDG base directories say: a folder that is not absolute is
    // passed over.
    std::filesystem::path folder;
    const char* data_home = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (data_home != nullptr && std::filesystem::path(data_home).is_absolute()) {
        folder = data_home;
    } else if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    return folder / "velmora" / "records.sqlite";
}

std::optional<RecordsLocation> ChooseRecordsLocation(std::string_view command_line,
                                                     std::string_view environment,
                                                     std::string_view settings) {
    for (const std::string_view given : {command_line, environment, settings}) {
        if (!given.empty()) {
            return RecordsLocation{IsPostgreSqlUrl(given) ? RecordsLocation::Kind::PostgreSql
                                                          : RecordsLocation::Kind::SqliteFile,
                                   std::string(given)};
        }
    }
    const std::optional<std::filesystem::path> file = DefaultRecordsPath();
    if (!file) {
        return std::nullopt;
    }
    return RecordsLocation{RecordsLocation::Kind::SqliteFile, file->string()};
}

}  // namespace velmora
