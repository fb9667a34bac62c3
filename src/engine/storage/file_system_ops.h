#pragma once
// The few file operations a durable save needs, each returning the errno it failed with.
//
// Saves go through this interface rather than straight to POSIX so that tests can make any single
// step fail (a full disk where write succeeds and only close fails, a rename refused, a short
// write) and check that no player data is lost.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Outcome of one file operation: 0 on success, else the errno value it failed with.
struct FsStatus {
    int error = 0;
    bool ok() const { return error == 0; }
    // The system's text for the error ("No space left on device").
    std::string message() const;
    static FsStatus success() { return {}; }
    static FsStatus failure(int err) { return FsStatus{err != 0 ? err : EIO}; }
};

// The operations, by name, so a test can pick the one to fail.
enum class FsOp {
    OpenForWrite,
    OpenForRewrite,
    Write,
    Truncate,
    Flush,
    Fsync,
    Close,
    Rename,
    Link,
    FsyncDirectory,
    Remove,
    ReadFile,
    Exists,
};
const char* fsOpName(FsOp op);

using FileHandle = int;
constexpr FileHandle kInvalidFileHandle = -1;

class FileSystemOps {
public:
    virtual ~FileSystemOps() = default;

    // Creates or truncates `path` for writing (mode 0644); `out` receives the handle on success.
    virtual FsStatus openForWrite(const std::filesystem::path& path, FileHandle& out) = 0;
    // Opens an existing file to write over it in place: nothing is created or truncated and a
    // symbolic link is not followed (ELOOP). Refuses a file that is not a regular one (EINVAL) or
    // that has another name (EMLINK), since writing into it would change that name's content too.
    // File systems where this cannot be done answer EOPNOTSUPP, and callers write a new file.
    virtual FsStatus openForRewrite(const std::filesystem::path& path, FileHandle& out) = 0;
    // Writes up to `size` bytes; `written` says how many went out (a short write is not an error,
    // the caller writes the rest).
    virtual FsStatus write(FileHandle file, const std::uint8_t* data, std::size_t size, std::size_t& written) = 0;
    // Pushes user-space buffers to the system (nothing to do for unbuffered handles).
    virtual FsStatus flush(FileHandle file) = 0;
    // Cuts (or extends) the file to `size` bytes.
    virtual FsStatus truncate(FileHandle file, std::uint64_t size) = 0;
    virtual FsStatus fsync(FileHandle file) = 0;
    // Always releases the handle, even when it reports an error (as POSIX close does).
    virtual FsStatus close(FileHandle file) = 0;
    // Atomically replaces `to` with `from` (same directory).
    virtual FsStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes `to` a second name of the file `from` (same directory); fails when `to` exists, and on
    // file systems without hard links (EPERM, EOPNOTSUPP), where callers copy instead.
    virtual FsStatus link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Makes the directory's entries (a rename) durable.
    virtual FsStatus fsyncDirectory(const std::filesystem::path& dir) = 0;
    virtual FsStatus remove(const std::filesystem::path& path) = 0;
    // Reads the whole file; ENOENT when it does not exist, EFBIG when larger than `maxBytes`.
    virtual FsStatus readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                              std::size_t maxBytes) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
};

// The real thing: POSIX open/write/fsync/close/rename, and fsync on the directory's descriptor.
//
// Crash tests: when the environment variable OC_FAULT_KILL_AT_FILE_OP=N is set, the process kills
// itself with SIGKILL just before its Nth file operation (every operation but `exists` counts,
// across all instances), so a test can stop a real game at any chosen point of a save.
class PosixFileSystemOps : public FileSystemOps {
public:
    FsStatus openForWrite(const std::filesystem::path& path, FileHandle& out) override;
    FsStatus openForRewrite(const std::filesystem::path& path, FileHandle& out) override;
    FsStatus write(FileHandle file, const std::uint8_t* data, std::size_t size, std::size_t& written) override;
    FsStatus flush(FileHandle file) override;
    FsStatus truncate(FileHandle file, std::uint64_t size) override;
    FsStatus fsync(FileHandle file) override;
    FsStatus close(FileHandle file) override;
    FsStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FsStatus link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FsStatus fsyncDirectory(const std::filesystem::path& dir) override;
    FsStatus remove(const std::filesystem::path& path) override;
    FsStatus readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::size_t maxBytes) override;
    bool exists(const std::filesystem::path& path) override;
};

// One process-wide real instance, for code that has not been handed another.
FileSystemOps& realFileSystemOps();

}  // namespace engine
