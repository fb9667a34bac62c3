// The timed ad: "AutoAD" every interval of game time, one timer for the whole run however often
// the menu scene is built, and its optional panel made once and shown again.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/host_bridge.h"
#include "ads/native_timer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/recording_host.h"
#include "menus/menu_fixture.h"
#include "profile/game_context.h"
#include "profile/profile_world.h"

namespace {

// A quarter second is exact in binary, so the added steps do not drift: 30 s is exactly 120 ticks.
constexpr float kStep = 0.25f;

// Counts from the start of the world, so the tests compare running totals or take a difference.
int autoAds(const engine_test::RecordingHost& host) {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), "AutoAD"));
}

// Adding 0.5 rounds to the nearest whole tick, so a quotient just under a whole number loses none;
// 29.5 s gives 118 ticks.
void run(engine::World& world, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.tick(kStep);
}

// The bridge refers to host and so is declared after it. Both services are set before a test can
// add a timer.
struct TimerWorld {
    engine::World world{3};
    ProfileWorld profile;
    engine_test::RecordingHost host;
    HostBridge bridge{host};
    TimerWorld() {
        world.setService<GameContext>(&profile.ctx);
        world.setService<HostBridge>(&bridge);
    }
    NativeTimer& addTimer() { return world.createObject("NativeTimer").addComponent<NativeTimer>(); }
    // Looks at root objects only, which is where addTimer puts its timers.
    int timers() const {
        int n = 0;
        for (engine::GameObject* g : world.rootObjects()) n += g->getComponent<NativeTimer>() != nullptr;
        return n;
    }
};

TEST(NativeTimer, AsksForTheTimedAdEveryIntervalOfGameTimeOnly) {
    TimerWorld s;
    s.addTimer();
    run(s.world, 29.5f);
    EXPECT_EQ(autoAds(s.host), 0);
    // From 29.5 s to 30.5 s the clock passes 30 s once.
    run(s.world, 1.0f);
    EXPECT_EQ(autoAds(s.host), 1);
    // A frozen game (a paused match) holds the timer.
    s.world.setTimeScale(0.0f);
    run(s.world, 60.0f);
    EXPECT_EQ(autoAds(s.host), 1);
    s.world.setTimeScale(1.0f);
    // The frozen minute added nothing, so game time goes from 30.5 s to 90.5 s and passes 60 and
    // 90: two more ads, three in all.
    run(s.world, 60.0f);
    EXPECT_EQ(autoAds(s.host), 3);
}

TEST(NativeTimer, ASecondTimerRemovesItselfSoOnlyOneFires) {
    TimerWorld s;
    EXPECT_FALSE(NativeTimer::existTimer(s.world));
    s.addTimer();
    // The first timer gets a frame to settle in before the others come; they then get one frame to
    // remove themselves.
    s.world.tick(kStep);
    EXPECT_TRUE(NativeTimer::existTimer(s.world));
    s.addTimer();
    s.addTimer();
    s.world.tick(kStep);
    EXPECT_EQ(s.timers(), 1);
    run(s.world, 61.0f);
    // One timer fires at 30 s and 60 s; three left running would have made six calls.
    EXPECT_EQ(autoAds(s.host), 2);
}

TEST(NativeTimer, EachWorldStartsWithoutATimer) {
    TimerWorld first;
    first.addTimer();
    first.world.tick(kStep);
    // The first world is still alive here, so a flag shared by the whole process would fail the
    // next check.
    TimerWorld second;
    EXPECT_FALSE(NativeTimer::existTimer(second.world));
    second.addTimer();
    run(second.world, 30.5f);
    EXPECT_EQ(autoAds(second.host), 1) << "a timer in another world does not silence this one";
}

TEST(NativeTimer, ThePanelIsMadeOnceAndShownAgainWithEachTimedAd) {
    TimerWorld s;
    int made = 0;
    s.world.registerResource("Test/AdPanel", [&made](engine::World& w) -> engine::GameObject& {
        ++made;
        return w.createObject("AdPanel");
    });
    NativeTimer& timer = s.addTimer();
    timer.panelTemplate = "Test/AdPanel";
    run(s.world, 30.5f);
    ASSERT_EQ(made, 1);
    engine::GameObject* panel = timer.panelShowing.get();
    ASSERT_NE(panel, nullptr);
    // Hidden as if closed; the ad at 60 s has to show this same panel again, with made still at 1.
    panel->SetActive(false);
    run(s.world, 30.0f);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(panel->activeSelf());
    // A panel that went (a scene load) is made anew.
    s.world.destroy(*panel);
    run(s.world, 30.0f);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(autoAds(s.host), 3);
}

TEST(NativeTimer, AnUnknownPanelIsReportedAndTheTimedAdsGoOn) {
    TimerWorld s;
    s.addTimer().panelTemplate = "Test/NoSuchPanel";
    engine::LogCapture log;
    run(s.world, 61.0f);
    // Two ads come due but the missing panel is logged once.
    EXPECT_EQ(log.count("no panel resource \"Test/NoSuchPanel\""), 1);
    EXPECT_EQ(autoAds(s.host), 2);
}

TEST(NativeTimer, TheMenuSceneBuiltAgainKeepsOneTimerFiring) {
    menu_test::MenuScene s;
    s.enterMenuScene();
    for (int visit = 0; visit < 3; ++visit) {
        ControllerScript::LoadMenuScene(s.world);
        s.tick(3);
    }
    EXPECT_EQ(s.count("NativeTimer"), 1);
    // Wherever the timer stands in its interval, 30 s more brings exactly one ad, so the
    // difference is compared and not the total.
    const int before = autoAds(s.host);
    run(s.world, 30.0f);
    EXPECT_EQ(autoAds(s.host) - before, 1);
}

}  // namespace
