/*
 * Checks that progress in the tournament, the knockout ladder, the world cup and the sudden-death
 * series survives a restart, and that a reset clears it. Tests work on a Progress, which joins a
 * temporary directory, a settings store on it and a game context over that store. A test fills
 * fields of the context, calls a save or reset method, then compares the context, the store with
 * its pending values, and what is really on disk. nextRun flushes what is pending and builds a
 * fresh context on the same directory, where the load methods are tried. Disk checks therefore
 * have to come before nextRun.
 */
#include "profile/competition_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/temp_dir.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/save_files.h"

namespace {

using engine::LogCapture;
using engine::testing::TempDir;

// A profile on disk, so a test can tell what was flushed from what is only pending, and can
// start a "next run" of the game on the same files.
struct Progress {
    Progress() {
        // An empty main menu scene, so that a reset which goes back to the main menu can ask for
        // it without a real menu being built.
        world.registerScene("MainMenuScene", 1, [](engine::World&) {});
    }

    // What a later run would find in the store.
    int durableInt(const std::string& key, int defaultValue) const {
        // Opens a second store on the directory, which sees only what was written to disk. The
        // test's own store would also return values still waiting for a flush.
        engine::SettingsStore reader(dir.path());
        return reader.getInt(key, defaultValue);
    }
    bool durableHas(const std::string& key) const {
        engine::SettingsStore reader(dir.path());
        return reader.hasKey(key);
    }
    bool fileExists(const char* name) const { return std::filesystem::exists(savefiles::pathOf(ctx, name)); }

    // The game started again on the same directory.
    struct NextRun {
        explicit NextRun(const std::filesystem::path& dir) : store(dir) {}
        // The store and the random source stand before the context because members are built in
        // this order and the context is constructed from both.
        engine::SettingsStore store;
        engine::Random random{2};
        GameContext ctx{store, random};
    };
    std::unique_ptr<NextRun> nextRun() const {
        // This flush also makes pending values durable, so a test that wants to show something was
        // not flushed must call durableInt or durableHas first.
        store.saveIfDirty();  // an orderly exit writes what is pending
        return std::make_unique<NextRun>(dir.path());
    }

    // Declared first so that the directory exists before the store opens it and is removed only
    // after the store is gone.
    TempDir dir;
    // Mutable because nextRun is const and still has to flush it.
    mutable engine::SettingsStore store{dir.path()};
    engine::Random random{1};
    GameContext ctx{store, random};
    engine::World world;
};

// Builds rows that differ from one another, so a lost or swapped row breaks the comparison. For
// example, field(2, "g") makes T0g from 0, 0, true, 0 and T1g from 2, 1, false, 1, among other
// values. The tag tells two fields of the same size apart.
std::vector<tournamentTeam> field(int n, const std::string& tag = "") {
    std::vector<tournamentTeam> teams;
    for (int i = 0; i < n; ++i)
        teams.emplace_back("T" + std::to_string(i) + tag, 2 * i, i, i == 0, i, 1, 0, i % 2 == 1);
    return teams;
}

// ---------------------------------------------------------------- tournament

TEST(TournamentProgress, FieldOfOneRowIsNeverSaved) {
    // An empty field and a single row are both too short: the save needs at least two teams and
    // otherwise writes neither keys nor file.
    for (int rows : {0, 1}) {
        Progress p;
        p.ctx.constants.tournamentPlayingTeams = field(rows);
        p.ctx.constants.tournamentMatchNumber = 3;
        p.ctx.constants.SavetournamentStaticVariablesValue();
        EXPECT_FALSE(p.store.hasKey(keys::tournamentSave)) << rows;
        EXPECT_FALSE(p.store.hasKey(keys::tournamentMatchNumber)) << rows;
        EXPECT_FALSE(p.fileExists(savefiles::playerInfo)) << rows;
    }
}

TEST(TournamentProgress, SavedTournamentResumesInTheNextRun) {
    Progress p;
    p.ctx.constants.tournamentPlayingTeams = field(10);
    p.ctx.constants.tournamentMatchNumber = 4;
    p.ctx.constants.SavetournamentStaticVariablesValue();
    // Flushed at once, not left for the exit.
    EXPECT_EQ(p.durableInt(keys::tournamentSave, 0), 1);
    EXPECT_EQ(p.durableInt(keys::tournamentMatchNumber, 0), 4);
    EXPECT_TRUE(p.fileExists(savefiles::playerInfo));

    auto next = p.nextRun();
    GameConstants& c = next->ctx.constants;
    // Rows left in memory must be replaced, not added to: the load has to end with the ten saved
    // rows and not twelve.
    c.tournamentPlayingTeams = field(2, "stale");
    c.LoadtournamentStaticVariablesValue();
    EXPECT_EQ(c.tournamentSave, 1);
    EXPECT_EQ(c.tournamentMatchNumber, 4);
    EXPECT_EQ(c.tournamentPlayingTeams, field(10));
}

TEST(TournamentProgress, LoadWithoutTheSaveFlagChangesNothingElse) {
    for (int flag : {0, 2}) {  // only exactly 1 means saved
        Progress p;
        p.store.setInt(keys::tournamentSave, flag);
        p.store.setInt(keys::tournamentMatchNumber, 7);
        p.ctx.constants.tournamentPlayingTeams = field(3);
        p.ctx.constants.tournamentMatchNumber = 2;
        p.ctx.constants.LoadtournamentStaticVariablesValue();
        // The flag itself is copied into the context whatever its value. The match number stays 2
        // instead of taking the stored 7, and the three rows stay too.
        EXPECT_EQ(p.ctx.constants.tournamentSave, flag);
        EXPECT_EQ(p.ctx.constants.tournamentMatchNumber, 2);
        EXPECT_EQ(p.ctx.constants.tournamentPlayingTeams, field(3));
    }
}

TEST(TournamentProgress, SaveFlagWithoutAFileLeavesAnEmptyField) {
    Progress p;
    p.store.setInt(keys::tournamentSave, 1);
    p.store.setInt(keys::tournamentMatchNumber, 3);
    p.ctx.constants.tournamentPlayingTeams = field(4);
    p.ctx.constants.LoadtournamentStaticVariablesValue();
    // With the flag set the load drops the four rows in memory even though there is no file to
    // replace them, while the match number still comes from the store.
    EXPECT_TRUE(p.ctx.constants.tournamentPlayingTeams.empty());
    EXPECT_EQ(p.ctx.constants.tournamentMatchNumber, 3);
}

TEST(TournamentProgress, ResetLocksTheModeThenWritesItsZerosWithoutAFlush) {
    Progress p;
    // Unlocks the mode first, so that finding it locked afterwards shows the reset's own work.
    p.ctx.constants.unLockTournament();
    p.ctx.constants.tournamentPlayingTeams = field(10);
    p.ctx.constants.tournamentMatchNumber = 6;
    p.ctx.constants.SavetournamentStaticVariablesValue();

    p.ctx.constants.tournamentQuitAndResetStaticVariables();
    const GameConstants& c = p.ctx.constants;
    EXPECT_TRUE(c.tournamentPlayingTeams.empty());
    EXPECT_EQ(c.tournamentSave, 0);
    EXPECT_EQ(c.tournamentMatchNumber, 0);
    EXPECT_FALSE(c.isTournamentUnlock());
    // The default -1 separates a stored zero from a key that was never written.
    EXPECT_EQ(p.store.getInt(keys::tournamentSave, -1), 0);
    EXPECT_EQ(p.store.getInt(keys::tournamentMatchNumber, -1), 0);
    // The lock's flush came first; the zeros after it are still pending.
    EXPECT_EQ(p.durableInt(keys::TOURNAMENT, -1), 0);
    // The save flushed a 1, and the reset's 0 came after the last flush, so the store says 0 while
    // the disk still says 1. The exit inside nextRun then writes the 0.
    EXPECT_EQ(p.durableInt(keys::tournamentSave, -1), 1);
    EXPECT_TRUE(p.store.dirty());

    // The standings file stays on disk, but without the flag it is ignored.
    EXPECT_TRUE(p.fileExists(savefiles::playerInfo));
    auto next = p.nextRun();
    next->ctx.constants.LoadtournamentStaticVariablesValue();
    EXPECT_TRUE(next->ctx.constants.tournamentPlayingTeams.empty());
    EXPECT_EQ(next->ctx.constants.tournamentMatchNumber, 0);
}

// ---------------------------------------------------------------- knockout ladder

TEST(KnockoutProgress, LadderIsSavedOneKeyPerOpponentAndLoadsInOrder) {
    Progress p;
    p.ctx.constants.knockoutPlayingTeams = std::vector<std::string>{"RCK", "WAR", "SUN"};
    p.ctx.constants.knockoutMatchNumber = 1;
    p.ctx.constants.SaveKnockoutStaticVariablesValue();
    EXPECT_EQ(p.store.getString("knockoutPlayingTeams0"), "RCK");
    EXPECT_EQ(p.store.getString("knockoutPlayingTeams1"), "WAR");
    EXPECT_EQ(p.store.getString("knockoutPlayingTeams2"), "SUN");
    EXPECT_EQ(p.durableInt(keys::knockoutMatchNumber, -1), 1);
    EXPECT_EQ(p.durableInt(keys::knockoutSave, -1), 1);

    auto next = p.nextRun();
    GameConstants& c = next->ctx.constants;
    // A ladder already in memory has to give way to the stored one, in the order of the numbered
    // keys.
    c.knockoutPlayingTeams = std::vector<std::string>{"OLD"};
    c.LoadKnockoutStaticVariablesValue();
    EXPECT_EQ(c.knockoutSave, 1);
    EXPECT_EQ(c.knockoutMatchNumber, 1);
    EXPECT_EQ(c.knockoutPlayingTeams, (std::vector<std::string>{"RCK", "WAR", "SUN"}));
}

TEST(KnockoutProgress, LadderOfFewerThanTwoIsNotSaved) {
    // Three ladders that are too short: never drawn, drawn but empty, and a single opponent.
    for (auto ladder : {std::optional<std::vector<std::string>>{}, std::optional(std::vector<std::string>{}),
                        std::optional(std::vector<std::string>{"RCK"})}) {
        Progress p;
        p.ctx.constants.knockoutPlayingTeams = ladder;
        p.ctx.constants.SaveKnockoutStaticVariablesValue();
        // Looks at the whole store, so not even the save flag or the match number may be written.
        EXPECT_TRUE(p.store.values().empty());
    }
}

TEST(KnockoutProgress, ShortLadderSavesItsGapsAsNoTeam) {
    Progress p;
    // Plays the part of a third opponent left by an earlier ladder. If the save skipped the
    // missing place, the next load would bring this name back.
    p.store.setString(keys::knockoutPlayingTeams(2), "STALE");
    p.ctx.constants.knockoutPlayingTeams = std::vector<std::string>{"RCK", "WAR"};
    LogCapture log;
    p.ctx.constants.SaveKnockoutStaticVariablesValue();
    EXPECT_TRUE(log.contains("Knockout ladder has 2 of 3 opponents"));
    EXPECT_EQ(p.store.getString(keys::knockoutPlayingTeams(1)), "WAR");
    // The default differs from the expected value, so the key must really have been written and
    // not just be missing.
    EXPECT_EQ(p.store.getString(keys::knockoutPlayingTeams(2), "absent"), "");
}

TEST(KnockoutProgress, LoadAddsNoTeamForAMissingKeyAndAlwaysReadsTheMatchNumber) {
    Progress p;
    p.store.setInt(keys::knockoutSave, 1);
    p.store.setInt(keys::knockoutMatchNumber, 2);
    p.store.setString(keys::knockoutPlayingTeams(0), "RCK");
    p.store.setString(keys::knockoutPlayingTeams(2), "SUN");
    // The load has to create the ladder itself here, since the optional holds no list to fill.
    p.ctx.constants.knockoutPlayingTeams.reset();  // never drawn
    p.ctx.constants.LoadKnockoutStaticVariablesValue();
    // The place of the missing key 1 is kept, so SUN stays at index 2 and the match number still
    // points at the right opponent.
    EXPECT_EQ(p.ctx.constants.knockoutPlayingTeams, (std::vector<std::string>{"RCK", "", "SUN"}));

    Progress unsaved;
    unsaved.store.setInt(keys::knockoutMatchNumber, 2);
    unsaved.ctx.constants.knockoutPlayingTeams = std::vector<std::string>{"A", "B", "C"};
    unsaved.ctx.constants.LoadKnockoutStaticVariablesValue();
    // Unlike the tournament, the knockout takes its match number from the store even without the
    // save flag; only the ladder depends on the flag.
    EXPECT_EQ(unsaved.ctx.constants.knockoutMatchNumber, 2);
    EXPECT_EQ(unsaved.ctx.constants.knockoutSave, 0);
    EXPECT_EQ(unsaved.ctx.constants.knockoutPlayingTeams, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(KnockoutProgress, ResetClearsTheLadderButKeepsTheMatchNumberField) {
    Progress p;
    p.ctx.constants.knockoutPlayingTeams = std::vector<std::string>{"RCK", "WAR", "SUN"};
    p.ctx.constants.knockoutMatchNumber = 2;
    p.ctx.constants.SaveKnockoutStaticVariablesValue();
    p.ctx.constants.KnockoutQuitAndResetStaticVariables();
    const GameConstants& c = p.ctx.constants;
    // The reset leaves an empty list, not an unset optional, so the ladder can still be reached
    // through the arrow.
    EXPECT_TRUE(c.knockoutPlayingTeams->empty());
    EXPECT_EQ(c.knockoutSave, 0);
    // Field and store differ after a reset: the field keeps 2 while the store holds 0. The next
    // load reads the 0, because it takes the match number in any case.
    EXPECT_EQ(c.knockoutMatchNumber, 2);
    EXPECT_EQ(p.store.getInt(keys::knockoutSave, -1), 0);
    EXPECT_EQ(p.store.getInt(keys::knockoutMatchNumber, -1), 0);
    EXPECT_EQ(p.durableInt(keys::knockoutSave, -1), 1);  // no flush of its own
}

// ---------------------------------------------------------------- world cup

struct CupState {
    std::vector<tournamentTeam> group = field(4, "g"), super8 = field(8, "s8"), super4 = field(4, "s4"),
                                final = field(2, "f");
};

// Match numbers 3 and 2 differ, so swapping their two keys would show. The winner is not set here
// because it lives in the controller, not in the cup's constants.
void fillCup(wcGameConstants& wc, const CupState& s) {
    wc.wcPlayingTeams = s.group;
    wc.wcKOTeams = s.super8;
    wc.wcSFTeams = s.super4;
    wc.wcFinalTeams = s.final;
    wc.wcMatchNumber = 3;
    wc.wcknockoutMatch = 2;
}

TEST(WorldCupProgress, SavedCupRestoresAllFourTablesAndTheWinner) {
    Progress p;
    const CupState s;
    fillCup(p.ctx.wc, s);
    // This name is in none of the tables, whose rows are called T0s8 and so on, so the winner must
    // come back as stored text and not by a lookup.
    p.ctx.controller.winningTeam = "BRAs8";
    LogCapture log;
    p.ctx.wc.wcSavetournamentStaticVariablesValue();
    EXPECT_TRUE(log.contains("wcSavetournamentStaticVariablesValue"));
    EXPECT_EQ(p.durableInt(keys::wcSave, 0), 1);
    EXPECT_EQ(p.durableInt(keys::wcMatchNumber, 0), 3);
    EXPECT_EQ(p.durableInt(keys::wcKOMatchNumber, 0), 2);
    EXPECT_FALSE(p.store.dirty());  // the winner went out with the same flush
    for (const char* f :
         {savefiles::wcTeamInfo, savefiles::wcSuper8TeamInfo, savefiles::wcSFTeamInfo, savefiles::wcfinalTeamInfo})
        EXPECT_TRUE(p.fileExists(f)) << f;

    auto next = p.nextRun();
    wcGameConstants& wc = next->ctx.wc;
    // Three stale rows that the load has to replace with the saved group of four.
    wc.wcPlayingTeams = field(3, "stale");
    wc.wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(wc.wctournamentSave, 1);
    EXPECT_EQ(wc.wcMatchNumber, 3);
    EXPECT_EQ(wc.wcknockoutMatch, 2);
    EXPECT_EQ(wc.wcPlayingTeams, s.group);
    EXPECT_EQ(wc.wcKOTeams, s.super8);
    EXPECT_EQ(wc.wcSFTeams, s.super4);
    EXPECT_EQ(wc.wcFinalTeams, s.final);
    EXPECT_EQ(next->ctx.controller.winningTeam, std::optional<std::string>("BRAs8"));
}

TEST(WorldCupProgress, CupOfOneTeamIsNotSavedAndNoWinnerIsStoredAsEmpty) {
    Progress one;
    one.ctx.wc.wcPlayingTeams = field(1);
    one.ctx.wc.wcSavetournamentStaticVariablesValue();
    EXPECT_TRUE(one.store.values().empty());
    EXPECT_FALSE(one.fileExists(savefiles::wcTeamInfo));

    Progress p;
    fillCup(p.ctx.wc, CupState{});
    // Makes sure the case is the intended one: no winner has been set before the save.
    ASSERT_FALSE(p.ctx.controller.winningTeam.has_value());
    p.ctx.wc.wcSavetournamentStaticVariablesValue();
    // The winner's key is written even without a winner, so a name from an earlier save cannot
    // stay behind in it.
    EXPECT_EQ(p.store.getString(keys::WinningTeam, "absent"), "");
}

TEST(WorldCupProgress, ResetClearsEverythingLocksTheCupAndReturnsToTheMainMenu) {
    Progress p;
    p.ctx.constants.unlockWorldCup();
    fillCup(p.ctx.wc, CupState{});
    p.ctx.wc.wctournamentSave = 1;
    p.ctx.controller.winningTeam = "T0g";
    p.ctx.wc.wcSavetournamentStaticVariablesValue();
    // A state other than the main menu, so that the change checked below must come from the reset.
    p.ctx.menu.state = MenuState::WORLDCUP_MENU;

    p.ctx.wc.wcQuitAndResetStaticVariables(p.world);
    const wcGameConstants& wc = p.ctx.wc;
    EXPECT_TRUE(wc.wcPlayingTeams.empty() && wc.wcKOTeams.empty() && wc.wcSFTeams.empty() && wc.wcFinalTeams.empty());
    EXPECT_EQ(wc.wcMatchNumber, 0);
    EXPECT_EQ(wc.wcknockoutMatch, 0);
    EXPECT_EQ(wc.wctournamentSave, 0);
    EXPECT_FALSE(p.ctx.constants.isWorldcupUnlocked());
    // The lock is checked on disk, while the zeros below are checked only in the store, where they
    // may still be pending.
    EXPECT_EQ(p.durableInt(keys::WORLDCUP, -1), 0);
    for (const char* k : {keys::wcSave, keys::wcMatchNumber, keys::wcKOMatchNumber})
        EXPECT_EQ(p.store.getInt(k, -1), 0) << k;
    EXPECT_EQ(p.store.getString(keys::WinningTeam, "absent"), "");
    EXPECT_EQ(p.ctx.menu.state, MenuState::MAIN_MENU);
    // No tick has run, so the load is only requested at this point and not yet carried out.
    EXPECT_TRUE(p.world.sceneLoadPending());

    // The group file is still there, but the cleared flag keeps it from loading.
    EXPECT_TRUE(p.fileExists(savefiles::wcTeamInfo));
    p.ctx.wc.wcLoadtournamentStaticVariablesValue();
    EXPECT_TRUE(p.ctx.wc.wcPlayingTeams.empty());
    EXPECT_TRUE(p.ctx.wc.wcKOTeams.empty());
}

// A damaged table never brings back a copy of an older save next to the newer ones: the load
// takes the copy of the committed save (here the staged one) and the cup stays one save.
TEST(WorldCupProgress, DamagedTableFallsBackToACopyOfTheSameSave) {
    Progress p;
    const CupState first;
    fillCup(p.ctx.wc, first);
    p.ctx.wc.wcSavetournamentStaticVariablesValue();
    CupState second;
    // Only this table differs between the two saves, so the knockout teams tell which save was
    // loaded: rows named T0later belong to the second, T0s8 to the first.
    second.super8 = field(8, "later");
    fillCup(p.ctx.wc, second);
    p.ctx.wc.wcSavetournamentStaticVariablesValue();
    // Overwrites the table's own file with three bytes, which leaves the load nothing usable
    // there.
    engine::testing::writeBytes(savefiles::pathOf(p.ctx, savefiles::wcSuper8TeamInfo), {1, 2, 3});

    auto next = p.nextRun();
    LogCapture log;
    next->ctx.wc.wcLoadtournamentStaticVariablesValue();
    EXPECT_EQ(next->ctx.wc.wcKOTeams, second.super8);
    EXPECT_EQ(next->ctx.wc.wcPlayingTeams, second.group);
    // The damaged file must be named in the log; how many lines mention it is left open.
    EXPECT_GE(log.count("wcSuper8TeamInfo.dat"), 1);
}

// ---------------------------------------------------------------- sudden-death series

TEST(SuddenDeathProgress, FreshInstallStartsAtMatchOneAndSavesWithoutAFlush) {
    Progress p;
    // A value other than 1, so the load is seen to replace the field when nothing is stored.
    p.ctx.ko.suddenDeathMatchNumber = 6;
    p.ctx.ko.LoadSuddenDeathTournament();
    EXPECT_EQ(p.ctx.ko.suddenDeathMatchNumber, 1);

    p.ctx.ko.suddenDeathMatchNumber = 5;
    p.ctx.ko.saveSuddenDeathTournament();
    // Has to be checked before nextRun, which writes the pending number to disk.
    EXPECT_FALSE(p.durableHas(keys::SuddenDeathMatchNumber));
    auto next = p.nextRun();  // the orderly exit writes it
    next->ctx.ko.LoadSuddenDeathTournament();
    EXPECT_EQ(next->ctx.ko.suddenDeathMatchNumber, 5);
}

TEST(SuddenDeathProgress, ResetStoresMatchOneLocksTheKnockoutAndMarksAWin) {
    Progress p;
    p.ctx.constants.unlockKnockout();
    p.ctx.ko.suddenDeathMatchNumber = 8;
    // Starts from 0 so that the 1 found afterwards is set by the reset.
    p.ctx.ko.isSuddenMatchWinner = 0;
    p.ctx.ko.SuddenDeathQuitAndResetStaticVariables();
    EXPECT_EQ(p.store.getInt(keys::SuddenDeathMatchNumber, -1), 1);
    EXPECT_EQ(p.durableInt(keys::KNOCKOUT, -1), 0);
    // Here the number is stored before the lock's flush and goes out with it, the reverse of the
    // tournament's reset, whose zeros miss that flush.
    EXPECT_EQ(p.durableInt(keys::SuddenDeathMatchNumber, -1), 1);  // flushed with the lock
    EXPECT_EQ(p.ctx.ko.isSuddenMatchWinner, 1);
    EXPECT_EQ(p.store.getInt(keys::isSuddenMatchWinner, -1), 1);
    EXPECT_EQ(p.ctx.ko.suddenDeathMatchNumber, 8);  // until the next load
}

// ---------------------------------------------------------------- everything at once

TEST(CompetitionReset, FullProfileResetLeavesTheStartingCoinsAndZeroProgress) {
    Progress p;
    // Moves the coins away from the starting 200, so the amount read in the next run shows that
    // the change is gone.
    p.ctx.constants.updateCoins(950);
    p.ctx.constants.unLockTournament();
    p.ctx.constants.unlockWorldCup();
    p.ctx.constants.tournamentPlayingTeams = field(10);
    p.ctx.constants.SavetournamentStaticVariablesValue();
    p.ctx.constants.knockoutPlayingTeams = std::vector<std::string>{"RCK", "WAR", "SUN"};
    p.ctx.constants.SaveKnockoutStaticVariablesValue();
    fillCup(p.ctx.wc, CupState{});
    p.ctx.wc.wcSavetournamentStaticVariablesValue();

    // The order matters: deleting comes first because the resets then write their starting values
    // into the empty store, and a later deletion would remove them again. The save at the end puts
    // the result on disk.
    p.store.deleteAll();
    resetAllCompetitions(p.ctx, p.world);
    p.store.save();

    auto next = p.nextRun();
    EXPECT_EQ(next->ctx.constants.getCoins(), 200);
    EXPECT_FALSE(next->ctx.constants.isTournamentUnlock());
    EXPECT_FALSE(next->ctx.constants.isWorldcupUnlocked());
    // With -1 as the default, each of these keys must really be stored. The sudden-death series is
    // the exception to the zeros: it starts at match 1 with its winner flag at 1.
    const std::pair<const char*, int> expected[] = {{keys::tournamentSave, 0},
                                                    {keys::tournamentMatchNumber, 0},
                                                    {keys::knockoutSave, 0},
                                                    {keys::knockoutMatchNumber, 0},
                                                    {keys::wcSave, 0},
                                                    {keys::wcMatchNumber, 0},
                                                    {keys::wcKOMatchNumber, 0},
                                                    {keys::SuddenDeathMatchNumber, 1},
                                                    {keys::isSuddenMatchWinner, 1},
                                                    {keys::TOURNAMENT, 0},
                                                    {keys::KNOCKOUT, 0},
                                                    {keys::WORLDCUP, 0}};
    for (const auto& [key, value] : expected) EXPECT_EQ(next->store.getInt(key, -1), value) << key;
    // The ladder's names went with the deletion, and the resets write none back.
    EXPECT_FALSE(next->store.hasKey(keys::knockoutPlayingTeams(0)));
    EXPECT_EQ(p.ctx.menu.state, MenuState::MAIN_MENU);

    // Both save flags are 0 now, so the loads leave the tables empty whatever standings files are
    // still in the directory.
    next->ctx.constants.LoadtournamentStaticVariablesValue();
    next->ctx.wc.wcLoadtournamentStaticVariablesValue();
    EXPECT_TRUE(next->ctx.constants.tournamentPlayingTeams.empty());
    EXPECT_TRUE(next->ctx.wc.wcPlayingTeams.empty());
}

}  // namespace
