/*
 * Exercises record files at two levels: encode and decode on bytes in memory, then saveRecordFile
 * and loadRecordFile in a temporary directory. Nearly every test starts from rowSchema and rows
 * built by row or sampleRows, and judges the result with expectSameRecords. Damaged input comes
 * from editing an encoded file or from handMade, which lays one out byte by byte; reseal then
 * repairs length and checksum so that the decoder gets as far as the damage. The disk tests add
 * the backup, the files moved aside, the log lines and file operations made to fail.
 */
#include "engine/storage/record_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/failing_file_system_ops.h"
#include "engine/storage/temp_dir.h"

namespace engine {
namespace {

using engine::testing::readBytes;
using engine::testing::TempDir;
using engine::testing::writeBytes;

// A row with one field of every type; version 2 added "bonus".
RecordSchema rowSchema() {
    // No default here is its type's zero value, so a decoder that zero-filled a field instead of
    // using the default would fail the tests that expect 7 for "bonus" or -1 for "score".
    return RecordSchema{"Row",
                        2,
                        {
                            FieldSpec{"name", FieldValue(std::string("none"))},
                            FieldSpec{"score", FieldValue(std::int32_t{-1})},
                            FieldSpec{"ratio", FieldValue(0.5f)},
                            FieldSpec{"active", FieldValue(true)},
                            FieldSpec{"bonus", FieldValue(std::int32_t{7}), 2},
                        }};
}

// Values are positional: their order and types must follow the field list in rowSchema.
RecordValues row(std::string name, std::int32_t score, float ratio, bool active, std::int32_t bonus) {
    return {FieldValue(std::move(name)), FieldValue(score), FieldValue(ratio), FieldValue(active), FieldValue(bonus)};
}

// Covers the edges of each type: an empty, a multi-byte and a 3000-character string, the smallest
// and largest int32, a large negative float and a NaN.
std::vector<RecordValues> sampleRows() {
    return {row("ARG", 4, 0.25f, false, 3), row("", std::numeric_limits<std::int32_t>::min(), -1.0e30f, true, 0),
            row("我方队", std::numeric_limits<std::int32_t>::max(), std::numeric_limits<float>::quiet_NaN(), false, -9),
            row(std::string(3000, 'x'), 0, 0.0f, true, 1)};
}

// Field-by-field equality, floats bit-exact (NaN included).
void expectSameRecords(const std::vector<RecordValues>& a, const std::vector<RecordValues>& b) {
    // A failed ASSERT leaves only this helper, not the calling test. It has to come before the
    // loop, which indexes both lists by the size of the first.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << "record " << i;
        for (std::size_t k = 0; k < a[i].size(); ++k) {
            // Both values must hold the same alternative before std::get below, which would throw
            // on a mismatch.
            ASSERT_EQ(a[i][k].index(), b[i][k].index()) << "record " << i << " field " << k;
            if (const float* f = std::get_if<float>(&a[i][k])) {
                const float g = std::get<float>(b[i][k]);
                // Compares the bytes because NaN is unequal to itself under ==, which would also
                // take 0.0 and -0.0 for the same value.
                EXPECT_EQ(std::memcmp(f, &g, sizeof g), 0) << "record " << i << " field " << k;
            } else {
                EXPECT_EQ(a[i][k], b[i][k]) << "record " << i << " field " << k;
            }
        }
    }
}

// Rewrites the length and checksum of a hand-edited file so that only the edit is wrong.
void reseal(std::vector<std::uint8_t>& bytes) {
    // The length counts the whole file, its four checksum bytes included, and is stored low byte
    // first: 300 is 0x12C and becomes 2C 01 00 00. It goes in before the checksum is computed,
    // since the checksum covers it. The buffer must hold at least the 12 header bytes written to
    // here plus the 4 checksum bytes.
    const auto length = static_cast<std::uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[8 + i] = static_cast<std::uint8_t>(length >> (8 * i));
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = crc32(std::span<const std::uint8_t>(bytes.data(), body));
    for (int i = 0; i < 4; ++i) bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

// A file laid out by hand: header, the given field table, then `tail` (record count and values).
std::vector<std::uint8_t> handMade(const std::string& kind,
                                   const std::vector<std::pair<std::uint8_t, std::string>>& fields,
                                   const std::vector<std::uint8_t>& tail) {
    ByteWriter w;
    w.raw("OCRF");
    w.u32(record_file::kFormatVersion);
    // Placeholder for the length, as the zero after the tail is for the checksum; reseal fills in
    // both once the final size is known.
    w.u32(0);
    w.u32(static_cast<std::uint32_t>(kind.size()));
    w.raw(kind);
    w.u32(1);
    w.u32(static_cast<std::uint32_t>(fields.size()));
    for (const auto& [type, name] : fields) {
        w.u8(type);
        w.u32(static_cast<std::uint32_t>(name.size()));
        w.raw(name);
    }
    w.raw(tail.data(), tail.size());
    w.u32(0);
    std::vector<std::uint8_t> bytes = w.take();
    reseal(bytes);
    return bytes;
}

// Low byte first, the order the file uses: 1000000 is 0x000F4240 and gives 40 42 0F 00.
std::vector<std::uint8_t> u32le(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(RecordFile, EveryTypeRoundTripsBitExact) {
    const RecordSchema schema = rowSchema();
    // The empty list matters too: a file with a field table and no records must decode
    // successfully, not count as damaged.
    for (const std::vector<RecordValues>& rows : {sampleRows(), std::vector<RecordValues>{}}) {
        const auto bytes = record_file::encode(schema, rows);
        std::vector<RecordValues> back;
        DecodeError error;
        ASSERT_TRUE(record_file::decode(bytes, schema, back, error)) << error.reason;
        expectSameRecords(back, rows);
    }
}

TEST(RecordFile, OlderFileReadsDefaultsForFieldsItLacks) {
    const RecordSchema now = rowSchema();
    const RecordSchema v1 = now.asOfVersion(1);
    // Of the five fields only "bonus" arrived in version 2, so the version 1 schema keeps four,
    // and oldRows carries four values to match.
    ASSERT_EQ(v1.fields.size(), 4u);
    const std::vector<RecordValues> oldRows = {
        {FieldValue(std::string("OLD")), FieldValue(std::int32_t{2}), FieldValue(1.5f), FieldValue(false)}};

    std::vector<RecordValues> back;
    DecodeError error;
    ASSERT_TRUE(record_file::decode(record_file::encode(v1, oldRows), now, back, error)) << error.reason;
    // The 7 is the default of "bonus" in the current schema; the old file has no such column.
    expectSameRecords(back, {row("OLD", 2, 1.5f, false, 7)});
}

TEST(RecordFile, NewerFileLoadsIgnoringFieldsWeDoNotKnow) {
    // A later build that added fields of every type around ours, and a schema version above ours.
    RecordSchema newer = rowSchema();
    newer.version = 9;
    // After these insertions the order is nickname, name, score, streak, ratio, active, bonus,
    // captain, height, and the values in rows follow it. The unknown columns sit before, between
    // and after the known ones, so the decoder has to step over a string, an int, a bool and a
    // float without losing its place.
    newer.fields.insert(newer.fields.begin(), FieldSpec{"nickname", FieldValue(std::string())});
    newer.fields.insert(newer.fields.begin() + 3, FieldSpec{"streak", FieldValue(std::int32_t{0})});
    newer.fields.push_back(FieldSpec{"captain", FieldValue(false)});
    newer.fields.push_back(FieldSpec{"height", FieldValue(0.0f)});
    const std::vector<RecordValues> rows = {{FieldValue(std::string("Ace")), FieldValue(std::string("SUN")),
                                             FieldValue(std::int32_t{5}), FieldValue(std::int32_t{3}),
                                             FieldValue(0.75f), FieldValue(false), FieldValue(std::int32_t{2}),
                                             FieldValue(true), FieldValue(2.1f)}};

    std::vector<RecordValues> back;
    DecodeError error;
    ASSERT_TRUE(record_file::decode(record_file::encode(newer, rows), rowSchema(), back, error)) << error.reason;
    expectSameRecords(back, {row("SUN", 5, 0.75f, false, 2)});
}

TEST(RecordFile, FieldStoredWithAnotherTypeReadsItsDefault) {
    RecordSchema changed = rowSchema();
    // A field's type is that of its default value, so replacing the default is enough to change
    // how the column is stored.
    changed.fields[1].defaultValue = FieldValue(2.0f);  // "score" written as a float
    const std::vector<RecordValues> rows = {{FieldValue(std::string("WAR")), FieldValue(9.5f), FieldValue(0.1f),
                                             FieldValue(false), FieldValue(std::int32_t{4})}};

    std::vector<RecordValues> back;
    DecodeError error;
    ASSERT_TRUE(record_file::decode(record_file::encode(changed, rows), rowSchema(), back, error));
    // The 9.5 is not converted to 9: "score" falls back to -1. The stored float must still be
    // skipped, or the three fields after it would be read from the wrong position.
    expectSameRecords(back, {row("WAR", -1, 0.1f, false, 4)});
}

// Every refusal says why and leaves the caller's list as it was.
TEST(RecordFile, DamagedFilesAreRefusedAndLeaveTheOutputAlone) {
    const RecordSchema schema = rowSchema();
    const auto good = record_file::encode(schema, sampleRows());
    const std::vector<std::pair<std::uint8_t, std::string>> oneInt = {{1, "score"}};

    // Flips a single bit. At the middle of the file this lands in the run of 3000 'x' characters
    // and turns one into '8', which is still a valid string, so nothing but the checksum can
    // reveal it.
    auto flipped = [&](std::size_t at) {
        auto b = good;
        b[at] ^= 0x40;
        return b;
    };
    // Leaves the old checksum in place. The cases built with it expect a complaint about the
    // version, so the decoder has to look at the version before it verifies the checksum.
    auto withVersion = [&](std::uint32_t v) {
        auto b = good;
        for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    // The length in the header still gives the old size, which is how the three extra bytes are
    // noticed.
    auto withTrailingBytes = [&] {
        auto b = good;
        b.insert(b.end(), {1, 2, 3});
        return b;
    };

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
        bool newer = false;
    };
    // The handMade cases are resealed, so they pass the length and checksum tests and fail on
    // their contents. In the case over the cap each record is a single bool byte and all those
    // bytes are present, so comparing the count with the remaining bytes would not refuse it; the
    // limit itself must. Records without fields take no bytes at all, so there too the file size
    // puts no bound on the count.
    const std::vector<Case> cases = {
        {"empty", {}, "empty file"},
        {"foreign", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, "not a record file"},
        {"wrong checksum", flipped(good.size() / 2), "bad checksum"},
        {"newer format", withVersion(record_file::kFormatVersion + 1), "format", true},
        {"format 0", withVersion(0), "unknown format version 0"},
        {"bytes appended", withTrailingBytes(), "unexpected bytes after the end"},
        {"another kind", record_file::encode(RecordSchema{"Other", 1, schema.fields}, sampleRows()),
         "holds 'Other' records"},
        {"bad bool", handMade("Row", {{3, "active"}}, concat({u32le(1), {2}})), "bad bool value 2"},
        {"unknown type", handMade("Row", {{9, "x"}}, u32le(0)), "unknown type 9"},
        {"field twice", handMade("Row", {{1, "score"}, {1, "score"}}, u32le(0)), "listed twice"},
        // Counts that would drive a huge allocation if believed.
        {"record count", handMade("Row", oneInt, u32le(0xFFFFFFFFu)), "record count 4294967295"},
        {"records over the cap",
         handMade(
             "Row", {{3, "active"}},
             concat({u32le(record_file::kMaxRecords + 1), std::vector<std::uint8_t>(record_file::kMaxRecords + 1, 0)})),
         "does not fit"},
        {"records without fields", handMade("Row", {}, u32le(1000000)), "records without fields"},
        {"string length", handMade("Row", {{4, "name"}}, concat({u32le(1), u32le(0x7FFFFFFFu)})),
         "truncated value in record 0"},
        {"field count",
         [&] {
             auto b = handMade("Row", {}, u32le(0));
             // The field count sits after magic, version, length, kind ("Row") and schema version.
             const std::size_t at = 12 + 4 + 3 + 4;
             // With the three-letter kind the count starts at byte 23, so bytes 23 to 26 become FF
             // and the file claims 4294967295 fields.
             for (int i = 0; i < 4; ++i) b[at + i] = 0xFF;
             reseal(b);
             return b;
         }(),
         "field count"},
    };
    for (const Case& c : cases) {
        // The list starts with a marker row, so a decode that cleared it or added records before
        // failing would show.
        std::vector<RecordValues> out = {row("KEEP", 1, 1.0f, true, 1)};
        DecodeError error;
        EXPECT_FALSE(record_file::decode(c.bytes, schema, out, error)) << c.what;
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.what << ": " << error.reason;
        // Only the file with a format number above ours may set this flag; format 0 is refused as
        // unknown, not as newer.
        EXPECT_EQ(error.newerVersion, c.newer) << c.what;
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0][0], FieldValue(std::string("KEEP"))) << c.what;
    }
}

TEST(RecordFile, EveryTruncationIsRefused) {
    const RecordSchema schema = rowSchema();
    const auto good = record_file::encode(schema, sampleRows());
    // Stops one byte short of the full size, since the complete file is valid. Zero bytes is
    // included.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
        std::vector<RecordValues> out;
        DecodeError error;
        ASSERT_FALSE(record_file::decode(cut, schema, out, error)) << n << " bytes";
        EXPECT_FALSE(error.reason.empty()) << n << " bytes";
        EXPECT_TRUE(out.empty());
    }
}

TEST(RecordFile, RandomAndMutatedBytesNeverCrash) {
    const RecordSchema schema = rowSchema();
    const auto good = record_file::encode(schema, sampleRows());
    // The fixed seed gives the same sequence on each run, so a failing iteration can be repeated.
    std::mt19937 rng(20240611);
    // The standard does not allow uint8_t as the type of this distribution, hence int and the cast
    // at each use.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int i = 0; i < 2000; ++i) {
        std::vector<std::uint8_t> bytes;
        // Odd rounds mutate a valid file. Even rounds use up to 199 random bytes, and every second
        // one of those, if it has at least 4 bytes, gets the magic and format version 1 in front,
        // so that it is not turned away at the first check.
        if (i % 2 == 0) {
            bytes.resize(static_cast<std::size_t>(rng() % 200));
            for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(rng));
            if (i % 4 == 0 && bytes.size() >= 4)
                std::memcpy(bytes.data(), "OCRF\x01\0\0\0", std::min<std::size_t>(8, bytes.size()));
        } else {
            bytes = good;
            for (int m = 0; m < 3; ++m) bytes[rng() % bytes.size()] = static_cast<std::uint8_t>(byte(rng));
            reseal(bytes);  // so the parser behind the checksum is reached
        }
        std::vector<RecordValues> out;
        DecodeError error;
        // Either answer is allowed, because a mutation may only change a letter or a number and
        // leave a valid file. What must hold is that accepted records fit the schema, and that a
        // refusal gives a reason and no records.
        if (record_file::decode(bytes, schema, out, error)) {
            for (const RecordValues& r : out) EXPECT_TRUE(schema.matches(r));
        } else {
            EXPECT_FALSE(error.reason.empty());
            EXPECT_TRUE(out.empty());
        }
    }
}

TEST(RecordFileOnDisk, MissingFileIsQuietAndSavedFileLoads) {
    TempDir dir;
    const auto file = dir / "rows.dat";
    const RecordSchema schema = rowSchema();
    LogCapture log;
    RecordLoadResult missing = loadRecordFile(file, schema);
    EXPECT_EQ(missing.status, RecordLoadStatus::Missing);
    // No file yet is a normal state, such as a first start, so it must not produce a log line.
    EXPECT_TRUE(log.lines().empty());

    ASSERT_TRUE(saveRecordFile(file, schema, sampleRows()));
    RecordLoadResult loaded = loadRecordFile(file, schema);
    EXPECT_EQ(loaded.status, RecordLoadStatus::Loaded);
    EXPECT_EQ(loaded.outcome.used, LoadedCopy::Main);
    expectSameRecords(loaded.records, sampleRows());
}

TEST(RecordFileOnDisk, DamagedFileIsKeptAsideAndTheBackupUsed) {
    TempDir dir;
    const auto file = dir / "rows.dat";
    const RecordSchema schema = rowSchema();
    const std::vector<RecordValues> first = {row("FIRST", 1, 1.0f, true, 1)};
    ASSERT_TRUE(saveRecordFile(file, schema, first));
    ASSERT_TRUE(saveRecordFile(file, schema, sampleRows()));  // first is now the backup

    auto damaged = readBytes(file);
    // Half the file keeps its header, whose length now exceeds the bytes present; that is why the
    // log line below says "truncated".
    damaged.resize(damaged.size() / 2);
    writeBytes(file, damaged);

    LogCapture log;
    RecordLoadResult r = loadRecordFile(file, schema, realFileSystemOps(), "Rows file");
    EXPECT_EQ(r.status, RecordLoadStatus::Loaded);
    EXPECT_EQ(r.outcome.used, LoadedCopy::Backup);
    // The backup is one save behind, so the rows of the first save come back, not sampleRows.
    expectSameRecords(r.records, first);
    // One line has to carry everything: the label passed to the load, the reason and what was used
    // instead.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Rows file"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("truncated"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("using the backup"), std::string::npos);
    ASSERT_EQ(r.outcome.movedAside.size(), 1u);
    EXPECT_EQ(readBytes(r.outcome.movedAside[0]), damaged);  // kept for the player, unchanged
}

TEST(RecordFileOnDisk, DamagedFileWithoutBackupIsUnusable) {
    TempDir dir;
    const auto file = dir / "rows.dat";
    // The header announces 99 bytes, but only 13 exist.
    writeBytes(file, {'O', 'C', 'R', 'F', 1, 0, 0, 0, 99, 0, 0, 0, 5});
    LogCapture log;
    RecordLoadResult r = loadRecordFile(file, rowSchema());
    // Differs from Missing: a file was there but no copy could be read. The damaged file has been
    // moved aside, so its old path is free again.
    EXPECT_EQ(r.status, RecordLoadStatus::Unusable);
    EXPECT_TRUE(r.records.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(r.outcome.movedAside.size(), 1u);
}

// Whatever step of a save fails, a good list loads afterwards: the previous one when the save
// failed, the new one when only the backup's refresh did (the backup then keeps the previous one).
TEST(RecordFileOnDisk, FailedSaveKeepsTheLastGoodFile) {
    const RecordSchema schema = rowSchema();
    const std::vector<RecordValues> good = {row("GOOD", 2, 2.0f, false, 2)};
    for (FsOp op : {FsOp::OpenForWrite, FsOp::Write, FsOp::Flush, FsOp::Fsync, FsOp::Close, FsOp::Rename, FsOp::Link,
                    FsOp::ReadFile}) {
        for (int nth : {1, 2}) {
            SCOPED_TRACE(std::string(fsOpName(op)) + " #" + std::to_string(nth));
            TempDir dir;
            const auto file = dir / "rows.dat";
            ASSERT_TRUE(saveRecordFile(file, schema, good));
            // The second save creates the backup, so both copies hold the good rows before
            // anything fails.
            ASSERT_TRUE(saveRecordFile(file, schema, good));
            const auto before = readBytes(file);
            FailingFileSystemOps ops;
            ops.failOn(op, nth, ENOSPC);
            LogCapture log;
            const bool saved = saveRecordFile(file, schema, sampleRows(), ops);
            // The chosen failure never fired in this case, so there is nothing to check.
            if (ops.calls(op) < nth) continue;  // this save never made that many such calls
            EXPECT_LE(log.lines().size(), 1u);
            // Loads through the real file operations, as a later start would, so the injected
            // failure affects the save alone.
            RecordLoadResult r = loadRecordFile(file, schema);
            if (saved) {
                expectSameRecords(r.records, sampleRows());
                // Holds whether or not the backup was refreshed, as the main file and the old
                // backup both contained the good rows.
                expectSameRecords(loadRecordFile(backupPathFor(file), schema).records, good);
            } else {
                // A failed save must leave the main file identical byte for byte, not merely
                // loadable.
                EXPECT_EQ(readBytes(file), before);
                expectSameRecords(r.records, good);
            }
        }
    }
}

TEST(RecordFileOnDisk, RecordThatDoesNotFitTheSchemaIsNotSaved) {
    TempDir dir;
    const auto file = dir / "rows.dat";
    const RecordSchema schema = rowSchema();
    ASSERT_TRUE(saveRecordFile(file, schema, sampleRows()));
    const auto before = readBytes(file);
    std::vector<RecordValues> bad = sampleRows();
    // Puts a string in "score" of the third row; the log counts records from 0 and so names record
    // 2.
    bad[2][1] = FieldValue(std::string("not a number"));
    LogCapture log;
    EXPECT_FALSE(saveRecordFile(file, schema, bad));
    EXPECT_TRUE(log.contains("record 2 does not match"));
    // The mismatch must be found before the file is touched, even though records 0 and 1 are fine.
    EXPECT_EQ(readBytes(file), before);
}

}  // namespace
}  // namespace engine
