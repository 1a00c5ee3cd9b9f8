#include "quote/saved_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iterator>

#include "engine/text_forms.h"

namespace velmora {
namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// A file descriptor closed when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes it now, and gives the error of the close, 0 when none.
    int Close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

// Writes every byte, through interruptions and short writes; gives 0 or the
// error.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// A new file beside `path` that no one else has, named after it:
// "quote.velmora.saving-1234-0". Its descriptor, or -1 with errno set.
int CreateBeside(const std::filesystem::path& path, std::filesystem::path& created) {
    const std::string stem =
        path.string() + ".saving-" + WholeText(static_cast<std::size_t>(::getpid())) + "-";
    for (std::size_t attempt = 0; attempt < 100; ++attempt) {
        created = stem + WholeText(attempt);
        const int fd = ::open(created.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

std::optional<std::string> WriteFileWhole(const std::filesystem::path& path,
                                          std::string_view bytes) {
    std::filesystem::path temporary;
    Descriptor file(CreateBeside(path, temporary));
    if (file.get() < 0) {
        return "cannot create a file in its folder: " + SystemReason(errno);
    }
    auto fail = [&](const char* what, int error) -> std::optional<std::string> {
        ::unlink(temporary.c_str());
        return std::string(what) + SystemReason(error);
    };
    // The saved file keeps the permissions of the one it replaces.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && ::fchmod(file.get(), old.st_mode & 07777) != 0) {
        return fail("cannot keep its permissions: ", errno);
    }
    if (const int error = WriteAll(file.get(), bytes); error != 0) {
        return fail("cannot write it: ", error);
    }
    if (::fsync(file.get()) != 0) {
        return fail("cannot write it to the disk: ", errno);
    }
    if (const int error = file.Close(); error != 0) {
        return fail("cannot write it: ", error);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace it: ", errno);
    }
    // The rename itself reaches the disk with its folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) {
        ::fsync(directory.get());
    }
    return std::nullopt;
}

std::variant<std::string, FileProblem> ReadFileBytes(const std::filesystem::path& path,
                                                     std::size_t max_bytes) {
    // Not blocking, so that a named pipe with no writer is refused below as
    // not a file instead of waiting at the open; a plain file reads alike.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        return FileProblem{SystemReason(errno)};
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return FileProblem{SystemReason(errno)};
    }
    if (!S_ISREG(status.st_mode)) {
        return FileProblem{"it is not a file"};
    }
    if (static_cast<std::uintmax_t>(status.st_size) > max_bytes) {
        return FileProblem{"it is larger than " + SizeText(max_bytes)};
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FileProblem{SystemReason(errno)};
        }
        if (got == 0) {
            bytes.resize(done);  // shortened while it was read
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

std::optional<std::filesystem::path> XdgFolder(const char* variable, const char* home,
                                               const std::filesystem::path& fallback) {
    if (variable != nullptr && std::filesystem::path(variable).is_absolute()) {
        return std::filesystem::path(variable);
    }
    if (home != nullptr && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / fallback;
    }
    return std::nullopt;
}

std::string SizeText(std::size_t bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
        return WholeText(bytes / (1024 * 1024)) + " MB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return WholeText(bytes / 1024) + " KB";
    }
    return WholeText(bytes) + " bytes";
}

}  // namespace velmora
