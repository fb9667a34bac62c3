/*
 * Carries out file operations through POSIX calls and turns a failure into an FsStatus holding
 * errno. Handles are plain descriptors: an open call hands one out, write, truncate and fsync act
 * on it, and the caller must close it. Each operation but exists first passes through
 * countFileOperation, whose process-wide counter can end the process at a chosen step. Interrupted
 * open, read, write, truncate and fsync calls are repeated.
 */
#include "engine/storage/file_system_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string FsStatus::message() const {
    if (error == 0) return "ok";
    return std::strerror(error);
}

const char* fsOpName(FsOp op) {
    switch (op) {
        case FsOp::OpenForWrite: return "open";
        case FsOp::OpenForRewrite: return "open for rewriting";
        case FsOp::Write: return "write";
        case FsOp::Truncate: return "truncate";
        case FsOp::Flush: return "flush";
        case FsOp::Fsync: return "fsync";
        case FsOp::Close: return "close";
        case FsOp::Rename: return "rename";
        case FsOp::Link: return "link";
        case FsOp::FsyncDirectory: return "fsync of the directory";
        case FsOp::Remove: return "remove";
        case FsOp::ReadFile: return "read";
        case FsOp::Exists: return "exists";
    }
    return "?";
}

namespace {
// Call right after the failing call: a later close may overwrite errno.
FsStatus lastError() { return FsStatus::failure(errno); }

// The crash-test hook (see the header): read once, from the environment only.
long faultKillAt() {
    static const long at = [] {
        const char* v = std::getenv("OC_FAULT_KILL_AT_FILE_OP");
        if (!v || !*v) return 0L;
        char* end = nullptr;
        // The whole text must be a positive number: 12 gives 12, while 12x stops at the x and
        // gives 0, as does -3. Zero means the hook is off.
        const long n = std::strtol(v, &end, 10);
        return end && *end == '\0' && n > 0 ? n : 0L;
    }();
    return at;
}

void countFileOperation() {
    static std::atomic<long> done{0};
    const long at = faultKillAt();
    // fetch_add returns the count before this call, so with N = 3 the third operation sees 2 + 1
    // and dies before its system call. SIGKILL cannot be caught, so no cleanup runs. With the hook
    // off the counter stays at 0.
    if (at > 0 && done.fetch_add(1) + 1 == at) ::raise(SIGKILL);
}
}  // namespace

FsStatus PosixFileSystemOps::openForWrite(const std::filesystem::path& path, FileHandle& out) {
    countFileOperation();
    // Reset first, so a failed open does not leave an old handle with the caller.
    out = kInvalidFileHandle;
    int fd;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    out = fd;
    return FsStatus::success();
}

FsStatus PosixFileSystemOps::openForRewrite(const std::filesystem::path& path, FileHandle& out) {
    countFileOperation();
    out = kInvalidFileHandle;
    int fd;
    do {
        // Not blocking: a pipe under the name would otherwise wait here for a reader.
        fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    // The checks look at the open descriptor, not the path, so they hold for the very file that
    // will be written even if the name is replaced meanwhile.
    struct stat st {};
    int refusal = 0;
    if (::fstat(fd, &st) != 0)
        refusal = errno;
    else if (!S_ISREG(st.st_mode))
        refusal = EINVAL;
    else if (st.st_nlink != 1)
        refusal = EMLINK;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        refusal = errno;
    if (refusal != 0) {
        ::close(fd);
        return FsStatus::failure(refusal);
    }
    out = fd;
    return FsStatus::success();
}

FsStatus PosixFileSystemOps::write(FileHandle file, const std::uint8_t* data, std::size_t size, std::size_t& written) {
    countFileOperation();
    written = 0;
    ssize_t n;
    do {
        // EINTR comes back only when nothing was written, so repeating with the same data and size
        // duplicates nothing.
        n = ::write(file, data, size);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return lastError();
    written = static_cast<std::size_t>(n);
    return FsStatus::success();
}

FsStatus PosixFileSystemOps::flush(FileHandle) {
    countFileOperation();
    // Descriptors have no user-space buffer; fsync does the real work.
    return FsStatus::success();
}

FsStatus PosixFileSystemOps::truncate(FileHandle file, std::uint64_t size) {
    countFileOperation();
    int rc;
    do {
        rc = ::ftruncate(file, static_cast<off_t>(size));
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::fsync(FileHandle file) {
    countFileOperation();
    int rc;
    do {
        rc = ::fsync(file);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::close(FileHandle file) {
    countFileOperation();
    // Not retried on EINTR: on Linux the descriptor is already released and may be reused.
    return ::close(file) == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    countFileOperation();
    return ::rename(from.c_str(), to.c_str()) == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::link(const std::filesystem::path& from, const std::filesystem::path& to) {
    countFileOperation();
    return ::link(from.c_str(), to.c_str()) == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::fsyncDirectory(const std::filesystem::path& dir) {
    countFileOperation();
    // The parent path of a bare name such as save.dat is empty, and open would fail on it.
    const std::filesystem::path target = dir.empty() ? std::filesystem::path(".") : dir;
    int fd;
    do {
        fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    // This is the member fsync, not the system call, so syncing a directory counts as two
    // operations for the crash hook and retries on EINTR.
    FsStatus result = fsync(fd);
    // The first error wins: a close failure is reported only when the sync went well.
    if (::close(fd) != 0 && result.ok()) result = lastError();
    return result;
}

FsStatus PosixFileSystemOps::remove(const std::filesystem::path& path) {
    countFileOperation();
    return ::unlink(path.c_str()) == 0 ? FsStatus::success() : lastError();
}

FsStatus PosixFileSystemOps::readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                                      std::size_t maxBytes) {
    countFileOperation();
    out.clear();
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return lastError();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        FsStatus s = lastError();
        ::close(fd);
        return s;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return FsStatus::failure(EISDIR);
    }
    // Refuses a large file before reading it. A size of 0 proves nothing, since some special files
    // report 0 and still have content.
    if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return FsStatus::failure(EFBIG);
    }
    // The size is only a hint (the file may change under us): read until end of file, capped.
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            FsStatus s = lastError();
            ::close(fd);
            out.clear();
            return s;
        }
        if (n == 0) break;
        // Catches a file that grew after fstat. With maxBytes 20000, reads of 16384 and then 4000
        // make 20384 and fail; exactly 20000 would pass. The partial content is dropped.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            out.clear();
            return FsStatus::failure(EFBIG);
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return FsStatus::success();
}

// lstat does not follow links, so a dangling symbolic link counts as existing. An error of any
// kind gives false, even a directory that may not be searched.
bool PosixFileSystemOps::exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

FileSystemOps& realFileSystemOps() {
    static PosixFileSystemOps ops;
    return ops;
}

}  // namespace engine
