// The settings overlay: switches that show and store the settings, the resets behind their
// confirm dialog, changing the team and the tutorial pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/dialogs/alert_dialog.h"
#include "menus/menu_fixture.h"
#include "menus/screens/settings_menu.h"
#include "profile/keys.h"

namespace {

// Opens the settings over the main menu by the button a player would press, then runs a frame.
// Values the switches should show on opening must be stored earlier, so the first test builds its
// scene by hand.
struct SettingsScene : menu_test::MenuScene {
    SettingsScene() {
        enterMenuScene();
        EXPECT_TRUE(click("SettingButton"));
        tick();
    }
};

// Pairs a switch with the setting it stores. The name serves both as the object's name and as the
// name of its click handler.
struct Switch {
    const char* name;
    const char* key;
};
const Switch kSwitches[] = {
    {"MusicStatus", keys::soundEnabled},
    {"facebookShareStatus", keys::FacebookSharing},
    {"EveryPlayStatus", keys::EveryPlay},
    {"AutoEveryPlayReplayStatus", keys::AutoReplay},
};

TEST(SettingsMenu, SwitchesShowTheStoredSettingsAndTheTeamFlag) {
    for (const int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        menu_test::MenuScene s;
        // Stored before the scene opens, so the sprites checked below must come from the store and
        // not from a press.
        for (const Switch& sw : kSwitches) s.store.setInt(sw.key, stored);
        s.store.setInt(keys::soundEnabled, 1);  // the music switch is checked on its own below
        s.enterMenuScene();
        ASSERT_TRUE(s.click("SettingButton"));
        s.tick();
        for (const Switch& sw : kSwitches) {
            if (sw.key == keys::soundEnabled) continue;
            EXPECT_EQ(s.sprite(sw.name), stored ? "BtnOn" : "BtnOff") << sw.name;
        }
        EXPECT_EQ(s.sprite("MusicStatus"), "BtnOn");
        EXPECT_EQ(s.sprite("selectedTeam"), s.ctx.constants.mySelectedTeam);
        EXPECT_FALSE(s.shown("hand"));
    }
}

TEST(SettingsMenu, EachSwitchStoresItsSettingAndASecondPressRestoresIt) {
    for (const Switch& sw : kSwitches) {
        SCOPED_TRACE(sw.name);
        SettingsScene s;
        // Takes the starting position from the screen, so the test does not depend on the default
        // of each setting.
        const std::string before = s.sprite(sw.name);
        EXPECT_EQ(s.handlerOf(sw.name), sw.name);
        ASSERT_TRUE(s.click(sw.name));
        EXPECT_NE(s.sprite(sw.name), before);
        // The expected value follows the sprite, 1 for BtnOn and 0 for BtnOff. The fallback of -1
        // matches neither, so a setting that was never written fails.
        EXPECT_EQ(s.store.getInt(sw.key, -1), s.sprite(sw.name) == "BtnOn" ? 1 : 0);
        ASSERT_TRUE(s.click(sw.name));
        EXPECT_EQ(s.sprite(sw.name), before);
        EXPECT_EQ(s.store.getInt(sw.key, -1), before == "BtnOn" ? 1 : 0);
    }
}

TEST(SettingsMenu, ReplayRecordingCarriesAutomaticReplaysWithIt) {
    SettingsScene s;
    // The test relies on a new profile having replay recording on. It stops here otherwise, since
    // the first press would then turn both switches on.
    ASSERT_EQ(s.sprite("EveryPlayStatus"), "BtnOn");
    ASSERT_TRUE(s.click("EveryPlayStatus"));
    EXPECT_EQ(s.sprite("AutoEveryPlayReplayStatus"), "BtnOff");
    EXPECT_EQ(s.store.getInt(keys::EveryPlay, -1), 0);
    EXPECT_EQ(s.store.getInt(keys::AutoReplay, -1), 0);
    ASSERT_TRUE(s.click("EveryPlayStatus"));
    EXPECT_EQ(s.sprite("AutoEveryPlayReplayStatus"), "BtnOn");
    EXPECT_EQ(s.store.getInt(keys::EveryPlay, -1), 1);
    EXPECT_EQ(s.store.getInt(keys::AutoReplay, -1), 1);
}

TEST(SettingsMenu, MusicSwitchStopsAndStartsTheMenuMusic) {
    SettingsScene s;
    // Music must be playing at the start, or the silence after the first press would prove
    // nothing.
    ASSERT_TRUE(s.musicPlaying());
    ASSERT_TRUE(s.click("MusicStatus"));
    EXPECT_FALSE(s.musicPlaying());
    ASSERT_TRUE(s.click("MusicStatus"));
    EXPECT_TRUE(s.musicPlaying());
}

// A profile in the middle of both competitions.
void midCompetition(menu_test::MenuScene& s) {
    s.store.setInt(keys::SuddenDeathMatchNumber, 5);
    s.store.setInt(keys::KNOCKOUT, 1);
    s.store.setInt(keys::TOURNAMENT, 1);
    s.store.setInt(keys::tournamentMatchNumber, 4);
    // The match number is kept in the store and in memory. Both are set to 4, so the two agree
    // before a reset.
    s.ctx.constants.tournamentMatchNumber = 4;
}

TEST(SettingsMenu, ResetsAskFirstAndClearOnlyTheirOwnCompetition) {
    struct Case {
        const char* button;
        const char* text;
        // Selects the side that must be cleared, while the other must keep its values. The
        // knockout goes from match 5 back to 1 and keeps tournament match 4; the tournament goes
        // from 4 back to 0 and keeps knockout match 5.
        bool knockout;
    };
    for (const Case c : {Case{"ResetKnockoutButton", "你将失去所有的进步 ? ", true},
                         Case{"ResetTournamentButton", "你将失去所有的进步 ?", false}}) {
        SCOPED_TRACE(c.button);
        SettingsScene s;
        midCompetition(s);
        ASSERT_TRUE(s.click(c.button));
        s.tick();
        // The two questions differ only by a space at the end, which this exact comparison
        // includes.
        EXPECT_EQ(s.text("descriptionLabel"), c.text);
        EXPECT_FALSE(s.shown("winningAmountWidget"));
        ASSERT_TRUE(s.click("closeButton"));
        EXPECT_EQ(s.store.getInt(keys::SuddenDeathMatchNumber, 0), 5) << "closing changes nothing";
        EXPECT_EQ(s.store.getInt(keys::tournamentMatchNumber, 0), 4);

        // Asks again after the close, so the confirmation below answers a new question and the
        // first one must not have blocked it.
        ASSERT_TRUE(s.click(c.button));
        s.tick();
        ASSERT_TRUE(s.click("okButton"));
        EXPECT_EQ(s.store.getInt(keys::SuddenDeathMatchNumber, 0), c.knockout ? 1 : 5);
        EXPECT_EQ(s.store.getInt(keys::KNOCKOUT, 0), c.knockout ? 0 : 1);
        EXPECT_EQ(s.store.getInt(keys::tournamentMatchNumber, 0), c.knockout ? 4 : 0);
        EXPECT_EQ(s.store.getInt(keys::TOURNAMENT, 0), c.knockout ? 1 : 0);
        EXPECT_EQ(s.ctx.menu.state, MenuState::SETTING_MENU);
        EXPECT_TRUE(s.shown("SettingsMenu")) << "the overlay stays";

        // A later question from elsewhere resets nothing again.
        midCompetition(s);
        // Opens a question that belongs to no reset. The progress was put back just before, so a
        // reset handler still subscribed would show as 5 falling to 1 or 4 falling to 0.
        AlertDialogManager::open(s.world, "other", false);
        s.tick();
        ASSERT_TRUE(s.click("okButton"));
        EXPECT_EQ(s.store.getInt(keys::SuddenDeathMatchNumber, 0), 5);
        EXPECT_EQ(s.store.getInt(keys::tournamentMatchNumber, 0), 4);
    }
}

TEST(SettingsMenu, ClosingTheOverlayUnsubscribesItsOpenQuestion) {
    SettingsScene s;
    midCompetition(s);
    ASSERT_TRUE(s.click("ResetKnockoutButton"));
    s.tick();
    // Closes the overlay while its question is still open. The listener has to unsubscribe as it
    // goes, or the okButton press below would still run the reset for a settings screen that no
    // longer exists.
    s.object("SettingsMenu")->getComponent<SettingsMenuListener>()->CloseDialog();
    s.tick();
    EXPECT_EQ(s.count("SettingsMenu"), 0);
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(s.store.getInt(keys::SuddenDeathMatchNumber, 0), 5);
}

TEST(SettingsMenu, ChangeTeamReplacesTheMainMenuAndTheOverlay) {
    SettingsScene s;
    ASSERT_TRUE(s.click("ChangeTeamButton"));
    EXPECT_EQ(s.ctx.menu.state, MenuState::TEAM_SELECTION_MENU);
    EXPECT_EQ(s.ctx.menu.previousState, MenuState::SETTING_MENU);
    // Compares the full list, so neither the main menu nor the overlay may remain beside the team
    // selection.
    EXPECT_EQ(s.openScreens(), (std::vector<std::string>{"RegionTeamSelectionMenu"}));
}

TEST(SettingsMenu, TutorialOpensOverTheSettingsAndCloseLeavesTheMainMenu) {
    SettingsScene s;
    ASSERT_TRUE(s.click("TutorialButton"));
    EXPECT_TRUE(s.shown("TutorialMenu"));
    EXPECT_TRUE(s.shown("SettingsMenu"));
    // Removes the tutorial pages directly instead of through a button of their own, which leaves
    // the settings as the overlay that closeButton has to close.
    s.world.destroy(*s.object("TutorialMenu"));
    s.tick();
    ASSERT_TRUE(s.click("closeButton"));
    EXPECT_EQ(s.count("SettingsMenu"), 0);
    EXPECT_TRUE(s.shown("MainMenu"));
}

}  // namespace
