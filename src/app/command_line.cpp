/*
 * Handles the arguments the program reads itself, before Qt sees them. TextInsteadOfWindow only
 * looks for help or version requests. TakeRecordsArgument rewrites argc and argv in place. The
 * caller therefore asks for the text first, with the untouched arguments, and takes --records out
 * before constructing QApplication.
 */
#include "app/command_line.h"

namespace velmora {

namespace {

constexpr std::string_view kHelp =
    "Usage: velmora [OPTION] [FILE.velmora | FILE.dxf]\n"
    "Estimate the machining time of a part on a wire-cutting machine tool.\n"
    "\n"
    "Velmora opens a window: pick the wire, the material and a pass plan, type\n"
    "the part's thickness and the length of cut in inches, press Calculate, and\n"
    "read the hours and minutes of every cut of the plan and their total.\n"
    "Estimate > Job quote... quotes a whole job from the estimate, and the File\n"
    "menu saves the quote sheet as PDF or prints it.\n"
    "\n"
    "A quote named on the command line (FILE.velmora) opens in the quote window.\n"
    "A drawing (FILE.dxf, ASCII DXF) opens beside the window, with its length of\n"
    "cut and starts measured.\n"
    "\n"
    "Saving a quote records it in the shop's records, which give a new quote its\n"
    "number: an SQLite file on this computer ($XDG_DATA_HOME/velmora/\n"
    "records.sqlite), or a PostgreSQL server that several desks share.\n"
    "\n"
    "Options:\n"
    "  -h, --help           show this help and exit\n"
    "      --records WHERE  the shop's records: an SQLite file, or a PostgreSQL\n"
    "                       server's URL (postgresql://user@host:port/db)\n"
    "      --version        show the version and exit\n"
    "\n"
    "Environment:\n"
    "  DISPLAY, WAYLAND_DISPLAY  the display the window opens on\n"
    "  QT_QPA_PLATFORM           the Qt platform the window opens on instead\n"
    "  VELMORA_RECORDS           the shop's records, where --records names none;\n"
    "                            without either, those the shop settings name\n";

// VELMORA_VERSION must be a string literal defined at build time, since it is joined to the text
// by literal concatenation.
constexpr std::string_view kVersion = "velmora " VELMORA_VERSION "\n";

}  // namespace

// Returns at the first match, so "--version -h" prints the version. File names and any other
// arguments are passed over.
std::optional<std::string_view> TextInsteadOfWindow(std::span<const char* const> arguments) {
    for (const std::string_view argument : arguments) {
        if (argument == "-h" || argument == "--help") {
            return kHelp;
        }
        if (argument == "--version") {
            return kVersion;
        }
    }
    return std::nullopt;
}

// Compacts argv in place, with kept counting the slots written from 1 so the program's name stays.
// For example, {velmora, --records, db.sqlite, a.dxf} becomes {velmora, a.dxf, null}, with argc 2
// and where "db.sqlite".
RecordsArgument TakeRecordsArgument(int& argc, char* argv[]) {
    constexpr std::string_view kOption = "--records";
    RecordsArgument taken;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == kOption) {
            // A trailing --records sets the problem and ends the loop; `where` keeps any place an
            // earlier option gave.
            if (i + 1 == argc) {
                taken.problem = "--records needs the records' file or URL after it";
                continue;
            }
            taken.where = argv[++i];
        } else if (argument.starts_with(kOption) && argument[kOption.size()] == '=') {
            taken.where = argument.substr(kOption.size() + 1);
        } else {
            argv[kept++] = argv[i];
            continue;
        }
        // An empty place, as in "--records=", sets the problem. A later --records that names a
        // place does not clear it.
        if (taken.where.empty()) {
            taken.problem = "--records needs the records' file or URL after it";
        }
    }
    argc = kept;
    // kept never exceeds the original argc, so this slot lies within the array and keeps it
    // null-terminated.
    argv[argc] = nullptr;
    return taken;
}

}  // namespace velmora
