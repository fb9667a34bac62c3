// Placements on screen objects: when each kind asks for its ad, that a request carries no reward,
// and the pause menu's placement as the match opens it.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ad_maker.h"
#include "ads/host_bridge.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/host/recording_host.h"
#include "engine/ui/button.h"
#include "match/hud_fixture.h"
#include "profile/game_context.h"
#include "profile/profile_world.h"

namespace {

using Point = ADMaker::ADShowPoint;
using ADName = ADManager::ADName;

struct PlacementWorld {
    engine::World world{3};
    ProfileWorld profile;
    engine_test::RecordingHost host;
    HostBridge bridge{host};
    PlacementWorld() {
        world.setService<GameContext>(&profile.ctx);
        world.setService<HostBridge>(&bridge);
    }
    int requests(const std::string& placement) const {
        return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), placement));
    }
};

// A button under a parent, so the placement sees its object enabled both by itself and with its
// parent.
struct PlacedButton {
    engine::GameObject& parent;
    engine::GameObject& object;
    engine::Button& button;
    int ownClicks = 0;
    PlacedButton(engine::World& w, Point showTime, ADName ad)
        : parent(w.createObject("Screen")),
          object(w.createObject("AdButton", &parent.transform())),
          button(ui_kit::clickable(object, {100.0f, 100.0f})) {
        button.bind("OwnHandler", [this] { ++ownClicks; });
        object.addComponent<ADMaker>(showTime, ad);
    }
};

TEST(ADMaker, EachShowPointRequestsAtItsOwnMomentOnly) {
    struct Case {
        Point showTime;
        int atAdd, afterStart, afterReEnables, afterClicks;  // requests so far
    };
    // Steps: added, then a frame (Start), then hidden and shown again by itself and by its
    // parent, then two clicks.
    for (const Case c :
         {Case{Point::OnStart, 0, 1, 1, 1}, Case{Point::OnEnable, 1, 1, 3, 3}, Case{Point::OnClick, 0, 0, 0, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.showTime));
        PlacementWorld s;
        PlacedButton placed(s.world, c.showTime, ADName::DressingAD);
        EXPECT_EQ(s.requests("DressingAD"), c.atAdd);
        s.world.tick(1.0f / 60.0f);
        EXPECT_EQ(s.requests("DressingAD"), c.afterStart);
        placed.object.SetActive(false);
        placed.object.SetActive(true);
        placed.parent.SetActive(false);
        placed.parent.SetActive(true);
        EXPECT_EQ(s.requests("DressingAD"), c.afterReEnables);
        placed.button.click();
        placed.button.click();
        EXPECT_EQ(s.requests("DressingAD"), c.afterClicks);
        EXPECT_EQ(placed.ownClicks, 2) << "the button's own handler still runs";
        EXPECT_EQ(placed.button.handlerName, "OwnHandler");
        EXPECT_EQ(s.host.calls.size(), static_cast<size_t>(c.afterClicks)) << "nothing else was asked for";
    }
}

TEST(ADMaker, RequestsCarryNoRewardAndNoneRequestsNothing) {
    PlacementWorld s;
    GameConstants& constants = s.profile.ctx.constants;
    constants.updateCoins(40);
    ADManager::ShowAD(s.world, ADName::AddMoneyVideo, [&] { constants.AddCoins(200); });
    PlacedButton none(s.world, Point::OnEnable, ADName::None);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"AddMoneyVideo"});

    // A placement asked for after the rewarded video takes its answer, and pays nothing.
    PlacedButton pause(s.world, Point::OnEnable, ADName::PauseAD);
    s.world.tick(1.0f / 60.0f);
    ASSERT_TRUE(s.world.sendMessageTo("ADManager", "Video_CallBack"));
    EXPECT_EQ(constants.getCoins(), 40);
    EXPECT_EQ(ADManager::Instance(s.world).currentAD, ADName::PauseAD);
}

TEST(ADMaker, WithoutAButtonAClickPlacementSaysSoAndRequestsNothing) {
    PlacementWorld s;
    engine::GameObject& g = s.world.createObject("Plain");
    g.addComponent<ADMaker>(Point::OnClick, ADName::TrainAD);
    engine::LogCapture log;
    s.world.tick(1.0f / 60.0f);
    EXPECT_TRUE(log.contains("no button to request TrainAD"));
    EXPECT_TRUE(s.host.calls.empty());
}

TEST(ADMaker, EveryOpeningOfThePauseMenuAsksForThePauseAdOnce) {
    hud_test::HudScene s(GameMode::QUICK_MATCH);
    s.world.registerScene("MainMenuScene", 1, [](engine::World&) {});
    engine_test::RecordingHost host;
    HostBridge bridge(host);
    s.world.setService<HostBridge>(&bridge);
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(s.ui.click(*s.object("PauseButton")));
        s.tick();
        EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "PauseAD"), opening);
        ASSERT_TRUE(s.ui.click(*s.object("ResumeButton")));
        s.tick(2);
    }
}

}  // namespace
