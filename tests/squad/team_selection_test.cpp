// Choosing the player's team: the region screen stores region and index and shows the team at
// once; a fresh profile goes on to the team screen; the team screen's kit buttons wrap; the
// confirmed change of team abandons the four competitions and touches nothing else; the
// two-sided picker never shows one team on both sides.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/sprite.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/screen_fixture.h"
#include "menus/screen_paths_fixture.h"
#include "profile/keys.h"
#include "squad/team_selection/region_team_selection_menu.h"
#include "squad/team_selection/team_select_menu.h"
#include "squad/team_selection/team_selection_manager.h"

namespace {

struct TeamScreens : screen_test::ScreenWorld {
    TeamScreens() {
        registerRegionTeamSelectionMenu(world);
        registerTeamSelectMenu(world);
        registerAlertDialog(world);
        for (const char* path : {"Menus/BuildTeamMenu", "Menus/FriendlyMatchMenu"}) screen_test::standIn(world, path);
    }
    // The two frames let the screen start before a test reads or clicks anything on it.
    void open(const std::string& path) {
        world.instantiate(path);
        tick(2);
    }
    // Rounds down to whole frames and adds one, so 0.6 s is 37 frames and a wait is never short.
    void seconds(float s) { tick(static_cast<int>(s * 60.0f) + 1); }
    // Takes the full path from the root, which the numbered list entries need. A missing or hidden
    // object gives false, so the test fails at its assertion instead of using a null pointer.
    bool pressPath(const std::string& path) {
        engine::GameObject* g = world.find(path);
        return g && ui.click(*g);
    }
};

// Nothing is stored beforehand, and that makes this a first choice: the screen continues to the
// team screen instead of going home.
TEST(RegionTeamSelectionMenu, AFreshProfilePicksATeamAndGoesOnToTheTeamScreen) {
    TeamScreens s;
    s.open("Menus/RegionTeamSelectionMenu");
    // It always opens on the European list.
    EXPECT_EQ(screen_test::textAt(s.world, "RegionTeamSelectionMenu/countryList/3/Name"), "我方队");
    EXPECT_NE(s.world.find("RegionTeamSelectionMenu/countryList/12"), nullptr);

    ASSERT_TRUE(s.click("Africa"));
    s.tick();
    // The same slot is read before and after the region button is pressed, so a list that was not
    // refilled would still show the European name.
    EXPECT_EQ(screen_test::textAt(s.world, "RegionTeamSelectionMenu/countryList/3/Name"), "P队");
    EXPECT_EQ(s.world.find("RegionTeamSelectionMenu/countryList/8"), nullptr) << "Africa has seven teams";

    ASSERT_TRUE(s.pressPath("RegionTeamSelectionMenu/countryList/3"));
    s.tick();
    EXPECT_EQ(s.store.getString(keys::myRegion), "Africa");
    // List entries are numbered from 1, the stored index from 0: tapping entry 3 saves 2.
    EXPECT_EQ(s.store.getInt(keys::mySelectedTeam), 2);
    EXPECT_EQ(s.ctx.controller.team1Name, "P队");
    EXPECT_EQ(s.ctx.constants.mySelectedTeam, "我方队");
    // The choice was already stored one frame after the tap, but the screen stays a little longer
    // to show it. The wait covers that delay.
    s.seconds(0.6f);
    EXPECT_EQ(s.world.find("RegionTeamSelectionMenu"), nullptr);
    EXPECT_NE(s.world.find("TeamSelectMenu"), nullptr) << "a first choice goes on to kit and flag";
}

TEST(RegionTeamSelectionMenu, AChangedTeamReturnsHome) {
    TeamScreens s;
    // A team saved before the screen opens is what turns the next tap into a change of team. The
    // same tap then leads to the main menu, not to kit and flag.
    s.ctx.constants.saveMySelectedTeam("America", 7);
    s.open("Menus/RegionTeamSelectionMenu");
    ASSERT_TRUE(s.click("League2"));
    s.tick();
    ASSERT_TRUE(s.pressPath("RegionTeamSelectionMenu/countryList/4"));
    s.seconds(0.6f);
    EXPECT_EQ(s.ctx.controller.team1Name, "WLV队");
    EXPECT_NE(s.object("MainMenu"), nullptr);
    EXPECT_EQ(s.world.find("RegionTeamSelectionMenu"), nullptr);
}

TEST(TeamSelectMenu, KitButtonsWrapAndAreStoredAtOnce) {
    TeamScreens s;
    // The kit is stored before the screen opens, so the first press starts from the last one. Kits
    // run from 1 to 12: up from 12 gives 1, and down from 1 gives 12 again.
    s.store.setInt(keys::MyUniform, 12);
    s.open("Menus/TeamSelectMenu");
    ASSERT_TRUE(s.click("UniformUpButton"));
    EXPECT_EQ(s.store.getInt(keys::MyUniform), 1);
    ASSERT_TRUE(s.click("UniformDownButton"));
    EXPECT_EQ(s.store.getInt(keys::MyUniform), 12);
    // Tapping a kit directly must reach both the store and the number on screen, the same two
    // places the arrows keep in step.
    ASSERT_TRUE(s.pressPath("TeamSelectMenu/Kit/Kits/5"));
    EXPECT_EQ(s.store.getInt(keys::MyUniform), 5);
    EXPECT_EQ(s.text("uniformNo"), "5");
}

TEST(TeamSelectMenu, AConfirmedChangeOfTeamResetsTheCompetitionsAndNothingElse) {
    TeamScreens s;
    engine::SettingsStore& st = s.store;
    // A profile in the middle of everything.
    st.setString(keys::myRegion, "Africa");
    st.setInt(keys::mySelectedTeam, 2);
    // All the flags are set to 1, so a competition the reset forgets stays visible as a 1.
    for (const char* flag : {keys::tournamentSave, keys::knockoutSave, keys::wcSave, keys::TOURNAMENT, keys::WORLDCUP})
        st.setInt(flag, 1);
    st.setInt(keys::tournamentMatchNumber, 4);
    st.setInt(keys::knockoutMatchNumber, 2);
    st.setInt(keys::wcMatchNumber, 2);
    st.setInt(keys::SuddenDeathMatchNumber, 5);
    st.setInt(keys::isSuddenMatchWinner, 0);
    // From here on the keys have nothing to do with the competitions: coins, kit, name, unlocked
    // levels, stars and matches won. They are here to show that the reset leaves them alone.
    st.setInt(keys::COINS_KEY, 345);
    st.setInt(keys::MyUniform, 9);
    st.setString(keys::playerName, "Ann");
    for (const char* key : {"America", "America_3", "Story_0__Level_2", "LevelMap_1_Stars"}) st.setInt(key, 1);
    st.setInt("STARS_America_2", 3);
    st.setInt(keys::MatchedWon, 6);
    // This is a copy taken before the screen opens, so a key written merely by opening it would be
    // caught as well.
    const auto before = st.values();

    s.open("Menus/TeamSelectMenu");
    s.ctx.constants.selectedContinent = "Africa";
    // The button only brings up the question; the reset follows from okButton. Each press gets two
    // frames so that the dialog can open and its answer can take effect.
    ASSERT_TRUE(s.click("changeTeamButton"));
    s.tick(2);
    ASSERT_TRUE(s.click("okButton"));
    s.tick(2);

    EXPECT_EQ(st.getInt(keys::tournamentSave), 0);
    EXPECT_EQ(st.getInt(keys::TOURNAMENT), 0);
    EXPECT_EQ(st.getInt(keys::knockoutSave), 0);
    EXPECT_EQ(st.getInt(keys::wcSave), 0);
    EXPECT_EQ(st.getInt(keys::WORLDCUP), 0);
    // Sudden death goes back to match 1, not to 0 like the saved flags.
    EXPECT_EQ(st.getInt(keys::SuddenDeathMatchNumber), 1);
    EXPECT_EQ(st.getString(keys::myRegion), "Africa");
    EXPECT_EQ(st.getInt(keys::mySelectedTeam), 2) << "the team chosen in the region is kept";

    // Only the competitions' own keys may have changed.
    const std::set<std::string> competitionKeys = {keys::tournamentSave,
                                                   keys::tournamentMatchNumber,
                                                   keys::TOURNAMENT,
                                                   keys::knockoutSave,
                                                   keys::knockoutMatchNumber,
                                                   keys::KNOCKOUT,
                                                   keys::wcSave,
                                                   keys::wcMatchNumber,
                                                   keys::wcKOMatchNumber,
                                                   keys::WinningTeam,
                                                   keys::WORLDCUP,
                                                   keys::SuddenDeathMatchNumber,
                                                   keys::isSuddenMatchWinner,
                                                   keys::knockoutPlayingTeams(0),
                                                   keys::knockoutPlayingTeams(1),
                                                   keys::knockoutPlayingTeams(2)};
    // This direction finds keys that are new or have changed. A key missing from the earlier copy
    // must stop the test, because the line after it reads through the iterator.
    for (const auto& [key, value] : st.values()) {
        if (competitionKeys.count(key)) continue;
        auto was = before.find(key);
        ASSERT_NE(was, before.end()) << "new key " << key;
        EXPECT_EQ(was->second, value) << key;
    }
    // The opposite direction finds keys that have vanished, which the loop above cannot see. It
    // includes the competitions' own keys: they may get new values but must not be deleted.
    for (const auto& [key, value] : before) EXPECT_TRUE(st.hasKey(key)) << "lost " << key;
}

TEST(TeamSelectionManager, TheTwoSidesNeverShowTheSameTeam) {
    TeamScreens s;
    engine::GameObject& g = s.world.createObject("Picker");
    auto& picker = g.addComponent<TeamSelectionManager>();
    // The picker stands alone without a screen, so the test supplies the list and both indexes
    // that a screen would otherwise hold.
    picker.arrayOfTeamLogo = ControllerScript::getArrayOfTeams();
    picker.indexOfTeam1 = 1;
    picker.indexOfTeam2 = 0;
    // Stepping back from 1 lands on 0, which side 2 holds, so the picker steps again and wraps to
    // 11, the last of the twelve entries.
    picker.selectPreviousTeam(1);
    EXPECT_EQ(picker.indexOfTeam1, 11) << "skips side 2's entry and wraps";
    EXPECT_EQ(s.ctx.constants.mySelectedTeam, "6ERS");
    picker.indexOfTeam1 = 3;
    picker.indexOfTeam2 = 4;
    // From 3 the next entry is 4, taken by side 2, so side 1 goes to 5. Side 2 then moves from 4,
    // finds 5 taken and stops at 6. The second step relies on the first having left side 1 at 5.
    picker.selectNextTeam(1);
    EXPECT_EQ(picker.indexOfTeam1, 5);
    picker.selectNextTeam(2);
    EXPECT_EQ(picker.indexOfTeam2, 6) << "side 2 skips side 1's entry too";
    EXPECT_EQ(s.ctx.controller.team2Name, "CLP");
    picker.indexOfTeam1 = 11;
    picker.indexOfTeam2 = 0;
    picker.selectNextTeam(1);
    // From 11 the next entry wraps to 0, which is taken, and so becomes 1. The remainder is
    // compared because the test cares which team is shown, not whether the index itself was
    // brought back under 12.
    EXPECT_EQ(picker.indexOfTeam1 % 12, 1) << "wraps past the last entry";
}

}  // namespace
