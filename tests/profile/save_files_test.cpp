/*
 * Checks how standings and squad lists are written to a data directory and read back, including
 * when the files are absent, damaged, of another schema version or of another kind. A test saves
 * through the storage functions, may alter the bytes on disk, then loads into the shared context
 * and compares the list, the returned status and the captured log. The central rule is that a load
 * replaces the list in memory only when it reports Loaded; on Missing or Disabled the list stays
 * as it was. Tests that need a backup save twice, since the second save turns the first file into
 * the backup.
 */
#include "profile/save_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/byte_io.h"
#include "engine/storage/failing_file_system_ops.h"
#include "engine/storage/temp_dir.h"
#include "profile/profile_world.h"

namespace {

using engine::FieldSpec;
using engine::FieldValue;
using engine::LogCapture;
using engine::testing::readBytes;
using engine::testing::TempDir;
using engine::testing::writeBytes;

// A profile whose save files live in a fresh directory.
struct SaveWorld : ProfileWorld {
    // The base builds its context over an in-memory store, which gives no data directory, so it is
    // set here. By the time this body runs dir has already been constructed, although it is
    // declared below.
    SaveWorld() { ctx.dataDir = dir.path(); }
    TempDir dir;
};

// The tag goes into the two middle names only, which is enough to make standings("first") and
// standings("second") compare unequal. The rows also cover awkward values: a non-ASCII name, an
// empty name and a negative number.
std::vector<tournamentTeam> standings(const std::string& tag) {
    return {tournamentTeam("我方队", 4, 0, true, 2, 0, 0, false),
            tournamentTeam("ARG" + tag, 3, 1, false, 1, 0, 1, true),
            tournamentTeam("BRA" + tag, 0, 2, true, 0, 2, 0, true), tournamentTeam("", -5, 9, false, 0, 0, 0, false)};
}

// The tests compare these floats exactly after a round trip. 39.5 and 55.25 have exact binary
// forms but 99.99f does not, so a format that rounded through short text would show up here. The
// last row has an empty number and name.
std::vector<TeamManagement> squad() {
    return {TeamManagement("01", "Kai", 42.0f, 39.5f, 40.0f, 55.25f),
            TeamManagement("23", "李明", 0.0f, 100.0f, 35.0f, 99.99f),
            TeamManagement("", "", 50.0f, 50.0f, 60.0f, 69.0f)};
}

// The five standings files, each with the list it belongs to.
struct StandingsFile {
    // Name as it appears on disk, with no leading slash. The round-trip test also uses it as the
    // standings tag, so the rows tell which file they came from.
    const char* name;
    // Saving takes the rows as an argument, while loading writes into the context; the list
    // accessor below is how a test sees what a load did.
    std::function<bool(GameContext&, const std::vector<tournamentTeam>&)> save;
    std::function<SaveFileLoad(GameContext&)> load;
    // Returns a reference because tests assign through it as well as read. The lambdas in the
    // table spell out their return type for the same reason: without it they would return a copy.
    std::function<std::vector<tournamentTeam>&(GameContext&)> list;
};

const std::vector<StandingsFile>& standingsFiles() {
    // Built once and shared, so the reference handed out stays valid for the nested loops that
    // walk the table twice at the same time.
    static const std::vector<StandingsFile> files = {
        {"playerInfo.dat", GameStorage::Save, GameStorage::Load,
         [](GameContext& c) -> std::vector<tournamentTeam>& { return c.constants.tournamentPlayingTeams; }},
        {"wcTeamInfo.dat", GameStorage::wcSave, GameStorage::wcLoad,
         [](GameContext& c) -> std::vector<tournamentTeam>& { return c.wc.wcPlayingTeams; }},
        {"wcSuper8TeamInfo.dat", GameStorage::wcS8Save, GameStorage::wcS8Load,
         [](GameContext& c) -> std::vector<tournamentTeam>& { return c.wc.wcKOTeams; }},
        {"wcSFTeamInfo.dat", GameStorage::wcS4Save, GameStorage::wcSFLoad,
         [](GameContext& c) -> std::vector<tournamentTeam>& { return c.wc.wcSFTeams; }},
        {"wcfinalTeamInfo.dat", GameStorage::wcFinalSave, GameStorage::wcFinalLoad,
         [](GameContext& c) -> std::vector<tournamentTeam>& { return c.wc.wcFinalTeams; }},
    };
    return files;
}

TEST(SaveFiles, EachStandingsFileRoundTripsIntoItsOwnList) {
    for (const StandingsFile& f : standingsFiles()) {
        SaveWorld w;
        ASSERT_TRUE(f.save(w.ctx, standings(f.name))) << f.name;
        // Straight in the data directory, under the game's name without the leading slash.
        EXPECT_EQ(w.dir.entries(), std::vector<std::string>{f.name});

        // A second context pointed at the first one's directory shares nothing in memory with it,
        // so whatever it loads must have come from disk.
        SaveWorld other;  // a later run of the game on the same files
        other.ctx.dataDir = w.dir.path();
        f.list(other.ctx) = {tournamentTeam("OLD", 1, 1, false, 1, 1, 1, false)};
        EXPECT_EQ(f.load(other.ctx), SaveFileLoad::Loaded) << f.name;
        EXPECT_EQ(f.list(other.ctx), standings(f.name)) << f.name;  // replaced, not merged
        // No other list was touched.
        for (const StandingsFile& g : standingsFiles())
            if (std::string(g.name) != f.name) {
                // The other four lists began empty in this context, so one row in them would mean
                // that a load wrote to the wrong place. The names are compared as text, not as
                // pointers.
                EXPECT_TRUE(g.list(other.ctx).empty()) << f.name << " -> " << g.name;
            }
    }
}

TEST(SaveFiles, SquadRoundTripsExactly) {
    SaveWorld w;
    ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
    EXPECT_EQ(w.dir.entries(), std::vector<std::string>{"PlayerListInfo.dat"});
    // Emptied first so that the comparison below can be satisfied only by rows read from the file.
    w.ctx.constants.teamPlayerList.clear();
    EXPECT_EQ(PlayerListStorage::plistLoad(w.ctx), SaveFileLoad::Loaded);
    EXPECT_EQ(w.ctx.constants.teamPlayerList, squad());
}

TEST(SaveFiles, EmptyListIsSavedAndLoadsAsEmpty) {
    SaveWorld w;
    ASSERT_TRUE(GameStorage::Save(w.ctx, {}));
    // Rows are put in memory so that an empty result proves replacement. A saved empty list is
    // Loaded and clears the rows, unlike a missing file, which keeps them.
    w.ctx.constants.tournamentPlayingTeams = standings("x");
    EXPECT_EQ(GameStorage::Load(w.ctx), SaveFileLoad::Loaded);
    EXPECT_TRUE(w.ctx.constants.tournamentPlayingTeams.empty());
}

TEST(SaveFiles, MissingFileLeavesEveryListAsItWas) {
    SaveWorld w;
    LogCapture log;
    for (const StandingsFile& f : standingsFiles()) {
        // Filled before the load, because a list that was empty to begin with could not show
        // whether a failed load had cleared it.
        f.list(w.ctx) = standings("kept");
        EXPECT_EQ(f.load(w.ctx), SaveFileLoad::Missing) << f.name;
        EXPECT_EQ(f.list(w.ctx), standings("kept")) << f.name;
    }
    w.ctx.constants.teamPlayerList = squad();
    EXPECT_EQ(PlayerListStorage::plistLoad(w.ctx), SaveFileLoad::Missing);
    EXPECT_EQ(w.ctx.constants.teamPlayerList, squad());
    EXPECT_TRUE(log.lines().empty());  // a first run is not worth a line
}

TEST(SaveFiles, TournamentLoadLogsEachRow) {
    SaveWorld w;
    ASSERT_TRUE(GameStorage::Save(w.ctx, standings("")));
    // Capture starts after the save, so the lines counted are those of the load alone. Four rows
    // in standings("") give four row lines, followed by the closing line checked at the end.
    LogCapture log;
    GameStorage::Load(w.ctx);
    EXPECT_EQ(log.count("tornament load function : "), 4);
    EXPECT_TRUE(log.contains("load function . ARG"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), " playings team values dsaved file closed ");
}

TEST(SaveFiles, OlderAndNewerFilesStillLoad) {
    SaveWorld w;
    const engine::RecordSchema& now = savefiles::tournamentTeamSchema();
    // An earlier build without "alreadyPlayedWithHost"; a later one with an extra field.
    engine::RecordSchema older{now.kind, 1, {now.fields.begin(), now.fields.end() - 1}};
    engine::RecordSchema newer = now;
    newer.version = now.version + 1;
    newer.fields.push_back(FieldSpec{"streak", FieldValue(std::int32_t{0}), newer.version});

    const tournamentTeam sun("SUN", 6, 3, true, 3, 0, 0, true);
    // Values are matched to fields by position, so the row must lose its last value just as the
    // older schema lost its last field.
    engine::RecordValues oldRow = savefiles::toRecord(sun);
    oldRow.pop_back();
    engine::RecordValues newRow = savefiles::toRecord(sun);
    newRow.push_back(FieldValue(std::int32_t{3}));

    // Written through the engine directly, since the game's own save functions take no schema and
    // could not produce these two versions. Two different files are used so that each result lands
    // in its own list.
    ASSERT_TRUE(engine::saveRecordFile(w.dir / "wcTeamInfo.dat", older, std::vector<engine::RecordValues>{oldRow}));
    ASSERT_TRUE(
        engine::saveRecordFile(w.dir / "wcfinalTeamInfo.dat", newer, std::vector<engine::RecordValues>{newRow}));
    ASSERT_EQ(GameStorage::wcLoad(w.ctx), SaveFileLoad::Loaded);
    ASSERT_EQ(GameStorage::wcFinalLoad(w.ctx), SaveFileLoad::Loaded);

    tournamentTeam expectedOld = sun;
    expectedOld.alreadyPlayedWithHost = false;  // its default
    EXPECT_EQ(w.ctx.wc.wcPlayingTeams, std::vector{expectedOld});
    EXPECT_EQ(w.ctx.wc.wcFinalTeams, std::vector{sun});
}

TEST(SaveFiles, SquadFileIsNotReadAsStandings) {
    SaveWorld w;
    ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
    // The copied file is intact but its schema kind is that of the squad. The load therefore has
    // to reject it on the kind, not on damage, and with no backup to turn to it reports Missing.
    std::filesystem::copy_file(w.dir / "PlayerListInfo.dat", w.dir / "playerInfo.dat");
    w.ctx.constants.tournamentPlayingTeams = standings("kept");
    LogCapture log;
    EXPECT_EQ(GameStorage::Load(w.ctx), SaveFileLoad::Missing);
    EXPECT_EQ(w.ctx.constants.tournamentPlayingTeams, standings("kept"));
    EXPECT_TRUE(log.contains("holds 'TeamManagement' records"));
}

// The ways a file gets damaged, each applied to a main file that has a good backup.
std::vector<std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>>> damages() {
    std::vector<std::pair<std::string, std::function<void(std::vector<std::uint8_t>&)>>> d;
    // The file must be longer than the largest length here, 40 bytes: resize would pad a shorter
    // one with zeros instead of cutting it.
    for (std::size_t keep : {std::size_t{0}, std::size_t{3}, std::size_t{11}, std::size_t{40}})
        d.emplace_back("truncated to " + std::to_string(keep),
                       [keep](std::vector<std::uint8_t>& b) { b.resize(keep); });
    d.emplace_back("truncated by one", [](std::vector<std::uint8_t>& b) { b.pop_back(); });
    d.emplace_back("random bytes", [](std::vector<std::uint8_t>& b) {
        // The fixed seed gives the same bytes on each run, so a failure can be repeated.
        std::mt19937 rng(7);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
    });
    // Flipping all eight bits guarantees that the last byte differs from what it was, whatever its
    // value.
    d.emplace_back("wrong checksum", [](std::vector<std::uint8_t>& b) { b.back() ^= 0xFF; });
    // The length stays the same and a single bit changes, so a check on size alone would not
    // notice it.
    d.emplace_back("one value changed", [](std::vector<std::uint8_t>& b) { b[b.size() - 10] ^= 0x01; });
    d.emplace_back("newer version", [](std::vector<std::uint8_t>& b) { b[4] = 0x7F; });
    return d;
}

TEST(SaveFiles, DamagedFileIsReportedKeptAsideAndTheBackupUsed) {
    for (const auto& [what, damage] : damages()) {
        SaveWorld w;
        ASSERT_TRUE(GameStorage::wcS8Save(w.ctx, standings("first")));
        // This save moves the first file to the backup, which is why the load below is expected to
        // give "first" and not "second".
        ASSERT_TRUE(GameStorage::wcS8Save(w.ctx, standings("second")));
        const auto main = w.dir / "wcSuper8TeamInfo.dat";
        auto bytes = readBytes(main);
        damage(bytes);
        writeBytes(main, bytes);

        w.ctx.wc.wcKOTeams = standings("in memory");
        LogCapture log;
        EXPECT_EQ(GameStorage::wcS8Load(w.ctx), SaveFileLoad::Loaded) << what;
        EXPECT_EQ(w.ctx.wc.wcKOTeams, standings("first")) << what;
        // Has to be an assertion that stops the test, because the next lines index into the log.
        ASSERT_EQ(log.lines().size(), 1u) << what;
        EXPECT_NE(log.lines()[0].find("wcSuper8TeamInfo.dat"), std::string::npos) << what;
        EXPECT_NE(log.lines()[0].find("using the backup"), std::string::npos) << what;
        // The damaged copy is kept for the player, byte for byte.
        EXPECT_EQ(readBytes(w.dir / "wcSuper8TeamInfo.dat.damaged-1"), bytes) << what;
    }
}

TEST(SaveFiles, DamagedFileWithoutBackupLeavesTheListAndDrawsANewSquad) {
    for (const auto& [what, damage] : damages()) {
        SaveWorld w;
        ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
        // Saved only once each, so neither file has a backup to fall back on.
        ASSERT_TRUE(GameStorage::Save(w.ctx, standings("")));
        for (const char* name : {"PlayerListInfo.dat", "playerInfo.dat"}) {
            auto bytes = readBytes(w.dir / name);
            damage(bytes);
            writeBytes(w.dir / name, bytes);
        }
        w.ctx.constants.tournamentPlayingTeams = standings("kept");
        LogCapture log;
        EXPECT_EQ(GameStorage::Load(w.ctx), SaveFileLoad::Missing) << what;
        EXPECT_EQ(w.ctx.constants.tournamentPlayingTeams, standings("kept")) << what;

        int draws = 0;
        // The draw callback runs once, when no squad could be read, and finds the list empty. The
        // returned status still describes the load, so it is Missing even though a squad was
        // drawn.
        EXPECT_EQ(PlayerListStorage::loadOrDraw(w.ctx,
                                                [&](GameContext& c) {
                                                    ++draws;
                                                    EXPECT_TRUE(c.constants.teamPlayerList.empty());
                                                }),
                  SaveFileLoad::Missing)
            << what;
        EXPECT_EQ(draws, 1) << what;
        EXPECT_EQ(log.lines().size(), 2u) << what;  // one line per damaged file
        // The damaged file has been moved away from its own name, and this callback saves nothing
        // that would take its place.
        EXPECT_FALSE(std::filesystem::exists(w.dir / "PlayerListInfo.dat")) << what;
    }
}

TEST(SaveFiles, SavedSquadIsNotRedrawn) {
    SaveWorld w;
    ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
    int draws = 0;
    EXPECT_EQ(PlayerListStorage::loadOrDraw(w.ctx, [&](GameContext&) { ++draws; }), SaveFileLoad::Loaded);
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(w.ctx.constants.teamPlayerList, squad());
}

TEST(SaveFiles, FailedWriteKeepsTheLastGoodFile) {
    // The second rename is the one over the file (the first makes the backup, which never stops a save).
    for (auto [op, nth] : {std::pair{engine::FsOp::OpenForWrite, 1},
                           {engine::FsOp::Write, 1},
                           {engine::FsOp::Close, 1},
                           {engine::FsOp::Rename, 2}}) {
        SaveWorld w;
        ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
        // A main file and a backup now both hold the same squad, so the final load gives the
        // expected answer from whichever of them survives.
        ASSERT_TRUE(PlayerListStorage::plistSave(w.ctx, squad()));
        engine::FailingFileSystemOps ops;
        ops.refuseRewrites();  // the steps named are those of a save with a new file
        ops.failOn(op, nth, ENOSPC);
        w.ctx.fileOps = &ops;
        LogCapture log;
        std::vector<TeamManagement> changed = squad();
        // One differing value is enough to tell whether the failed save reached the file.
        changed[0].Aggression = 1.0f;
        EXPECT_FALSE(PlayerListStorage::plistSave(w.ctx, changed)) << engine::fsOpName(op);
        EXPECT_EQ(log.lines().size(), 1u) << engine::fsOpName(op);
        EXPECT_TRUE(log.contains("Squad file")) << engine::fsOpName(op);

        // The context only borrows ops, which is declared after w and so is destroyed before it.
        // Clearing the pointer also lets the load below run without the planned failure.
        w.ctx.fileOps = nullptr;
        w.ctx.constants.teamPlayerList.clear();
        EXPECT_EQ(PlayerListStorage::plistLoad(w.ctx), SaveFileLoad::Loaded);
        EXPECT_EQ(w.ctx.constants.teamPlayerList, squad()) << engine::fsOpName(op);
    }
}

TEST(SaveFiles, NoDataDirectoryMeansNoFilesAndOneLinePerAttempt) {
    ProfileWorld w;  // in-memory store: no data directory
    ASSERT_TRUE(w.ctx.dataDir.empty());
    w.ctx.wc.wcSFTeams = standings("kept");
    LogCapture log;
    EXPECT_FALSE(GameStorage::wcS4Save(w.ctx, standings("new")));
    EXPECT_EQ(GameStorage::wcSFLoad(w.ctx), SaveFileLoad::Disabled);
    EXPECT_EQ(PlayerListStorage::plistLoad(w.ctx), SaveFileLoad::Disabled);
    EXPECT_EQ(w.ctx.wc.wcSFTeams, standings("kept"));
    // Three attempts, three lines in call order: the save at index 0, the standings load at 1 and
    // the squad load at 2.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("/wcSFTeamInfo.dat not saved: no data directory"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("not read"), std::string::npos);
}

TEST(SaveFiles, DataDirectoryComesFromTheSettingsStore) {
    TempDir dir;
    engine::SettingsStore store(dir.path());
    engine::Random random(1);
    // The directory is taken from the store when the context is constructed, unlike in SaveWorld,
    // which assigns it afterwards. The store and the random source are passed in, so both are
    // declared first.
    GameContext ctx(store, random);
    EXPECT_EQ(ctx.dataDir, dir.path());
    EXPECT_EQ(savefiles::pathOf(ctx, savefiles::playerInfo), dir.path() / "playerInfo.dat");
}

TEST(SaveFiles, OnlyPlainFileNamesBecomePaths) {
    SaveWorld w;
    LogCapture log;
    for (const char* bad : {"/../escape.dat", "/", "/sub/dir.dat", "/..", ""})
        EXPECT_TRUE(savefiles::pathOf(w.ctx, bad).empty()) << bad;
    // Five rejected names, one line each: a climb out of the directory, a bare slash, a
    // subdirectory, a parent reference and an empty name. Callers see the rejection as an empty
    // path.
    EXPECT_EQ(log.count("is not a plain file name"), 5);
}

}  // namespace
