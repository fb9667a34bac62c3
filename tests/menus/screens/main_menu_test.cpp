// The main menu's buttons: each writes the menu state and mode, asks for its ad, and opens its
// screen in place of the main menu; the back key quits.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/text_input.h"
#include "menus/menu_fixture.h"
#include "menus/screens/main_menu.h"
#include "profile/keys.h"

namespace {

using menu_test::MenuScene;

// Compares whole names, so a screen whose name merely includes the wanted one does not count.
bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Runs one table row per button, each in a scene of its own, so the state, mode and host calls
// left by one button cannot satisfy the checks of the next.
TEST(MainMenu, EachButtonWritesStateAndModeAsksItsAdAndSwitchesTheScreen) {
    struct Case {
        const char* button;
        const char* handler;
        const char* ad;  // host operations asked, in order, comma-free single name or ""
        MenuState state;
        GameMode mode;
        const char* opens;
        // True for the settings row alone, because the settings open as an overlay on top of the
        // main menu while the other rows replace it.
        bool mainMenuStays;
    };
    const Case cases[] = {
        {"QuickMatchButton", "OpenQuickGame", "QuickStartAD", MenuState::VERSUS_MENU, GameMode::QUICK_MATCH,
         "VersusMenu", false},
        {"CareerButton", "OpenCareerModeClicked", "CareerAD", MenuState::SELECTION_MENU, GameMode::NONE,
         "SelectionMenu", false},
        {"StoryModeButton", "StoryModeButtonClicked", "", MenuState::STORY_MENU, GameMode::STORY, "StoryModeMenu",
         false},
        {"MapModeButton", "MapModeButtonClicked", "", MenuState::STORY_MENU, GameMode::STORY, "MapMenu", false},
        {"KitButton", "kitSelectionMenu", "DressingAD", MenuState::MAIN_MENU, GameMode::NONE, "TeamKitMenu", false},
        {"AchievementsButton", "openPlayersAchievementMenu", "", MenuState::ACHIEVEMENT_MENU, GameMode::NONE,
         "PlayerAchievementsMenu", false},
        {"StadiumButton", "openStadiumSelectionMenu", "", MenuState::STADIUM_SELECTION_MENU, GameMode::NONE,
         "StadiumSelectMenu", false},
        {"SettingButton", "SettingsButtonClicked", "ShowAD", MenuState::MAIN_MENU, GameMode::NONE, "SettingsMenu",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        MenuScene s;
        s.ctx.constants.saveMySelectedTeam("America", 7);  // story and map need a team
        s.enterMenuScene();
        EXPECT_EQ(s.handlerOf(c.button), c.handler);
        ASSERT_TRUE(s.click(c.button));
        EXPECT_EQ(s.ctx.menu.state, c.state);
        // Holds also for the kit and settings rows, where the state itself stays MAIN_MENU: the
        // button records the previous state even though the current one does not change.
        EXPECT_EQ(s.ctx.menu.previousState, MenuState::MAIN_MENU);
        EXPECT_EQ(s.ctx.modes.mode, c.mode);
        const auto open = s.openScreens();
        EXPECT_TRUE(contains(open, c.opens));
        EXPECT_EQ(contains(open, "MainMenu"), c.mainMenuStays);
        if (*c.ad) {
            // Must stop the test here when nothing was asked, because front() on an empty vector
            // is undefined.
            ASSERT_FALSE(s.host.calls.empty());
            // Only the first call is compared, since a button may ask for more. The settings
            // button asks ShowAD and then five further operations, which the settings test below
            // lists in full.
            EXPECT_EQ(s.host.calls.front(), c.ad);
        } else {
            EXPECT_TRUE(s.host.calls.empty());
        }
    }
}

// The counterpart of the story and map rows above: without saveMySelectedTeam the same two buttons
// lead to the team selection. The first choice of a team therefore comes before either mode can
// open.
TEST(MainMenu, StoryAndMapAskAFreshProfileForItsTeamFirst) {
    for (const char* button : {"StoryModeButton", "MapModeButton"}) {
        SCOPED_TRACE(button);
        MenuScene s;
        s.enterMenuScene();
        ASSERT_TRUE(s.click(button));
        EXPECT_EQ(s.ctx.menu.state, MenuState::TEAM_SELECTION_MENU);
        EXPECT_TRUE(contains(s.openScreens(), "RegionTeamSelectionMenu"));
        EXPECT_FALSE(contains(s.openScreens(), "MainMenu"));
    }
}

TEST(MainMenu, SettingsAsksForBothHostPagesAndGoesOnWhenTheyFail) {
    MenuScene s;
    s.enterMenuScene();
    // From here the host refuses its calls. The list below still has to hold all six operations in
    // this order, so a refusal neither ends the sequence nor keeps the overlay from opening.
    s.host.accepts = false;
    ASSERT_TRUE(s.click("SettingButton"));
    // Then the publisher's elements on the overlay register (and hide, refused).
    EXPECT_EQ(s.host.calls,
              (std::vector<std::string>{"ShowAD", "ShowCP", "SetMoreGame", "SetPolicy", "SetEmail", "SetZhuxiao"}));
    EXPECT_TRUE(s.shown("SettingsMenu"));
}

TEST(MainMenu, TrainingStartsTheMatchBehindTheLoadingOverlay) {
    MenuScene s;
    s.enterMenuScene();
    ASSERT_TRUE(s.click("TrainingButton"));
    EXPECT_EQ(s.ctx.modes.mode, GameMode::TRAINING);
    // Compares the whole list, so the training button may ask for this one ad and nothing else.
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"TrainAD"}));
    EXPECT_TRUE(s.world.sceneLoadPending());
}

TEST(MainMenu, OpeningPutsTheGameBackToSpeedAndRecordsTheFirstMatch) {
    MenuScene s;
    // Stops the clock before the scene opens, so the 1.0 checked below can only come from the main
    // menu's opening.
    s.world.setTimeScale(0.0f);
    s.enterMenuScene();
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    // The fallback is 0, so the check fails if the key was not written at all.
    EXPECT_EQ(s.store.getInt(keys::FirstMatch, 0), 1);
    EXPECT_FALSE(s.shown("hand"));
}

TEST(MainMenu, ProfileToolsDeleteTheTutorialKeyOrEverythingAndReloadTheMenus) {
    MenuScene s;
    s.enterMenuScene();
    auto* menu = s.object("MainMenu")->getComponent<MainMenuListener>();
    s.store.setInt(keys::TutorialGuide, 1);
    s.store.setInt(keys::COINS_KEY, 500);
    menu->deleteTutorialKey();
    EXPECT_FALSE(s.store.hasKey(keys::TutorialGuide));
    EXPECT_EQ(s.coins(), 500);
    EXPECT_TRUE(s.world.sceneLoadPending());
    // Lets the pending reload finish, so that the pending load checked at the end belongs to
    // clearPlayerPrefs and not to the first call.
    s.tick(3);

    // This count is held in memory, outside the store. Clearing the store alone would leave it at
    // 4, so clearPlayerPrefs has to reset it as well.
    s.ctx.constants.tournamentMatchNumber = 4;
    // Fetches the listener again instead of using the earlier pointer, because the menus were
    // reloaded in between and that pointer may refer to a destroyed component.
    s.object("MainMenu")->getComponent<MainMenuListener>()->clearPlayerPrefs();
    EXPECT_FALSE(s.store.hasKey(keys::COINS_KEY));
    EXPECT_EQ(s.ctx.constants.tournamentMatchNumber, 0);
    EXPECT_TRUE(s.world.sceneLoadPending());
}

TEST(MainMenu, BackKeyQuitsButNotWhileTheNameIsBeingTyped) {
    MenuScene s;
    s.enterMenuScene();
    ASSERT_TRUE(s.click("NameLabel"));  // editing the player's name
    s.pressKey(engine::Key::Escape);
    EXPECT_FALSE(s.world.quitRequested());
    s.tick();
    // Ends the edit by deselecting the field. The second Escape is then the same key on the same
    // menu, and the only difference is that no name is being typed.
    s.object("NameLabel")->getComponent<engine::TextInput>()->setSelected(false);
    s.pressKey(engine::Key::Escape);
    EXPECT_TRUE(s.world.quitRequested());
}

}  // namespace
