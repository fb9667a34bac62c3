#pragma once
// Record files: a list of records of one kind, each field stored by name and type (int, float,
// bool, string), in a versioned, checksummed file that is always rewritten whole and atomically,
// the previous good copy kept as the backup (see atomic_file.h for the files on disk).
//
// Reading goes by field name, so files of other builds still load: a field the file lacks (an
// older file) takes its default, a field we do not know (a newer file) is skipped, and a field
// stored with another type than ours counts as absent. Only a newer *container* layout is refused.
//
// Layout (little-endian):
//   "OCRF"  u32 format version  u32 file length (all bytes, checksum included)
//   u32 length + bytes   record kind ("tournamentTeam")
//   u32                  schema version of the writer
//   u32 field count F, then F times: u8 type (1 int32, 2 float bits, 3 bool, 4 string),
//                                    u32 name length, name bytes
//   u32 record count N, then N times the F values in field-table order:
//                        int32 / float bits / u8 0 or 1 / u32 length + bytes
//   u32 CRC-32 of everything before it
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/atomic_file.h"
#include "engine/storage/file_system_ops.h"

namespace engine {

enum class FieldType : std::uint8_t { Int = 1, Float = 2, Bool = 3, String = 4 };
using FieldValue = std::variant<std::int32_t, float, bool, std::string>;

FieldType fieldTypeOf(const FieldValue& value);
const char* fieldTypeName(FieldType type);

struct FieldSpec {
    std::string name;
    FieldValue defaultValue;  // also fixes the field's type
    // Schema version from which the field is written; files of older versions lack it.
    std::uint32_t since = 1;

    FieldType type() const { return fieldTypeOf(defaultValue); }
};

// One kind of record as this build knows it.
struct RecordSchema {
    std::string kind;
    std::uint32_t version = 1;
    std::vector<FieldSpec> fields;

    // The schema as it stood at `olderVersion` (the fields that existed then): what an older
    // build wrote. Used to check that old files still load.
    RecordSchema asOfVersion(std::uint32_t olderVersion) const;
    // A record with every field at its default.
    std::vector<FieldValue> defaults() const;
    // True when `values` has one value per field, each of the field's type.
    bool matches(std::span<const FieldValue> values) const;
};

// One record: a value per schema field, in the schema's field order.
using RecordValues = std::vector<FieldValue>;

namespace record_file {

constexpr std::uint32_t kFormatVersion = 1;
// Far above anything the game writes; a count beyond these is damage, not data.
constexpr std::uint32_t kMaxRecords = 65536;
constexpr std::uint32_t kMaxFields = 256;

// Encodes `records` (each should match the schema; a value of the wrong type is written as the
// field's default so the file stays valid).
std::vector<std::uint8_t> encode(const RecordSchema& schema, std::span<const RecordValues> records);

// Decodes a whole file into records of `schema`. All or nothing: `out` is replaced only when the
// whole file is valid; otherwise it is left alone and `error` says why.
bool decode(std::span<const std::uint8_t> bytes, const RecordSchema& schema, std::vector<RecordValues>& out,
            DecodeError& error);

}  // namespace record_file

enum class RecordLoadStatus {
    Loaded,    // from the main file or, when that was damaged or missing, from the backup
    Missing,   // no file at all: a first run, or never saved
    Unusable,  // a damaged or unreadable copy and no good backup (already logged)
};

struct RecordLoadResult {
    RecordLoadStatus status = RecordLoadStatus::Missing;
    std::vector<RecordValues> records;  // empty unless Loaded
    LoadOutcome outcome;
};

// Loads `path` (else its backup). A damaged copy is logged in one line and moved aside.
RecordLoadResult loadRecordFile(const std::filesystem::path& path, const RecordSchema& schema,
                                FileSystemOps& ops = realFileSystemOps(), std::string_view what = "Record file");

// Writes the whole list atomically, keeping the previous good copy as the backup: now, or at the
// end of the frame while the game loop defers saves (save_queue.h; `ops` must then outlive the
// frame). False (with one log line) when it failed; the files already on disk are then unchanged.
bool saveRecordFile(const std::filesystem::path& path, const RecordSchema& schema,
                    std::span<const RecordValues> records, FileSystemOps& ops = realFileSystemOps(),
                    std::string_view what = "Record file");

}  // namespace engine
