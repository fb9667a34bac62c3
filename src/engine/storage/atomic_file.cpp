#include "engine/storage/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <optional>
#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path p = path;
    p += suffix;
    return p;
}

// Unique per process and per save, so two writers never share a temporary file.
fs::path temporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return withSuffix(path, ".tmp-" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter.fetch_add(1) + 1));
}

struct StepFailure {
    std::string step;  // "close of the temporary file /x/a.tmp-1-1"
    FsStatus status;
};

// Writes, flushes, fsyncs and closes `temp`; nothing is removed here.
std::optional<StepFailure> writeDurably(const fs::path& temp, std::span<const std::uint8_t> bytes,
                                        FileSystemOps& ops, const std::string& label) {
    FileHandle file = kInvalidFileHandle;
    FsStatus s = ops.openForWrite(temp, file);
    if (!s.ok()) return StepFailure{"open of " + label + " " + temp.string(), s};

    auto failAndClose = [&](const std::string& step, FsStatus status) {
        ops.close(file);  // the first error is the one worth reporting
        return StepFailure{step + " " + label + " " + temp.string(), status};
    };

    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        s = ops.write(file, bytes.data() + done, bytes.size() - done, written);
        if (!s.ok()) return failAndClose("write of", s);
        // A write that makes no progress would loop for ever; a full disk is the usual cause.
        if (written == 0) return failAndClose("write of", FsStatus::failure(ENOSPC));
        done += written;
    }
    s = ops.flush(file);
    if (!s.ok()) return failAndClose("flush of", s);
    s = ops.fsync(file);
    if (!s.ok()) return failAndClose("fsync of", s);
    s = ops.close(file);
    if (!s.ok()) return StepFailure{"close of " + label + " " + temp.string(), s};
    return std::nullopt;
}

}  // namespace

fs::path backupPathFor(const fs::path& path) { return withSuffix(path, ".bak"); }

FsStatus readFileBytes(const fs::path& path, std::vector<std::uint8_t>& out, FileSystemOps& ops,
                       std::size_t maxBytes) {
    return ops.readFile(path, out, maxBytes);
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes,
                         FileSystemOps& ops, std::string_view what) {
    const fs::path dir = path.parent_path();
    const fs::path backup = backupPathFor(path);
    std::vector<fs::path> temporaries;

    auto fail = [&](const StepFailure& f, const char* consequence) {
        std::string line = std::string(what) + " " + path.string() + " could not be saved: " +
                           f.step + " failed (" + f.status.message() + "); " + consequence;
        for (const fs::path& t : temporaries) {
            if (!ops.exists(t)) continue;
            FsStatus r = ops.remove(t);
            if (!r.ok())
                line += "; the temporary file " + t.string() + " could not be removed (" +
                        r.message() + ")";
        }
        logError(line);
        return false;
    };
    const char* kUnchanged = "the previous copy is unchanged";

    // 1. The new content, complete and durable, under a temporary name.
    const fs::path temp = temporaryPathFor(path);
    temporaries.push_back(temp);
    if (auto f = writeDurably(temp, bytes, ops, "the temporary file")) return fail(*f, kUnchanged);

    // 2. The current copy becomes the backup. Copied rather than renamed so that `path` itself is
    // never absent: a crash at any point leaves a complete file under the main name.
    std::vector<std::uint8_t> current;
    FsStatus s = ops.readFile(path, current, kMaxSaveFileBytes);
    if (s.ok()) {
        const fs::path backupTemp = temporaryPathFor(backup);
        temporaries.push_back(backupTemp);
        if (auto f = writeDurably(backupTemp, current, ops, "the backup's temporary file"))
            return fail(*f, kUnchanged);
        s = ops.rename(backupTemp, backup);
        if (!s.ok())
            return fail({"rename of " + backupTemp.string() + " to " + backup.string(), s},
                        kUnchanged);
    } else if (s.error != ENOENT) {
        return fail({"read of the current copy (for the backup)", s}, kUnchanged);
    }

    // 3. Swap the new content in.
    s = ops.rename(temp, path);
    if (!s.ok()) return fail({"rename of " + temp.string() + " over the file", s}, kUnchanged);
    s = ops.fsyncDirectory(dir);
    if (!s.ok())
        return fail({"fsync of the directory " + (dir.empty() ? fs::path(".") : dir).string(), s},
                    "the new copy is in place but may not be durable");
    return true;
}

namespace {

enum class Attempt { Loaded, Missing, Damaged };

struct AttemptResult {
    Attempt kind = Attempt::Missing;
    std::string problem;  // "is damaged (bad checksum)"
    std::string aside;    // "moved aside to /x.damaged-1" or why it could not be
};

std::string moveAside(const fs::path& path, FileSystemOps& ops, LoadOutcome& outcome) {
    for (int n = 1; n <= 100000; ++n) {
        const fs::path target = withSuffix(path, ".damaged-" + std::to_string(n));
        if (ops.exists(target)) continue;
        FsStatus s = ops.rename(path, target);
        if (!s.ok()) return "could not move it aside (" + s.message() + "), left in place";
        outcome.movedAside.push_back(target);
        return "moved aside to " + target.string();
    }
    return "could not move it aside (too many damaged copies), left in place";
}

AttemptResult attempt(const fs::path& path, const FileDecoder& decode, FileSystemOps& ops,
                      LoadOutcome& outcome) {
    AttemptResult r;
    std::vector<std::uint8_t> bytes;
    FsStatus s = ops.readFile(path, bytes, kMaxSaveFileBytes);
    if (s.error == ENOENT) {
        r.kind = Attempt::Missing;
        return r;
    }
    if (!s.ok()) {
        r.problem = s.error == EFBIG ? "is damaged (larger than any save file)"
                                     : "cannot be read (" + s.message() + ")";
    } else {
        DecodeError error;
        if (decode(bytes, error)) {
            r.kind = Attempt::Loaded;
            return r;
        }
        r.problem = error.newerVersion ? "was written by a newer version of the game (" +
                                             error.reason + ")"
                                       : "is damaged (" + error.reason + ")";
    }
    r.kind = Attempt::Damaged;
    r.aside = moveAside(path, ops, outcome);
    return r;
}

}  // namespace

LoadOutcome loadWithFallback(const fs::path& path, const FileDecoder& decode, FileSystemOps& ops,
                             std::string_view what) {
    LoadOutcome outcome;
    const std::string name = std::string(what) + " " + path.string();

    const AttemptResult main = attempt(path, decode, ops, outcome);
    if (main.kind == Attempt::Loaded) {
        outcome.used = LoadedCopy::Main;
        return outcome;
    }
    outcome.mainMissing = main.kind == Attempt::Missing;
    outcome.mainDamaged = main.kind == Attempt::Damaged;

    const fs::path backupPath = backupPathFor(path);
    const AttemptResult backup = attempt(backupPath, decode, ops, outcome);
    outcome.backupDamaged = backup.kind == Attempt::Damaged;
    if (backup.kind == Attempt::Loaded) outcome.used = LoadedCopy::Backup;

    std::string instead;
    switch (backup.kind) {
        case Attempt::Loaded: instead = "using the backup " + backupPath.string(); break;
        case Attempt::Missing: instead = "no backup, starting from defaults"; break;
        case Attempt::Damaged: instead = "the backup is unusable too, starting from defaults"; break;
    }

    if (outcome.mainDamaged) {
        const std::string line = name + " " + main.problem + "; " + main.aside + "; " + instead;
        if (outcome.used == LoadedCopy::Backup) logWarning(line);
        else logError(line);
    } else if (backup.kind == Attempt::Loaded) {
        logWarning(name + " is missing; " + instead);
    }
    if (outcome.backupDamaged) {
        // Its own line: it is a second damaged file, kept aside under its own name.
        std::string line = std::string(what) + " " + backupPath.string() + " " + backup.problem +
                           "; " + backup.aside;
        if (outcome.mainMissing) line += "; starting from defaults";
        logError(line);
    }
    return outcome;
}

}  // namespace engine
