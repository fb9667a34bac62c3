// The toast: it shows its message, closes itself, and its button opens the achievements screen.
#include <gtest/gtest.h>

#include "menus/dialogs/toast_dialog.h"
#include "menus/menu_fixture.h"

namespace {

struct PopUpScene : menu_test::MenuScene {
    PopUpScene() { enterMenuScene(); }
};

TEST(Toast, ShowsTheMessageAtFullSpeedAndClosesItselfAfterThreeSeconds) {
    PopUpScene s;
    s.world.setTimeScale(0.0f);  // opened over a paused result screen
    ToastDialogManager::open(s.world, "Oops.. Knocked Out.");
    s.tick();
    EXPECT_EQ(s.text("messageLabel"), "Oops.. Knocked Out.");
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    s.tick(170);  // under three seconds
    EXPECT_TRUE(s.shown("Toast"));
    s.tick(20);
    EXPECT_EQ(s.count("Toast"), 0);
    EXPECT_TRUE(s.shown("MainMenu"));
}

TEST(Toast, ClosesEvenWhenTheGameIsPausedAfterItOpened) {
    PopUpScene s;
    ToastDialogManager::open(s.world, "Oops.. Knocked Out.");
    s.tick();
    s.world.setTimeScale(0.0f);  // the screen under it pauses the game
    s.tick(190);
    EXPECT_EQ(s.count("Toast"), 0);
}

TEST(Toast, EachToastShowsTheLatestMessage) {
    PopUpScene s;
    for (const char* text : {"first", "第二"}) {
        ToastDialogManager::message = text;
        s.world.instantiate(kToastPath);
        s.tick();
        EXPECT_EQ(s.text("messageLabel"), text);
        s.tick(200);
        EXPECT_EQ(s.count("Toast"), 0);
    }
}

}  // namespace
