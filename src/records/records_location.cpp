/*
 * Decides where the records live: the first non-empty value among the command line, the
 * environment and the settings wins, and only when all three are empty is the default file under
 * the data folder used.
 */
#include <cstdlib>

#include "quote/saved_file.h"
#include "quote/shop_settings.h"
#include "records/records.h"

namespace velmora {

std::optional<std::filesystem::path> DefaultRecordsPath() {
    const std::optional<std::filesystem::path> folder =
        XdgFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), ".local/share");
    if (!folder) {
        return std::nullopt;
    }
    return *folder / "velmora" / "records.sqlite";
}

std::optional<RecordsLocation> ChooseRecordsLocation(std::string_view command_line,
                                                     std::string_view environment,
                                                     std::string_view settings) {
    // A value that IsPostgreSqlUrl accepts names a server; any other non-empty value is kept as a
    // file path, without checking it here.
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
