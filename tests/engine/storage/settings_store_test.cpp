/*
 * Exercises a key-value store that loads its file when constructed and writes it when saved, so
 * many tests save through one store and read through a fresh one on the same temporary directory.
 * Save failures are staged by swapping in file operations that fail at a chosen step, load
 * failures by writing damaged bytes before the store is built. A LogCapture is placed ahead of the
 * constructor or save under test, because both can log. Helpers build the damaged bytes, often
 * from an encoded good file, and recompute the checksum where the check of a field is the target.
 */
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/atomic_file.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/failing_file_system_ops.h"
#include "engine/storage/temp_dir.h"

namespace engine {
namespace {

using engine::testing::readBytes;
using engine::testing::TempDir;
using engine::testing::writeBytes;

// Floats are compared by their bits because == would reject a NaN that came back intact and accept
// 0.0 in place of -0.0.
std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

bool hasTemporaries(const TempDir& dir) {
    for (const std::string& name : dir.entries())
        if (name.find(".tmp") != std::string::npos) return true;
    return false;
}

TEST(SettingsStore, AllTypesSurviveReopeningBitExact) {
    TempDir dir;
    // The length is given because the constructor without it would stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    // These are values that a conversion through text or arithmetic could change: a signed zero,
    // the smallest denormal, an infinity and a NaN whose payload bits must come back.
    const float floats[] = {0.5f, -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7FC01234u)};  // NaN with a payload
    {
        SettingsStore store(dir.path());
        store.setInt("coins", 1250);
        store.setInt("min", std::numeric_limits<std::int32_t>::min());
        store.setInt("max", std::numeric_limits<std::int32_t>::max());
        for (int i = 0; i < 5; ++i) store.setFloat("f" + std::to_string(i), floats[i]);
        store.setString("team", "我方队");
        store.setString("lines", "one\ntwo\r\n");
        store.setString("nul", withNul);
        store.setString("empty", "");
        store.setString("", "empty key");
        store.setInt("initialMaximumLevelPlayed ", 7);
        store.setInt("Coins", -1);
        ASSERT_TRUE(store.save());
        EXPECT_FALSE(store.dirty());
    }
    // The capture must exist before the store, since loading happens in the constructor and a
    // clean load has to log nothing.
    LogCapture log;
    SettingsStore store(dir.path());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store.getInt("coins"), 1250);
    EXPECT_EQ(store.getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.getInt("max"), std::numeric_limits<std::int32_t>::max());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bitsOf(store.getFloat("f" + std::to_string(i), 9.0f)), bitsOf(floats[i])) << i;
    EXPECT_EQ(store.getString("team"), "我方队");
    EXPECT_EQ(store.getString("lines"), "one\ntwo\r\n");
    EXPECT_EQ(store.getString("nul"), withNul);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getString(""), "empty key");
    // Keys are exact: case and a trailing space make other keys.
    EXPECT_EQ(store.getInt("initialMaximumLevelPlayed ", 0), 7);
    EXPECT_FALSE(store.hasKey("initialMaximumLevelPlayed"));
    EXPECT_EQ(store.getInt("initialMaximumLevelPlayed", 42), 42);
    EXPECT_EQ(store.getInt("Coins"), -1);
    // Three integers, five floats, five strings and the two look-alike integer keys make 15. A
    // smaller number would mean that two keys had been merged.
    EXPECT_EQ(store.values().size(), 15u);
    EXPECT_FALSE(store.dirty());
}

TEST(SettingsStore, ReadingWithAnotherTypeAnswersTheDefaultAfterReopeningToo) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.setInt("i", 1);
        store.setFloat("f", 1.0f);
        store.setString("s", "1");
        ASSERT_TRUE(store.save());
    }
    SettingsStore store(dir.path());
    // The stored integer 1 is not converted to 1.0f: a type mismatch is answered like a missing
    // key, with the caller's default.
    EXPECT_EQ(store.getFloat("i", 2.5f), 2.5f);
    EXPECT_EQ(store.getString("i", "d"), "d");
    EXPECT_EQ(store.getInt("f", 3), 3);
    // The string "1" is not parsed as a number either, so the answer is 4.
    EXPECT_EQ(store.getInt("s", 4), 4);
    EXPECT_EQ(store.getFloat("s", 5.0f), 5.0f);
    // Replacing a value with another type replaces the type too.
    store.setString("i", "now text");
    EXPECT_EQ(store.getInt("i", -9), -9);
    EXPECT_EQ(store.getString("i"), "now text");
}

TEST(SettingsStore, SaveIsDurableAtOnceForAnotherReader) {
    TempDir dir;
    SettingsStore writer(dir.path());
    writer.setInt("coins", 10);
    ASSERT_TRUE(writer.save());
    // The temporary store loads from disk on its own, so it sees what was saved and not what the
    // writer holds in memory.
    EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 10);

    writer.setInt("coins", 11);
    // Deleting a key that does not exist must not disturb the pending change to "coins", which the
    // next save still has to write.
    writer.deleteKey("missing");
    EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 10);  // not saved yet
    ASSERT_TRUE(writer.save());
    EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 11);
}

TEST(SettingsStore, DeletionsArePersisted) {
    TempDir dir;
    {
        SettingsStore store(dir.path());
        store.setInt("a", 1);
        store.setInt("b", 2);
        ASSERT_TRUE(store.save());
        store.deleteKey("a");
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.save());
    }
    {
        SettingsStore store(dir.path());
        EXPECT_FALSE(store.hasKey("a"));
        EXPECT_EQ(store.getInt("b"), 2);
        // Emptying the store counts as a change like any other. Without the dirty mark saveIfDirty
        // would skip the write and "b" would be back on the next load.
        store.deleteAll();
        EXPECT_TRUE(store.dirty());
        ASSERT_TRUE(store.saveIfDirty());
    }
    EXPECT_TRUE(SettingsStore(dir.path()).values().empty());
}

TEST(SettingsStore, SaveIfDirtyWritesOnlyPendingChanges) {
    TempDir dir;
    auto ops = std::make_shared<FailingFileSystemOps>();
    {
        SettingsStore store(dir.path());
        // The counting operations are installed after loading, so the counts below cover the save
        // calls alone.
        store.setFileSystemOps(ops);
        EXPECT_TRUE(store.saveIfDirty());
        EXPECT_EQ(ops->calls(FsOp::OpenForWrite), 0);  // nothing changed, nothing written
        store.setString("myRegion", "Asia");
        EXPECT_TRUE(store.saveIfDirty());
        EXPECT_FALSE(store.dirty());
        // The directory held no settings file before this save, and one opening for writing is
        // enough. The same count after the next saveIfDirty proves that the cleared dirty mark
        // stops a second write.
        EXPECT_EQ(ops->calls(FsOp::OpenForWrite), 1);
        EXPECT_TRUE(store.saveIfDirty());
        EXPECT_EQ(ops->calls(FsOp::OpenForWrite), 1);
    }
    EXPECT_EQ(SettingsStore(dir.path()).getString("myRegion"), "Asia");
}

TEST(SettingsStore, FirstRunCreatesTheDirectoryQuietly) {
    TempDir dir;
    const auto dataDir = dir.path() / "nested" / "opencourt";
    LogCapture log;
    // Both missing directory levels are made by the constructor, before anything is saved. The
    // second argument replaces the default file name, settings.dat.
    SettingsStore store(dataDir, "prefs.dat");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store.values().empty());
    EXPECT_TRUE(std::filesystem::is_directory(dataDir));
    EXPECT_EQ(store.filePath(), dataDir / "prefs.dat");
    store.setInt("x", 1);
    ASSERT_TRUE(store.save());
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.dat"));
}

TEST(SettingsStore, DataDirectoryThatCannotBeCreatedIsReportedAndSaveFails) {
    TempDir dir;
    writeBytes(dir / "blocker", {1, 2, 3});  // a file where the directory should be
    LogCapture log;
    SettingsStore store(dir / "blocker");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Cannot create the data directory"), std::string::npos);
    store.setInt("x", 1);
    // The constructor's report is dropped here so that the single line counted below is the one
    // from save.
    log.clear();
    EXPECT_FALSE(store.save());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store.dirty());
    EXPECT_EQ(readBytes(dir / "blocker"), (std::vector<std::uint8_t>{1, 2, 3}));
}

// One way for a save to fail: the nth call of op returns the system error, and errorText is the
// system's wording for that error, which the log line has to carry.
struct SaveFailureCase {
    const char* name;
    FsOp op;
    int nth;
    int error;
    const char* errorText;
};

// A failed save keeps the values in memory and pending, logs one line, leaves the files on disk
// as they were, and a later save succeeds.
TEST(SettingsStore, FailedSaveKeepsTheLastGoodFile) {
    // The rename case picks the second call, because a save over an existing file already renames
    // once before it puts the new file in place.
    const SaveFailureCase cases[] = {
        {"write fails", FsOp::Write, 1, ENOSPC, "No space left on device"},
        {"close fails on a full disk", FsOp::Close, 1, ENOSPC, "No space left on device"},
        {"fsync fails", FsOp::Fsync, 1, EIO, "Input/output error"},
        {"open fails", FsOp::OpenForWrite, 1, EACCES, "Permission denied"},
        {"rename over the file fails", FsOp::Rename, 2, EBUSY, "Device or resource busy"},
    };
    for (const SaveFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // Two good saves come first, so that both a main file with coins 2 and a backup with coins
        // 1 exist before the failure.
        SettingsStore store(dir.path());
        store.setInt("coins", 1);
        ASSERT_TRUE(store.save());
        store.setInt("coins", 2);
        store.setString("team", "我方队");
        ASSERT_TRUE(store.save());
        const auto mainBefore = readBytes(store.filePath());
        const auto backupBefore = readBytes(backupPathFor(store.filePath()));

        // A new operations object for each case starts its call counts at zero, so nth refers to
        // calls of the failing save and not of the two before it.
        auto ops = std::make_shared<FailingFileSystemOps>();
        ops->refuseRewrites();  // the steps named are those of a save with a new file
        ops->failOn(c.op, c.nth, c.error);
        store.setFileSystemOps(ops);
        store.setInt("coins", 3);
        LogCapture log;
        EXPECT_FALSE(store.save());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(store.filePath().string()), std::string::npos);
        // The log line must name the file, the step that failed and the system's reason, so that a
        // player's report is enough to tell the cases apart.
        EXPECT_NE(log.lines()[0].find(fsOpName(c.op)), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.errorText), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(store.dirty());
        EXPECT_EQ(store.getInt("coins"), 3);
        EXPECT_FALSE(hasTemporaries(dir));
        EXPECT_EQ(readBytes(store.filePath()), mainBefore);
        // The backup stays a good copy (refreshed to the current file at most).
        const auto backupAfter = readBytes(backupPathFor(store.filePath()));
        // The backup may hold coins 1 if the failure came before it was refreshed, or coins 2 if
        // it came after. Coins 3 or a partial file would fail here.
        EXPECT_TRUE(backupAfter == backupBefore || backupAfter == mainBefore);
        {
            LogCapture quiet;
            // A store opened after the failure must load coins 2 without a word, which shows that
            // the main file is whole and the backup is not needed.
            SettingsStore reader(dir.path());
            EXPECT_TRUE(quiet.lines().empty());
            EXPECT_EQ(reader.getInt("coins"), 2);
            EXPECT_EQ(reader.getString("team"), "我方队");
        }

        // The same operations object is still installed. Its failure is used up, so this save goes
        // through and writes the pending coins 3.
        EXPECT_TRUE(store.save());  // the failure was a one-off
        EXPECT_FALSE(store.dirty());
        EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 3);
    }
}

TEST(SettingsStore, FailedDirectoryFsyncStaysPending) {
    TempDir dir;
    SettingsStore store(dir.path());
    auto ops = std::make_shared<FailingFileSystemOps>();
    // What the file holds after this failure is not checked. The rule is that the change stays
    // pending until the directory is synced as well, so saveIfDirty has to do the work again.
    ops->failOn(FsOp::FsyncDirectory, 1, EIO);
    store.setFileSystemOps(ops);
    store.setInt("coins", 5);
    LogCapture log;
    EXPECT_FALSE(store.save());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("fsync of the directory"), std::string::npos);
    EXPECT_TRUE(store.dirty());
    EXPECT_FALSE(hasTemporaries(dir));
    EXPECT_TRUE(store.saveIfDirty());
    EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 5);
}

// --- Damaged files ---------------------------------------------------------------------------

std::vector<std::uint8_t> goodFile() {
    // The map hands its keys over in sorted order, coins, team, volume, whatever the order here.
    // The offsets in damageCases rely on coins being first.
    std::map<std::string, SettingValue> values{{"coins", 999}, {"volume", 0.25f}, {"team", std::string("我方队")}};
    return SettingsStore::encode(values);
}

// Rewrites the trailer so that a deliberately odd body passes the checksum.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
    // The last four bytes are the checksum of everything before them, low byte first: 0x11223344
    // is stored as 44 33 22 11. The input must have at least four bytes, or the subtraction wraps
    // around.
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = crc32(std::span<const std::uint8_t>(bytes.data(), body));
    for (int i = 0; i < 4; ++i) bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

// Overwrites four bytes at the offset, low byte first, and reseals the file. With 0x7FFFFFFF at
// offset 8 the bytes become FF FF FF 7F, and the checksum still matches, so the reader must reject
// the number itself.
std::vector<std::uint8_t> withU32At(std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return resealed(std::move(bytes));
}

// A fixed seed gives the same bytes on each run, as the standard defines the output of mt19937, so
// a failing case can be repeated.
std::vector<std::uint8_t> randomBytes(unsigned seed, std::size_t size, bool withMagic) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    if (withMagic && size >= 4) std::memcpy(bytes.data(), "OCST", 4);
    // Version 1 in low-byte-first order gets the random body past the version check, leaving the
    // checksum to refuse it.
    if (withMagic && size >= 8) bytes[4] = 1, bytes[5] = bytes[6] = bytes[7] = 0;
    return bytes;
}

// One damaged main file, with a name for the trace and the words expected in the report.
struct DamageCase {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string reason;  // fragment of the log line
};

std::vector<DamageCase> damageCases() {
    const auto good = goodFile();
    // Entry 0 is "coins" (keys are written in order): type at 12, key length at 13.
    const std::size_t firstType = 12, firstKeyLength = 13;
    std::vector<DamageCase> cases = {
        {"empty file", {}, "(empty file)"},
        {"foreign file", {'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a settings file"},
        {"wrong checksum",
         [&] {
             auto b = good;
             // The trailer is left as it was, so this single flipped bit has to be caught by the
             // checksum.
             b[20] ^= 0x01;
             return b;
         }(),
         "bad checksum"},
        {"unknown type byte",
         [&] {
             auto b = good;
             b[firstType] = 9;
             // Resealing matters here: with the old trailer the reader would report a bad checksum
             // and the type byte would not be tested.
             return resealed(b);
         }(),
         "unknown value type 9"},
        {"huge key length", withU32At(good, firstKeyLength, 0xFFFFFFF0u), "truncated key"},
        {"huge entry count", withU32At(good, 8, 0x7FFFFFFFu), "does not fit"},
        {"version zero", withU32At(good, 4, 0), "unknown format version 0"},
        {"newer version", withU32At(good, 4, SettingsStore::kFormatVersion + 1),
         "was written by a newer version of the game (format 2"},
        {"newer version, other layout",
         [] {
             // Version 7 is followed by filler with no checksum computed for it. The reader must
             // therefore judge the version before the checksum, or a newer file would be reported
             // as corrupt.
             std::vector<std::uint8_t> b{'O', 'C', 'S', 'T', 7, 0, 0, 0};
             b.resize(40, 0xEE);
             return b;
         }(),
         "written by a newer version"},
    };
    // The cuts fall inside the magic (3), right after it (4), one byte short of the end of the
    // entry count (11), inside the first key length (15), halfway, and one byte into the trailer
    // from the end.
    for (std::size_t length :
         {std::size_t{3}, std::size_t{4}, std::size_t{11}, std::size_t{15}, good.size() / 2, good.size() - 1}) {
        cases.push_back({"truncated to " + std::to_string(length),
                         std::vector<std::uint8_t>(good.begin(), good.begin() + length), ""});
    }
    for (unsigned seed : {1u, 2u, 3u}) {
        cases.push_back({"random bytes " + std::to_string(seed), randomBytes(seed, 64, false), "not a settings file"});
        cases.push_back({"random body " + std::to_string(seed), randomBytes(seed, 64, true), "bad checksum"});
    }
    return cases;
}

// Each damage case runs twice, with and without a good backup. Both runs must log one line and
// move the bad file aside; they differ in where the values come from.
TEST(SettingsStore, DamagedMainFileIsMovedAsideAndTheBackupUsed) {
    for (bool withBackup : {true, false}) {
        for (const DamageCase& c : damageCases()) {
            SCOPED_TRACE(c.name + (withBackup ? ", with backup" : ", no backup"));
            TempDir dir;
            const auto file = dir / "settings.dat";
            writeBytes(file, c.bytes);
            if (withBackup) writeBytes(backupPathFor(file), goodFile());

            LogCapture log;
            SettingsStore store(dir.path());
            ASSERT_EQ(log.lines().size(), 1u);
            const std::string& line = log.lines()[0];
            // rfind with position 0 can match only at the start, so this is a test for a prefix.
            EXPECT_EQ(line.rfind("Settings file " + file.string() + " ", 0), 0u) << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            EXPECT_NE(line.find("moved aside to " + file.string() + ".damaged-1"), std::string::npos) << line;
            // The damaged file is kept, byte for byte.
            EXPECT_FALSE(std::filesystem::exists(file));
            EXPECT_EQ(readBytes(dir / "settings.dat.damaged-1"), c.bytes);
            if (withBackup) {
                EXPECT_NE(line.find("using the backup"), std::string::npos) << line;
                EXPECT_EQ(store.getInt("coins"), 999);
                EXPECT_EQ(store.getFloat("volume"), 0.25f);
                EXPECT_EQ(store.getString("team"), "我方队");
            } else {
                EXPECT_NE(line.find("no backup, starting from defaults"), std::string::npos) << line;
                EXPECT_TRUE(store.values().empty());
            }
        }
    }
}

TEST(SettingsStore, LoadingFromTheBackupLosesNothingOnTheNextStart) {
    TempDir dir;
    {
        // The second save turns the first file into the backup, so the backup holds coins 1 while
        // the main file holds coins 2.
        SettingsStore store(dir.path());
        store.setInt("coins", 1);
        ASSERT_TRUE(store.save());
        store.setInt("coins", 2);
        ASSERT_TRUE(store.save());
    }
    const auto file = dir / "settings.dat";
    // Only the magic and the version are there; the entry count and the trailer are missing.
    writeBytes(file, {'O', 'C', 'S', 'T', 1, 0, 0, 0});  // torn
    {
        LogCapture log;
        SettingsStore store(dir.path());
        // The value is 1 and not 2, since the backup is one save behind.
        EXPECT_EQ(store.getInt("coins"), 1);
        // The game quits without changing anything: no save happens.
    }
    {
        // The backup is still there to use; the player's coins do not reset.
        LogCapture log;
        SettingsStore store(dir.path());
        EXPECT_EQ(store.getInt("coins"), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        // The first start moved the torn file away, so this one finds no main file at all and
        // reports that instead of damage.
        EXPECT_NE(log.lines()[0].find("is missing; using the backup"), std::string::npos);
        store.setInt("coins", 3);
        ASSERT_TRUE(store.save());
    }
    LogCapture log;
    // The save has put a main file back, so loading is silent again. The damaged copy from the
    // first start is left in place.
    EXPECT_EQ(SettingsStore(dir.path()).getInt("coins"), 3);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.dat.damaged-1"));
}

}  // namespace
}  // namespace engine
