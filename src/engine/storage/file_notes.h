#pragma once
// What the storage layer remembers about its files for the rest of the run:
//  - files that exist but could not be read at load (no permission, an I/O error): they may hold
//    progress newer than anything we have, so no save replaces them until the next start;
//  - problems already reported once (a backup that cannot be refreshed), so a save every frame
//    does not repeat the same line;
//  - whether saves are going through, for the one listener (the game's on-screen notice).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

// The file stays as it is for the rest of the run; `why` ("cannot be read (Permission denied)").
void protectFile(const std::filesystem::path& path, const std::string& why);
// Empty when the file may be written; otherwise why it may not.
std::string protectedBecause(const std::filesystem::path& path);

// True the first time `topic` is noted for `path` (until cleared): log then, stay quiet after.
bool noteOnce(const std::filesystem::path& path, const std::string& topic);
void clearNote(const std::filesystem::path& path, const std::string& topic);
bool isNoted(const std::filesystem::path& path, const std::string& topic);

// The checksum of content known good at `path` (written by us, or read and checked): a copy that
// still has it need not be decoded again before it is kept as the backup.
void rememberGoodContent(const std::filesystem::path& path, std::uint32_t checksum);
bool isKnownGoodContent(const std::filesystem::path& path, std::uint32_t checksum);

// A save of a main copy went through (true) or did not (false). The listener hears only changes:
// the first failure after a good run of saves, and the first success after failures.
enum class SaveHealth { Saving, NotSaving };
void reportSaveResult(const std::filesystem::path& path, bool saved);
void setSaveHealthListener(std::function<void(SaveHealth, const std::filesystem::path&)> listener);

// Forgets everything above (a new game in the same process, tests).
void resetFileNotes();

}  // namespace engine
