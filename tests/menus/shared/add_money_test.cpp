// The menu scene's add-coins video, from the "+" on the header bar: 200 coins when the host
// reports the video watched, and only then.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "menus/menu_fixture.h"
#include "menus/shared/menu_manager.h"
#include "profile/keys.h"

namespace {

struct AddMoneyScene : menu_test::MenuScene {
    AddMoneyScene() {
        store.setInt(keys::COINS_KEY, 30);
        enterMenuScene();
    }
    void videoWatched() { ASSERT_TRUE(world.sendMessageTo("ADManager", "Video_CallBack")); }
    void seconds(float s) { tick(static_cast<int>(s * 60.0f)); }
};

TEST(AddMoney, TheHeaderPlusAsksForTheVideoAndPays200OnlyOnceItIsWatched) {
    AddMoneyScene s;
    EXPECT_EQ(s.handlerOf("AddMoneyButton"), "AddMoney");
    engine::LogCapture log;
    ASSERT_TRUE(s.click("AddMoneyButton"));
    EXPECT_TRUE(log.contains("发起视频请求"));
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"AddMoneyVideo"});
    // No video reported: nothing is credited, however long the player waits.
    s.seconds(3.0f);
    EXPECT_EQ(s.coins(), 30);

    s.videoWatched();
    EXPECT_EQ(s.coins(), 230);
    s.tick();
    EXPECT_EQ(s.text("coinsLabel"), "230");
}

TEST(AddMoney, RepeatedRequestsStillPayOnceForOneWatchedVideo) {
    AddMoneyScene s;
    ASSERT_TRUE(s.click("AddMoneyButton"));
    ASSERT_TRUE(s.click("AddMoneyButton"));
    s.tick(2);
    s.videoWatched();
    EXPECT_EQ(s.coins(), 230);
}

TEST(AddMoney, AVideoWatchedAfterTheMenuSceneWasLeftStillPays) {
    AddMoneyScene s;
    ASSERT_TRUE(s.click("AddMoneyButton"));
    ControllerScript::LoadMenuScene(s.world);  // the menu manager that asked is gone
    s.tick(3);
    s.videoWatched();
    EXPECT_EQ(s.coins(), 230);
}

}  // namespace
