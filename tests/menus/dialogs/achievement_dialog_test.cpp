// The achievement pop-up: it scales in and closes itself; its button (and the toast's) opens the
// achievements screen.
#include <gtest/gtest.h>

#include "menus/dialogs/achievement_dialog.h"
#include "menus/dialogs/toast_dialog.h"
#include "menus/menu_fixture.h"

namespace {

// Opens the achievement pop-up and the toast over the menu scene, then ticks frames or clicks the
// button to see how they close and where they lead. The constructor enters the menu scene first,
// because both dialogs are opened on top of it.
struct PopUpScene : menu_test::MenuScene {
    PopUpScene() { enterMenuScene(); }
};

TEST(AchievementPopUp, ScalesInOverTwoSecondsThenCloses) {
    PopUpScene s;
    // Opened while time stands still: the pop-up has to bring the scale back to 1.
    s.world.setTimeScale(0.0f);
    AchievementDialogManager::open(s.world);
    s.tick();
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_EQ(s.text("achievementCaption"), AchievementDialogManager::kCaption);
    s.tick(60);
    engine::GameObject* bg = s.object("background");
    ASSERT_NE(bg, nullptr);
    EXPECT_LT(bg->transform().localScale().x, 1.0f) << "still growing";
    // After 61 ticks the pop-up must still be growing, and after 131 it must be gone without a
    // click.
    s.tick(70);
    EXPECT_EQ(s.count("AchievementDialog"), 0);
}

TEST(AchievementPopUp, BothPopUpsOpenTheAchievementsScreenAndRememberTheState) {
    for (const bool toast : {true, false}) {
        SCOPED_TRACE(toast ? "toast" : "pop-up");
        PopUpScene s;
        // A state other than the target, so the check on previousState shows that the click saved
        // it before switching.
        s.ctx.menu.state = MenuState::KNOCKOUT_MENU;
        if (toast)
            ToastDialogManager::open(s.world, "hi");
        else
            AchievementDialogManager::open(s.world);
        s.tick();
        EXPECT_EQ(s.handlerOf("OpenAchievementMenuButton"), "OpenAchievementMenu");
        ASSERT_TRUE(s.click("OpenAchievementMenuButton"));
        EXPECT_EQ(s.ctx.menu.previousState, MenuState::KNOCKOUT_MENU);
        EXPECT_EQ(s.ctx.menu.state, MenuState::ACHIEVEMENT_MENU);
        EXPECT_TRUE(s.shown("PlayerAchievementsMenu"));
        EXPECT_EQ(s.count(toast ? "Toast" : "AchievementDialog"), 0);
    }
}

}  // namespace
