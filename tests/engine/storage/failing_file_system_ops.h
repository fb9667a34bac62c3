#pragma once
// File operations that fail on demand: the real POSIX ones, except that the nth call of a chosen
// operation reports an error (or, for a write, writes only part of what it was given).
#include <cerrno>
#include <map>

#include "engine/storage/file_system_ops.h"

namespace engine {

class FailingFileSystemOps : public FileSystemOps {
public:
    // The `nth` call (1-based, counted from now) of `op` fails with `error` and does nothing.
    // A failing close still releases the handle, as POSIX close does: that is the full disk whose
    // writes all succeeded.
    void failOn(FsOp op, int nth, int error = EIO) { failures_[op] = Failure{nth, error, calls_[op]}; }
    // The `nth` write call puts out only half of its bytes and reports success.
    void shortWriteOn(int nth) { shortWrite_ = Failure{nth, 0, calls_[FsOp::Write]}; }
    // Answers EOPNOTSUPP to every rewrite in place, as a file system that cannot do it: saves then
    // go the way that writes a new file, whose every step the other failures can reach.
    void refuseRewrites() { refuseRewrites_ = true; }
    int calls(FsOp op) const {
        auto it = calls_.find(op);
        return it == calls_.end() ? 0 : it->second;
    }

    FsStatus openForWrite(const std::filesystem::path& path, FileHandle& out) override {
        out = kInvalidFileHandle;
        if (auto e = fails(FsOp::OpenForWrite)) return FsStatus::failure(e);
        return real_.openForWrite(path, out);
    }
    FsStatus openForRewrite(const std::filesystem::path& path, FileHandle& out) override {
        out = kInvalidFileHandle;
        if (auto e = fails(FsOp::OpenForRewrite)) return FsStatus::failure(e);
        if (refuseRewrites_) return FsStatus::failure(EOPNOTSUPP);
        return real_.openForRewrite(path, out);
    }
    FsStatus write(FileHandle file, const std::uint8_t* data, std::size_t size, std::size_t& written) override {
        written = 0;
        if (auto e = fails(FsOp::Write)) return FsStatus::failure(e);
        if (shortWrite_.nth > 0 && calls_[FsOp::Write] - shortWrite_.base == shortWrite_.nth && size > 1) size /= 2;
        return real_.write(file, data, size, written);
    }
    FsStatus flush(FileHandle file) override {
        if (auto e = fails(FsOp::Flush)) return FsStatus::failure(e);
        return real_.flush(file);
    }
    FsStatus truncate(FileHandle file, std::uint64_t size) override {
        if (auto e = fails(FsOp::Truncate)) return FsStatus::failure(e);
        return real_.truncate(file, size);
    }
    FsStatus fsync(FileHandle file) override {
        if (auto e = fails(FsOp::Fsync)) return FsStatus::failure(e);
        return real_.fsync(file);
    }
    FsStatus close(FileHandle file) override {
        FsStatus s = real_.close(file);
        if (auto e = fails(FsOp::Close)) return FsStatus::failure(e);
        return s;
    }
    FsStatus rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (auto e = fails(FsOp::Rename)) return FsStatus::failure(e);
        return real_.rename(from, to);
    }
    FsStatus link(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (auto e = fails(FsOp::Link)) return FsStatus::failure(e);
        return real_.link(from, to);
    }
    FsStatus fsyncDirectory(const std::filesystem::path& dir) override {
        if (auto e = fails(FsOp::FsyncDirectory)) return FsStatus::failure(e);
        return real_.fsyncDirectory(dir);
    }
    FsStatus remove(const std::filesystem::path& path) override {
        if (auto e = fails(FsOp::Remove)) return FsStatus::failure(e);
        return real_.remove(path);
    }
    FsStatus readFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                      std::size_t maxBytes) override {
        if (auto e = fails(FsOp::ReadFile)) return FsStatus::failure(e);
        return real_.readFile(path, out, maxBytes);
    }
    bool exists(const std::filesystem::path& path) override {
        fails(FsOp::Exists);  // counted only; an existence check has no error to report
        return real_.exists(path);
    }

private:
    struct Failure {
        int nth = 0;
        int error = 0;
        int base = 0;
    };
    // Counts the call; answers the errno to fail it with, or 0.
    int fails(FsOp op) {
        const int n = ++calls_[op];
        auto it = failures_.find(op);
        if (it == failures_.end() || n - it->second.base != it->second.nth) return 0;
        return it->second.error;
    }

    PosixFileSystemOps real_;
    std::map<FsOp, int> calls_;
    std::map<FsOp, Failure> failures_;
    Failure shortWrite_;
    bool refuseRewrites_ = false;
};

}  // namespace engine
