#pragma once
// The persistent key-value store: ints, floats and strings by exact key.
//
// Values live in memory; `save()` makes them durable at once (atomic rewrite of one file in the
// data directory, the previous good file kept as a backup). A store opened on a damaged file moves
// it aside with one log line and starts from the backup, or from nothing when there is none.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using SettingValue = std::variant<std::int32_t, float, std::string>;

// Where the bytes go. The real one writes files; tests swap in one that fails on demand.
class FileSystemOps;
struct DecodeError;

class SettingsStore {
public:
    // An in-memory store with no file behind it (save() succeeds and writes nothing).
    SettingsStore();
    // Opens (or creates on first save) the store file `fileName` inside `dataDir`.
    SettingsStore(std::filesystem::path dataDir, std::string fileName = "settings.dat");
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads with the type the key was written with; a key that is absent, or that holds another
    // type, answers the default.
    std::int32_t getInt(const std::string& key, std::int32_t defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const;

    void setInt(const std::string& key, std::int32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes every pending change durably: now, or at the end of the frame while the game loop
    // defers saves (save_queue.h), so many saves in one frame make one write. Returns false (and
    // logs) when the write failed; the in-memory values and the last good file are kept, and the
    // change stays pending.
    bool save();
    // Saves at once if anything changed since the last good save (called at an orderly exit).
    bool saveIfDirty();
    bool dirty() const { return dirty_; }

    // What loading found: false when the file and its backup were both there but neither could
    // be used, so the store started empty (the player is told their profile was started afresh).
    bool startedAfresh() const { return startedAfresh_; }

    const std::map<std::string, SettingValue>& values() const { return values_; }
    const std::filesystem::path& filePath() const { return file_; }

    // For tests: replace the file operations (e.g. with one that fails the nth write).
    void setFileSystemOps(std::shared_ptr<FileSystemOps> ops);

    // The file format (little-endian): "OCST", u32 format version, u32 entry count, then per entry
    // u8 type (1 int32, 2 float bits, 3 string), u32 key length, key bytes, value (4 bytes, or
    // u32 length and bytes for a string); a CRC-32 of everything before it ends the file.
    static constexpr std::uint32_t kFormatVersion = 1;
    static std::vector<std::uint8_t> encode(const std::map<std::string, SettingValue>& values);
    // Fills `out` only when the whole file is valid; otherwise says why in `error`.
    static bool decode(std::span<const std::uint8_t> bytes, std::map<std::string, SettingValue>& out,
                       DecodeError& error);

private:
    void load();
    bool writeNow();
    bool queued_ = false;  // a write waits in the save queue
    bool startedAfresh_ = false;
    std::map<std::string, SettingValue> values_;
    std::filesystem::path file_;
    bool persistent_ = false;
    bool dirty_ = false;
    std::shared_ptr<FileSystemOps> fs_;
};

}  // namespace engine
