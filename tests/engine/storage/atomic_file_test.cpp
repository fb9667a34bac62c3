#include "engine/storage/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
        p, [&toy](std::span<const std::uint8_t> b, DecodeError& e) { return toy(b, e); }, ops, "Toy file");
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

bool toyValid(std::span<const std::uint8_t> bytes, DecodeError& error) {
    ToyDecoder scratch;
    return scratch(bytes, error);
}

// A save interrupted at any step, by any error, must leave a complete copy that loads: the old
// one, or the new one when only the final directory fsync failed or only the backup's refresh
// did (the save goes on then, with one warning). Both ways of saving are tried: writing over the
// old backup's file, where a failed step only means a second try with a new file, and writing a
// new file (a file system that cannot write in place), whose failures fail the save.
TEST(AtomicFile, EveryFailurePointLeavesAGoodCopyAndNoTemporaryFile) {
    const FsOp ops[] = {FsOp::OpenForWrite, FsOp::OpenForRewrite, FsOp::Write,   FsOp::Truncate,
                        FsOp::Flush,        FsOp::Fsync,          FsOp::Close,   FsOp::Rename,
                        FsOp::Link,         FsOp::FsyncDirectory, FsOp::ReadFile};
    for (bool rewrites : {true, false}) {
        int failuresSeen = 0, backupOnly = 0;
        for (FsOp op : ops) {
            for (int nth = 1; nth <= 3; ++nth) {
                for (bool validated : {false, true}) {
                    SCOPED_TRACE(std::string(fsOpName(op)) + " #" + std::to_string(nth) +
                                 (validated ? " validated" : "") + (rewrites ? "" : ", no rewrites"));
                    TempDir dir;
                    const auto file = dir / "a.dat";
                    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK old-old")));
                    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK old")));

                    FailingFileSystemOps failing;
                    if (!rewrites) failing.refuseRewrites();
                    failing.failOn(op, nth, ENOSPC);
                    failing.failOn(FsOp::Link, op == FsOp::Link ? nth : 0);
                    LogCapture log;
                    const bool saved = writeFileAtomically(file, bytesOf("OK new"), failing, "Toy file",
                                                           validated ? FileValidator(toyValid) : FileValidator());
                    EXPECT_FALSE(hasTemporaries(dir));
                    EXPECT_LE(log.lines().size(), 1u);
                    const auto backup = readBytes(backupPathFor(file));
                    EXPECT_TRUE(backup == bytesOf("OK old-old") || backup == bytesOf("OK old"));
                    // Writing in place fails a save only when its last step does: the rest is tried again.
                    if (rewrites && op != FsOp::FsyncDirectory) EXPECT_TRUE(saved);

                    if (saved) {
                        EXPECT_EQ(readBytes(file), bytesOf("OK new"));
                        if (!log.lines().empty()) {
                            ++backupOnly;
                            EXPECT_NE(log.lines()[0].find("the backup " + backupPathFor(file).string() +
                                                          " was not refreshed"),
                                      std::string::npos)
                                << log.lines()[0];
                            EXPECT_NE(log.lines()[0].find("No space left on device"), std::string::npos);
                        } else {
                            EXPECT_EQ(backup, bytesOf("OK old"));
                        }
                        continue;
                    }
                    ++failuresSeen;
                    ASSERT_EQ(log.lines().size(), 1u);
                    const std::string& line = log.lines()[0];
                    EXPECT_NE(line.find("Toy file " + file.string() + " could not be saved"), std::string::npos)
                        << line;
                    EXPECT_NE(line.find(fsOpName(op)), std::string::npos) << line;
                    EXPECT_NE(line.find("No space left on device"), std::string::npos) << line;
                    if (op == FsOp::FsyncDirectory) {
                        EXPECT_EQ(readBytes(file), bytesOf("OK new"));
                        EXPECT_NE(line.find("may not be durable"), std::string::npos) << line;
                    } else {
                        EXPECT_EQ(readBytes(file), bytesOf("OK old"));
                    }
                    ToyDecoder toy;
                    EXPECT_EQ(load(file, toy, realFileSystemOps()).used, LoadedCopy::Main);
                }
            }
        }
        if (rewrites) {
            EXPECT_EQ(failuresSeen, 2);  // the directory fsync, validated or not
            continue;
        }
        // Every step of the save itself failed it at least once; the backup's steps only warned.
        EXPECT_GE(failuresSeen, 14);
        EXPECT_GE(backupOnly, 4);
    }
}

ino_t inodeOf(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// With a good backup there, a save writes over the backup before it rather than making a new file
// (nothing is made or deleted on the disk), and what it leaves is the same: the new copy and the one
// before it, at their exact lengths, longer or shorter than before.
TEST(AtomicFile, SaveWritesOverTheOldBackupsFile) {
    TempDir dir;
    const auto file = dir / "a.dat";
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK first, and rather long")));
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK second")));
    for (const char* content : {"OK 3", "OK fourth, longer than any before it"}) {
        SCOPED_TRACE(content);
        const auto before = readBytes(file);
        const ino_t current = inodeOf(file), oldBackup = inodeOf(backupPathFor(file));
        ASSERT_TRUE(writeFileAtomically(file, bytesOf(content), realFileSystemOps(), "Toy file", toyValid));
        EXPECT_EQ(readBytes(file), bytesOf(content));
        EXPECT_EQ(readBytes(backupPathFor(file)), before);
        EXPECT_EQ(inodeOf(file), oldBackup);
        EXPECT_EQ(inodeOf(backupPathFor(file)), current);
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.dat", "a.dat.bak"}));
    }
}

// The new content goes into the old backup's file before any name changes. When that write stops
// halfway (a short write then an error, or the cut to length failing), what it left there is
// neither copy: it is dropped, not found damaged and kept aside, and the backup is made again
// from the current copy. Here a copy is good only when it ends at its one full stop, so that a
// half-written one is seen as damaged.
TEST(AtomicFile, WriteIntoTheOldBackupThatStopsHalfwayLeavesNoDamagedCopy) {
    const FileValidator oneStopAtTheEnd = [](std::span<const std::uint8_t> b, DecodeError& e) {
        const std::string s(b.begin(), b.end());
        if (s.rfind("OK", 0) == 0 && s.find('.') == s.size() - 1) return true;
        e.reason = "not one sentence";
        return false;
    };
    struct Case {
        const char* name;
        void (*arm)(FailingFileSystemOps&);
    } cases[] = {
        {"short write, then an error", [](FailingFileSystemOps& f) { f.shortWriteOn(1), f.failOn(FsOp::Write, 2); }},
        {"cut to length fails", [](FailingFileSystemOps& f) { f.failOn(FsOp::Truncate, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "a.dat";
        ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK the copy before the last, and long."), realFileSystemOps(),
                                        "Toy file", oneStopAtTheEnd));
        ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK last."), realFileSystemOps(), "Toy file", oneStopAtTheEnd));
        FailingFileSystemOps failing;
        c.arm(failing);
        LogCapture log;
        ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK new."), failing, "Toy file", oneStopAtTheEnd));
        EXPECT_EQ(readBytes(file), bytesOf("OK new."));
        EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK last."));
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.dat", "a.dat.bak"}));
        EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    }
}

// A backup that is not a file of its own is never written into: another name of it, or what a
// symbolic link points at, keeps its content, and the save is made with a new file.
TEST(AtomicFile, BackupSharedWithAnotherNameIsNeverWrittenInto) {
    for (bool symbolic : {false, true}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        TempDir dir;
        const auto file = dir / "a.dat";
        const auto other = dir / "keep.dat";
        writeBytes(file, bytesOf("OK old"));
        writeBytes(other, bytesOf("OK kept"));
        if (symbolic)
            std::filesystem::create_symlink(other, backupPathFor(file));
        else
            std::filesystem::create_hard_link(other, backupPathFor(file));
        LogCapture log;
        ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK new"), realFileSystemOps(), "Toy file", toyValid));
        EXPECT_EQ(readBytes(file), bytesOf("OK new"));
        EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK old"));
        EXPECT_EQ(readBytes(other), bytesOf("OK kept"));
        EXPECT_FALSE(hasTemporaries(dir));
    }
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
    const char* loaded;                      // what the decoder ended with
    std::vector<const char*> lineFragments;  // one entry per expected log line
    std::vector<const char*> asideNames;     // files moved aside
};

TEST(AtomicFile, LoadWithFallback) {
    const FallbackCase cases[] = {
        {"main good", "OK main", "OK backup", LoadedCopy::Main, "OK main", {}, {}},
        {"first run", nullptr, nullptr, LoadedCopy::None, "", {}, {}},
        {"main damaged",
         "garbage",
         "OK backup",
         LoadedCopy::Backup,
         "OK backup",
         {"is damaged (no OK); moved aside to @/a.dat.damaged-1; using the backup @/a.dat.bak"},
         {"a.dat.damaged-1"}},
        {"main damaged, no backup",
         "garbage",
         nullptr,
         LoadedCopy::None,
         "",
         {"is damaged (no OK); moved aside to @/a.dat.damaged-1; no backup, starting from defaults"},
         {"a.dat.damaged-1"}},
        {"main missing",
         nullptr,
         "OK backup",
         LoadedCopy::Backup,
         "OK backup",
         {"Toy file @/a.dat is missing; using the backup @/a.dat.bak"},
         {}},
        {"both damaged",
         "garbage",
         "junk",
         LoadedCopy::None,
         "",
         {"@/a.dat is damaged (no OK); moved aside to @/a.dat.damaged-1; the backup is unusable",
          "@/a.dat.bak is damaged (no OK); moved aside to @/a.dat.bak.damaged-1"},
         {"a.dat.damaged-1", "a.dat.bak.damaged-1"}},
        {"main missing, backup damaged",
         nullptr,
         "junk",
         LoadedCopy::None,
         "",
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

// A copy that cannot be read is not damaged: it stays where it is, the backup is played, and no
// save replaces it in this run (it may hold newer progress than the backup).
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
        const LoadOutcome outcome = load(file, toy, failing);
        EXPECT_EQ(outcome.used, LoadedCopy::Backup);
        EXPECT_TRUE(outcome.mainUnreadable);
        EXPECT_FALSE(outcome.mainDamaged);
        EXPECT_TRUE(outcome.movedAside.empty());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("cannot be read (Permission denied); left in place, and not "
                                      "saved over in this run; using the backup"),
                  std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.dat", "a.dat.bak"}));

        log.clear();
        EXPECT_FALSE(writeFileAtomically(file, bytesOf("OK from the backup"), realFileSystemOps(), "Toy file"));
        EXPECT_FALSE(writeFileAtomically(file, bytesOf("OK again"), realFileSystemOps(), "Toy file"));
        ASSERT_EQ(log.lines().size(), 1u);  // once, not at every save
        EXPECT_NE(log.lines()[0].find("could not be read at start-up, so it is kept as it is"), std::string::npos)
            << log.lines()[0];
        EXPECT_EQ(readBytes(file), bytesOf("OK main"));
        EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK backup"));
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

// The backup's refresh never stops a save: the new copy goes in, the problem is reported once,
// and a damaged old backup is kept aside rather than replaced.
struct BackupCase {
    const char* name;
    const char* oldBackup;                   // what a.dat.bak holds before the save
    std::vector<std::pair<FsOp, int>> fail;  // (op, nth) failing with the error below, per save
    int error;
    const char* logged;  // fragment of the one line of the first save
    const char* backupAfterwards;
    std::vector<std::string> entries;
};

TEST(AtomicFile, BackupThatCannotBeRefreshedNeverStopsTheSave) {
    const BackupCase cases[] = {
        {"old backup damaged",
         "junk",
         {},
         0,
         "a.dat.bak is damaged (no OK); moved aside to @/a.dat.bak.damaged-1",
         "OK old",
         {"a.dat", "a.dat.bak", "a.dat.bak.damaged-1"}},
        {"old backup unreadable",
         "OK older",
         {{FsOp::ReadFile, 2}},
         EACCES,
         "was not refreshed (the old backup cannot be read (Permission denied))",
         "OK older",
         {"a.dat", "a.dat.bak"}},
        // Room for the new copy but not for a copy of the old one, where links are not supported.
        {"disk full for the backup",
         "OK older",
         {{FsOp::Link, 1}, {FsOp::Write, 2}},
         ENOSPC,
         "was not refreshed (write of the backup's temporary file",
         "OK older",
         {"a.dat", "a.dat.bak"}},
        {"backup rename refused",
         "OK older",
         {{FsOp::Rename, 1}},
         EXDEV,
         "was not refreshed (rename of",
         "OK older",
         {"a.dat", "a.dat.bak"}},
        {"no hard links: copied", "OK older", {{FsOp::Link, 1}}, EPERM, nullptr, "OK old", {"a.dat", "a.dat.bak"}},
    };
    for (const BackupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "a.dat";
        writeBytes(file, bytesOf("OK old"));
        writeBytes(backupPathFor(file), bytesOf(c.oldBackup));
        LogCapture log;
        for (const char* content : {"OK new", "OK newer"}) {
            FailingFileSystemOps failing;
            failing.refuseRewrites();  // the refresh of the backup belongs to a save with a new file
            for (auto [op, nth] : c.fail) failing.failOn(op, nth, c.error);
            EXPECT_TRUE(writeFileAtomically(file, bytesOf(content), failing, "Toy file", toyValid));
            EXPECT_EQ(readBytes(file), bytesOf(content));
            if (std::string(content) == "OK new") {
                EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf(c.backupAfterwards));
            }
        }
        EXPECT_EQ(dir.entries(), c.entries);
        // One line for the two saves: a refresh that keeps failing is not reported every time.
        if (!c.logged) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        ASSERT_EQ(log.lines().size(), 1u);
        std::string expected = c.logged;
        if (auto at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, dir.path().string());
        EXPECT_NE(log.lines()[0].find(expected), std::string::npos) << log.lines()[0];

        // Once the trouble is gone the backup catches up.
        log.clear();
        ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK last"), realFileSystemOps(), "Toy file", toyValid));
        EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK newer"));
    }
}

// A save stopped between its two renames leaves the backup and the file as two names of one copy;
// the next save must still leave no temporary name behind.
TEST(AtomicFile, BackupThatIsTheCurrentFileIsRefreshedWithoutLeftovers) {
    TempDir dir;
    const auto file = dir / "a.dat";
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK old")));
    FailingFileSystemOps failing;
    failing.failOn(FsOp::Rename, 2, EIO);  // the rename over the file
    LogCapture log;
    EXPECT_FALSE(writeFileAtomically(file, bytesOf("OK lost"), failing, "Toy file", toyValid));
    ASSERT_TRUE(std::filesystem::equivalent(file, backupPathFor(file)));
    EXPECT_TRUE(writeFileAtomically(file, bytesOf("OK new"), realFileSystemOps(), "Toy file", toyValid));
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"a.dat", "a.dat.bak"}));
    EXPECT_EQ(readBytes(file), bytesOf("OK new"));
    EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK old"));
}

TEST(AtomicFile, CurrentCopyDamagedSinceItLoadedIsKeptAsideNotMadeTheBackup) {
    TempDir dir;
    const auto file = dir / "a.dat";
    writeBytes(file, bytesOf("scribbled over"));
    writeBytes(backupPathFor(file), bytesOf("OK backup"));
    LogCapture log;
    ASSERT_TRUE(writeFileAtomically(file, bytesOf("OK new"), realFileSystemOps(), "Toy file", toyValid));
    EXPECT_EQ(readBytes(file), bytesOf("OK new"));
    EXPECT_EQ(readBytes(backupPathFor(file)), bytesOf("OK backup"));
    EXPECT_EQ(readBytes(dir / "a.dat.damaged-1"), bytesOf("scribbled over"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("is damaged (no OK); moved aside to"), std::string::npos);
}

// Loading a good main file still checks the backup, so damage there is reported and kept.
TEST(AtomicFile, DamagedBackupIsFoundWhenTheMainFileLoads) {
    TempDir dir;
    const auto file = dir / "a.dat";
    writeBytes(file, bytesOf("OK main"));
    writeBytes(backupPathFor(file), bytesOf("junk"));
    ToyDecoder toy;
    LogCapture log;
    const LoadOutcome outcome = loadWithFallback(
        file, [&toy](std::span<const std::uint8_t> b, DecodeError& e) { return toy(b, e); }, realFileSystemOps(),
        "Toy file", toyValid);
    EXPECT_EQ(outcome.used, LoadedCopy::Main);
    EXPECT_TRUE(outcome.backupDamaged);
    EXPECT_EQ(toy.loaded, "OK main");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("a.dat.bak is damaged (no OK); moved aside to"), std::string::npos);
    EXPECT_EQ(readBytes(dir / "a.dat.bak.damaged-1"), bytesOf("junk"));
}

// A pid that ran and is gone: a child that has exited and been waited for.
pid_t deadPid() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(AtomicFile, StaleTemporaryFilesOfDeadProcessesAreRemovedAndNothingElse) {
    TempDir dir;
    const std::string dead = std::to_string(deadPid());
    const std::string live = std::to_string(::getpid());
    const std::vector<std::string> stale = {"settings.dat.tmp-" + dead + "-1", "settings.dat.bak.tmp-" + dead + "-2",
                                            "PlayerListInfo.dat.tmp-" + dead + "-17"};
    const std::vector<std::string> kept = {
        "settings.dat",        "settings.dat.bak",   "settings.dat.tmp-" + live + "-1",  // may be in use
        "notes.tmp-x-1",       "a.tmp-" + dead,      "a.tmp-" + dead + "-1x",
        "a.tmp-" + dead + "-", ".tmp-" + dead + "-1"};
    for (const auto& n : stale) writeBytes(dir / n, bytesOf("OK"));
    for (const auto& n : kept) writeBytes(dir / n, bytesOf("OK"));
    std::filesystem::create_directory(dir / ("folder.tmp-" + dead + "-1"));
    std::filesystem::create_symlink(dir / "settings.dat", dir / ("link.tmp-" + dead + "-1"));
    LogCapture log;
    EXPECT_EQ(removeStaleTemporaryFiles(dir.path()), 3);
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp-" + dead + "-1");
    expected.push_back("link.tmp-" + dead + "-1");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
    EXPECT_EQ(log.count("left by a save that was interrupted"), 3);
}

}  // namespace
}  // namespace engine
