/*
 * Turns lists of typed records into checksummed byte images and back. On saving, saveRecordFile
 * checks the records against the schema, encode builds the whole image in memory, and the save
 * queue gets a job that writes it. On loading, loadWithFallback is given decode as a callback, and
 * loadRecordFile boils the outcome down to a status. The same decode, wrapped by validatorFor, is
 * the content check passed along in both directions. Types come from the position in the
 * FieldValue variant, so that order, the FieldType codes and the value readers and writers must
 * change together.
 */
#include "engine/storage/record_file.h"

#include <cstring>
#include <set>

#include "engine/core/log.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/save_queue.h"

namespace engine {
namespace {

constexpr char kMagic[4] = {'O', 'C', 'R', 'F'};
// Magic, format version, file length.
constexpr std::size_t kPreambleBytes = 4 + 4 + 4;
// Kind length, schema version, field count, record count (an empty kind and no fields).
constexpr std::size_t kMinBodyBytes = 4 + 4 + 4 + 4;
constexpr std::size_t kTrailerBytes = 4;
// Smallest field-table entry: type, name length, empty name.
constexpr std::size_t kMinFieldEntryBytes = 1 + 4;

// A string takes at least the 4 bytes of its length, even when empty. decode uses these minimums
// to bound the record count.
std::size_t minValueBytes(FieldType type) { return type == FieldType::Bool ? 1 : 4; }

// Must cover exactly the FieldType codes, since decode casts the byte to the enum once this
// passes.
bool knownType(std::uint8_t t) { return t >= 1 && t <= 4; }

// Returns false so that callers can return it directly. Clearing newerVersion keeps an error
// object used for an earlier attempt from carrying its flag over.
bool refuse(DecodeError& error, std::string reason) {
    error.reason = std::move(reason);
    error.newerVersion = false;
    return false;
}

void writeValue(ByteWriter& w, const FieldValue& v) {
    switch (fieldTypeOf(v)) {
        case FieldType::Int: w.i32(std::get<std::int32_t>(v)); break;
        case FieldType::Float: w.f32(std::get<float>(v)); break;
        case FieldType::Bool: w.u8(std::get<bool>(v) ? 1 : 0); break;
        case FieldType::String: {
            const std::string& s = std::get<std::string>(v);
            w.u32(static_cast<std::uint32_t>(s.size()));
            w.raw(s);
            break;
        }
    }
}

// A break out of the switch means the bytes ran out and ends in the shared truncated message. A
// bad bool returns at once with its own text.
bool readValue(ByteReader& r, FieldType type, FieldValue& out, std::string& problem) {
    switch (type) {
        case FieldType::Int: {
            std::int32_t v = 0;
            if (!r.i32(v)) break;
            out = v;
            return true;
        }
        case FieldType::Float: {
            float v = 0.0f;
            if (!r.f32(v)) break;
            out = v;
            return true;
        }
        case FieldType::Bool: {
            std::uint8_t v = 0;
            if (!r.u8(v)) break;
            // Our writer only ever stores 0 or 1.
            if (v > 1) {
                problem = "bad bool value " + std::to_string(v);
                return false;
            }
            out = v == 1;
            return true;
        }
        case FieldType::String: {
            std::uint32_t length = 0;
            std::string v;
            if (!r.u32(length) || !r.raw(length, v)) break;
            out = std::move(v);
            return true;
        }
    }
    problem = "truncated value";
    return false;
}

}  // namespace

// The index follows the order of the variant's alternatives, while the stored code is one higher:
// a bool has index 2 and code 3.
FieldType fieldTypeOf(const FieldValue& value) {
    switch (value.index()) {
        case 0: return FieldType::Int;
        case 1: return FieldType::Float;
        case 2: return FieldType::Bool;
        default: return FieldType::String;
    }
}

const char* fieldTypeName(FieldType type) {
    switch (type) {
        case FieldType::Int: return "int";
        case FieldType::Float: return "float";
        case FieldType::Bool: return "bool";
        case FieldType::String: return "string";
    }
    return "?";
}

// Keeps the field order. With fields since 1, 2 and 3, asking for version 2 keeps the first two.
RecordSchema RecordSchema::asOfVersion(std::uint32_t olderVersion) const {
    RecordSchema older{kind, olderVersion, {}};
    for (const FieldSpec& f : fields)
        if (f.since <= olderVersion) older.fields.push_back(f);
    return older;
}

std::vector<FieldValue> RecordSchema::defaults() const {
    std::vector<FieldValue> values;
    values.reserve(fields.size());
    for (const FieldSpec& f : fields) values.push_back(f.defaultValue);
    return values;
}

bool RecordSchema::matches(std::span<const FieldValue> values) const {
    if (values.size() != fields.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (fieldTypeOf(values[i]) != fields[i].type()) return false;
    return true;
}

namespace record_file {

std::vector<std::uint8_t> encode(const RecordSchema& schema, std::span<const RecordValues> records) {
    ByteWriter w;
    w.raw(kMagic, sizeof kMagic);
    w.u32(kFormatVersion);
    w.u32(0);  // file length, patched below
    w.u32(static_cast<std::uint32_t>(schema.kind.size()));
    w.raw(schema.kind);
    w.u32(schema.version);
    w.u32(static_cast<std::uint32_t>(schema.fields.size()));
    for (const FieldSpec& f : schema.fields) {
        w.u8(static_cast<std::uint8_t>(f.type()));
        w.u32(static_cast<std::uint32_t>(f.name.size()));
        w.raw(f.name);
    }
    w.u32(static_cast<std::uint32_t>(records.size()));
    for (const RecordValues& record : records) {
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldSpec& f = schema.fields[i];
            // A short record is filled up with defaults and values past the last field are
            // ignored, so each record has exactly the fields the table announced.
            const bool fits = i < record.size() && fieldTypeOf(record[i]) == f.type();
            writeValue(w, fits ? record[i] : f.defaultValue);
        }
    }
    // The length counts the checksum that is not yet appended. An empty kind with no fields and no
    // records gives 12 + 16 + 4 = 32, the smallest size decode accepts.
    const std::uint32_t length = static_cast<std::uint32_t>(w.size() + kTrailerBytes);
    // Fills bytes 8 to 11, low byte first: 300 becomes 44, 1, 0, 0. This has to come before the
    // checksum, which covers the length too.
    for (int i = 0; i < 4; ++i) w.bytes()[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    w.u32(crc32(w.bytes()));
    return w.take();
}

bool decode(std::span<const std::uint8_t> bytes, const RecordSchema& schema, std::vector<RecordValues>& out,
            DecodeError& error) {
    if (bytes.empty()) return refuse(error, "empty file");
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse(error, "not a record file");
    if (bytes.size() < kPreambleBytes) return refuse(error, "truncated, " + std::to_string(bytes.size()) + " bytes");

    ByteReader preamble(bytes.subspan(sizeof kMagic));
    std::uint32_t version = 0;
    std::uint32_t declaredLength = 0;
    preamble.u32(version);
    preamble.u32(declaredLength);
    // Checked before the checksum: a later layout may place it elsewhere.
    if (version > kFormatVersion) {
        error.reason =
            "format " + std::to_string(version) + ", this build reads up to " + std::to_string(kFormatVersion);
        error.newerVersion = true;
        return false;
    }
    if (version == 0) return refuse(error, "unknown format version 0");
    if (bytes.size() < declaredLength)
        return refuse(
            error, "truncated, " + std::to_string(bytes.size()) + " of " + std::to_string(declaredLength) + " bytes");
    if (bytes.size() > declaredLength)
        return refuse(error, std::to_string(bytes.size() - declaredLength) + " unexpected bytes after the end");
    // A file can state its own short length correctly, say 20. Below 32 bytes the slices that
    // follow could reach outside the data or leave no room for the counts.
    if (bytes.size() < kPreambleBytes + kMinBodyBytes + kTrailerBytes)
        return refuse(error, "too short, " + std::to_string(bytes.size()) + " bytes");

    const auto body = bytes.first(bytes.size() - kTrailerBytes);
    ByteReader trailer(bytes.last(kTrailerBytes));
    std::uint32_t stored = 0;
    trailer.u32(stored);
    if (crc32(body) != stored) return refuse(error, "bad checksum");

    ByteReader r(body.subspan(kPreambleBytes));
    std::uint32_t kindLength = 0;
    std::string kind;
    std::uint32_t schemaVersion = 0;
    std::uint32_t fieldCount = 0;
    if (!r.u32(kindLength) || !r.raw(kindLength, kind) || !r.u32(schemaVersion) || !r.u32(fieldCount))
        return refuse(error, "truncated header");
    // Files of a newer schema version are fine: their fields are read by name.
    if (kind != schema.kind) return refuse(error, "holds '" + kind + "' records, not '" + schema.kind + "'");
    // The second limit divides the bytes left by the smallest entry: 40 bytes can hold at most 8
    // entries of 5 bytes, so a larger count is refused before the loop starts.
    if (fieldCount > kMaxFields || fieldCount > r.remaining() / kMinFieldEntryBytes)
        return refuse(error, "field count " + std::to_string(fieldCount) + " does not fit the file");

    // Where each of the file's fields goes in our records; -1 for one we skip.
    std::vector<FieldType> fileTypes;
    std::vector<int> target;
    std::set<std::string> seen;
    std::size_t minRecordBytes = 0;
    for (std::uint32_t i = 0; i < fieldCount; ++i) {
        std::uint8_t type = 0;
        std::uint32_t nameLength = 0;
        std::string name;
        if (!r.u8(type) || !r.u32(nameLength) || !r.raw(nameLength, name))
            return refuse(error, "truncated field table");
        if (!knownType(type)) return refuse(error, "unknown type " + std::to_string(type) + " of field '" + name + "'");
        if (!seen.insert(name).second) return refuse(error, "field '" + name + "' listed twice");
        const FieldType t = static_cast<FieldType>(type);
        // Name and type must both agree. A field whose type differs stays at -1, so our field
        // keeps its default while the file's value is read past.
        int slot = -1;
        for (std::size_t k = 0; k < schema.fields.size(); ++k)
            if (schema.fields[k].name == name && schema.fields[k].type() == t) slot = static_cast<int>(k);
        fileTypes.push_back(t);
        target.push_back(slot);
        // An int, a bool and a string add up to 4 + 1 + 4 = 9 bytes, so 100 bytes left allow at
        // most 11 records.
        minRecordBytes += minValueBytes(t);
    }

    std::uint32_t recordCount = 0;
    if (!r.u32(recordCount)) return refuse(error, "truncated record count");
    // Bounded by the bytes that are there before anything is allocated for it.
    if (recordCount > 0 && fieldCount == 0)
        return refuse(error, std::to_string(recordCount) + " records without fields");
    if (recordCount > kMaxRecords || (minRecordBytes > 0 && recordCount > r.remaining() / minRecordBytes))
        return refuse(error, "record count " + std::to_string(recordCount) + " does not fit the file");

    std::vector<RecordValues> records;
    records.reserve(recordCount);
    const RecordValues defaults = schema.defaults();
    for (std::uint32_t n = 0; n < recordCount; ++n) {
        RecordValues record = defaults;
        for (std::uint32_t i = 0; i < fieldCount; ++i) {
            FieldValue value;
            std::string problem;
            // A skipped field is read all the same, since the next value starts where this one
            // ends.
            if (!readValue(r, fileTypes[i], value, problem))
                return refuse(error, problem + " in record " + std::to_string(n));
            if (target[i] >= 0) record[static_cast<std::size_t>(target[i])] = std::move(value);
        }
        records.push_back(std::move(record));
    }
    // The checksum can be right and the counts still fall short of the data; each byte has to
    // belong to a record.
    if (!r.atEnd()) return refuse(error, "unexpected bytes after the last record");
    out = std::move(records);
    return true;
}

}  // namespace record_file

namespace {

// The returned function owns its schema copy, so it can run after the caller's schema is gone, as
// a deferred save needs. It decodes fully and throws the records away.
FileValidator validatorFor(RecordSchema schema) {
    return [schema = std::move(schema)](std::span<const std::uint8_t> bytes, DecodeError& error) {
        std::vector<RecordValues> scratch;
        return record_file::decode(bytes, schema, scratch, error);
    };
}

}  // namespace

RecordLoadResult loadRecordFile(const std::filesystem::path& path, const RecordSchema& schema, FileSystemOps& ops,
                                std::string_view what) {
    RecordLoadResult result;
    // Writes straight into result.records; decode replaces them only on success, so a damaged main
    // copy leaves nothing behind for the backup attempt.
    auto decoder = [&](std::span<const std::uint8_t> bytes, DecodeError& error) {
        return record_file::decode(bytes, schema, result.records, error);
    };
    result.outcome = loadWithFallback(path, decoder, ops, what, validatorFor(schema));
    if (result.outcome.used != LoadedCopy::None) {
        result.status = RecordLoadStatus::Loaded;
    } else {
        result.records.clear();
        const LoadOutcome& o = result.outcome;
        // Missing is left for the case where none of the four flags is set, so damage is not
        // mistaken for a first run.
        result.status = o.mainDamaged || o.backupDamaged || o.mainUnreadable || o.backupUnreadable
                            ? RecordLoadStatus::Unusable
                            : RecordLoadStatus::Missing;
    }
    return result;
}

// The records are encoded before the request is made, so the caller may change its list afterwards
// even when the write waits. Path, bytes and text are copied into the job; ops is held by
// reference.
bool saveRecordFile(const std::filesystem::path& path, const RecordSchema& schema,
                    std::span<const RecordValues> records, FileSystemOps& ops, std::string_view what) {
    // A record that does not fit is a bug of the caller; saving defaults in its place would
    // silently lose data, so nothing is written and the last good file stays.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!schema.matches(records[i])) {
            logError(std::string(what) + " " + path.string() + " not saved: record " + std::to_string(i) +
                     " does not match the fields of '" + schema.kind + "'");
            return false;
        }
    }
    // decode refuses counts above the same limit, so a longer list would be written and then
    // rejected on loading.
    if (records.size() > record_file::kMaxRecords) {
        logError(std::string(what) + " " + path.string() + " not saved: " + std::to_string(records.size()) +
                 " records is more than a file holds");
        return false;
    }
    // While the game loop defers saves, the newest list of the frame is the one written.
    return saveQueue().request(
        path, [path, bytes = record_file::encode(schema, records), &ops, what = std::string(what),
               validate = validatorFor(schema)] { return writeFileAtomically(path, bytes, ops, what, validate); });
}

}  // namespace engine
