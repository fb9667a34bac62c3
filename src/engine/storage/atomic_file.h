#pragma once
// Whole-file saves that never leave a half-written file, and loads that fall back to the last good
// copy. Shared by the settings store and the record files.
//
// On disk, next to `path`:
//   path                 the current copy
//   path.bak             the copy before it (refreshed on every successful save)
//   path.tmp-<pid>-<n>   a save in progress (removed on failure; renamed over `path` on success)
//   path.damaged-<n>     a copy that could not be read, moved aside and kept (never deleted)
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

// Writes `bytes` to `path` so that at every instant a complete good copy is on disk:
//   1. write a temporary file in the same directory, flush, fsync, close (every result checked);
//   2. copy the current file (if any) to path.bak, itself atomically;
//   3. rename the temporary file over `path`, fsync the directory.
// On any failure: logs one line naming the file, the failing step and the system's error text,
// removes the temporary files and returns false; the existing files are left as they were (except
// when only the final directory fsync fails: the new copy is then in place, but not known durable).
// `what` names the file in the log line ("Settings file").
bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         FileSystemOps& ops = realFileSystemOps(), std::string_view what = "File");

// Reads the whole file (ENOENT when missing, EFBIG over `maxBytes`).
FsStatus readFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                       FileSystemOps& ops = realFileSystemOps(),
                       std::size_t maxBytes = kMaxSaveFileBytes);

// Why a decoder refused a file.
struct DecodeError {
    std::string reason;         // "bad checksum", "truncated", ...
    bool newerVersion = false;  // the file is fine but written by a newer build of the game
};

// Decodes a whole file into the caller's state. It must leave that state untouched when it
// answers false, since the backup is tried next.
using FileDecoder = std::function<bool(std::span<const std::uint8_t> bytes, DecodeError& error)>;

enum class LoadedCopy { Main, Backup, None };

struct LoadOutcome {
    LoadedCopy used = LoadedCopy::None;
    bool mainMissing = false;   // no main file (first run, or a save interrupted long ago)
    bool mainDamaged = false;   // the main file was unreadable or refused by the decoder
    bool backupDamaged = false;
    std::vector<std::filesystem::path> movedAside;  // where the damaged copies now are
};

// Loads `path`, else its backup. A copy that cannot be read or decoded is moved aside to
// path.damaged-<n> (kept for the player, never deleted) with one log line per damaged file saying
// why and which copy is used instead. A missing main file with a good backup is logged once too;
// a first run (neither file) logs nothing.
LoadOutcome loadWithFallback(const std::filesystem::path& path, const FileDecoder& decode,
                             FileSystemOps& ops = realFileSystemOps(),
                             std::string_view what = "File");

}  // namespace engine
