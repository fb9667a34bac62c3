// Court player behaviour that changes a match: arriving, guarding, selectability, the human's
// dunk run-up and shot, the steal during a dunk, team-mates sent to the ball, contacts.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "match/court_fixture.h"

using court_test::Court;
using court_test::kFrame;
using S = Player::Player_State;

namespace {

TEST(CourtPlayer, MovePlayerArrivesWithinFiveOfTheBall) {
    struct Case {
        glm::vec3 ball;
        bool arrives;
    };
    // The first ball lies exactly five away, as 3, 4 and 5 make a right triangle, and still counts
    // as arrived; 5.01 does not.
    for (const Case c :
         {Case{{3.0f, 0.0f, 4.0f}, true}, Case{{0.0f, 0.0f, 5.01f}, false}, Case{{0.0f, 0.0f, 1.0f}, true}}) {
        Court court;
        Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
        court.game->state = InGameState::GameState::THROW_IN_DOING;  // the ball picks nobody
        // The first tick lets the new objects start up. The ball position and the player state are
        // set after it, so the second tick is the one under test.
        court.tick();
        court.ball->transform().setPosition(c.ball);
        p.state = S::MOVE_PLAYER;
        court.tick();
        if (c.arrives) {
            // An arriving player stops on the spot in the same tick, without taking another step
            // toward the ball.
            EXPECT_EQ(p.state, S::RESTING);
            EXPECT_EQ(p.transform().position(), glm::vec3(0.0f));
        } else {
            EXPECT_EQ(p.state, S::MOVE_PLAYER);
            EXPECT_NEAR(p.transform().position().z, 4.0f * kFrame, 1e-4f) << "walks at factor 4 toward the ball";
        }
    }
}

TEST(CourtPlayer, ComputerArrivalReleasesAPendingQuickMatchThrowIn) {
    // The same arrival is played in two modes. In a quick match it drops the computer's throw-in
    // wait from 3 s to just below zero, so the throw need not wait any longer; in a tournament the
    // wait is left alone.
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::TOURNAMENT}) {
        Court court;
        court.ctx.modes.mode = mode;
        Player& p = court.addPlayer("OponentTeam", {0.0f, 0.0f, 0.0f});
        court.game->state = InGameState::GameState::THROW_IN_DOING;
        court.game->timeToSaqueOponent = 3.0f;
        court.tick();
        p.state = S::MOVE_PLAYER;
        court.tick();
        EXPECT_EQ(p.state, S::RESTING);
        EXPECT_FLOAT_EQ(court.game->timeToSaqueOponent, mode == GameMode::QUICK_MATCH ? -0.01f : 3.0f);
    }
}

TEST(CourtPlayer, GuardBacksOffWithinRootFiveOfTheCarrierElseGuards) {
    struct Case {
        float distance;
        bool backsOff;
    };
    // The limit is on the squared distance: 2.2 squared is 4.84 and backs off, 2.3 squared is 5.29
    // and guards. The middle case stays a hair under the square root of 5, about 2.236, so float
    // rounding cannot push it across.
    for (const Case c : {Case{2.2f, true}, Case{std::sqrt(5.0f) - 1e-4f, true}, Case{2.3f, false}}) {
        Court court;
        Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
        Player& guard = court.addPlayer("OponentTeam", {0.0f, 0.0f, c.distance}, 180.0f);
        court.game->state = InGameState::GameState::THROW_IN_DOING;
        court.tick();
        court.ball->owner = &carrier.gameObject();
        carrier.state = S::THROW_IN;
        guard.state = S::WAITING_TO_STOLE_BALL;
        court.tick();
        const float z = guard.transform().position().z;
        if (c.backsOff) {
            EXPECT_NEAR(z, c.distance + 4.0f * kFrame, 1e-4f) << c.distance;  // it faces -z, steps back to +z
        } else {
            // A guard outside the limit holds its ground, so its position must be unchanged and
            // the guard clip playing.
            EXPECT_FLOAT_EQ(z, c.distance);
            EXPECT_TRUE(guard.isPlaying("guard"));
        }
    }
}

TEST(CourtPlayer, UnselectableForTwoSecondsOfFrameTime) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    p.state = S::PASSING;
    // The two waits bracket the limit: after 1.9 s the player is still barred from selection, and
    // after 2.05 s it is free again.
    p.timeToBeSelectable = 2.0f;
    court.tickSeconds(1.9f);
    EXPECT_TRUE(p.temporallyUnselectable);
    court.tickSeconds(0.15f);
    EXPECT_FALSE(p.temporallyUnselectable);
}

TEST(CourtPlayer, StealDuringADunkCutsTheDunkToIdle) {
    Court court;
    Player& dunker = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 10.0f});
    Player& thief = court.addPlayer("OponentTeam", {0.0f, 0.0f, 11.0f}, 180.0f);
    court.game->state = InGameState::GameState::THROW_IN_DOING;
    court.tick();
    dunker.state = S::SHOOTING;
    dunker.gameObject().getComponent<engine::Animation>()->Play("dunk2_");
    // Hands the ball to the rival while the dunk clip is still running on the first player. The
    // next tick has to notice that the dunker no longer owns the ball and break the clip off, or
    // he would go on dunking without it.
    court.ball->owner = &thief.gameObject();
    thief.state = S::THROW_IN;
    engine::LogCapture log;
    court.tick();
    EXPECT_TRUE(log.contains("ball snatched while dunking process"));
    EXPECT_FALSE(dunker.isPlaying("dunk2_"));
    EXPECT_TRUE(dunker.isPlaying("idle"));
}

TEST(CourtPlayer, RestingQuickMatchScanSendsEveryNearerTeamMate) {
    Court court;
    court.ctx.modes.mode = GameMode::QUICK_MATCH;
    // The order of adding matters to the result, because the scan sends a player only if he is
    // nearer than those sent before him. The one at 10 comes before the one at 15, so the latter
    // stays; in the reverse order both would go.
    Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& far = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 20.0f});
    Player& nearer = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 10.0f});
    Player& between = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 15.0f});
    Player& beyond = court.addPlayer("PlayerTeam", {0.0f, 0.0f, -31.0f});
    court.game->state = InGameState::GameState::THROW_IN_DOING;
    court.tick();
    court.ball->owner = &carrier.gameObject();
    court.ball->transform().setPosition({0.0f, 1.0f, 0.0f});
    carrier.state = S::THROW_IN;
    // The carrier is kept out of the resting group, so the check at the end can show that the scan
    // leaves the ball's owner alone.
    for (Player* p : {&far, &nearer, &between, &beyond}) p->state = S::RESTING;
    far.timeResting = 10.0f;  // its rest period ends this frame: it runs the scan
    court.tick();
    EXPECT_EQ(far.state, S::MOVE_PLAYER);
    EXPECT_EQ(nearer.state, S::MOVE_PLAYER);
    EXPECT_EQ(between.state, S::RESTING) << "farther than one already sent";
    EXPECT_EQ(beyond.state, S::RESTING) << "30 or more from the ball";
    EXPECT_EQ(carrier.state, S::THROW_IN);
    // The next rest period is drawn afresh, so only its range of 1 to 4 s can be checked.
    EXPECT_GE(far.periodTimeResting, 1.0f);
    EXPECT_LE(far.periodTimeResting, 4.0f);
}

TEST(CourtPlayer, RestingScanOnlyInQuickMatch) {
    Court court;
    court.ctx.modes.mode = GameMode::TOURNAMENT;
    Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& mate = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 10.0f});
    court.game->state = InGameState::GameState::THROW_IN_DOING;
    court.tick();
    court.ball->owner = &carrier.gameObject();
    carrier.state = S::THROW_IN;
    mate.state = S::RESTING;
    // Ten seconds is longer than the longest rest period of 4 s, so the rest ends on this tick
    // whatever period was drawn. The timer starts again from zero, but outside a quick match
    // nobody is sent to the ball.
    mate.timeResting = 10.0f;
    court.tick();
    EXPECT_EQ(mate.state, S::RESTING);
    EXPECT_FLOAT_EQ(mate.timeResting, 0.0f);
}

TEST(CourtPlayer, TurnControlPlayerClosesANinthOfTheAngle) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    // One call turns a ninth of the way: 90 / 9 = 10 degrees. Repeated calls therefore slow down
    // as the angle closes.
    p.TurnControlPlayer({5.0f, 0.0f, 0.0f});  // 90 degrees to the right
    EXPECT_NEAR(p.transform().eulerAngles().y, 10.0f, 1e-3f);
    p.transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    p.TurnControlPlayer({-5.0f, 0.0f, 0.0f});
    // The angle may be reported as 350 instead of -10. remainder() folds it into the range from
    // -180 to 180, so either form compares equal.
    EXPECT_NEAR(std::remainder(p.transform().eulerAngles().y, 360.0f), -10.0f, 1e-3f);
}

TEST(CourtPlayer, NoOneInFrontLooksForAnyMemberAhead) {
    Court court;
    Player& p = court.addPlayer("OponentTeam", {0.0f, 0.0f, 0.0f});
    Player& behind = court.addPlayer("OponentTeam", {0.0f, 0.0f, -3.0f});
    court.tick();
    // The player is in his own list, as he would be in a real team, and must not count as being
    // ahead of himself.
    std::vector<engine::Ref<engine::GameObject>> team{&p.gameObject(), &behind.gameObject()};
    EXPECT_FALSE(p.NoOneInFront(team));
    Player& ahead = court.addPlayer("OponentTeam", {4.0f, 0.0f, 0.1f});
    team.emplace_back(&ahead.gameObject());
    // The result is true when a listed player is ahead. A lead of 0.1 is enough, even with the
    // other player 4 to the side, so it does not test for someone standing in the way.
    EXPECT_TRUE(p.NoOneInFront(team));
}

// The human's dunk run-up by distance from the ring point to the ball.
TEST(CourtPlayer, DunkRunUpTakesOffOnlyBetweenTwoEightAndThreeThree) {
    enum class Outcome { Dunk, Run, Shot };
    struct Case {
        float d;
        Outcome outcome;
    };
    // Both ends of the take-off range count as a dunk: 2.8 and 3.3. Just beyond it, from 3.31 up
    // to 12, the player keeps running at the ring. Too close at 2.79, or too far at 12.5, the
    // run-up turns into an ordinary shot.
    for (const Case c : {Case{3.3f, Outcome::Dunk}, Case{2.8f, Outcome::Dunk}, Case{3.31f, Outcome::Run},
                         Case{12.0f, Outcome::Run}, Case{12.5f, Outcome::Shot}, Case{2.79f, Outcome::Shot}}) {
        Court court;
        Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
        court.game->state = InGameState::GameState::THROW_IN_DOING;
        court.tick();
        court.ball->owner = &p.gameObject();
        court.ball->isdunkShoot = true;
        court.ball->dunkButtonEnded = true;
        p.state = S::CONTROLLING;
        const glm::vec3 ballAt = court.ball->transform().position();
        // The ring point is set out from where the ball really is after the tick, so the distance
        // along z is exactly the value in the table wherever the carrier holds the ball.
        court.humanTarget->transform().setPosition(ballAt + glm::vec3(0.0f, 0.0f, c.d));
        // A speed above zero makes the stop visible: both the dunk and the shot must bring it to
        // 0.
        Player::playerSpeedFactor = 3.0f;

        p.playDunkBallAnimation();

        // Any of the three clips counts as a dunk, since the test does not fix which one is
        // played.
        const bool dunkClip = p.isPlaying("dunk") || p.isPlaying("dunk2_") || p.isPlaying("dunk3_");
        switch (c.outcome) {
            case Outcome::Dunk:
                EXPECT_TRUE(dunkClip) << c.d;
                EXPECT_EQ(p.state, S::SHOOTING) << c.d;
                EXPECT_TRUE(court.ball->isdunkShoot) << c.d;
                EXPECT_FALSE(court.ball->dunkButtonEnded);
                EXPECT_FLOAT_EQ(Player::playerSpeedFactor, 0.0f);
                break;
            case Outcome::Run:
                EXPECT_FALSE(dunkClip) << c.d;
                EXPECT_EQ(p.state, S::CONTROLLING) << c.d;
                // The latch stays set during the run, so the distance is looked at again on a
                // later frame. The dunk and the shot both clear it, and so end the run-up.
                EXPECT_TRUE(court.ball->dunkButtonEnded) << c.d;
                EXPECT_TRUE(p.isPlaying("walk_control_ball")) << c.d;
                break;
            case Outcome::Shot:
                EXPECT_FALSE(dunkClip) << c.d;
                EXPECT_TRUE(p.isPlaying("shoot")) << c.d;
                EXPECT_EQ(p.state, S::SHOOTING) << c.d;
                EXPECT_FALSE(court.ball->isdunkShoot) << c.d;
                EXPECT_FALSE(court.ball->dunkButtonEnded) << c.d;
                EXPECT_FLOAT_EQ(Player::playerSpeedFactor, 0.0f);
                break;
        }
    }
}

// The whole keyboard dunk: C held runs at the ring and takes off at dunk range.
TEST(CourtPlayer, HeldDunkKeyRunsToTheRingAndDunks) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 4.0f});
    court.tick();
    court.giveBall(p);
    court.ball->inputPlayer = &p.gameObject();
    court.ball->timeToSelectAgain = -100.0f;  // keep control on this player
    court.keys->press(engine::Key::C);
    bool dunked = false;
    // The key is held down throughout. The loop leaves on the tick in which a dunk clip first
    // plays, so the distance below is read close to take-off; 240 ticks without one fail the
    // assertion.
    for (int i = 0; i < 240 && !dunked; ++i) {
        court.tick();
        dunked = p.isPlaying("dunk") || p.isPlaying("dunk2_") || p.isPlaying("dunk3_");
    }
    ASSERT_TRUE(dunked);
    EXPECT_EQ(p.state, S::SHOOTING);
    EXPECT_TRUE(court.ball->isdunkShoot);
    const float d = glm::distance(court.humanTarget->transform().position(), court.ball->transform().position());
    EXPECT_GE(d, 2.8f);
    // The distance is read after the take-off tick, when the ball may have moved on from where the
    // range was checked, hence 3.4 and not the limit of 3.3.
    EXPECT_LE(d, 3.4f);
}

TEST(CourtPlayer, ShootLatchMakesTheControlledCarrierShootAtTheRing) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 2.0f});
    court.tick();
    court.giveBall(p);
    court.ball->inputPlayer = &p.gameObject();
    court.ball->timeToSelectAgain = -100.0f;
    // The click only sets a latch; the shot itself is made by the player during the ticks that
    // follow.
    court.ball->shootButtonClicked();
    court.tick(2);
    EXPECT_EQ(p.state, S::SHOOTING);
    EXPECT_TRUE(p.isPlaying("shoot"));
    EXPECT_TRUE(p.temporallyUnselectable);
    EXPECT_TRUE(court.game->canEnemyBlock);
    // When the clip is over the shooter goes back to automatic play and the latch is cleared.
    court.ball->owner.reset();
    // Waits longer than the shooting clip lasts, since the return to automatic play depends on its
    // end.
    court.tickSeconds(1.1f);
    EXPECT_EQ(p.state, S::MOVE_AUTOMATIC);
    EXPECT_FALSE(court.ball->shootButtonEnded);
}

TEST(CourtPlayer, TappedDunkKeyInTheKeyAreaIsAJumpShotNotADunk) {
    // The keyboard's C shoots on release, after its press started a dunk run-up for one frame.
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 2.0f});
    court.tick();
    court.giveBall(p);
    // Inside the area the shot uses the jump clip in place of the plain shoot clip.
    p.inArea = true;
    court.ball->inputPlayer = &p.gameObject();
    court.ball->timeToSelectAgain = -100.0f;
    court.keys->press(engine::Key::C);
    court.tick();
    // Makes sure the press really began a dunk run-up. Without this the last check would pass even
    // if the flag had never been raised.
    ASSERT_TRUE(court.ball->isdunkShoot);
    court.keys->release(engine::Key::C);
    court.tick(2);
    EXPECT_EQ(p.state, S::SHOOTING);
    EXPECT_TRUE(p.isPlaying("jump_with_ball"));
    EXPECT_FALSE(court.ball->isdunkShoot) << "a basket from it would be taken off the dunk allowance";
}

TEST(CourtPlayer, ControlledPlayerMovesWithTheStickRelativeToTheCamera) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    court.ball->inputPlayer = &p.gameObject();
    court.ball->timeToSelectAgain = -100.0f;
    // The ball is moved away from the player, so he walks without it and the plain walk clip is
    // expected.
    court.ball->transform().setPosition({5.0f, 1.0f, 5.0f});
    p.state = S::CONTROLLING;
    court.input->setAxis("Horizontal", 1.0f);  // the camera looks along +z: right is +x
    court.tick();
    const glm::vec3 pos = p.transform().position();
    EXPECT_NEAR(pos.x, 5.0f * kFrame, 1e-4f);  // quickness 5 x Speed 1
    EXPECT_NEAR(pos.z, 0.0f, 1e-4f);
    EXPECT_TRUE(p.isPlaying("walk"));
}

TEST(CourtPlayer, ContactWithARivalPushesThePlayerOut) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    // The rival stands 0.8 away along +z, so being pushed out of the contact has to move the
    // player toward -z. The amount is 0.17, with nothing sideways.
    Player& rival = court.addPlayer("OponentTeam", {0.0f, 0.0f, 0.8f}, 180.0f);
    court.game->state = InGameState::GameState::THROW_IN_DOING;
    court.tick();
    // Contact 0.3 in front of the axis; the normal points from the rival toward this player.
    Court::touch(p, rival.gameObject(), {0.0f, 1.0f, 0.3f}, {0.0f, 0.0f, -1.0f});
    // Capsule radius 1 at scale 0.42: pushed back by 0.42 - 0.3 + 0.05.
    EXPECT_NEAR(p.transform().position().z, -(0.42f - 0.3f + 0.05f), 1e-4f);
    EXPECT_NEAR(p.transform().position().x, 0.0f, 1e-5f);
}

TEST(CourtPlayer, BallLeavingWithoutAPassDropsDead) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    // The handler is called directly with a collision built by hand, so no physics step can change
    // the ball's speed between setting it and reading it.
    engine::Collision c;
    c.gameObject = &court.ball->gameObject();
    court.ballBody->setVelocity({2.0f, 0.0f, 0.0f});
    p.OnCollisionExit(c);
    EXPECT_EQ(court.ballBody->velocity(), glm::vec3(0.0f));

    // The same exit with the pass clip playing must leave the speed untouched; stopping the ball
    // here would kill every pass as it left the hand.
    p.gameObject().getComponent<engine::Animation>()->Play("pass");
    court.ballBody->setVelocity({2.0f, 0.0f, 0.0f});
    p.OnCollisionExit(c);
    EXPECT_EQ(court.ballBody->velocity(), glm::vec3(2.0f, 0.0f, 0.0f));
}

TEST(CourtPlayer, AttackersSpreadAheadOfTheLastToucher) {
    Court court;
    Player& toucher = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& mate = court.addPlayer("PlayerTeam", {3.0f, 0.0f, -2.0f});
    Player& rival = court.addPlayer("OponentTeam", {-3.0f, 0.0f, 4.0f}, 180.0f);
    court.tick();
    // The last toucher decides which side is attacking: his team-mate moves up, the rival defends.
    // It is set after the first tick, along with the states.
    court.game->lastTouched = &toucher.gameObject();
    mate.state = S::THROW_IN;
    rival.state = S::THROW_IN;
    toucher.state = S::THROW_IN;
    court.tickSeconds(1.05f);  // the first repositioning period is 1 s
    // The new spot lies 0.5 to 5 ahead of the toucher, who stands at z = 0. The team-mate began at
    // z = -2, so a spot that had not been moved would fail the lower bound.
    EXPECT_GE(mate.currentPosition.z, 0.5f);
    EXPECT_LE(mate.currentPosition.z, 5.0f);
    EXPECT_FLOAT_EQ(mate.currentPosition.x, 3.0f) << "only z is moved from home";
    EXPECT_EQ(rival.currentPosition, rival.resetPosition) << "defenders keep home";
}

}  // namespace
