// The header bar: coins kept current, the player's name edited and stored, home and settings.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/text_input.h"
#include "menus/menu_fixture.h"
#include "menus/screens/header_menu.h"
#include "profile/keys.h"

namespace {

// Enters the menu scene in the constructor, with nothing stored by the test beforehand. A test
// that needs stored values to be there when the menus open must use MenuScene and call
// enterMenuScene itself, as the first test does.
struct HeaderScene : menu_test::MenuScene {
    HeaderScene() { enterMenuScene(); }
    // Looks the field up on each call instead of keeping a pointer. Both the object and its
    // component are dereferenced unchecked, so NameLabel must exist at the time of the call.
    engine::TextInput& nameField() { return *object("NameLabel")->getComponent<engine::TextInput>(); }
};

TEST(HeaderMenu, ShowsTheStoredNameAndTheCoinsEveryFrame) {
    menu_test::MenuScene s;
    s.store.setString(keys::playerName, "小明");
    s.store.setInt(keys::COINS_KEY, 75);
    s.enterMenuScene();
    EXPECT_EQ(s.text("NameText"), "小明");
    EXPECT_EQ(s.text("coinsLabel"), "75");
    // The new amount goes through the constants, not straight into the label. The label is read
    // after a tick because the header copies the amount during its frame update, so 75 becomes 95
    // only then.
    s.ctx.constants.updateCoins(95);
    s.tick();
    EXPECT_EQ(s.text("coinsLabel"), "95");
    EXPECT_NE(s.world.findWithTag("HeaderMenu"), nullptr);
}

TEST(HeaderMenu, EditingShowsTheTickAndSubmittingStoresTheName) {
    HeaderScene s;
    EXPECT_EQ(s.sprite("SaveNameButton"), "MOre");
    ASSERT_TRUE(s.click("NameLabel"));
    EXPECT_EQ(s.sprite("SaveNameButton"), "Tick");
    // Starts the edit from an empty text, so the stored name can be compared with exactly what is
    // inserted next.
    s.nameField().setText("");
    s.nameField().insertText("Ace 23");
    s.tick();
    EXPECT_FALSE(s.store.hasKey(keys::playerName)) << "nothing is stored while typing";
    ASSERT_TRUE(s.click("SaveNameButton"));  // ends the edit as Return does
    EXPECT_EQ(s.store.getString(keys::playerName, ""), "Ace 23");
    EXPECT_EQ(s.sprite("SaveNameButton"), "MOre");
}

TEST(HeaderMenu, TheNameIsCutToItsLimit) {
    HeaderScene s;
    ASSERT_TRUE(s.click("NameLabel"));
    // The input is 18 characters, ten and then eight, and the expected name is the first 16. Each
    // of these characters takes three bytes in UTF-8, so the limit has to count characters and not
    // bytes.
    s.nameField().insertText("一二三四五六七八九十一二三四五六七八");
    s.nameField().submit();
    s.tick();
    EXPECT_EQ(s.store.getString(keys::playerName, ""), "一二三四五六七八九十一二三四五六");
}

TEST(HeaderMenu, HomeDoesNothingOnTheMainMenuAndReturnsThereFromAnyOther) {
    HeaderScene s;
    ASSERT_TRUE(s.click("HomeButton"));
    EXPECT_FALSE(s.world.sceneLoadPending());
    ASSERT_TRUE(s.click("CareerButton"));
    ASSERT_TRUE(s.click("HomeButton"));
    EXPECT_EQ(s.ctx.menu.state, MenuState::MAIN_MENU);
    s.tick(3);
    EXPECT_EQ(s.openScreens(), (std::vector<std::string>{"MainMenu"}));
}

TEST(HeaderMenu, SettingsOpensTheOverlayWithoutAds) {
    HeaderScene s;
    ASSERT_TRUE(s.click("HeaderSettingsButton"));
    EXPECT_TRUE(s.shown("SettingsMenu"));
    // Only the publisher's elements on the overlay register with the host.
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"SetMoreGame", "SetPolicy", "SetEmail", "SetZhuxiao"}));
}

TEST(HeaderMenu, UpdateTeamShowsTheTeamFlagAndLogsTheChange) {
    HeaderScene s;
    engine::LogCapture log;
    // Calls the listener directly, without a team screen. The expected log line is the fixed
    // prefix followed at once by the team, with no space between them.
    s.object("HeaderMenu")->getComponent<HeaderBarListener>()->updateTeam();
    EXPECT_TRUE(log.contains("Team change successfully..." + s.ctx.constants.mySelectedTeam));
    EXPECT_EQ(s.sprite("teamFlag"), s.ctx.constants.mySelectedTeam);
}

}  // namespace
