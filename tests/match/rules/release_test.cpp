// The ball leaving the hand in the clip events: shot bands, dunks and the choice of a pass receiver.
#include <gtest/gtest.h>

#include <cmath>

#include "match/court_fixture.h"

using court_test::Court;
using S = Player::Player_State;

namespace {

// Drops the height and puts world z in the second component, so glm::length of the result is speed
// along the floor, unaffected by the arc.
glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

struct ShotCase {
    const char* team;
    // Distance from the ball to the target. Both sit at the same height in the test, so it is a
    // length along the floor.
    float d;
    bool inArea;
    float factor;  // expected throw factor
    // Expected upward speed in absolute terms. It comes from the distance band and inArea and is
    // not scaled by d, unlike the speed along the floor.
    float vy;
};

class ShotRelease : public ::testing::TestWithParam<ShotCase> {};

TEST_P(ShotRelease, VelocityFollowsTheDistanceBand) {
    const ShotCase& c = GetParam();
    Court court;
    TeamManagementScript& tms = TeamManagementScript::of(court.world);
    // The computer's factors are set here, so its rows in the table depend on these numbers:
    // distance 3 uses 1.6, 5 uses 1.4, 8 uses 1.1 and 10 uses 1.02. Change one and the matching
    // row has to change too.
    tms.enemySmallThrow = 1.6f;
    tms.enemyMediumThrow = 1.4f;
    tms.enemyLargeThrow = 1.1f;
    tms.enemyxLargeThrow = 1.02f;
    const bool human = std::string(c.team) == "PlayerTeam";
    // The computer is turned round because its target is placed at negative z below, while the
    // human shoots toward positive z.
    Player& p = court.addPlayer(c.team, {0.0f, 0.0f, 0.0f}, human ? 0.0f : 180.0f);
    court.tick();
    court.giveBall(p);
    p.state = S::SHOOTING;
    p.inArea = c.inArea;
    // Read after giveBall, so that it is the position the ball is thrown from. The target is
    // placed relative to it, which makes the thrown distance exactly d; measuring from the
    // player's origin would shift rows near a band edge into another band.
    const glm::vec3 ballAt = court.ball->transform().position();
    engine::GameObject& target = human ? *court.humanTarget : *court.computerTarget;
    target.transform().setPosition(ballAt + glm::vec3(0.0f, 0.0f, human ? c.d : -c.d));

    p.gameObject().sendMessage("_EventThrow");

    EXPECT_FALSE(court.ball->owner);
    EXPECT_FALSE(court.ballBody->isKinematic());
    EXPECT_NEAR(court.ball->distThrowed, c.d, 1e-4f);
    const glm::vec3 v = court.ballBody->velocity();
    EXPECT_NEAR(glm::length(flat(v)), c.d * c.factor, 1e-3f) << c.team << " d=" << c.d;
    // With the length along the floor equal to the same number, this also proves that the ball has
    // no noticeable sideways part and flies toward the right end.
    EXPECT_NEAR(v.z, (human ? 1.0f : -1.0f) * c.d * c.factor, 1e-3f);
    EXPECT_FLOAT_EQ(v.y, c.vy);
    if (human) {
        EXPECT_FLOAT_EQ(court.ball->opponentPlayerWaitingTime, 5.0f);
    }
}

// Human factors after the re-roll with no inaccuracy: 1.5, 1.3, 1.05, 1.005.
INSTANTIATE_TEST_SUITE_P(
    Release, ShotRelease,
    ::testing::Values(ShotCase{"PlayerTeam", 4.0f, false, 1.5f, 5.0f}, ShotCase{"PlayerTeam", 4.0f, true, 1.5f, 3.5f},
                      ShotCase{"PlayerTeam", 4.5f, false, 1.3f, 6.0f}, ShotCase{"PlayerTeam", 6.9f, true, 1.3f, 4.0f},
                      ShotCase{"PlayerTeam", 7.0f, false, 1.05f, 8.0f},
                      ShotCase{"PlayerTeam", 9.0f, false, 1.005f, 8.0f},
                      ShotCase{"PlayerTeam", 12.0f, true, 1.005f, 5.0f},
                      ShotCase{"OponentTeam", 3.0f, true, 1.6f, 5.0f}, ShotCase{"OponentTeam", 5.0f, false, 1.4f, 6.0f},
                      ShotCase{"OponentTeam", 8.0f, true, 1.1f, 5.0f},
                      ShotCase{"OponentTeam", 10.0f, false, 1.02f, 8.0f}));

// The target is 8 away, where an ordinary human shot is well past the 1.5 band, as 4.5 already
// uses 1.3. A forward speed of 8 x 1.5 = 12 therefore shows that a dunk ignores the distance
// bands.
TEST(Release, DunkUsesTheSmallestBandWithALowArc) {
    for (bool inArea : {false, true}) {
        Court court;
        Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
        court.tick();
        court.giveBall(p);
        p.inArea = inArea;
        court.humanTarget->transform().setPosition(court.ball->transform().position() + glm::vec3(0.0f, 0.0f, 8.0f));
        p.gameObject().sendMessage("_EventDunkThrow");
        const glm::vec3 v = court.ballBody->velocity();
        EXPECT_NEAR(v.z, 8.0f * 1.5f, 1e-3f);
        // The arc is far lower than the 3.5 to 8 of ordinary shots, and inside the area it is
        // halved again.
        EXPECT_FLOAT_EQ(v.y, inArea ? 0.5f : 1.0f);
    }
}

// Two separate reasons to ignore the event are tried in turn: the ball is in another player's
// hands, and then the game is not in live play.
TEST(Release, ShotEventWithoutTheBallOrOutsideLivePlayReleasesNothing) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& other = court.addPlayer("PlayerTeam", {5.0f, 0.0f, 0.0f});
    court.tick();
    court.giveBall(other);
    // Starting from zero makes a wrongly released ball show up as a non-zero velocity.
    court.ballBody->setVelocity({0.0f, 0.0f, 0.0f});
    p.gameObject().sendMessage("_EventThrow");
    EXPECT_EQ(court.ball->owner.get(), &other.gameObject());
    EXPECT_EQ(court.ballBody->velocity(), glm::vec3(0.0f));

    // The shooter now holds the ball, so the game state set next is the one thing left that can
    // stop the throw.
    court.giveBall(p);
    court.game->state = InGameState::GameState::THROW_IN_DOING;
    p.gameObject().sendMessage("_EventThrow");
    EXPECT_EQ(court.ball->owner.get(), &p.gameObject());
}

TEST(Release, HumanPassGoesToTheTeamMateAheadAndControlFollows) {
    Court court;
    Player& passer = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& far = court.addPlayer("PlayerTeam", {0.0f, 0.0f, -25.0f});  // 59.5 in the passer's units
    Player& mate = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 2.5f});
    court.tick();
    court.giveBall(passer);
    passer.state = S::PASSING;
    far.state = S::THROW_IN;
    // Both team-mates start in the same state, so the later checks can tell the chosen receiver,
    // which moves to WAIT_FOR_PASS, from the one that was passed over.
    mate.state = S::THROW_IN;

    passer.gameObject().sendMessage("_EventPass");

    EXPECT_FALSE(court.ball->owner);
    EXPECT_EQ(court.ball->inputPlayer.get(), &mate.gameObject());
    EXPECT_EQ(mate.state, S::WAIT_FOR_PASS);
    EXPECT_EQ(passer.playerToMove.get(), &mate.gameObject());
    // About 2 away: 1.5 x distance is below the floor of 7.
    const glm::vec3 v = court.ballBody->velocity();
    EXPECT_NEAR(glm::length(flat(v)), 7.0f, 1e-3f);
    // The lift is a fifth of the speed along the floor, here 7 / 5 = 1.4, so it follows the
    // floored speed and not the raw distance.
    EXPECT_NEAR(v.y, 7.0f / 5.0f, 1e-4f);
    EXPECT_GT(v.z, 0.0f);
    // The aimed-at team-mate runs to the ball shortly after; the one out of reach stays.
    court.tick(2);
    EXPECT_EQ(mate.state, S::MOVE_PLAYER_TO_BALL);
    EXPECT_EQ(far.state, S::THROW_IN);
}

// The benched player stands straight ahead at 3, nearer than the mate at about 5.4, so the pass
// would have a better candidate if inactive players were not left out.
TEST(Release, PassSkipsTeamMatesTakenOffTheCourt) {
    Court court;
    Player& passer = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& benched = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 3.0f});
    Player& mate = court.addPlayer("PlayerTeam", {2.0f, 0.0f, 5.0f});
    court.tick();
    court.giveBall(passer);
    mate.state = S::THROW_IN;
    // Switched off after the tick, so the player has already been through a frame on the court
    // like the others.
    benched.gameObject().SetActive(false);
    passer.gameObject().sendMessage("_EventPass");
    EXPECT_EQ(court.ball->inputPlayer.get(), &mate.gameObject());
    EXPECT_EQ(mate.state, S::WAIT_FOR_PASS);
}

TEST(Release, PassSpeedGrowsWithDistance) {
    Court court;
    Player& passer = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    // Far enough to clear the floor of 7: roughly 16 x 1.5 = 24, so the distance itself sets the
    // speed.
    Player& mate = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 16.0f});
    court.tick();
    court.giveBall(passer);
    mate.state = S::THROW_IN;
    // Taken before the event, while the ball is still in the passer's hands, since the pass length
    // is measured from there and not from the passer's origin.
    const float dist = glm::distance(court.ball->transform().position(), mate.transform().position());
    passer.gameObject().sendMessage("_EventPass");
    EXPECT_NEAR(glm::length(flat(court.ballBody->velocity())), dist * 1.5f, 1e-3f);
}

TEST(Release, PassWithNobodyToReceiveFliesStraightAhead) {
    // The human passer has turned to look at each team-mate, so "ahead" is toward the last one;
    // the computer passer does not turn.
    struct Case {
        const char* team;
        glm::vec3 velocity;
    };
    // Both passers start facing +x. The human ends up throwing toward -z, where the far team-mate
    // stands, at the floor speed of 7; the computer keeps its facing and throws at 10. Neither
    // ball gets any lift.
    for (const Case c : {Case{"PlayerTeam", {0.0f, 0.0f, -7.0f}}, Case{"OponentTeam", {10.0f, 0.0f, 0.0f}}}) {
        Court court;
        Player& passer = court.addPlayer(c.team, {0.0f, 0.0f, 0.0f}, 90.0f);  // facing +x
        Player& far = court.addPlayer(c.team, {0.0f, 0.0f, -30.0f});          // out of reach
        court.tick();
        court.giveBall(passer);
        far.state = S::THROW_IN;
        passer.gameObject().sendMessage("_EventPass");
        const glm::vec3 v = court.ballBody->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f) << c.team;
        EXPECT_NEAR(v.y, 0.0f, 1e-3f) << c.team;
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f) << c.team;
        EXPECT_EQ(far.state, S::THROW_IN);
        if (std::string(c.team) == "PlayerTeam") {
            EXPECT_FALSE(court.ball->inputPlayer);
        }
    }
}

TEST(Release, ComputerPassPicksTheTeamMateLeastOffLineBeyondTwo) {
    Court court;
    Player& passer = court.addPlayer("OponentTeam", {0.0f, 0.0f, 0.0f});
    // Local x is world x / 0.42: 0.5 -> 1.2 (too straight), 1.5 -> 3.6, 3 -> 7.1.
    Player& straight = court.addPlayer("OponentTeam", {0.5f, 0.0f, 4.0f});
    // The farthest of the three at about 5.2, against 4.0 for straight and 4.2 for wide, so a rule
    // that took the nearest would fail. It wins because 3.6 is the smallest sideways offset above
    // 2.
    Player& best = court.addPlayer("OponentTeam", {1.5f, 0.0f, 5.0f});
    Player& wide = court.addPlayer("OponentTeam", {3.0f, 0.0f, 3.0f});
    court.tick();
    court.giveBall(passer);
    for (Player* p : {&straight, &best, &wide}) p->state = S::THROW_IN;
    passer.state = S::PASSING;
    passer.gameObject().sendMessage("_EventPass");
    EXPECT_EQ(best.state, S::WAIT_FOR_PASS);
    EXPECT_EQ(straight.state, S::THROW_IN);
    EXPECT_EQ(wide.state, S::THROW_IN);
}

// The passer's own THROW_IN state changes the rules: the receiver is not put into WAIT_FOR_PASS,
// and the computer does not aim at anyone.
TEST(Release, ThrowInPassNeverWaitsForTheReceiver) {
    struct Case {
        const char* team;
        bool straightAhead;
    };
    for (const Case c : {Case{"PlayerTeam", false}, Case{"OponentTeam", true}}) {
        Court court;
        Player& thrower = court.addPlayer(c.team, {0.0f, 0.0f, 0.0f});
        Player& mate = court.addPlayer(c.team, {1.5f, 0.0f, 6.0f});
        court.tick();
        court.giveBall(thrower);
        thrower.state = S::THROW_IN;
        // RESTING differs from the state a normal pass would give the receiver, so an unwanted
        // change would be seen.
        mate.state = S::RESTING;
        const float dist = glm::distance(court.ball->transform().position(), mate.transform().position());
        thrower.gameObject().sendMessage("_EventPass");
        EXPECT_EQ(mate.state, S::RESTING) << c.team;
        const glm::vec3 v = court.ballBody->velocity();
        if (c.straightAhead) {
            EXPECT_NEAR(v.z, 10.0f, 1e-3f);  // the computer throws straight at 10
        } else {
            // The lower bound is 5 here, not the 7 of a pass in play. The mate is about 6 away, so
            // the speed is near 9 and neither bound takes effect.
            EXPECT_NEAR(glm::length(flat(v)), std::clamp(dist * 1.5f, 5.0f, 40.0f), 1e-3f);
            EXPECT_EQ(court.ball->inputPlayer.get(), &mate.gameObject());
        }
    }
}

// The player never holds the ball here, so the end event alone must bring it out of PASSING.
TEST(Release, EndOfPassRests) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    p.state = S::PASSING;
    p.gameObject().sendMessage("_EventEndPass");
    EXPECT_EQ(p.state, S::RESTING);
}

}  // namespace
