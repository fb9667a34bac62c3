#pragma once
// Whole-file saves that never leave a half-written file, and loads that fall back to the last good
// copy. Shared by the settings store and the record files.
//
// On disk, next to `path`:
//   path                 the current copy
//   path.bak             the copy before it (refreshed by every save that can refresh it)
//   path.tmp-<pid>-<n>   a save in progress (removed on failure, renamed over `path` on success;
//                        one left by a killed process is removed at the next start); it may be
//                        the old backup being written over
//   path.damaged-<n>     a copy whose content is bad, moved aside and kept (never deleted)
//
// A copy that exists but cannot be read (no permission, an I/O error) is not damaged: it is
// reported, left where it is, and no save replaces it for the rest of the run (file_notes.h).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/file_system_ops.h"

namespace engine {

// Larger files are not save files of ours; they are refused rather than read into memory.
constexpr std::size_t kMaxSaveFileBytes = 64u * 1024u * 1024u;

std::filesystem::path backupPathFor(const std::filesystem::path& path);

// Why a decoder refused a file.
struct DecodeError {
    std::string reason;         // "bad checksum", "truncated", ...
    bool newerVersion = false;  // the file is fine but written by a newer build of the game
};

// Answers whether bytes are a good copy, touching no state (checks a copy before it is kept as
// the backup, or a backup that is not otherwise read).
using FileValidator = std::function<bool(std::span<const std::uint8_t> bytes, DecodeError& error)>;

// Writes `bytes` to `path` so that at every instant a complete good copy is on disk. Where there
// is a good backup that is a file of its own (one name, not a symbolic link), it is reused:
//   1. the new content is written over it in place, cut to length, flushed, fsynced, closed;
//   2. it is renamed to a temporary name, and the current file gets the name path.bak (a link);
//   3. it is renamed over `path`, and the directory fsynced.
// Nothing is made or deleted on the disk then, which on a disk that discards freed blocks at
// once is most of a save's cost, and the directory changes only after the content is durable, so
// the disk commits the names once. A crash in step 1 leaves the current copy and a damaged backup
// (the next load moves it aside). A step of this that fails is not reported: the files are then
// the current copy and a good backup or none, and the save is made the other way, with a new
// file, which makes the backup:
//   1. write a temporary file in the same directory, flush, fsync, close (every result checked);
//   2. make the current file the backup: a second name (hard link) under a temporary name renamed
//      over path.bak, or a durable copy where links are not supported;
//   3. rename the temporary file over `path`, fsync the directory (which makes step 2 durable too).
// Step 2 never stops the save: a backup that cannot be refreshed is reported once (a warning) and
// tried again at the next save. With `validate`, the current file and the old backup are checked
// first: a damaged one is moved aside and kept, never made or left the backup, nor written over.
// On a failure of steps 1 or 3: logs one line naming the file, the failing step and the system's
// error text, removes the temporary files and returns false; the current copy is left as it was
// and the backup is good (except when only the final directory fsync fails: the new copy is then
// in place, but not known durable). A file that could not be read at load is never replaced
// (false, logged once). `what` names the file in the log line ("Settings file").
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         FileSystemOps& ops = realFileSystemOps(), std::string_view what = "File",
                         const FileValidator& validate = {});

// Removes the temporary files a killed save left in `dir`: names "<file>.tmp-<pid>-<n>" whose
// process no longer runs (a live one, ours included, may be writing it), regular files only.
// Anything else is left alone. Answers how many were removed (each logged).
int removeStaleTemporaryFiles(const std::filesystem::path& dir);

// Reads the whole file (ENOENT when missing, EFBIG over `maxBytes`).
FsStatus readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                       FileSystemOps& ops = realFileSystemOps(), std::size_t maxBytes = kMaxSaveFileBytes);

// Decodes a whole file into the caller's state. It must leave that state untouched when it
// answers false, since the backup is tried next.
using FileDecoder = std::function<bool(std::span<const std::uint8_t> bytes, DecodeError& error)>;

enum class LoadedCopy { Main, Backup, None };

struct LoadOutcome {
    LoadedCopy used = LoadedCopy::None;
    bool mainMissing = false;  // no main file (first run, or a save interrupted long ago)
    bool mainDamaged = false;  // the main file's content was refused (moved aside)
    bool backupDamaged = false;
    bool mainUnreadable = false;  // the main file exists but could not be read (left in place)
    bool backupUnreadable = false;
    std::vector<std::filesystem::path> movedAside;  // where the damaged copies now are
};

// Loads `path`, else its backup. A copy whose content is refused is moved aside to
// path.damaged-<n> (kept for the player, never deleted) with one log line per damaged file saying
// why and which copy is used instead. A copy that cannot be read is reported, left in place and
// protected from saves for the rest of the run. A missing main file with a good backup is logged
// once too; a first run (neither file) logs nothing. With `validate`, the backup is checked even
// when the main file loads, so a damaged one is kept aside and reported rather than replaced.
LoadOutcome loadWithFallback(const std::filesystem::path& path, const FileDecoder& decode,
                             FileSystemOps& ops = realFileSystemOps(), std::string_view what = "File",
                             const FileValidator& validate = {});

}  // namespace engine
