#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "window/main_window.h"

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto text = velmora::TextInsteadOfWindow({argv + 1, argv + argc})) {
        std::fwrite(text->data(), 1, text->size(), stdout);
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    // The records named on the command line are the program's own option,
    // not Qt's, nor a file to open.
    const velmora::RecordsArgument records = velmora::TakeRecordsArgument(argc, argv);
    if (!records.problem.empty()) {
        std::fprintf(stderr, "velmora: %s\n", records.problem.c_str());
        return 2;
    }
    // Without a chosen platform Qt would try X11 and abort with several lines
    // of advice; say it in one.
    if (!IsSet("QT_QPA_PLATFORM") && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
        std::fputs("velmora: no display to open the window on (DISPLAY is not set)\n", stderr);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    // The id of the installed desktop entry, by which Wayland shells and
    // docks find the program's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmora.Velmora"));
    velmora::UseWindowLook();
    velmora::Main window;
    window.UseRecordsNamed(records.where);
    window.show();
    // What Qt leaves of the arguments: the quotes and drawings to open.
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        window.OpenFile(arguments[i]);
    }
    return QApplication::exec();
}
