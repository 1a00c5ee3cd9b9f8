// Starts a program and measures, on the X server of DISPLAY, the time from
// exec until the program maps its first top-level window, then its peak
// resident memory once it has settled. Prints both on one line:
//   <milliseconds to map> <peak resident kilobytes>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

// Reads VmHWM, the peak resident set in kilobytes, from the process's /proc status file. strtol
// skips the spaces after the label and stops at " kB". It returns -1 when the file or the line is
// absent, as it is once the process has been reaped.
long PeakResidentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: map_timer PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    // A null display name makes xcb use DISPLAY.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_timer: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // SubstructureNotify on the root reports the mapping of the root's children, which are the
    // top-level windows. It is selected and flushed before the fork, so a window mapped at once is
    // not missed.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    // The clock starts before fork, so the time includes the fork and the exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        // This line is reached only when exec fails. _exit leaves the parent's copied stdio
        // buffers and exit handlers alone.
        _exit(127);
    }

    double milliseconds = -1;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    // Each poll waits up to 20 s. The loop ends at the first MapNotify, on a timeout or a poll
    // failure, or when the connection breaks.
    while (milliseconds < 0 && poll(&watch, 1, 20'000) > 0) {
        while (auto* event = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            // The 0x7f mask clears the high bit that X sets on events sent with SendEvent.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                milliseconds = std::chrono::duration<double, std::milli>(
                                   std::chrono::steady_clock::now() - start)
                                   .count();
                break;
            }
        }
        if (xcb_connection_has_error(connection)) {
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // The peak is read while the child still runs; once waitpid reaps it, its /proc entry is gone.
    const long peak = PeakResidentKilobytes(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    xcb_disconnect(connection);
    if (milliseconds < 0) {
        std::fprintf(stderr, "map_timer: %s mapped no window\n", argv[1]);
        return 1;
    }
    std::printf("%.2f %ld\n", milliseconds, peak);
    return 0;
}
