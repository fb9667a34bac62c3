// The ball and the court players on the real match scene, headless: physics, clips and their
// release events, the controller and the zones all running, a fixed seed and frame time 1/60.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <memory>

#include "engine/audio/audio_source.h"
#include "match/basket_match_scene.h"
#include "match/court_fixture.h"
#include "match/rules/ring.h"

namespace {

using S = Player::Player_State;
using court_test::ScriptedKeys;

constexpr float kFrame = 1.0f / 60.0f;

struct RealMatch {
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx{store, world.random()};
    engine::InputState* input = nullptr;
    ScriptedKeys* keys = nullptr;

    explicit RealMatch(std::uint64_t seed = 5, GameMode mode = GameMode::TOURNAMENT) : world(seed) {
        world.setService<GameContext>(&ctx);
        ctx.modes.mode = mode;
        input = &world.addSystem(std::make_unique<engine::InputState>());
        keys = &world.addSystem(std::make_unique<ScriptedKeys>(*input));
        world.addSystem(std::make_unique<engine::PhysicsWorld>());
        world.addSystem(std::make_unique<engine::AnimationSystem>());
        world.addSystem(std::make_unique<engine::AudioSystem>());
        Player::playerSpeedFactor = 0.0f;
        Player::enemySpeedFactor = 0.0f;
        TeamManagementScript& tms = TeamManagementScript::of(world);
        tms.ENEMY_DEFENCE_VALUE = 6.0f;
        tms.ENEMY_QUICKNESS_VALUE = 5.0f;
        tms.ENEMY_ACCURACY_VALUE = 6.0f;
        registerBasketMatchScene(world);
        world.loadScene(basket_match::kSceneName);
        tick(2);
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    template <class F>
    bool tickUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world.tick(kFrame);
        }
        return done();
    }

    InGameState& game() { return *world.findWithTag("MainCamera")->getComponent<InGameState>(); }
    Sphere& ball() { return *world.findWithTag("Ball")->getComponent<Sphere>(); }
    std::vector<Player*> team(const std::string& tag) {
        std::vector<Player*> out;
        for (engine::GameObject* g : world.findGameObjectsWithTag(tag)) out.push_back(g->getComponent<Player>());
        return out;
    }

    // Only `keep` stays on the court.
    void clearCourtBut(std::initializer_list<Player*> keep) {
        for (const char* tag : {"PlayerTeam", "OponentTeam"}) {
            for (Player* p : team(tag)) {
                if (std::find(keep.begin(), keep.end(), p) == keep.end()) p->gameObject().SetActive(false);
            }
        }
    }
    Player& named(const std::string& name) { return *world.find(name)->getComponent<Player>(); }

    // `p` stands at `at` facing its ring, holding the ball as the contact rule leaves it.
    void holdBall(Player& p, const glm::vec3& at) {
        engine::Transform& t = p.transform();
        t.setPosition(at);
        glm::vec3 aim = p.dunkTransformation->transform().position();
        aim.y = at.y;
        t.LookAt(aim);
        Sphere& s = ball();
        s.owner = &p.gameObject();
        s.setKinematic(true);
        s.setVelocity(glm::vec3(0.0f));
        game().lastTouched = &p.gameObject();
        p.state = p.gameObject().compareTag("PlayerTeam") ? S::CONTROLLING : S::OPONENT_ATTACK;
        p.nodeAnimationBall->transform().setPosition(t.position() + glm::vec3(0, 1, 0) + 0.5f * t.forward());
        s.transform().setPosition(p.nodeAnimationBall->transform().position());
    }

    // Waits (holding nothing) until the ball has chosen `p` as the controlled player.
    bool waitForControl(Player& p) {
        return tickUntil([&] { return ball().inputPlayer.get() == &p.gameObject(); }, 2.0f);
    }
};

Player* computerShooter(RealMatch& m) {
    for (Player* p : m.team("OponentTeam")) {
        if (p->state == S::SHOOTING) return p;
    }
    return nullptr;
}

// Left alone, the computer team takes the ball, drives at its ring and shoots from its range.
TEST(BallScenario, ComputerTeamTakesTheBallAndShootsAtItsRing) {
    RealMatch m;
    Sphere& ball = m.ball();
    bool attacked = false;
    Player* shooter = nullptr;
    ASSERT_TRUE(m.tickUntil(
        [&] {
            Player* o = ball.ownerPlayer();
            attacked = attacked || (o && o->isComputerTeam() && o->state == S::OPONENT_ATTACK);
            shooter = computerShooter(m);
            return attacked && shooter && !ball.owner && ball.distThrowed > 0.0f;
        },
        20.0f));
    // The first shot is taken within 2.5 x 4 of the ring point.
    EXPECT_LE(ball.distThrowed, 11.0f);
    // The ball flies at the ring the computer team attacks.
    const glm::vec3 ring = m.world.findWithTag("PlayerRing")->transform().position();
    float nearest = 1e9f;
    m.tickUntil(
        [&] {
            nearest = std::min(nearest, glm::distance(ball.transform().position(), ring));
            return nearest < 1.0f;
        },
        3.0f);
    EXPECT_LT(nearest, 1.0f);
}

// The keyboard path end to end: C held runs the carrier at the ring and the dunk goes in.
TEST(BallScenario, HeldDunkKeyDunksAndScoresTwo) {
    RealMatch m;
    Player& p = m.named("Player1");
    m.clearCourtBut({&p});
    m.holdBall(p, {0.0f, 0.0f, 6.0f});
    m.tick();
    m.keys->press(engine::Key::C);
    bool dunkReleased = false;
    ASSERT_TRUE(m.tickUntil(
        [&] {
            dunkReleased = dunkReleased || (!m.ball().owner && m.ball().isdunkShoot);
            return m.game().score_local > 0;
        },
        6.0f));
    EXPECT_TRUE(dunkReleased);
    EXPECT_EQ(m.game().score_local, 2);
}

// A tap of the shoot control (C pressed and released) shoots from where the carrier stands.
TEST(BallScenario, TappedShootKeyReleasesAShotAtTheRing) {
    RealMatch m;
    Player& p = m.named("Player1");
    m.clearCourtBut({&p});
    ASSERT_TRUE(m.waitForControl(p));
    m.holdBall(p, {1.0f, 0.0f, 7.0f});
    m.tick();
    m.keys->press(engine::Key::C);
    m.tick();
    m.keys->release(engine::Key::C);
    ASSERT_TRUE(m.tickUntil([&] { return !m.ball().owner && m.ball().distThrowed > 0.0f; }, 3.0f));
    EXPECT_FALSE(m.ball().isdunkShoot);
    EXPECT_NEAR(m.ball().distThrowed, 6.3f, 1.0f);
    const glm::vec3 ring = m.world.findWithTag("OponentRing")->transform().position();
    float nearest = 1e9f;
    m.tickUntil(
        [&] {
            nearest = std::min(nearest, glm::distance(m.ball().transform().position(), ring));
            return nearest < 1.0f;
        },
        3.0f);
    EXPECT_LT(nearest, 1.0f);
}

// Z passes to the team-mate ahead; control goes with the ball and the receiver catches it.
TEST(BallScenario, PassKeyHandsTheBallAndControlToTheTeamMateAhead) {
    RealMatch m;
    Player& passer = m.named("Player1");
    Player& receiver = m.named("Player2");
    m.clearCourtBut({&passer, &receiver});
    m.ball().transform().setPosition({0.0f, 1.0f, -1.5f});
    ASSERT_TRUE(m.waitForControl(passer));
    m.holdBall(passer, {0.0f, 0.0f, -2.0f});
    receiver.transform().setPosition({1.0f, 0.0f, 4.0f});
    m.tick();
    m.keys->press(engine::Key::Z);
    m.tick(3);
    m.keys->release(engine::Key::Z);
    ASSERT_TRUE(m.tickUntil([&] { return m.ball().owner.get() == &receiver.gameObject(); }, 4.0f));
    EXPECT_EQ(m.ball().inputPlayer.get(), &receiver.gameObject());
    EXPECT_EQ(receiver.state, S::CONTROLLING);
}

// A human carrier who stands still is guarded first, then robbed.
TEST(BallScenario, StandingCarrierIsGuardedThenRobbed) {
    RealMatch m;
    Player& carrier = m.named("Player1");
    Player& defender = m.named("Oponent1");
    m.clearCourtBut({&carrier, &defender});
    m.holdBall(carrier, {0.0f, 0.0f, -2.0f});
    defender.transform().setPosition({0.0f, 0.0f, 1.0f});
    m.ball().opponentPlayerWaitingTime = 5.0f;  // as a fresh match has it: 2.5 s of guarding
    m.tick();
    int guardedFrames = 0;
    for (int i = 0; i < 120; ++i) {
        m.tick();
        guardedFrames += defender.state == S::WAITING_TO_STOLE_BALL ? 1 : 0;
    }
    EXPECT_EQ(guardedFrames, 120) << "guarding for the first two seconds";
    EXPECT_EQ(m.ball().owner.get(), &carrier.gameObject());
    ASSERT_TRUE(m.tickUntil([&] { return m.ball().ownerIsComputerTeam(); }, 4.0f));
    EXPECT_EQ(m.ball().owner.get(), &defender.gameObject());
    EXPECT_EQ(defender.state, S::OPONENT_ATTACK);
}

// A seed replays the same play.
TEST(BallScenario, SameSeedReplaysTheSamePlay) {
    auto run = [](std::uint64_t seed) {
        RealMatch m(seed);
        m.tick(12 * 60);
        return std::make_pair(m.ball().transform().position(), m.ball().distThrowed);
    };
    const auto a = run(9);
    const auto b = run(9);
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

}  // namespace
