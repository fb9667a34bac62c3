#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/failing_file_system_ops.h"
#include "engine/storage/temp_dir.h"

namespace engine {
namespace {

using engine::testing::readBytes;
using engine::testing::TempDir;
using engine::testing::writeBytes;

std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// A toy format for these tests: a file is good when it starts with "OK".
struct ToyDecoder {
    std::string loaded;
    bool operator()(std::span<const std::uint8_t> bytes, DecodeError& error) {
        std::string s(bytes.begin(), bytes.end());
        if (s.rfind("OK", 0) != 0) {
            error.reason = "no OK";
            return false;
        }
        loaded = s;
        return true;
    }
};

LoadOutcome load(const std::filesystem::path& p, ToyDecoder& toy, FileSystemOps& ops) {
    return loadWithFallback(
        p, [&toy](std::span<const std::uint8_t> b, DecodeError& e) { return toy(b, e); }, ops,
        "Toy file");
}

bool hasTemporaries(const TempDir& dir) {
    for (const std::string& name : dir.entries())
        if (name.find(".tmp") != std::string::npos) return true;
    return false;
}

TEST(AtomicFile, EachSaveKeepsThePreviousCopyAsBackup) {
    TempDir dir;
    const auto file = dir / "a.dat";
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK first")));
    EXPECT_EQ(readBytes(file), bytesOf("OK first"));
    EXPECT_FALSE(std::filesystem::exists(backupPathFor(file)));  // nothing earlier to keep

    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK second")));
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK third")));
    EXPECT_EQ(readBytes(file), bytesOf("OK third"));
    EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK second"));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.dat", "a.dat.bak"}));
}

TEST(AtomicFile, WriteCompletesAfterShortWrites) {
    TempDir dir;
    const auto file = dir / "a.dat";
    FailingFileSystemOps ops;
    ops.shortWriteOn(1);
    const std::vector<std::uint8_t> big(100000, 0x5A);
    ASSERT_TRUE(writeFileAtomically(file, big, ops));
    EXPECT_EQ(readBytes(file), big);
    EXPECT_GE(ops.calls(FsOp::Write), 2);
}

// A save interrupted at any step, by any error, must leave a complete copy that loads: the old one,
// or the new one when only the final directory fsync failed.
TEST(AtomicFile, EveryFailurePointLeavesAGoodCopyAndNoTemporaryFile) {
    const FsOp ops[] = {FsOp::OpenForWrite, FsOp::Write,          FsOp::Flush,
                        FsOp::Fsync,        FsOp::Close,          FsOp::Rename,
                        FsOp::FsyncDirectory, FsOp::ReadFile};
    int failuresSeen = 0;
    for (FsOp op : ops) {
        for (int nth = 1; nth <= 3; ++nth) {
            SCOPED_TRACE(std::string(fsOpName(op)) + " #" + std::to_string(nth));
            TempDir dir;
            const auto file = dir / "a.dat";
            ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK old-old")));
            ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK old")));

            FailingFileSystemOps failing;
            failing.failOn(op, nth, ENOSPC);
            LogCapture log;
            const bool saved = writeFileAtomically(file, bytesOf("OK new"), failing, "Toy file");
            EXPECT_FALSE(hasTemporaries(dir));

            if (saved) {
                EXPECT_TRUE(log.lines().empty());
                EXPECT_EQ(readBytes(file), bytesOf("OK new"));
                EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK old"));
                continue;
            }
            ++failuresSeen;
            ASSERT_EQ(log.lines().size(), 1u);
            const std::string& line = log.lines()[0];
            EXPECT_NE(line.find("Toy file " + file.string() + " could not be saved"),
                      std::string::npos)
                << line;
            EXPECT_NE(line.find(fsOpName(op)), std::string::npos) << line;
            EXPECT_NE(line.find("No space left on device"), std::string::npos) << line;
            if (op == FsOp::FsyncDirectory) {
                EXPECT_EQ(readBytes(file), bytesOf("OK new"));
                EXPECT_NE(line.find("may not be durable"), std::string::npos) << line;
            } else {
                EXPECT_EQ(readBytes(file), bytesOf("OK old"));
                // The backup is the previous copy or, if it was refreshed before the failure,
                // the current one: either way a good copy.
                const auto backup = readBytes(backupPathFor(file));
                EXPECT_TRUE(backup == bytesOf("OK old-old") || backup == bytesOf("OK old"));
            }
            ToyDecoder toy;
            EXPECT_EQ(load(file, toy, realFileSystemOps()).used, LoadedCopy::Main);
        }
    }
    // Every step of the first pass, and the backup's, was hit at least once.
    EXPECT_GE(failuresSeen, 12);
}

TEST(AtomicFile, TemporaryThatCannotBeRemovedIsNamedInTheSameLine) {
    TempDir dir;
    const auto file = dir / "a.dat";
    FailingFileSystemOps failing;
    failing.failOn(FsOp::Close, 1, ENOSPC);
    failing.failOn(FsOp::Remove, 1, EACCES);
    LogCapture log;
    EXPECT_FALSE(writeFileAtomically(file, bytesOf("OK"), failing));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("could not be removed (Permission denied)"), std::string::npos);
}

struct FallbackCase {
    const char* name;
    const char* main;    // nullptr: no such file
    const char* backup;  // nullptr: no such file
    LoadedCopy used;
    const char* loaded;  // what the decoder ended with
    std::vector<const char*> lineFragments;  // one entry per expected log line
    std::vector<const char*> asideNames;     // files moved aside
};

TEST(AtomicFile, LoadWithFallback) {
    const FallbackCase cases[] = {
        {"main good", "OK main", "OK backup", LoadedCopy::Main, "OK main", {}, {}},
        {"first run", nullptr, nullptr, LoadedCopy::None, "", {}, {}},
        {"main damaged", "garbage", "OK backup", LoadedCopy::Backup, "OK backup",
         {"is damaged (no OK); moved aside to @/a.dat.damaged-1; using the backup @/a.dat.bak"},
         {"a.dat.damaged-1"}},
        {"main damaged, no backup", "garbage", nullptr, LoadedCopy::None, "",
         {"is damaged (no OK); moved aside to @/a.dat.damaged-1; no backup, starting from defaults"},
         {"a.dat.damaged-1"}},
        {"main missing", nullptr, "OK backup", LoadedCopy::Backup, "OK backup",
         {"Toy file @/a.dat is missing; using the backup @/a.dat.bak"}, {}},
        {"both damaged", "garbage", "junk", LoadedCopy::None, "",
         {"@/a.dat is damaged (no OK); moved aside to @/a.dat.damaged-1; the backup is unusable",
          "@/a.dat.bak is damaged (no OK); moved aside to @/a.dat.bak.damaged-1"},
         {"a.dat.damaged-1", "a.dat.bak.damaged-1"}},
        {"main missing, backup damaged", nullptr, "junk", LoadedCopy::None, "",
         {"@/a.dat.bak is damaged (no OK); moved aside to @/a.dat.bak.damaged-1; starting from "
          "defaults"},
         {"a.dat.bak.damaged-1"}},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "a.dat";
        if (c.main) writeBytes(file, bytesOf(c.main));
        if (c.backup) writeBytes(backupPathFor(file), bytesOf(c.backup));
        ToyDecoder toy;
        LogCapture log;
        const LoadOutcome outcome = load(file, toy, realFileSystemOps());
        EXPECT_EQ(outcome.used, c.used);
        EXPECT_EQ(toy.loaded, c.loaded);
        ASSERT_EQ(log.lines().size(), c.lineFragments.size());
        for (std::size_t i = 0; i < c.lineFragments.size(); ++i) {
            std::string expected = c.lineFragments[i];
            for (std::size_t at; (at = expected.find('@')) != std::string::npos;)
                expected.replace(at, 1, dir.path().string());
            EXPECT_NE(log.lines()[i].find(expected), std::string::npos) << log.lines()[i];
        }
        ASSERT_EQ(outcome.movedAside.size(), c.asideNames.size());
        for (std::size_t i = 0; i < c.asideNames.size(); ++i) {
            EXPECT_EQ(outcome.movedAside[i], dir / c.asideNames[i]);
            EXPECT_TRUE(std::filesystem::exists(dir / c.asideNames[i]));
        }
        // Damaged bytes are kept exactly as they were.
        if (c.main && outcome.mainDamaged) {
            EXPECT_EQ(readBytes(dir / "a.dat.damaged-1"), bytesOf(c.main));
        }
    }
}

TEST(AtomicFile, DamagedCopiesNeverOverwriteEarlierOnes) {
    TempDir dir;
    const auto file = dir / "a.dat";
    writeBytes(dir / "a.dat.damaged-1", bytesOf("earlier"));
    writeBytes(file, bytesOf("later"));
    ToyDecoder toy;
    LogCapture log;
    const LoadOutcome outcome = load(file, toy, realFileSystemOps());
    ASSERT_EQ(outcome.movedAside.size(), 1u);
    EXPECT_EQ(outcome.movedAside[0], dir / "a.dat.damaged-2");
    EXPECT_EQ(readBytes(dir / "a.dat.damaged-1"), bytesOf("earlier"));
    EXPECT_EQ(readBytes(dir / "a.dat.damaged-2"), bytesOf("later"));
}

TEST(AtomicFile, UnreadableOrUnmovableMainIsReportedAndKept) {
    {
        TempDir dir;
        const auto file = dir / "a.dat";
        writeBytes(file, bytesOf("OK main"));
        writeBytes(backupPathFor(file), bytesOf("OK backup"));
        FailingFileSystemOps failing;
        failing.failOn(FsOp::ReadFile, 1, EACCES);
        ToyDecoder toy;
        LogCapture log;
        EXPECT_EQ(load(file, toy, failing).used, LoadedCopy::Backup);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot be read (Permission denied); moved aside"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(readBytes(dir / "a.dat.damaged-1"), bytesOf("OK main"));
    }
    {
        TempDir dir;
        const auto file = dir / "a.dat";
        writeBytes(file, bytesOf("garbage"));
        FailingFileSystemOps failing;
        failing.failOn(FsOp::Rename, 1, EROFS);
        ToyDecoder toy;
        LogCapture log;
        EXPECT_EQ(load(file, toy, failing).used, LoadedCopy::None);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("could not move it aside (Read-only file system), left in "
                                      "place"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(readBytes(file), bytesOf("garbage"));
    }
}

}  // namespace
}  // namespace engine
