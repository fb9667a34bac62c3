/*
 * Chooses the directory for the profile and saves, and tests that it can be used. resolveDataDir
 * only works out a path; prepareDataDir is the step that touches the disk, so it has to run before
 * anything is stored there.
 */
#include "app/data_dir.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

std::filesystem::path resolveDataDir(const std::optional<std::filesystem::path>& fromCommandLine) {
    // A given directory is taken as it is, even when relative.
    if (fromCommandLine) return *fromCommandLine;
    // XDG says relative values are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "opencourt";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "opencourt";
    engine::logWarning("Neither XDG_DATA_HOME nor HOME is set; keeping the profile in ./opencourt-data");
    return std::filesystem::path("opencourt-data");
}

std::string prepareDataDir(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto status = std::filesystem::status(dir, ec);
    // status follows symbolic links, so a link to a directory is accepted.
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return "it is not a directory";
    if (!std::filesystem::exists(status)) {
        std::filesystem::create_directories(dir, ec);
        if (ec) return "cannot create it (" + ec.message() + ")";
    }
    // Permissions alone do not tell (a read-only mount, a full quota, root): a real file does.
    const std::filesystem::path probe = dir / (".write-test-" + std::to_string(::getpid()));
    // O_EXCL makes the open fail rather than reuse an existing file, and the process id in the
    // name keeps two running games apart.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return std::string("cannot write in it (") + std::strerror(errno) + ")";
    const bool wrote = ::write(fd, "x", 1) == 1;
    // errno is copied at once because the close and unlink that follow may change it.
    const int writeErr = errno;
    // Some file systems report a failed write only on close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    const int closeErr = errno;
    ::unlink(probe.c_str());
    if (!wrote) return std::string("cannot write in it (") + std::strerror(writeErr) + ")";
    if (!closed) return std::string("cannot write in it (") + std::strerror(closeErr) + ")";
    return "";
}
