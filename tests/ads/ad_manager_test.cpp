// The ad manager: placements go to the host by name, None sends nothing, and a watched video
// pays the reward of the last placement requested.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/host_bridge.h"
#include "engine/core/world.h"
#include "match/hud_fixture.h"
#include "profile/game_context.h"
#include "profile/profile_world.h"

namespace {

struct AdWorld {
    engine::World world{3};
    ProfileWorld profile;
    hud_test::RecordingHost host;
    HostBridge bridge{host};
    AdWorld() {
        world.setService<GameContext>(&profile.ctx);
        world.setService<HostBridge>(&bridge);
    }
};

TEST(ADManager, NoneSendsNothingAndKeepsTheCurrentPlacement) {
    AdWorld s;
    ADManager::ShowAD(s.world, ADManager::ADName::PauseAD);
    ADManager::ShowAD(s.world, ADManager::ADName::None);
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"PauseAD"});
    EXPECT_EQ(ADManager::Instance(s.world).currentAD, ADManager::ADName::PauseAD);
}

TEST(ADManager, AWatchedVideoPaysTheLastRequestedPlacementOnly) {
    AdWorld s;
    GameConstants& constants = s.profile.ctx.constants;
    constants.updateCoins(50);
    ADManager::ShowAD(s.world, ADManager::ADName::AddMoneyVideo, [&] { constants.AddCoins(200); });
    EXPECT_TRUE(s.world.sendMessageTo("ADManager", "Video_CallBack"));
    EXPECT_EQ(constants.getCoins(), 250);
    // A later placement without a reward takes the next answer.
    ADManager::ShowAD(s.world, ADManager::ADName::SwitchCameraAD);
    s.world.sendMessageTo("ADManager", "Video_CallBack");
    EXPECT_EQ(constants.getCoins(), 250);
    EXPECT_EQ(s.host.calls, (std::vector<std::string>{"AddMoneyVideo", "SwitchCameraAD"}));
}

TEST(ADManager, AWatchedVideoPaysOnceHoweverOftenTheHostAnswers) {
    AdWorld s;
    GameConstants& constants = s.profile.ctx.constants;
    constants.updateCoins(0);
    ADManager::ShowAD(s.world, ADManager::ADName::AddMoneyVideo, [&] { constants.AddCoins(200); });
    s.world.sendMessageTo("ADManager", "Video_CallBack");
    s.world.sendMessageTo("ADManager", "Video_CallBack");
    EXPECT_EQ(constants.getCoins(), 200);
    // A new request pays again.
    ADManager::ShowAD(s.world, ADManager::ADName::AddMoneyVideo, [&] { constants.AddCoins(200); });
    s.world.sendMessageTo("ADManager", "Video_CallBack");
    EXPECT_EQ(constants.getCoins(), 400);
}

TEST(ADManager, TheRewardOfTheRequestThatMadeTheManagerSurvivesItsStart) {
    // The manager is made by the run's first request; the video is watched frames later, after
    // the manager has started.
    AdWorld s;
    GameConstants& constants = s.profile.ctx.constants;
    constants.updateCoins(10);
    ADManager::ShowAD(s.world, ADManager::ADName::AddMoneyVideo, [&] { constants.AddCoins(200); });
    for (int i = 0; i < 3; ++i) s.world.tick(1.0f / 60.0f);
    ASSERT_TRUE(ADManager::Instance(s.world).started());
    EXPECT_TRUE(s.world.sendMessageTo("ADManager", "Video_CallBack"));
    EXPECT_EQ(constants.getCoins(), 210);
}

}  // namespace
