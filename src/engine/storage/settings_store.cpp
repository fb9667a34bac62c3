/*
 * Keeps typed settings in a map and converts that map to and from a checksummed binary image.
 * Loading goes through loadWithFallback with decode as the parser. The setters change only the map
 * and set dirty_; writeNow encodes the whole map and hands it to writeFileAtomically. save either
 * calls writeNow at once or leaves a callback in the shared save queue, and because that callback
 * captures `this`, the destructor has to withdraw it.
 */
#include "engine/storage/settings_store.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/file_system_ops.h"
#include "engine/storage/save_queue.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'O', 'C', 'S', 'T'};
constexpr std::size_t kHeaderBytes = 4 + 4 + 4;  // magic, version, count
constexpr std::size_t kTrailerBytes = 4;         // CRC-32
// Smallest entry on disk: type, key length, empty key, 4 value bytes.
constexpr std::size_t kMinEntryBytes = 1 + 4 + 4;

enum : std::uint8_t { kTypeInt = 1, kTypeFloat = 2, kTypeString = 3 };

std::shared_ptr<FileSystemOps> defaultOps() {
    // The process-wide real instance is never destroyed, so it is shared without ownership.
    return std::shared_ptr<FileSystemOps>(&realFileSystemOps(), [](FileSystemOps*) {});
}

// Runs a full decode into a map that is thrown away, so the check given to the load and write
// helpers accepts exactly what decode accepts.
bool validSettings(std::span<const std::uint8_t> bytes, DecodeError& error) {
    std::map<std::string, SettingValue> scratch;
    return SettingsStore::decode(bytes, scratch, error);
}

// Resets newerVersion so a reused error object carries no stale flag, and returns false so that
// decode can refuse in one statement.
bool refuse(DecodeError& error, std::string reason) {
    error.reason = std::move(reason);
    error.newerVersion = false;
    return false;
}

}  // namespace

std::vector<std::uint8_t> SettingsStore::encode(const std::map<std::string, SettingValue>& values) {
    ByteWriter w;
    w.raw(kMagic, sizeof kMagic);
    w.u32(kFormatVersion);
    w.u32(static_cast<std::uint32_t>(values.size()));
    // The map iterates in key order, so equal contents give identical bytes. An int under a 5-byte
    // key takes 1 + 4 + 5 + 4 = 14 bytes.
    for (const auto& [key, value] : values) {
        const std::uint8_t type = std::holds_alternative<std::int32_t>(value) ? kTypeInt
                                  : std::holds_alternative<float>(value)      ? kTypeFloat
                                                                              : kTypeString;
        w.u8(type);
        w.u32(static_cast<std::uint32_t>(key.size()));
        w.raw(key);
        if (type == kTypeInt) {
            w.i32(std::get<std::int32_t>(value));
        } else if (type == kTypeFloat) {
            w.f32(std::get<float>(value));
        } else {
            const std::string& s = std::get<std::string>(value);
            w.u32(static_cast<std::uint32_t>(s.size()));
            w.raw(s);
        }
    }
    w.u32(crc32(w.bytes()));
    return w.take();
}

bool SettingsStore::decode(std::span<const std::uint8_t> bytes, std::map<std::string, SettingValue>& out,
                           DecodeError& error) {
    if (bytes.empty()) return refuse(error, "empty file");
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse(error, "not a settings file");
    // Header and checksum make 12 + 4 = 16 bytes, the size of a store with no entries. The fixed
    // offsets and subspans below rely on this length, so the check must come before them.
    if (bytes.size() < kHeaderBytes + kTrailerBytes)
        return refuse(error, "truncated, " + std::to_string(bytes.size()) + " bytes");

    ByteReader header(bytes.subspan(sizeof kMagic));
    std::uint32_t version = 0;
    header.u32(version);
    // Checked before the checksum: a later format may lay the file out differently.
    if (version > kFormatVersion) {
        error.reason =
            "format " + std::to_string(version) + ", this build reads up to " + std::to_string(kFormatVersion);
        error.newerVersion = true;
        return false;
    }
    if (version == 0) return refuse(error, "unknown format version 0");

    const auto body = bytes.first(bytes.size() - kTrailerBytes);
    ByteReader trailer(bytes.last(kTrailerBytes));
    std::uint32_t stored = 0;
    trailer.u32(stored);
    if (crc32(body) != stored) return refuse(error, "bad checksum");

    ByteReader r(body.subspan(kHeaderBytes));
    std::uint32_t count = 0;
    ByteReader countReader(body.subspan(8, 4));
    countReader.u32(count);
    // Bounds the count before the loop: 27 remaining bytes hold at most 27 / 9 = 3 entries, so a
    // count of 4 is refused. Dividing avoids the overflow that multiplying a huge count could
    // cause in a 32-bit size_t.
    if (count > r.remaining() / kMinEntryBytes)
        return refuse(error, "entry count " + std::to_string(count) + " does not fit the file");

    std::map<std::string, SettingValue> values;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = " in entry " + std::to_string(i);
        std::uint8_t type = 0;
        std::uint32_t keyLength = 0;
        std::string key;
        if (!r.u8(type) || !r.u32(keyLength) || !r.raw(keyLength, key)) return refuse(error, "truncated key" + where);
        SettingValue value;
        switch (type) {
            case kTypeInt: {
                std::int32_t v = 0;
                if (!r.i32(v)) return refuse(error, "truncated value" + where);
                value = v;
                break;
            }
            case kTypeFloat: {
                float v = 0.0f;
                if (!r.f32(v)) return refuse(error, "truncated value" + where);
                value = v;
                break;
            }
            case kTypeString: {
                std::uint32_t length = 0;
                std::string v;
                if (!r.u32(length) || !r.raw(length, v)) return refuse(error, "truncated value" + where);
                value = std::move(v);
                break;
            }
            default: return refuse(error, "unknown value type " + std::to_string(type) + where);
        }
        // Our writer never repeats a key; a file that does is not one of ours.
        if (!values.emplace(std::move(key), std::move(value)).second) return refuse(error, "duplicate key" + where);
    }
    if (!r.atEnd()) return refuse(error, "unexpected bytes after the last entry");
    // The only assignment to out, so each refusal above leaves the caller's map untouched.
    out = std::move(values);
    return true;
}

SettingsStore::SettingsStore() : fs_(defaultOps()) {}

SettingsStore::SettingsStore(std::filesystem::path dataDir, std::string fileName)
    : file_(dataDir / fileName), persistent_(true), fs_(defaultOps()) {
    load();
}

// With nothing queued, unsaved changes are dropped here; saveIfDirty is the call that writes them.
SettingsStore::~SettingsStore() {
    // A write still waiting in the queue would outlive the store: it is done now instead.
    if (queued_ && saveQueue().cancel(file_)) writeNow();
}

void SettingsStore::load() {
    const std::filesystem::path dir = file_.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            logError("Cannot create the data directory " + dir.string() + " (" + ec.message() +
                     "); settings start empty and cannot be saved");
            return;
        }
    }
    std::map<std::string, SettingValue> loaded;
    auto decoder = [&loaded](std::span<const std::uint8_t> bytes, DecodeError& error) {
        return decode(bytes, loaded, error);
    };
    const LoadOutcome outcome = loadWithFallback(file_, decoder, *fs_, "Settings file", validSettings);
    // A first start with no files is not counted: this needs no usable copy and at least one copy
    // that was damaged or unreadable.
    startedAfresh_ = outcome.used == LoadedCopy::None && (outcome.mainDamaged || outcome.mainUnreadable ||
                                                          outcome.backupDamaged || outcome.backupUnreadable);
    // decode fills loaded only on success, so without a usable copy the store starts with an empty
    // map.
    values_ = std::move(loaded);
    dirty_ = false;
}

std::int32_t SettingsStore::getInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// Like the other setters and the deletes, this changes memory only, and it sets dirty_ even when
// the contents end up the same.
void SettingsStore::setInt(const std::string& key, std::int32_t value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::setFloat(const std::string& key, float value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    dirty_ = true;
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    dirty_ = true;
}

void SettingsStore::deleteAll() {
    values_.clear();
    dirty_ = true;
}

// When deferring, true means only that the write was queued. The callback encodes values_ when it
// runs, so changes made between this call and the flush are written too. If that write fails,
// dirty_ stays set and saveIfDirty can try again.
bool SettingsStore::save() {
    if (!persistent_) {
        dirty_ = false;
        return true;
    }
    if (!saveQueue().deferring()) return writeNow();
    queued_ = true;
    return saveQueue().request(file_, [this] { return writeNow(); });
}

// queued_ is cleared first because the queued request is by now either running or withdrawn.
// dirty_ is cleared only after a successful write, so a failure keeps the change pending.
bool SettingsStore::writeNow() {
    queued_ = false;
    if (!persistent_) return true;
    const std::vector<std::uint8_t> bytes = encode(values_);
    // writeFileAtomically logs the one line a failure deserves.
    if (!writeFileAtomically(file_, bytes, *fs_, "Settings file", validSettings)) return false;
    dirty_ = false;
    return true;
}

// Withdraws the queued callback so the same content is not written twice. queued_ is still true
// after the cancel, so a requested save is carried out even when dirty_ is false.
bool SettingsStore::saveIfDirty() {
    if (queued_) saveQueue().cancel(file_);
    return dirty_ || queued_ ? writeNow() : true;
}

// Null restores the real file operations, so fs_ is never left empty. The constructor has already
// loaded the file by the time this can be called, so a replacement affects only later writes.
void SettingsStore::setFileSystemOps(std::shared_ptr<FileSystemOps> ops) { fs_ = ops ? std::move(ops) : defaultOps(); }

}  // namespace engine
