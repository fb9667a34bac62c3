// Bought team ratings reach the match: the same match played with and without them differs in
// exactly what each rating is for (shooting accuracy, running speed, the dunk allowance).
#include <gtest/gtest.h>

#include "../match/match_scene_fixture.h"
#include "engine/input/input_state.h"
#include "profile/keys.h"
#include "squad/upgrades/team_upgrades.h"

using namespace match_scene_test;
namespace tu = team_upgrades;

namespace {

struct Bought {
    int accuracy = 0, quickness = 0, dunks = 0;  // steps bought before the match
};

std::unique_ptr<MatchScene> matchWith(const Bought& b) {
    return std::make_unique<MatchScene>(5, GameMode::TOURNAMENT, [b](MatchScene& s) {
        s.world.addSystem(std::make_unique<engine::InputState>());
        s.store.setInt(keys::COINS_KEY, 100000);
        for (int i = 0; i < b.accuracy; ++i) ASSERT_EQ(tu::buy(s.world, tu::Rating::Accuracy), tu::Result::Bought);
        for (int i = 0; i < b.quickness; ++i) ASSERT_EQ(tu::buy(s.world, tu::Rating::Quickness), tu::Result::Bought);
        for (int i = 0; i < b.dunks; ++i) ASSERT_EQ(tu::buy(s.world, tu::Rating::Dunks), tu::Result::Bought);
        tu::offer(s.world, tu::Rating::Quickness);  // the screen shows the new values, as it does after a purchase
    });
}

// How far the human ball carrier runs in half a second with the stick held.
float runHalfSecond(MatchScene& m) {
    m.tickSeconds(1.5f);  // everyone selectable
    Player& p = *m.team("PlayerTeam")[0];
    m.clearCourtBut(p);
    m.holdBall(p, {0.0f, 0.0f, -3.0f});
    m.ball().inputPlayer = &p.gameObject();
    p.state = Player::Player_State::CONTROLLING;
    const glm::vec3 from = p.transform().position();
    for (int i = 0; i < 30; ++i) {
        m.world.system<engine::InputState>()->setAxis("Horizontal", -1.0f);
        m.tick();
    }
    glm::vec3 d = p.transform().position() - from;
    d.y = 0.0f;
    return glm::length(d);
}

// Of 400 human releases with the offset switched on, how many are off the exact factors.
int inexactReleases(MatchScene& m) {
    InGameState& g = m.game();
    int inexact = 0;
    for (int i = 0; i < 400; ++i) {
        g.shouldPlayerAccuracyFactorAdded = true;
        g.setMyPlayerAccuracy();
        inexact += m.ctx.controller.smallDist != 1.5f;
    }
    return inexact;
}

}  // namespace

TEST(TeamUpgradesInMatch, BoughtDunksRaiseTheAllowance) {
    auto plain = matchWith({});
    auto bought = matchWith({.dunks = 2});
    EXPECT_EQ(plain->game().totalPlayerDunks, 3);
    EXPECT_EQ(bought->game().totalPlayerDunks, 5);
}

TEST(TeamUpgradesInMatch, BoughtQuicknessMakesTheCarrierRunFaster) {
    auto plain = matchWith({});
    auto bought = matchWith({.quickness = 5});  // 5 -> 6
    EXPECT_NEAR(TeamManagementScript::of(bought->world).PLAYER_QUICKNESS_VALUE, 6.0f, 1e-4f);
    const float slow = runHalfSecond(*plain);
    const float fast = runHalfSecond(*bought);
    ASSERT_GT(slow, 0.1f);
    EXPECT_NEAR(fast / slow, 6.0f / 5.0f, 0.03f);
}

TEST(TeamUpgradesInMatch, BoughtAccuracyTakesTheRandomErrorOutOfTheShots) {
    auto plain = matchWith({});
    auto bought = matchWith({.accuracy = 7});  // 50 -> 85: above every draw of 45..84
    EXPECT_NEAR(bought->ctx.store.getFloat(keys::Accuracy, 0.0f), 85.0f, 1e-4f);
    const int plainMisses = inexactReleases(*plain);
    // The offset is drawn in 34 of 40 cases at 50, and is 0 in one case of five.
    EXPECT_GT(plainMisses, 200);
    EXPECT_EQ(inexactReleases(*bought), 0);
}
