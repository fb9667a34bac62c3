// The ball: possession on contact, who the human controls, how the nearest defender reacts,
// the height guard and the controls it samples.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "match/court_fixture.h"

using court_test::Court;
using engine::Key;
using S = Player::Player_State;

namespace {

// Exercises the ball's rules on a small court: who owns it after a contact, which player the human
// controls, how the nearest defender reacts, the height limits and the flags sampled from the
// controls. The tests place players, run a first tick where the scene has to be live, then either
// call Court::touch or change the input and tick again. Results are read from state shared by the
// ball, the game and the players: owner, lastTouched, inputPlayer and Player::state.
// Player::playerSpeedFactor is static, so unlike the rest it belongs to no single Court.
struct WindowCase {
    const char* name;
    glm::vec3 ballAt;  // world; the player stands at the origin facing +z, scaled 0.42
    // When false, the contact must leave the ball without an owner and the player in its old
    // state, yet the ball still stops at the hand.
    bool takes;
};

class BallContactWindow : public ::testing::TestWithParam<WindowCase> {};

// Paired rows pin the window's edges from both sides: the back edge lies between local z -4.76 and
// -5.24, the top between local y 4.48 and 4.52. Moving an edge past either value breaks one row of
// the pair.
TEST_P(BallContactWindow, TakesTheBallOnlyInsideTheHandWindow) {
    const WindowCase& c = GetParam();
    for (const char* tag : {"PlayerTeam", "OponentTeam"}) {
        Court court;
        Player& p = court.addPlayer(tag, {0.0f, 0.0f, 0.0f});
        court.tick();
        court.ball->transform().setPosition(c.ballAt);
        court.ballBody->setVelocity({3.0f, 1.0f, -2.0f});
        // A start state that neither outcome of a catch produces, so finding it unchanged proves
        // that nothing was taken.
        p.state = S::RESTING;

        // No tick follows, so the checks see exactly what the contact left behind.
        Court::touch(p, court.ball->gameObject());

        EXPECT_EQ(court.ball->owner.get() == &p.gameObject(), c.takes) << c.name << " " << tag;
        // A catch puts a human in CONTROLLING and a computer player in OPONENT_ATTACK; a miss must
        // keep the RESTING set above.
        const S expected =
            !c.takes ? S::RESTING : (std::string(tag) == "PlayerTeam" ? S::CONTROLLING : S::OPONENT_ATTACK);
        EXPECT_EQ(p.state, expected) << c.name << " " << tag;
        // Whether or not it takes the ball, the ball dies in the player's hand node.
        EXPECT_EQ(court.ballBody->velocity(), glm::vec3(0.0f)) << c.name;
        EXPECT_LT(glm::distance(court.ball->transform().position(), p.nodeAnimationBall->transform().position()),
                  1e-4f);
        // Checked for misses too: the capsule height after a contact does not depend on whether
        // the ball was taken.
        EXPECT_FLOAT_EQ(p.capsuleCollider->height, 4.86f);
        // The toucher is recorded even when the ball lies outside the window, so lastTouched must
        // not be read as "last owner".
        EXPECT_EQ(court.game->lastTouched.get(), &p.gameObject());
    }
}

// Local coordinates are the world ones divided by the player's scale 0.42.
INSTANTIATE_TEST_SUITE_P(Ball, BallContactWindow,
                         ::testing::Values(WindowCase{"in front", {0.0f, 1.0f, 1.0f}, true},
                                           WindowCase{"a little behind", {0.0f, 1.0f, -2.0f}, true},  // local z -4.76
                                           WindowCase{"too far behind", {0.0f, 1.0f, -2.2f}, false},  // local z -5.24
                                           WindowCase{"just below the top", {0.0f, 1.88f, 0.5f}, true},  // local y 4.48
                                           WindowCase{"above the top", {0.0f, 1.9f, 0.5f}, false},       // local y 4.52
                                           WindowCase{"below the feet", {0.0f, -1.1f, 0.5f}, false}),  // local y -2.62
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "a little behind" becomes "a_little_behind".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

TEST(Ball, UnselectablePlayerNeitherTakesNorStopsTheBall) {
    Court court;
    Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    // The timer and the flag are both set after the tick, so no update can run them down before
    // the contact.
    p.timeToBeSelectable = 1.0f;
    p.temporallyUnselectable = true;
    court.ball->transform().setPosition({0.0f, 1.0f, 1.0f});
    court.ballBody->setVelocity({0.0f, 0.0f, 4.0f});
    // Cleared so that the final check can tell an ignored contact from a value left by earlier
    // play.
    court.game->lastTouched.reset();

    Court::touch(p, court.ball->gameObject());

    EXPECT_FALSE(court.ball->owner);
    EXPECT_EQ(court.ballBody->velocity(), glm::vec3(0.0f, 0.0f, 4.0f));
    EXPECT_FALSE(court.game->lastTouched);
}

TEST(Ball, TeamMatesBumpingHandOverOnlyABallOneOfThemHolds) {
    Court court;
    Player& a = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& b = court.addPlayer("PlayerTeam", {0.5f, 0.0f, 0.0f});
    Player& rival = court.addPlayer("OponentTeam", {5.0f, 0.0f, 5.0f});
    court.tick();

    // A ball the rival holds, or nobody holds, is not theirs for a bump.
    court.ball->owner = &rival.gameObject();
    // The rule runs once for each player in a contact, so both directions are tried; neither may
    // take the ball from a rival.
    Court::touch(a, b.gameObject());
    Court::touch(b, a.gameObject());
    EXPECT_EQ(court.ball->owner.get(), &rival.gameObject());
    court.ball->owner.reset();
    Court::touch(a, b.gameObject());
    Court::touch(b, a.gameObject());
    EXPECT_FALSE(court.ball->owner);

    // Held by one of them: both run the rule on the contact, and the one handled last keeps it.
    court.ball->owner = &a.gameObject();
    // The owner's own call changes nothing. The call for b then finds a team-mate holding the ball
    // and takes it, so with the two calls swapped a would end up with it.
    Court::touch(a, b.gameObject());
    EXPECT_EQ(court.ball->owner.get(), &a.gameObject());
    Court::touch(b, a.gameObject());
    EXPECT_EQ(court.ball->owner.get(), &b.gameObject());
}

TEST(Ball, ContactRecordsThePreviousToucherOnlyInLivePlay) {
    Court court;
    Player& human = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& rival = court.addPlayer("OponentTeam", {5.0f, 0.0f, 5.0f});
    court.tick();
    // Seeds the previous toucher. The contact must copy it into lastPlayer before overwriting
    // lastTouched; in the other order both would name the human.
    court.game->lastTouched = &rival.gameObject();
    court.ball->transform().setPosition({0.0f, 1.0f, 1.0f});
    Court::touch(human, court.ball->gameObject());
    EXPECT_EQ(court.ball->lastPlayer.get(), &rival.gameObject());
    EXPECT_EQ(court.game->lastTouched.get(), &human.gameObject());

    // Outside live play the toucher is not recorded, but the ball is still taken.
    court.ball->owner.reset();
    court.game->state = InGameState::GameState::THROW_IN_CHASING;
    // Put back to the rival because the first contact left the human here, which would hide a
    // wrong write by the second one.
    court.game->lastTouched = &rival.gameObject();
    Court::touch(human, court.ball->gameObject());
    EXPECT_EQ(court.game->lastTouched.get(), &rival.gameObject());
    EXPECT_EQ(court.ball->owner.get(), &human.gameObject());
}

TEST(Ball, OutOfRangeHeightIsPutBackAtThreeWithNoVelocity) {
    struct Case {
        float y;
        bool reset;
    };
    // The limits themselves are in range: 0.0 and 5.5 stay, while -0.1 and 5.6 are put back.
    for (const Case c : {Case{6.0f, true}, Case{5.6f, true}, Case{5.5f, false}, Case{-0.1f, true}, Case{0.0f, false}}) {
        Court court;
        court.tick();
        court.ball->transform().setPosition({2.0f, c.y, -4.0f});
        court.ballBody->setVelocity({1.0f, 2.0f, 3.0f});
        // Must exist before the tick that may log, since it is what the message is looked up in.
        engine::LogCapture log;
        court.tick();
        const glm::vec3 p = court.ball->transform().position();
        // Both outcomes keep x and z: the guard rewrites the height alone, and the velocity set
        // above does not move the ball in this tick.
        EXPECT_FLOAT_EQ(p.x, 2.0f) << c.y;
        EXPECT_FLOAT_EQ(p.z, -4.0f) << c.y;
        if (c.reset) {
            EXPECT_FLOAT_EQ(p.y, 3.0f) << c.y;
            EXPECT_EQ(court.ballBody->velocity(), glm::vec3(0.0f)) << c.y;
            EXPECT_TRUE(log.contains("Ball Gone Outside : ")) << c.y;
        } else {
            EXPECT_FLOAT_EQ(p.y, c.y);
            EXPECT_FALSE(log.contains("Ball Gone Outside")) << c.y;
        }
    }
}

TEST(Ball, ControlledPlayerIsTheNearestSelectableAndChangesAtMostEveryHalfSecond) {
    Court court;
    Player& near = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 2.0f});
    Player& far = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 8.0f});
    Player& nearest = court.addPlayer("PlayerTeam", {1.0f, 0.0f, 0.0f});
    // Three seconds outlast the 1.15 s this test runs, so this player is out of the choice
    // throughout although it stands closest to the ball.
    nearest.timeToBeSelectable = 3.0f;  // just passed the ball: skipped while the timer runs
    court.ball->transform().setPosition({0.0f, 1.0f, 0.0f});

    court.tickSeconds(0.45f);
    EXPECT_FALSE(court.ball->inputPlayer) << "nobody is chosen before half a second";
    court.tickSeconds(0.1f);
    ASSERT_EQ(court.ball->inputPlayer.get(), &near.gameObject());
    EXPECT_EQ(near.state, S::CONTROLLING);
    // The marker sits at the controlled player's x and z, at a height of 0.3.
    EXPECT_NEAR(court.marker->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(court.marker->transform().position().y, 0.3f, 1e-4f);
    EXPECT_NEAR(court.marker->transform().position().z, 2.0f, 1e-4f);

    // The other player becomes the nearer one: control does not follow within half a second.
    far.transform().setPosition({0.0f, 0.0f, 0.5f});
    // The first choice fell between 0.45 and 0.55 s. At 0.95 s at most half a second has passed
    // since then, so control stays; by 1.15 s the next choice is due and takes the player now 0.5
    // away instead of 2.
    court.tickSeconds(0.4f);
    EXPECT_EQ(court.ball->inputPlayer.get(), &near.gameObject());
    court.tickSeconds(0.2f);
    EXPECT_EQ(court.ball->inputPlayer.get(), &far.gameObject());
    EXPECT_EQ(near.state, S::MOVE_AUTOMATIC) << "the released player goes back to automatic play";
}

TEST(Ball, PlayerTakenOffTheCourtIsNeverControlled) {
    Court court;
    // Far closer to the ball's starting area than the other player, so choosing by distance
    // without checking for inactive objects would pick this one.
    Player& benched = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.5f});
    Player& onCourt = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 6.0f});
    court.tick();
    benched.gameObject().SetActive(false);  // as training does with all but two
    court.tickSeconds(0.6f);
    EXPECT_EQ(court.ball->inputPlayer.get(), &onCourt.gameObject());
}

// The defender nearest a human carrier: guard while the stick rests, charge when it moves.
TEST(Ball, DefenderGuardsAStandingCarrierAndChargesAMovingOne) {
    struct Case {
        float stick;
        S expected;
    };
    // The stick has no dead zone here: 0.001 either way already counts as moving, and the sign
    // does not matter.
    for (const Case c :
         {Case{0.0f, S::WAITING_TO_STOLE_BALL}, Case{0.001f, S::STOLE_BALL}, Case{-0.001f, S::STOLE_BALL}}) {
        Court court;
        Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
        Player& defender = court.addPlayer("OponentTeam", {0.0f, 0.0f, 3.0f}, 180.0f);
        court.addPlayer("OponentTeam", {6.0f, 0.0f, 6.0f}, 180.0f);
        court.tick();
        court.giveBall(carrier);
        court.input->setAxis("Horizontal", c.stick);
        // Differs from the defence value of 6, so a restart of the countdown can be told from one
        // that merely went on.
        court.ball->opponentPlayerWaitingTime = 5.0f;
        court.tick();
        EXPECT_EQ(defender.state, c.expected) << c.stick;
        if (c.stick == 0.0f) {
            // Standing takes two frame times off the countdown in one tick, so it runs at twice
            // real time.
            EXPECT_NEAR(court.ball->opponentPlayerWaitingTime, 5.0f - 2.0f * court_test::kFrame, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(court.ball->opponentPlayerWaitingTime, 6.0f) << "restarts from the defence value";
        }
    }
}

TEST(Ball, GuardChargesAfterHalfTheDefenceValueOfStanding) {
    Court court;
    Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    Player& defender = court.addPlayer("OponentTeam", {0.0f, 0.0f, 3.0f}, 180.0f);
    court.tick();
    court.giveBall(carrier);
    court.input->setAxis("Vertical", 0.5f);
    court.tick();  // moving: the countdown restarts from ENEMY_DEFENCE_VALUE = 6
    court.input->setAxis("Vertical", 0.0f);
    // The countdown from 6 runs at double speed while the carrier stands, so it lasts 3 s: the
    // defender still guards at 2.9 s and charges by 3.1 s.
    court.tickSeconds(2.9f);
    EXPECT_EQ(defender.state, S::WAITING_TO_STOLE_BALL);
    court.tickSeconds(0.2f);
    EXPECT_EQ(defender.state, S::STOLE_BALL);
}

TEST(Ball, FirstDefenderIsSentWhenNoneIsNearTheBall) {
    Court court;
    // Added first, which makes it the fallback when no defender is within range of the ball.
    Player& first = court.addPlayer("OponentTeam", {8.0f, 0.0f, 8.0f});
    Player& second = court.addPlayer("OponentTeam", {-8.0f, 0.0f, 8.0f});
    court.tick();
    court.game->lastTouched = &first.gameObject();  // free ball, touched before: charge at once
    court.tick();
    EXPECT_EQ(first.state, S::STOLE_BALL);
    EXPECT_EQ(second.state, S::MOVE_AUTOMATIC);

    // A nearer defender within 5 is preferred.
    second.transform().setPosition({0.0f, 0.0f, 4.0f});
    court.tick();
    EXPECT_EQ(second.state, S::STOLE_BALL);
    // Sending another defender releases the earlier one to automatic play, so the two do not
    // charge together.
    EXPECT_EQ(first.state, S::MOVE_AUTOMATIC);
}

TEST(Ball, KeyboardSetsTheActionFlags) {
    Court court;
    Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, -5.0f});
    court.tick();
    court.giveBall(carrier);
    carrier.state = S::PASSING;  // keep the player from acting on the flags

    // Space blocks when released, for that frame only.
    court.keys->press(Key::Space);
    // Holding the key does nothing; the flag is raised by the release, and the tick after that
    // clears it.
    court.tick();
    EXPECT_FALSE(court.ball->bBlockButton);
    court.keys->release(Key::Space);
    court.tick();
    EXPECT_TRUE(court.ball->bBlockButton);
    court.tick();
    EXPECT_FALSE(court.ball->bBlockButton);

    // Z passes and X shoots while held.
    court.keys->press(Key::Z);
    court.keys->press(Key::X);
    // Two ticks, to show that these flags last as long as the keys are held and not just for the
    // frame of the press.
    court.tick(2);
    EXPECT_TRUE(court.ball->bPassButton);
    EXPECT_TRUE(court.ball->bShootButton);
    court.keys->release(Key::Z);
    court.keys->release(Key::X);
    court.tick();
    EXPECT_FALSE(court.ball->bPassButton);
    EXPECT_FALSE(court.ball->bShootButton);

    // C pressed starts the dunk run-up (the carrier is human); C released shoots.
    court.keys->press(Key::C);
    court.tick();
    EXPECT_TRUE(court.ball->dunkButtonEnded);
    EXPECT_TRUE(court.ball->isdunkShoot);
    EXPECT_FLOAT_EQ(Player::playerSpeedFactor, 3.0f);
    court.keys->release(Key::C);
    // The release ends the run-up, puts the shared speed factor back to 0 and sets a shoot latch,
    // which keeps bShootButton true although X is up.
    court.tick();
    EXPECT_FALSE(court.ball->dunkButtonEnded);
    EXPECT_TRUE(court.ball->shootButtonEnded);
    EXPECT_TRUE(court.ball->bShootButton);
    EXPECT_FLOAT_EQ(Player::playerSpeedFactor, 0.0f);
    // The shoot latch lets go by itself a second later.
    court.tickSeconds(1.05f);
    EXPECT_FALSE(court.ball->shootButtonEnded);
    EXPECT_FALSE(court.ball->bShootButton);
}

TEST(Ball, DunkKeyDoesNothingWithoutAHumanCarrier) {
    Court court;
    Player& rival = court.addPlayer("OponentTeam", {0.0f, 0.0f, 5.0f});
    court.tick();
    court.giveBall(rival);
    // With a computer carrier the press must change neither the flag nor the speed factor.
    court.keys->press(Key::C);
    court.tick();
    EXPECT_FALSE(court.ball->dunkButtonEnded);
    EXPECT_FLOAT_EQ(Player::playerSpeedFactor, 0.0f);
}

TEST(Ball, DunkKeyDoesNothingOnceTheDunksAreUsedUp) {
    for (int left : {1, 0}) {
        Court court;
        Player& p = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 5.0f});
        court.tick();
        court.giveBall(p);
        court.game->totalPlayerDunks = left;
        court.keys->press(Key::C);
        court.tick();
        EXPECT_EQ(court.ball->dunkButtonEnded, left > 0) << left;
        EXPECT_EQ(court.ball->isdunkShoot, left > 0) << left;
        // The factor is static and a started run-up sets it to 3, so it is cleared by hand before
        // the next case and the tests that follow.
        Player::playerSpeedFactor = 0.0f;
    }
}

TEST(Ball, StickIsFrozenDuringADunkRunUp) {
    Court court;
    Player& carrier = court.addPlayer("PlayerTeam", {0.0f, 0.0f, 0.0f});
    court.tick();
    court.giveBall(carrier);
    carrier.state = S::PASSING;
    court.input->setAxis("Horizontal", 0.25f);
    // Samples 0.25 while no run-up is on; that is the value the freeze must hold when the stick
    // later jumps to -1.
    court.tick();
    // Set directly instead of through the C key, so this covers the freeze alone.
    court.ball->dunkButtonEnded = true;
    court.input->setAxis("Horizontal", -1.0f);
    court.tick();
    EXPECT_FLOAT_EQ(court.ball->fHorizontal, 0.25f);
}

TEST(Ball, DunkedBallLandingClearsTheDunkFlagLater) {
    Court court;
    engine::GameObject& plane = court.world.createObject("Plane");
    court.tick();
    court.ball->isdunkShoot = true;
    // The contact is delivered to the ball, not to a player. It starts a delay of about a second
    // and a half: the flag is still up at 1.4 s and down by 1.6 s.
    Court::touch(*court.ball, plane);
    court.tickSeconds(1.4f);
    EXPECT_TRUE(court.ball->isdunkShoot);
    court.tickSeconds(0.2f);
    EXPECT_FALSE(court.ball->isdunkShoot);
}

}  // namespace
