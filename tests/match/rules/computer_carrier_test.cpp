// The computer ball carrier: drive, pause, pass ahead, shoot in range, dunk decision.
#include <gtest/gtest.h>

#include "match/court_fixture.h"

using court_test::Court;
using court_test::kFrame;
using S = Player::Player_State;

namespace {

// A computer carrier at `at` facing the ring it attacks (-z), holding the ball in live play.
struct Attack {
    Court court;
    Player* carrier = nullptr;

    explicit Attack(const glm::vec3& at = {0.0f, 0.0f, 0.0f}) { carrier = &court.addPlayer("OponentTeam", at, 180.0f); }
    // The tick gives the new objects a first frame before the ball is handed over. Anything a test
    // sets before start() has therefore been through one frame already when live play begins.
    void start() {
        court.tick();
        court.giveBall(*carrier);
    }
    // Any of the three clips counts, so the tests do not depend on which dunk is picked.
    bool dunking() const {
        return carrier->isPlaying("dunk") || carrier->isPlaying("dunk2_") || carrier->isPlaying("dunk3_");
    }
};

TEST(ComputerCarrier, NeverPassesWithNoTeamMateAhead) {
    Attack a;
    a.court.computerTarget->transform().setPosition({0.0f, 3.0f, -200.0f});  // never in range
    Player& behind = a.court.addPlayer("OponentTeam", {0.0f, 0.0f, 3.0f}, 180.0f);
    a.start();
    behind.state = S::THROW_IN;
    // Eight seconds outlast the six that the next test allows for a pass, so the countdown has
    // time to run out with nobody to pass to.
    for (int i = 0; i < 8 * 60; ++i) {
        a.court.tick();
        ASSERT_EQ(a.carrier->state, S::OPONENT_ATTACK) << "frame " << i;
        // Put back 3 units behind after every frame, because the carrier drives towards -z and may
        // pause. Otherwise the team-mate could end up ahead and become a fair target.
        behind.transform().setPosition(a.carrier->transform().position() + glm::vec3(0.0f, 0.0f, 3.0f));
    }
    // A kinematic ball is still in the carrier's hands. A pass or shot hands it back to physics.
    EXPECT_TRUE(a.court.ballBody->isKinematic());
}

TEST(ComputerCarrier, PassesToATeamMateAheadWhenItsCountdownRunsOut) {
    Attack a;
    // Far enough to rule out a shot: six seconds at speed 5 cover 30 units, against a range of 10.
    a.court.computerTarget->transform().setPosition({0.0f, 3.0f, -200.0f});
    Player& ahead = a.court.addPlayer("OponentTeam", {4.0f, 0.0f, -6.0f}, 180.0f);
    a.start();
    ahead.state = S::THROW_IN;
    int frames = 0;
    // Ends on the first change of state or after 360 frames. The assertion below tells the two
    // apart, since a timeout leaves the carrier in OPONENT_ATTACK.
    while (a.carrier->state == S::OPONENT_ATTACK && frames < 6 * 60) {
        a.court.tick();
        ++frames;
    }
    ASSERT_EQ(a.carrier->state, S::PASSING);
    EXPECT_TRUE(a.carrier->isPlaying("pass"));
    EXPECT_TRUE(a.carrier->temporallyUnselectable);
    EXPECT_FALSE(a.court.ballBody->isKinematic());
    // The countdown has already been drawn again, from 1 to 5 seconds, by the frame of the pass.
    // One that had merely run out would be below 1.
    EXPECT_GE(a.carrier->timeToPass, 1.0f);
    EXPECT_LE(a.carrier->timeToPass, 5.0f);
}

TEST(ComputerCarrier, OnlyTheFirstPauseLasts) {
    Attack a;
    a.court.computerTarget->transform().setPosition({0.0f, 3.0f, -300.0f});
    a.start();
    // Count the frames on which the carrier did not move.
    int longestStill = 0;
    int still = 0;
    int firstPause = 0;
    bool firstDone = false;
    glm::vec3 last = a.carrier->transform().position();
    for (int i = 0; i < 12 * 60; ++i) {
        a.court.tick();
        const glm::vec3 now = a.carrier->transform().position();
        // Driving at speed 5 moves the carrier about 0.083 a frame, so a step this small means it
        // stood still.
        if (glm::distance(now, last) < 1e-6f) {
            ++still;
        } else {
            // A run of still frames is booked only when movement resumes. The first run goes to
            // firstPause and later ones compete for longestStill. On ordinary moving frames still
            // is 0 and changes neither.
            if (still > 0 && !firstDone) {
                firstPause = still;
                firstDone = true;
            } else {
                longestStill = std::max(longestStill, still);
            }
            still = 0;
        }
        last = now;
    }
    // Two seconds are 120 still frames, and the tolerance allows three frames either way.
    EXPECT_NEAR(firstPause * kFrame, 2.0f, 0.05f);
    // Exactly 1 also proves that a later pause did happen within the twelve seconds. With none,
    // the value would stay 0.
    EXPECT_EQ(longestStill, 1) << "later pauses last a single frame";
}

TEST(ComputerCarrier, DrivesAtTheRingAtItsQuickness) {
    Attack a;
    a.court.computerTarget->transform().setPosition({0.0f, 3.0f, -300.0f});
    a.start();
    a.court.tickSeconds(0.5f);
    // Straight at the ring at ENEMY_QUICKNESS_VALUE 5 with Speed 1.
    EXPECT_NEAR(a.carrier->transform().position().z, -2.5f, 0.1f);
    EXPECT_TRUE(a.carrier->isPlaying("walk_control_ball"));
    EXPECT_TRUE(a.court.ballBody->isKinematic());
}

TEST(ComputerCarrier, DunkIsDecidedOnlyWithRangeOneAndDunksLeft) {
    struct Case {
        float range;
        int dunksLeft;
        float quickness;
        bool decides;
    };
    // Only the first case meets both conditions. The second has the range but no dunks left, and
    // the last two have dunks left but a range other than 1.
    for (const Case c : {Case{1.0f, 3, 5.0f, true}, Case{1.0f, 0, 7.0f, false}, Case{2.0f, 3, 7.0f, false},
                         Case{2.5f, 3, 7.0f, false}}) {
        Attack a;
        // The ring is far out of reach, so the decision is seen on its own, before any shot can
        // use it up.
        a.court.computerTarget->transform().setPosition({0.0f, 3.0f, -300.0f});
        a.court.game->totalEnemyDunks = c.dunksLeft;
        TeamManagementScript::of(a.court.world).ENEMY_QUICKNESS_VALUE = c.quickness;
        a.carrier->randomEnemyShoots = c.range;
        a.start();
        a.court.tick();
        EXPECT_EQ(a.carrier->isEnemyDunk, c.decides) << c.range << " " << c.dunksLeft;
        EXPECT_FLOAT_EQ(Player::enemySpeedFactor, c.decides ? 3.0f : 0.0f);
    }
}

TEST(ComputerCarrier, ShootsInRangeAheadAndRedrawsItsRange) {
    struct Case {
        float distance;  // carrier to the ring point, straight ahead
        bool shoots;
    };
    // The first shot's range is 2.5 x 4 = 10.
    for (const Case c : {Case{9.5f, true}, Case{10.5f, false}}) {
        Attack a({0.0f, 0.0f, 0.0f});
        // On the floor, level with the carrier, so the distance is exactly c.distance. At height 3
        // a straight line of 9.5 would grow to about 9.96, almost at the limit.
        a.court.computerTarget->transform().setPosition({0.0f, 0.0f, -c.distance});
        a.carrier->timeToPause = -100.0f;  // no pause in this test
        a.start();
        a.court.tick();
        if (c.shoots) {
            EXPECT_EQ(a.carrier->state, S::SHOOTING);
            EXPECT_TRUE(a.carrier->isPlaying("shoot"));
            // The shot draws the range for the next one. Multiplied by 4 as above, 1, 2 or 3 gives
            // 4, 8 or 12 units. Whole numbers this small are exact in a float, so == is sound
            // here.
            const float r = a.carrier->randomEnemyShoots;
            EXPECT_TRUE(r == 1.0f || r == 2.0f || r == 3.0f) << r;
            EXPECT_TRUE(a.carrier->temporallyUnselectable);
            EXPECT_FALSE(a.court.ballBody->isKinematic());
            EXPECT_FALSE(a.court.ball->isdunkShoot);
        } else {
            EXPECT_EQ(a.carrier->state, S::OPONENT_ATTACK);
        }
    }
}

TEST(ComputerCarrier, DoesNotShootAtARingBehindOrOffToTheSide) {
    // Both rings are within the range of 10, at 3 and about 7.2 units, so only their direction can
    // hold the shot back. The second lies about 56 degrees off the carrier's line.
    for (const glm::vec3 ring : {glm::vec3(0.0f, 0.0f, 3.0f), glm::vec3(-6.0f, 0.0f, -4.0f)}) {
        Attack a;
        a.court.computerTarget->transform().setPosition(ring);
        a.carrier->timeToPause = -100.0f;
        a.start();
        a.court.tick();
        EXPECT_EQ(a.carrier->state, S::OPONENT_ATTACK) << ring.x << "," << ring.z;
    }
}

TEST(ComputerCarrier, DecidedDunkIsTakenFromBeyondTwoSevenAndShotFromCloser) {
    struct Case {
        float distance;
        bool dunk;
    };
    // Range 1 x 4 = 4 covers both distances, so both cases shoot. The 2.7 limit then picks the
    // kind: 3.2 is a dunk, 2.0 an ordinary shot.
    for (const Case c : {Case{3.2f, true}, Case{2.0f, false}}) {
        Attack a;
        a.court.game->totalEnemyDunks = 3;
        a.carrier->randomEnemyShoots = 1.0f;
        a.carrier->timeToPause = -100.0f;
        a.start();
        // The ring point straight ahead of the ball at the given distance (within 4 of the carrier).
        const glm::vec3 ballAt = a.court.ball->transform().position();
        // Placed after start(), because the distance is measured from the ball, whose position is
        // known only once the carrier holds it.
        a.court.computerTarget->transform().setPosition(ballAt + glm::vec3(0.0f, 0.0f, -c.distance));
        a.court.tick();
        ASSERT_EQ(a.carrier->state, S::SHOOTING) << c.distance;
        EXPECT_EQ(a.dunking(), c.dunk) << c.distance;
        EXPECT_EQ(a.court.ball->isdunkShoot, c.dunk) << c.distance;
        EXPECT_FALSE(a.carrier->isEnemyDunk) << "the decision is used up by the shot";
        EXPECT_EQ(a.carrier->isPlaying("shoot"), !c.dunk);
    }
}

TEST(ComputerCarrier, ShotWinsOverAPassStartedInTheSameFrame) {
    Attack a;
    Player& ahead = a.court.addPlayer("OponentTeam", {3.0f, 0.0f, -3.0f}, 180.0f);
    a.court.computerTarget->transform().setPosition({0.0f, 0.0f, -6.0f});
    a.carrier->timeToPause = -100.0f;
    // Less than one frame of 0.0167 s, so the pass falls due in the same tick as the shot. The
    // team-mate is ahead and the ring, at 6, is within 10, so both actions are open.
    a.carrier->timeToPass = 0.001f;
    a.start();
    ahead.state = S::THROW_IN;
    a.court.tick();
    // One final state for the frame: the shot has the last word even though a pass was due.
    EXPECT_EQ(a.carrier->state, S::SHOOTING);
    EXPECT_FALSE(a.court.ballBody->isKinematic());
}

}  // namespace
