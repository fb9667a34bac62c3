#include "engine/storage/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>

#include "engine/core/log.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/file_notes.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTempMarker = ".tmp-";
constexpr const char* kBackupNote = "backup";

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path p = path;
    p += suffix;
    return p;
}

// Unique per process and per save, so two writers never share a temporary file.
fs::path temporaryPathFor(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    return withSuffix(path, kTempMarker + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1) + 1));
}

struct StepFailure {
    std::string step;  // "close of the temporary file /x/a.tmp-1-1"
    FsStatus status;
};

std::string describe(const StepFailure& f) { return f.step + " failed (" + f.status.message() + ")"; }

// Writes all of `bytes` to the open `file` from its start, cuts it to that length when
// `cutToLength` (it held something longer), then flushes, fsyncs and closes it. The handle is
// closed on every path; nothing is removed here. `name` and `label` are for the failure's text.
std::optional<StepFailure> finishDurably(FileHandle file, const fs::path& name, std::span<const std::uint8_t> bytes,
                                         bool cutToLength, FileSystemOps& ops, const std::string& label) {
    auto failAndClose = [&](const std::string& step, FsStatus status) {
        ops.close(file);  // the first error is the one worth reporting
        return StepFailure{step + " " + label + " " + name.string(), status};
    };

    FsStatus s;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t written = 0;
        s = ops.write(file, bytes.data() + done, bytes.size() - done, written);
        if (!s.ok()) return failAndClose("write of", s);
        // A write that makes no progress would loop for ever; a full disk is the usual cause.
        if (written == 0) return failAndClose("write of", FsStatus::failure(ENOSPC));
        done += written;
    }
    if (cutToLength) {
        s = ops.truncate(file, bytes.size());
        if (!s.ok()) return failAndClose("truncate of", s);
    }
    s = ops.flush(file);
    if (!s.ok()) return failAndClose("flush of", s);
    s = ops.fsync(file);
    if (!s.ok()) return failAndClose("fsync of", s);
    s = ops.close(file);
    if (!s.ok()) return StepFailure{"close of " + label + " " + name.string(), s};
    return std::nullopt;
}

// Creates `temp` and writes it durably (above).
std::optional<StepFailure> writeDurably(const fs::path& temp, std::span<const std::uint8_t> bytes, FileSystemOps& ops,
                                        const std::string& label) {
    FileHandle file = kInvalidFileHandle;
    FsStatus s = ops.openForWrite(temp, file);
    if (!s.ok()) return StepFailure{"open of " + label + " " + temp.string(), s};
    return finishDurably(file, temp, bytes, /*cutToLength=*/false, ops, label);
}

// Removes a temporary file if it is there; the text to add to a log line when it stays.
std::string removeTemporary(const fs::path& t, FileSystemOps& ops) {
    if (!ops.exists(t)) return "";
    FsStatus r = ops.remove(t);
    if (r.ok()) return "";
    return "; the temporary file " + t.string() + " could not be removed (" + r.message() + ")";
}

// Renames a damaged copy to path.damaged-<n>, never over an earlier one.
std::string moveAside(const fs::path& path, FileSystemOps& ops, std::vector<fs::path>* movedAside) {
    for (int n = 1; n <= 100000; ++n) {
        const fs::path target = withSuffix(path, ".damaged-" + std::to_string(n));
        if (ops.exists(target)) continue;
        FsStatus s = ops.rename(path, target);
        if (!s.ok()) return "could not move it aside (" + s.message() + "), left in place";
        if (movedAside) movedAside->push_back(target);
        return "moved aside to " + target.string();
    }
    return "could not move it aside (too many damaged copies), left in place";
}

std::string damageText(const DecodeError& error) {
    return error.newerVersion ? "was written by a newer version of the game (" + error.reason + ")"
                              : "is damaged (" + error.reason + ")";
}

// What a check of one copy found.
enum class CopyState { Good, Missing, Damaged, Unreadable };

struct CopyCheck {
    CopyState state = CopyState::Missing;
    std::string problem;              // "is damaged (bad checksum)", "cannot be read (...)"
    std::vector<std::uint8_t> bytes;  // what was read, when it was
    std::uint32_t checksum = 0;       // of `bytes`
};

// `mustDecode`: the decoder fills the caller's state (a load), so it runs even on known content.
CopyCheck checkCopy(const fs::path& path, FileSystemOps& ops, const FileDecoder& decode, bool mustDecode = false) {
    CopyCheck c;
    FsStatus s = ops.readFile(path, c.bytes, kMaxSaveFileBytes);
    if (s.error == ENOENT) return c;
    if (s.error == EFBIG) {
        c.state = CopyState::Damaged;
        c.problem = "is damaged (larger than any save file)";
        return c;
    }
    if (!s.ok()) {
        c.state = CopyState::Unreadable;
        c.problem = "cannot be read (" + s.message() + ")";
        return c;
    }
    // What we wrote or checked before, unchanged since, is good without decoding it again.
    c.checksum = crc32(c.bytes);
    if (!mustDecode && isKnownGoodContent(path, c.checksum)) {
        c.state = CopyState::Good;
        return c;
    }
    DecodeError error;
    if (decode(c.bytes, error)) {
        c.state = CopyState::Good;
        rememberGoodContent(path, c.checksum);
        return c;
    }
    c.state = CopyState::Damaged;
    c.problem = damageText(error);
    return c;
}

// Reports a backup that could not be refreshed, once until a refresh works again.
void backupNotRefreshed(const fs::path& path, std::string_view what, const std::string& why) {
    if (!noteOnce(path, kBackupNote)) return;
    logWarning(std::string(what) + " " + path.string() + ": the backup " + backupPathFor(path).string() +
               " was not refreshed (" + why +
               "); the save itself goes on, and the backup is tried again at the next save");
}

// Step 2 of a save: the current copy becomes the backup. Never fails the save.
void refreshBackup(const fs::path& path, FileSystemOps& ops, std::string_view what, const FileValidator& validate) {
    const fs::path backup = backupPathFor(path);
    if (const std::string why = protectedBecause(backup); !why.empty())
        return backupNotRefreshed(path, what, "it " + why + " and is kept as it is");

    std::vector<std::uint8_t> current;
    std::uint32_t currentChecksum = 0;
    bool haveCurrent = false;
    if (validate) {
        // A current copy damaged since it was loaded must not push the good backup out.
        CopyCheck main = checkCopy(path, ops, validate);
        if (main.state == CopyState::Missing) return;  // nothing to keep yet
        if (main.state == CopyState::Unreadable)
            return backupNotRefreshed(path, what, "the current copy " + main.problem);
        if (main.state == CopyState::Damaged) {
            logError(std::string(what) + " " + path.string() + " " + main.problem + "; " +
                     moveAside(path, ops, nullptr) + "; the backup " + backup.string() + " is kept");
            return;
        }
        current = std::move(main.bytes);
        currentChecksum = main.checksum;
        haveCurrent = true;

        // A damaged old backup is kept aside, like any damaged copy, before it is replaced.
        CopyCheck old = checkCopy(backup, ops, validate);
        // Not replaced while it cannot be read (it may be the only copy of something); tried
        // again at the next save.
        if (old.state == CopyState::Unreadable) return backupNotRefreshed(path, what, "the old backup " + old.problem);
        if (old.state == CopyState::Damaged) {
            const std::string aside = moveAside(backup, ops, nullptr);
            logError(std::string(what) + " " + backup.string() + " " + old.problem + "; " + aside);
            if (ops.exists(backup)) return backupNotRefreshed(path, what, "the old backup " + aside);
        }
    }

    const fs::path temp = temporaryPathFor(backup);
    FsStatus s = ops.link(path, temp);
    if (s.error == ENOENT) return;  // no current copy: nothing to keep yet
    if (!s.ok()) {
        // No hard links here (or none left): a durable copy does the same.
        if (!haveCurrent) {
            FsStatus r = ops.readFile(path, current, kMaxSaveFileBytes);
            if (r.error == ENOENT) return;
            if (!r.ok()) return backupNotRefreshed(path, what, "read of the current copy failed (" + r.message() + ")");
        }
        if (auto f = writeDurably(temp, current, ops, "the backup's temporary file"))
            return backupNotRefreshed(path, what, describe(*f) + removeTemporary(temp, ops));
    }
    s = ops.rename(temp, backup);
    if (!s.ok())
        return backupNotRefreshed(
            path, what,
            describe({"rename of " + temp.string() + " to " + backup.string(), s}) + removeTemporary(temp, ops));
    // When the backup already was the current file (a save stopped between its two renames), the
    // rename of one of its names over the other does nothing and the temporary name stays.
    if (const std::string left = removeTemporary(temp, ops); !left.empty())
        return backupNotRefreshed(path, what, left.substr(2));
    if (haveCurrent) rememberGoodContent(backup, currentChecksum);
    clearNote(path, kBackupNote);
}

// Where hard links are refused, a save does not try to reuse its backup again in this run.
constexpr const char* kNoLinksNote = "no hard links";

bool linksRefused(const FsStatus& s) {
    return s.error == EPERM || s.error == EOPNOTSUPP || s.error == ENOSYS;  // ENOTSUP is EOPNOTSUPP here
}

// The usual way to save when there is a good backup to reuse: the backup before this save is
// written over with the new content, so that no file is made or deleted. On a disk that discards
// freed blocks at once, deleting the old backup is most of what a save costs.
//   1. the new content is written over the old backup's, from its start, cut to length, flushed,
//      fsynced and closed, under its own name (the current copy is not touched; a crash here
//      leaves it and a damaged backup, which the next load moves aside);
//   2. the old backup is renamed to a temporary name (from here, a crash leaves a temporary file
//      that the next start removes, and the current copy);
//   3. the current copy gets its second name, path.bak (a link);
//   4. the temporary name is renamed over `path`; the directory's fsync follows, in the caller.
// The content's fsync comes before any change to the directory, so that it only writes the file:
// the names change together in the directory's one fsync, where the disk pays for them once.
// Answers true when step 4 was done. Otherwise the files are the current copy and a good backup
// (the new content, complete, the current copy under both names, or none where the half-written
// one was removed), nothing of ours is left, and the caller saves with a new file instead, which
// makes the backup again: a failure here only costs that second try, so it is not logged.
// Never tried on a copy that could not be checked good, on a backup with another name (writing
// into it would change that name too), a symbolic link, or where the file system cannot do it.
bool saveIntoOldBackup(const fs::path& path, std::span<const std::uint8_t> bytes, FileSystemOps& ops,
                       std::string_view what, const FileValidator& validate) {
    const fs::path dir = path.parent_path();
    const fs::path backup = backupPathFor(path);
    if (!protectedBecause(backup).empty() || isNoted(dir, kNoLinksNote)) return false;

    FileHandle file = kInvalidFileHandle;
    if (!ops.openForRewrite(backup, file).ok()) return false;
    std::uint32_t currentChecksum = 0;
    if (validate) {
        // A damaged or unreadable copy is the usual way's business: it is kept aside or kept.
        const CopyCheck current = checkCopy(path, ops, validate);
        if (current.state != CopyState::Good || checkCopy(backup, ops, validate).state != CopyState::Good) {
            ops.close(file);
            return false;
        }
        currentChecksum = current.checksum;
    }
    const fs::path temp = temporaryPathFor(path);
    // Left only when it could not be removed: the next start removes it, this says where it is.
    auto leftover = [&](const std::string& left) {
        if (!left.empty())
            logWarning(std::string(what) + " " + path.string() + ": a save with a new file follows" + left);
        return false;
    };

    if (finishDurably(file, backup, bytes, /*cutToLength=*/true, ops, "the old backup")) {
        // Part of the new content, or all of it, is in the backup's file: it is no backup any
        // more, and the usual way makes a new one from the current copy.
        ops.remove(backup);
        return false;
    }
    // From here the backup's file holds the new content, complete and durable.
    if (!ops.rename(backup, temp).ok()) return false;
    if (FsStatus s = ops.link(path, backup); !s.ok()) {
        if (linksRefused(s)) noteOnce(dir, kNoLinksNote);
        // It goes back under the backup's name; if it cannot, the usual way makes a new one.
        if (ops.rename(temp, backup).ok()) return false;
        return leftover(removeTemporary(temp, ops));
    }
    if (!ops.rename(temp, path).ok()) return leftover(removeTemporary(temp, ops));

    if (validate) {
        rememberGoodContent(backup, currentChecksum);
        rememberGoodContent(path, crc32(bytes));
    }
    clearNote(path, kBackupNote);
    return true;
}

bool saveFile(const fs::path& path, std::span<const std::uint8_t> bytes, FileSystemOps& ops, std::string_view what,
              const FileValidator& validate) {
    const fs::path dir = path.parent_path();
    const std::string name = std::string(what) + " " + path.string();

    if (const std::string why = protectedBecause(path); !why.empty()) {
        if (noteOnce(path, "protected"))
            logError(name + " could not be saved: it " + why +
                     ", so it is kept as it is and not saved over until the next start");
        return false;
    }

    const fs::path temp = temporaryPathFor(path);
    auto fail = [&](const StepFailure& f, const char* consequence) {
        logError(name + " could not be saved: " + describe(f) + "; " + consequence + removeTemporary(temp, ops));
        return false;
    };
    const char* kUnchanged = "the previous copy is unchanged";

    if (!saveIntoOldBackup(path, bytes, ops, what, validate)) {
        // 1. The new content, complete and durable, under a temporary name.
        if (auto f = writeDurably(temp, bytes, ops, "the temporary file")) return fail(*f, kUnchanged);

        // 2. The current copy becomes the backup; `path` itself is never absent meanwhile.
        refreshBackup(path, ops, what, validate);

        // 3. Swap the new content in.
        FsStatus s = ops.rename(temp, path);
        if (!s.ok()) return fail({"rename of " + temp.string() + " over the file", s}, kUnchanged);
        if (validate) rememberGoodContent(path, crc32(bytes));
    }
    const FsStatus s = ops.fsyncDirectory(dir);
    if (!s.ok())
        return fail({"fsync of the directory " + (dir.empty() ? fs::path(".") : dir).string(), s},
                    "the new copy is in place but may not be durable");
    return true;
}

// "<file>.tmp-<pid>-<n>": the pid, or 0 when the name is not one of ours.
pid_t temporaryFileOwner(const std::string& name) {
    const std::size_t at = name.rfind(kTempMarker);
    if (at == std::string::npos || at == 0) return 0;
    const std::string rest = name.substr(at + std::string(kTempMarker).size());
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return 0;
    auto digits = [](const std::string& s) {
        return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string pid = rest.substr(0, dash), counter = rest.substr(dash + 1);
    if (!digits(pid) || !digits(counter)) return 0;
    const long value = std::stol(pid);
    return value > 0 && value <= 0x7FFFFFFF ? static_cast<pid_t>(value) : 0;
}

bool processRuns(pid_t pid) {
    // EPERM: it runs, as another user's process.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path backupPathFor(const fs::path& path) { return withSuffix(path, ".bak"); }

FsStatus readFileBytes(const fs::path& path, std::vector<std::uint8_t>& out, FileSystemOps& ops, std::size_t maxBytes) {
    return ops.readFile(path, out, maxBytes);
}

bool writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes, FileSystemOps& ops,
                         std::string_view what, const FileValidator& validate) {
    const bool saved = saveFile(path, bytes, ops, what, validate);
    reportSaveResult(path, saved);
    return saved;
}

int removeStaleTemporaryFiles(const fs::path& dir) {
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const fs::path p = it->path();
        const pid_t owner = temporaryFileOwner(p.filename().string());
        if (owner == 0 || processRuns(owner)) continue;
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(p.c_str()) == 0) {
            ++removed;
            logInfo("Removed " + p.string() + ", left by a save that was interrupted");
        } else {
            logWarning("Could not remove " + p.string() + ", left by an interrupted save (" +
                       FsStatus::failure(errno).message() + ")");
        }
    }
    return removed;
}

LoadOutcome loadWithFallback(const fs::path& path, const FileDecoder& decode, FileSystemOps& ops, std::string_view what,
                             const FileValidator& validate) {
    LoadOutcome outcome;
    const std::string name = std::string(what) + " " + path.string();
    const fs::path backupPath = backupPathFor(path);
    const std::string backupName = std::string(what) + " " + backupPath.string();

    // Settles a copy that did not load: damaged ones go aside, unreadable ones stay protected.
    auto settle = [&](const fs::path& p, CopyCheck& c) -> std::string {
        if (c.state == CopyState::Damaged) return moveAside(p, ops, &outcome.movedAside);
        if (c.state == CopyState::Unreadable) {
            protectFile(p, "could not be read at start-up");
            return "left in place, and not saved over in this run";
        }
        return "";
    };

    CopyCheck main = checkCopy(path, ops, decode, /*mustDecode=*/true);
    if (main.state == CopyState::Good) {
        outcome.used = LoadedCopy::Main;
        if (validate) {
            CopyCheck backup = checkCopy(backupPath, ops, validate);
            outcome.backupDamaged = backup.state == CopyState::Damaged;
            outcome.backupUnreadable = backup.state == CopyState::Unreadable;
            if (outcome.backupDamaged || outcome.backupUnreadable) {
                const std::string aside = settle(backupPath, backup);
                logLine(outcome.backupDamaged ? LogLevel::Error : LogLevel::Warning,
                        backupName + " " + backup.problem + "; " + aside + "; the main copy is used");
            }
        }
        return outcome;
    }
    outcome.mainMissing = main.state == CopyState::Missing;
    outcome.mainDamaged = main.state == CopyState::Damaged;
    outcome.mainUnreadable = main.state == CopyState::Unreadable;
    const std::string mainAside = settle(path, main);

    CopyCheck backup = checkCopy(backupPath, ops, decode, /*mustDecode=*/true);
    outcome.backupDamaged = backup.state == CopyState::Damaged;
    outcome.backupUnreadable = backup.state == CopyState::Unreadable;
    if (backup.state == CopyState::Good) outcome.used = LoadedCopy::Backup;
    const std::string backupAside = settle(backupPath, backup);

    std::string instead;
    switch (backup.state) {
        case CopyState::Good: instead = "using the backup " + backupPath.string(); break;
        case CopyState::Missing: instead = "no backup, starting from defaults"; break;
        default: instead = "the backup is unusable too, starting from defaults"; break;
    }

    if (!outcome.mainMissing) {
        const std::string line = name + " " + main.problem + "; " + mainAside + "; " + instead;
        logLine(outcome.used == LoadedCopy::Backup ? LogLevel::Warning : LogLevel::Error, line);
    } else if (backup.state == CopyState::Good) {
        logWarning(name + " is missing; " + instead);
    }
    if (outcome.backupDamaged || outcome.backupUnreadable) {
        // Its own line: it is a second file, kept under its own name.
        std::string line = backupName + " " + backup.problem + "; " + backupAside;
        if (outcome.mainMissing) line += "; starting from defaults";
        logError(line);
    }
    return outcome;
}

}  // namespace engine
