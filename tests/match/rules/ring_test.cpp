// The hoop: the scoring decision on a touch of the ball, points by distance and team, how misses
// come off the ring, the streak switches, and the timed scoring sequence.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/label.h"
#include "match/rules/in_game_state.h"
#include "match/rules/ring.h"
#include "match/rules/sphere.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {

// A fixed frame length, so waits in the tests turn into the same number of frames on each run.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRingHeight = 3.05f;

// Two rings, a ball and a controller, without physics: each test decides when the ball touches.
struct Hoops {
    engine::SettingsStore store;
    // The fixed seed makes the random draws repeat from run to run, which the tests that count
    // outcomes rely on.
    engine::World world{21};
    // Built from store and world, so it must stay declared after both: members are initialised in
    // declaration order.
    GameContext ctx{store, world.random()};
    InGameState* game = nullptr;
    Sphere* ball = nullptr;
    engine::GameObject* ballObject = nullptr;
    engine::GameObject* replay = nullptr;
    engine::Label* praise = nullptr;
    int bolts = 0;

    Hoops() {
        world.setService<GameContext>(&ctx);
        // The factory keeps a pointer to this fixture in order to count bolts, so a Hoops must
        // stay where it was built and not be copied or moved.
        world.registerResource("Prefabs/ExplosionBolt", [this](engine::World& w) -> engine::GameObject& {
            ++bolts;
            return w.createObject("ExplosionBolt");
        });
        engine::GameObject& cam = world.createObject("Main Camera");
        cam.setTag("MainCamera");
        game = &cam.addComponent<InGameState>();
        game->setEnabled(false);  // held where each test puts it
        game->state = InGameState::GameState::PLAYING;
        // One opponent has to be present for a basket to switch the game to SCORED; with an empty
        // list play simply goes on.
        game->oponents.emplace_back(&world.createObject("Computer"));

        ballObject = &world.createObject("Ball");
        ballObject->setTag("Ball");
        ballObject->addComponent<engine::Rigidbody>();
        ballObject->addComponent<engine::SphereCollider>().radius = 0.12f;
        ball = &ballObject->addComponent<Sphere>();
        ball->setEnabled(false);

        replay = &world.createObject("replayButton");
        replay->setTag("replayButton");
        praise = &world.createObject("ScoreStatus").addComponent<engine::Label>();

        // A tag does not name the side that scores there. A basket in OponentRing adds to
        // score_local, the human's score, and one in PlayerRing adds to score_visiting.
        for (const auto& [tag, z] : {std::pair{"PlayerRing", -12.8f}, std::pair{"OponentRing", 12.8f}}) {
            engine::GameObject& r = world.createObject(std::string("Ring") + tag);
            r.setTag(tag);
            r.transform().setPosition({0.0f, kRingHeight, z});
            r.addComponent<engine::MeshCollider>();
            Ring& ring = r.addComponent<Ring>();
            ring.scoreStatus = praise;
        }
        tick(2);  // rings started: they found the ball, the controller and the replay button
        // Hidden only after the rings have started, so that a button found active later must have
        // been switched on by a ring.
        replay->SetActive(false);
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    // Rounds to whole frames, so 0.55 s is 33 frames and 1.05 s is 63. Truncating could lose a
    // frame whenever the division lands just under a whole number.
    void tickSeconds(float s) { tick(static_cast<int>(std::lround(s / kFrame))); }
    // The tag must belong to one of the rings made in the constructor, as the result is
    // dereferenced without a check.
    Ring& ring(const std::string& tag) { return *world.findWithTag(tag)->getComponent<Ring>(); }
    engine::Collider& collider(const std::string& tag) {
        return *world.findWithTag(tag)->getComponent<engine::Collider>();
    }
    glm::vec3 ballVelocity() const { return ball->velocity(); }

    // The ball touches the ring with its centre 0.1 above (or below) the ring's plane.
    void touch(const std::string& tag, float distThrowed, bool above = true, bool dunk = false,
               const glm::vec3& velocity = glm::vec3(1.0f, -2.0f, 4.0f)) {
        Ring& r = ring(tag);
        // Distance, dunk flag, velocity and position all have to be in place before ballTouched,
        // which makes its decision during the call.
        ball->distThrowed = distThrowed;
        ball->isdunkShoot = dunk;
        ball->setVelocity(velocity);
        const glm::vec3 at = r.transform().position();
        // The small sideways offset keeps the ball off the ring's centre, so a test can see that a
        // basket moves it there.
        ballObject->transform().setPosition(at + glm::vec3(0.05f, above ? 0.1f : -0.1f, 0.0f));
        r.ballTouched(*ballObject);
    }
    // A counted basket switches the ring's collider off and it comes back after about 0.5 s. The
    // answer is therefore good only shortly after a touch, before much time is ticked.
    bool basketPending(const std::string& tag) { return !collider(tag).enabled(); }
    // Touches until one counts (the draw is seeded); the number of touches it took, or -1.
    int touchUntilBasket(const std::string& tag, float distThrowed, bool dunk = false) {
        // The limit keeps a ring that never counts from hanging the test. No frames run between
        // the touches, so nothing timed happens until the caller ticks.
        for (int i = 1; i <= 500; ++i) {
            touch(tag, distThrowed, true, dunk);
            if (basketPending(tag)) return i;
        }
        return -1;
    }
};

// The expected rates fit one over the whole part of half the distance: 5 gives 1/2, 8 gives 1/4,
// 12 gives 1/6, and 3.9 gives 1. From below nothing counts, whatever the distance.
TEST(Ring, ChanceOfATouchCountingFallsWithTheThrowDistance) {
    struct Case {
        float distance;
        bool above;
        double rate;
        // A little over three standard deviations for 600 trials: at a rate of 0.5 one deviation
        // is about 0.02, hence 0.07. Rows with a certain outcome allow no deviation at all.
        double tolerance;
    } cases[] = {
        {0.0f, true, 1.0, 0.0},       {3.9f, true, 1.0, 0.0},  {5.0f, true, 0.5, 0.07},  {8.0f, true, 0.25, 0.06},
        {12.0f, true, 1.0 / 6, 0.05}, {3.0f, false, 0.0, 0.0}, {12.0f, false, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        Hoops h;
        Ring& r = h.ring("OponentRing");
        int baskets = 0;
        const int trials = 600;
        for (int i = 0; i < trials; ++i) {
            h.touch("OponentRing", c.distance, c.above);
            if (h.basketPending("OponentRing")) {
                ++baskets;
                // Opens the ring again by hand, since no time passes in this loop and its own
                // half-second wait would never end.
                h.collider("OponentRing").setEnabled(true);
                // Drops the scoring sequence the basket has just begun, so that hundreds of them
                // do not pile up.
                r.stopAllRoutines();
            }
        }
        EXPECT_NEAR(static_cast<double>(baskets) / trials, c.rate, c.tolerance)
            << "distance " << c.distance << (c.above ? " from above" : " from below");
    }
}

TEST(Ring, BasketDropsTheBallThroughAndHandsTheRestartToTheController) {
    Hoops h;
    // Distance 3 from above counts with certainty, so a single touch is enough and no draw can
    // upset the checks.
    h.touch("OponentRing", 3.0f);
    InGameState& g = *h.game;
    EXPECT_EQ(g.state, InGameState::GameState::SCORED);
    EXPECT_EQ(g.scoredBy, "OponentRing");
    EXPECT_TRUE(g.hasGoal);
    EXPECT_TRUE(h.basketPending("OponentRing"));
    EXPECT_EQ(h.ballVelocity(), glm::vec3(0.0f, -1.0f, 0.0f));
    // The ball is put exactly on the ring's centre, so it falls straight through from there with
    // the velocity checked above.
    EXPECT_EQ(h.ballObject->transform().position(), h.ring("OponentRing").transform().position());
    EXPECT_EQ(g.score_local, 0) << "points come a second later";

    // Lands between the two events: past the 0.5 s at which the ring opens and short of the 1 s at
    // which points are given.
    h.tickSeconds(0.55f);
    EXPECT_FALSE(h.basketPending("OponentRing")) << "the ring takes baskets again after 0.5 s";
    EXPECT_EQ(g.score_local, 0);

    h.tickSeconds(0.5f);
    EXPECT_EQ(g.score_local, 2);
    EXPECT_EQ(g.score_visiting, 0);
    EXPECT_TRUE(g.scoredbyPlayer);
    EXPECT_FALSE(g.scoredbyOponent);
    EXPECT_TRUE(g.shouldPlayerAccuracyFactorAdded);
    const auto& small = h.ring("OponentRing").smallShoot;
    EXPECT_NE(std::find(small.begin(), small.end(), h.praise->text), small.end()) << h.praise->text;

    // Set by hand after the points have been given, so it cannot affect them and only the clearing
    // at the end of the sequence is tested.
    h.ball->isdunkShoot = true;
    h.tickSeconds(2.1f);
    EXPECT_EQ(h.praise->text, "");
    EXPECT_FALSE(h.ball->isdunkShoot) << "the sequence ends by clearing the dunk";
    EXPECT_FALSE(h.replay->activeSelf()) << "no replay without recording support";
}

// A team's limit for 3 points differs right at 8: the computer gets 3 at exactly 8, the human 2
// there and 3 at 8.05. Dunks stay at 2 even from 12.
TEST(Ring, PointsDependOnDistanceTeamAndDunk) {
    struct Case {
        const char* ring;
        float distance;
        bool dunk;
        int local, visiting;
        bool bigPraise;
    } cases[] = {
        {"PlayerRing", 8.0f, false, 0, 3, true},    // the computer's 3 starts at 8
        {"OponentRing", 8.0f, false, 2, 0, false},  // the human's only beyond 8
        {"OponentRing", 8.05f, false, 3, 0, true},
        {"PlayerRing", 7.95f, false, 0, 2, false},
        {"PlayerRing", 3.0f, false, 0, 2, false},
        {"OponentRing", 12.0f, true, 2, 0, false},  // a dunk is 2 from anywhere
        {"PlayerRing", 12.0f, true, 0, 2, false},
    };
    for (const Case& c : cases) {
        Hoops h;
        // Both counters start at 3, so a dunk has to bring the scorer's to 2 and leave the other
        // side's alone.
        h.game->totalPlayerDunks = 3;
        h.game->totalEnemyDunks = 3;
        // From 8 and beyond a touch counts only some of the time, so it is repeated until one
        // does. Without a basket the checks below would mean nothing, which is why this stops the
        // test.
        ASSERT_GT(h.touchUntilBasket(c.ring, c.distance, c.dunk), 0) << c.ring << " " << c.distance;
        h.tickSeconds(1.05f);
        EXPECT_EQ(h.game->score_local, c.local) << c.ring << " " << c.distance << (c.dunk ? " dunk" : "");
        EXPECT_EQ(h.game->score_visiting, c.visiting) << c.ring << " " << c.distance;
        const bool humanRing = std::string(c.ring) == "OponentRing";
        EXPECT_EQ(h.game->totalPlayerDunks, c.dunk && humanRing ? 2 : 3) << "a dunk uses one of the scorer's";
        EXPECT_EQ(h.game->totalEnemyDunks, c.dunk && !humanRing ? 2 : 3);
        const Ring& r = h.ring(c.ring);
        if (c.dunk) {
            EXPECT_EQ(h.praise->text, "") << "dunks have no praise";
        } else {
            const auto& list = c.bigPraise ? r.bigShoot : r.smallShoot;
            EXPECT_NE(std::find(list.begin(), list.end(), h.praise->text), list.end()) << h.praise->text;
        }
    }
}

TEST(Ring, ComputerBasketSwitchesItsInaccuracyOnAndResetsItsMisses) {
    Hoops h;
    Ring& r = h.ring("PlayerRing");
    // Both values start opposite to what the basket should leave behind, so a ring that changed
    // nothing would fail.
    r.isAccuracyFactorAdded = false;
    r.aiShootCount = 2;
    h.touch("PlayerRing", 2.0f);
    h.tickSeconds(1.05f);
    EXPECT_TRUE(r.isAccuracyFactorAdded);
    EXPECT_EQ(r.aiShootCount, 0);
    EXPECT_FALSE(h.game->scoredbyPlayer);
    EXPECT_TRUE(h.game->scoredbyOponent);
    EXPECT_EQ(h.game->scoredBy, "PlayerRing");
}

TEST(Ring, DunkBasketSetsOffTheBoltAfterAMoment) {
    Hoops h;
    h.touch("PlayerRing", 2.0f, true, true);
    // The two waits bracket the bolt: none after 0.25 s, one by 0.35 s.
    h.tickSeconds(0.25f);
    EXPECT_EQ(h.bolts, 0);
    h.tickSeconds(0.1f);
    EXPECT_EQ(h.bolts, 1);
    engine::GameObject* bolt = h.world.find("ExplosionBolt");
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->transform().position(), h.ring("PlayerRing").transform().position());
    // The other ring is used because the first is still within its half second of being closed.
    h.touch("OponentRing", 2.0f);
    h.tickSeconds(0.5f);
    EXPECT_EQ(h.bolts, 1) << "only dunks";
}

// Misses: out along +x with z cleared, or dropped back straight down (never twice in a row).
TEST(Ring, MissesBounceOutAlongXOrDropBackAndNeverRestTwice) {
    for (const char* tag : {"PlayerRing", "OponentRing"}) {
        Hoops h;
        Ring& r = h.ring(tag);
        int bounced = 0, dropped = 0;
        bool lastDropped = false;
        for (int i = 0; i < 300; ++i) {
            // Touched from below, so it can never count and all 300 touches are misses.
            h.touch(tag, 6.0f, false, false, {1.0f, 2.0f, 5.0f});
            const glm::vec3 v = h.ballVelocity();
            EXPECT_EQ(v.z, 0.0f);
            // A sideways speed of exactly zero marks a ball dropped back; a bounce-out has 4 along
            // x.
            if (v.x != 0.0f) {
                EXPECT_EQ(v, glm::vec3(4.0f, 1.0f, 0.0f));
                EXPECT_EQ(r.count, 0);
                ++bounced;
                lastDropped = false;
            } else {
                EXPECT_FALSE(lastDropped) << "the second miss in a row always bounces out";
                ++dropped;
                lastDropped = true;
                // Dropped back harder the more the shooting team has missed since its last basket.
                const int misses = std::string(tag) == "PlayerRing" ? r.aiShootCount : r.playerShootCount;
                // The counter is read after the touch. Three misses leave 2.0 - 1.5 = 0.5, still
                // upward, while from the fifth miss on the ball is sent down.
                EXPECT_FLOAT_EQ(v.y, 2.0f - 0.5f * static_cast<float>(misses));
            }
        }
        // With no two drops in a row, 300 touches hold at most 150 drops, so more than 150 bounces
        // also needs two bounces in a row somewhere. That rules out plain alternation.
        EXPECT_GT(bounced, 150) << tag;
        EXPECT_GT(dropped, 50) << tag;
        EXPECT_EQ(h.game->score_local + h.game->score_visiting, 0);
    }
}

// The streak rules run only when a miss drops back onto the ring.
TEST(Ring, MissesDroppedBackSwitchTheShootersInaccuracyOffUnlessFarAhead) {
    struct Case {
        const char* ring;
        int local, visiting;
        bool canStayOn;  // some dropped-back misses keep the switch on
    } cases[] = {
        {"PlayerRing", 0, 0, false},   // computer not more than 6 ahead: always off
        {"PlayerRing", 0, 7, true},    // computer 7 ahead: off only when the draw is below its misses
        {"OponentRing", 4, 0, false},  // human fewer than 5 ahead: always off
        {"OponentRing", 10, 0, true},
    };
    for (const Case& c : cases) {
        Hoops h;
        h.game->score_local = c.local;
        h.game->score_visiting = c.visiting;
        Ring& r = h.ring(c.ring);
        const bool computer = std::string(c.ring) == "PlayerRing";
        // The computer's switch lives on the ring and the human's on the game controller. These
        // two helpers let the loop treat both alike.
        auto flag = [&]() -> bool {
            return computer ? r.isAccuracyFactorAdded : h.game->shouldPlayerAccuracyFactorAdded;
        };
        auto setFlag = [&](bool on) {
            if (computer)
                r.isAccuracyFactorAdded = on;
            else
                h.game->shouldPlayerAccuracyFactorAdded = on;
        };
        int keptOn = 0, switchedOff = 0;
        for (int i = 0; i < 400; ++i) {
            // Turned on again before each touch, because an earlier drop may have switched it off
            // and a bounce-out would then seem to have done so.
            setFlag(true);
            // One miss of the streak so far, so the draw 0..2 decides when far ahead.
            r.aiShootCount = 0;
            r.playerShootCount = 0;
            h.touch(c.ring, 6.0f, false, false, {1.0f, 2.0f, 5.0f});
            // Only dropped balls are counted below; the others just have to leave the switch as it
            // was.
            const bool droppedBack = h.ballVelocity().x == 0.0f;
            if (!droppedBack) {
                EXPECT_TRUE(flag()) << "a bounce-out leaves the switch alone";
                continue;
            }
            if (flag())
                ++keptOn;
            else
                ++switchedOff;
        }
        // With one miss, a draw of 0 out of 0, 1 and 2 is below it and switches off, while 1 and 2
        // keep it on. Far ahead both outcomes must therefore appear; otherwise each drop switches
        // off.
        EXPECT_GT(switchedOff, 0) << c.ring << " " << c.local << "-" << c.visiting;
        if (c.canStayOn)
            EXPECT_GT(keptOn, switchedOff) << "kept with chance 2/3 after one miss";
        else
            EXPECT_EQ(keptOn, 0) << c.ring << " " << c.local << "-" << c.visiting;
    }
}

TEST(Ring, ReplayButtonIsOfferedOnlyWithRecordingAndWithoutAutoReplay) {
    for (const bool autoReplay : {false, true}) {
        Hoops h;
        // Turned on for both runs, so the auto-replay setting is the one difference between them.
        h.ctx.constants.isEveryPlayVideoSupported = true;
        h.store.setInt(keys::AutoReplay, autoReplay ? 1 : 0);
        h.touch("OponentRing", 2.0f);
        // The button is due between 1.75 s and 1.85 s after the basket, so it is checked on both
        // sides of that moment.
        h.tickSeconds(1.75f);
        EXPECT_FALSE(h.replay->activeSelf());
        h.tickSeconds(0.1f);
        EXPECT_EQ(h.replay->activeSelf(), !autoReplay);
        // Also called in the run where the button was never shown, where it has to stay hidden.
        h.ring("OponentRing").hideReplayButton();
        EXPECT_FALSE(h.replay->activeSelf());
    }
}

TEST(Ring, WithoutOpponentsABasketCountsButPlayGoesOn) {
    Hoops h;
    h.game->oponents.clear();
    h.touch("OponentRing", 2.0f);
    EXPECT_EQ(h.game->state, InGameState::GameState::PLAYING);
    EXPECT_FALSE(h.game->hasGoal);
    // The points come from the ring's own timed sequence, so they arrive after a second even
    // though the controller never went to SCORED.
    h.tickSeconds(1.05f);
    EXPECT_EQ(h.game->score_local, 2);
}

TEST(Ring, OnlyTheBallIsJudged) {
    Hoops h;
    engine::GameObject& other = h.world.createObject("Human");
    other.setTag("PlayerTeam");
    // Placed where a ball would be judged as coming from above, so the position gives the ring no
    // reason to turn it down.
    other.transform().setPosition(h.ring("OponentRing").transform().position() + glm::vec3(0, 0.1f, 0));
    // A distinct velocity, so that a bounce, a drop or a basket wrongly applied to the ball would
    // be noticed.
    h.ball->setVelocity({1.0f, 2.0f, 3.0f});
    h.ring("OponentRing").ballTouched(other);
    EXPECT_FALSE(h.basketPending("OponentRing"));
    EXPECT_EQ(h.ring("OponentRing").count, 0);
    EXPECT_EQ(h.ballVelocity(), glm::vec3(1.0f, 2.0f, 3.0f));
}

}  // namespace
