// The ball's sensor: a blocking forearm close ahead stops the ball, and a dunk that meets the
// board (or the line behind it) turns into a shot early in its clip or is cut back to idle.
#include <string>

#include <gtest/gtest.h>

#include "content/player_clips.h"
#include "content/player_rig.h"
#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/storage/settings_store.h"
#include "match/rules/animation_controller.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"
#include "profile/game_context.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The ball hangs at (0, 3, 0) with the sensor as its child, and obstacles go on its +z side. A
// test places an obstacle, sets the ball flying or puts it in a dunk, then ticks one frame for the
// sensor to act.
struct SensorBench {
    engine::SettingsStore store;
    engine::World world{9};
    GameContext ctx{store, world.random()};
    Sphere* ball = nullptr;
    engine::Rigidbody* ballBody = nullptr;
    Player* dunker = nullptr;
    engine::Animation* anim = nullptr;

    SensorBench() {
        world.setService<GameContext>(&ctx);
        world.addSystem(std::make_unique<engine::PhysicsWorld>());
        world.addSystem(std::make_unique<engine::AnimationSystem>());
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        // Present on the tagged camera but disabled, so its own updates take no part in the bench.
        cam.addComponent<InGameState>().setEnabled(false);

        engine::GameObject& b = world.createObject("Ball");
        b.setTag("Ball");
        b.transform().setPosition({0.0f, 3.0f, 0.0f});
        ballBody = &b.addComponent<engine::Rigidbody>();
        // Without this, one frame of gravity near 9.8 would take about 0.16 off the vertical
        // speed, far beyond the 0.001 the forearm test allows.
        ballBody->useGravity = false;
        b.addComponent<engine::SphereCollider>().radius = 0.12f;
        ball = &b.addComponent<Sphere>();
        // The script does not update, but its fields, such as owner and isdunkShoot, can still be
        // set and read.
        ball->setEnabled(false);
        world.createObject("BallSensor", &b.transform()).addComponent<AnimationController>();

        // A real court player (rig and clips) to hold the ball; its own behaviour stays off so
        // only the sensor acts on the clips.
        engine::GameObject& p = world.createObject("Dunker");
        p.setTag("PlayerTeam");
        p.transform().setPosition({0.0f, 0.0f, -3.0f});
        p.transform().setLocalScale(glm::vec3(player_rig::kPlayerScale));
        buildPlayerRig(p, {});
        anim = &p.addComponent<engine::Animation>();
        addPlayerClips(*anim);
        dunker = &p.addComponent<Player>();
        dunker->setEnabled(false);
        tick();
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) world.tick(kFrame);
    }
    // aheadOfBall is the gap from the ball's centre to the near face of the box, not to the middle
    // of the box. For 0.3 the centre lies at 0.3 + 0.05 = 0.35 and the box fills 0.30 to 0.40. It
    // reaches 1 unit to each side of the ball's line, and above and below it.
    engine::GameObject& wall(const std::string& name, float aheadOfBall, bool trigger = false) {
        engine::GameObject& g = world.createObject(name);
        const float depth = 0.1f;
        g.transform().setPosition(ball->transform().position() + glm::vec3(0, 0, aheadOfBall + 0.5f * depth));
        auto& box = g.addComponent<engine::BoxCollider>();
        box.size = {2.0f, 2.0f, depth};
        box.isTrigger = trigger;
        return g;
    }
    // Sets up a dunk in progress: the ball is owned, kinematic and flagged, and the clip is moved
    // to a fraction of its length, so 0.02 means two per cent in.
    void holdInDunk(const std::string& clip, float normalizedTime) {
        ball->owner = &dunker->gameObject();
        ballBody->setKinematic(true);
        ball->isdunkShoot = true;
        anim->Play(clip);
        anim->state(clip)->setNormalizedTime(normalizedTime);
    }
};

TEST(AnimationController, DunkMeetingTheBoardEarlyBecomesAShotLaterIsCutToIdle) {
    struct Case {
        const char* clip;
        float normalizedTime;
        const char* obstacle;
        bool trigger;
        bool becomesShot;
    } cases[] = {
        {"dunk", 0.02f, "Board", false, true},           {"dunk", 0.07f, "Board", false, false},
        {"dunk2_", 0.10f, "Board", false, true},         {"dunk2_", 0.14f, "Board", false, false},
        {"dunk3_", 0.02f, "Board", false, true},         {"dunk3_", 0.06f, "Board", false, false},
        {"dunk", 0.02f, "Baseline_Trigger", true, true},  // the line behind the ring counts, trigger or not
    };
    for (const Case& c : cases) {
        SensorBench b;
        // Starts above zero so that the zero expected after the tick can only come from that
        // frame. Both outcomes must stop the player.
        Player::playerSpeedFactor = 3.0f;
        b.wall(c.obstacle, 0.3f, c.trigger);
        b.holdInDunk(c.clip, c.normalizedTime);
        b.tick();
        const std::string what =
            std::string(c.clip) + " at " + std::to_string(c.normalizedTime) + " into " + c.obstacle;
        EXPECT_EQ(Player::playerSpeedFactor, 0.0f) << what;
        if (c.becomesShot) {
            EXPECT_TRUE(b.anim->IsPlaying("shoot")) << what;
            EXPECT_FALSE(b.ball->isdunkShoot) << what;
            EXPECT_FALSE(b.anim->IsPlaying(c.clip)) << what << ": the dunk is over, its release never comes";
        } else {
            EXPECT_FALSE(b.anim->IsPlaying("shoot")) << what;
            EXPECT_TRUE(b.ball->isdunkShoot) << what;
            // The cut moves all three dunk states to 0.8, not just the one that is playing. The
            // tolerance leaves room for the playing clip to advance within the frame.
            for (const char* d : {"dunk", "dunk2_", "dunk3_"}) {
                EXPECT_NEAR(b.anim->state(d)->normalizedTime(), 0.8f, 0.02f) << what << ": " << d;
            }
            // Half a second, enough for what is left of the clip to give way to idle.
            b.tick(30);
            EXPECT_TRUE(b.anim->IsPlaying("idle")) << what;
            EXPECT_FALSE(b.anim->IsPlaying(c.clip)) << what << ": the cut skips the release";
        }
    }
    // The factor is static, so it outlives each bench and would leak into later tests.
    Player::playerSpeedFactor = 0.0f;
}

TEST(AnimationController, DunkFarFromTheBoardOrWithoutAnOwnerGoesOn) {
    {
        SensorBench b;
        // The same dunk as the early case above, with the board at 0.5 instead of 0.3, so distance
        // alone makes the difference.
        b.wall("Board", 0.5f);
        b.holdInDunk("dunk", 0.02f);
        b.tick();
        EXPECT_TRUE(b.anim->IsPlaying("dunk"));
        EXPECT_TRUE(b.ball->isdunkShoot);
    }
    {
        SensorBench b;
        b.wall("Board", 0.3f);
        b.holdInDunk("dunk", 0.02f);
        // Cleared after the dunk is set up. Wall, clip and time match a case that turns into a
        // shot, which leaves the missing owner as the only reason the dunk goes on.
        b.ball->owner.reset();
        b.tick();
        EXPECT_TRUE(b.anim->IsPlaying("dunk"));
    }
    {
        SensorBench b;
        // Nearer than the board that interrupts a dunk, so it is the obstacle's name that lets the
        // dunk continue.
        b.wall("SomeWall", 0.2f);
        b.holdInDunk("dunk", 0.02f);
        b.tick();
        EXPECT_TRUE(b.anim->IsPlaying("dunk"));
    }
}

TEST(AnimationController, ForearmCloseAheadStopsTheBallsFlightButNotItsFall) {
    // The two distances lie on either side of the 0.75 limit. At speed 3 the ball covers only 0.05
    // in the frame, so neither case crosses the limit during the test.
    for (const auto& [ahead, stopped] : {std::pair{0.5f, true}, std::pair{1.2f, false}}) {
        SensorBench b;
        b.wall("Bip001 L Forearm", ahead);
        b.ballBody->setVelocity({0.0f, 2.0f, 3.0f});
        b.tick();
        const glm::vec3 v = b.ballBody->velocity();
        // Expected in both cases: a blocked ball loses its horizontal speed only and keeps rising
        // or falling as before.
        EXPECT_NEAR(v.y, 2.0f, 1e-3f) << ahead;
        if (stopped) {
            EXPECT_NEAR(v.x, 0.0f, 1e-4f);
            EXPECT_NEAR(v.z, 0.0f, 1e-4f);
        } else {
            EXPECT_NEAR(v.z, 3.0f, 1e-3f) << "a forearm farther than 0.75 is ignored";
        }
    }
}

}  // namespace
