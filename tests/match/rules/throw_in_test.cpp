// Throw-ins: who takes them, where, how the human aims, when the throw goes, and the block.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "match/controller_fixture.h"

namespace {

using match_test::ControllerWorld;
using GS = InGameState::GameState;
using PS = Player::Player_State;

// Drives throw-ins and blocks frame by frame through a ControllerWorld. A test sets the ball, the
// spot and who touched or scored last, then puts the game in THROW_IN; the next frame reads these,
// picks thrower and receiver and moves on to THROW_IN_CHASING. The pass control, or a countdown
// for the computer, leads to THROW_IN_DOING, and the end of the pass clip brings back PLAYING.
// This helper turns a game reference into its Player and yields null when the reference is empty.
Player* playerOfRef(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    return o ? o->getComponent<Player>() : nullptr;
}

// Puts the ball and the throw-in spot at (8, 1, 2). With three players a side the nearest are
// Human2 and Computer2; with five, Human4 and Computer4.
void ballOutAtTheSide(ControllerWorld& w) {
    // The ball and the throw-in spot are kept equal, so the nearest player is the same whichever
    // of the two is measured from.
    w.ball->transform().setPosition({8.0f, 1.0f, 2.0f});
    w.game->positionSide = glm::vec3(8.0f, 1.0f, 2.0f);
    w.game->baseLine = false;
    // Nothing happens until the next frame, so tests can still set lastTouched, hasGoal or
    // scoredBy after this call.
    w.game->state = GS::THROW_IN;
}

TEST(ThrowIn, TheSideThatDidNotScoreOrTouchLastThrowsIn) {
    enum class Last { Human, Computer, Nobody };
    struct Case {
        const char* name;
        GameMode mode;
        bool hasGoal;
        // Tag of the ring the ball went through: "OponentRing" is a basket by the human team.
        // Matters only together with hasGoal.
        const char* scoredBy;
        Last last;
        bool humanThrows;
        bool humanReceiver;
    };
    const Case cases[] = {
        {"human basket", GameMode::TOURNAMENT, true, "OponentRing", Last::Human, false, false},
        {"computer basket", GameMode::TOURNAMENT, true, "PlayerRing", Last::Computer, true, true},
        {"human put it out", GameMode::TOURNAMENT, false, "", Last::Human, false, false},
        {"computer put it out", GameMode::TOURNAMENT, false, "", Last::Computer, true, true},
        // Nobody touched it yet: the human team throws in, though a computer player is sent.
        {"untouched ball out", GameMode::TOURNAMENT, false, "", Last::Nobody, true, false},
        {"training", GameMode::TRAINING, false, "", Last::Human, true, true},
    };
    for (const Case& c : cases) {
        ControllerWorld w(c.mode, 5);
        w.start();
        w.frame();
        ballOutAtTheSide(w);
        w.game->hasGoal = c.hasGoal;
        w.game->scoredBy = c.scoredBy;
        // Last::Nobody matches neither line and leaves lastTouched as the start of the game set
        // it.
        if (c.last == Last::Human) w.game->lastTouched = &w.humans[0]->gameObject();
        if (c.last == Last::Computer) w.game->lastTouched = &w.computers[0]->gameObject();
        // Given to a human in every row so that the check below proves the throw-in takes the ball
        // away from its holder.
        w.ball->owner = &w.humans[1]->gameObject();

        w.frame();
        ASSERT_EQ(w.game->state, GS::THROW_IN_CHASING) << c.name;
        // (Training keeps Human0 and Human4 only.)
        Player* thrower = c.humanThrows ? w.humans[4] : w.computers[4];
        EXPECT_EQ(w.game->candidateToThrowIn.get(), &thrower->gameObject()) << c.name;
        EXPECT_FALSE(w.game->hasGoal) << c.name;
        EXPECT_EQ(thrower->state, PS::THROW_IN) << c.name;
        const glm::vec3 at = thrower->transform().position();
        // Thrower and spot share x and z, but the spot's height of 1 is not taken over.
        EXPECT_FLOAT_EQ(at.x, 8.0f) << c.name;
        EXPECT_FLOAT_EQ(at.z, 2.0f) << c.name;
        EXPECT_FLOAT_EQ(at.y, 0.0f) << c.name << ": the thrower keeps its height";
        EXPECT_FALSE(w.ball->owner) << c.name << ": nobody holds it until the thrower does";
        EXPECT_EQ(w.ball->transform().position(), thrower->nodeAnimationBall->transform().position()) << c.name;
        // A computer thrower is marked unselectable, while a human one stays selectable.
        EXPECT_EQ(thrower->temporallyUnselectable, !c.humanThrows) << c.name;

        engine::AnimationState* pass = thrower->animation()->state("pass");
        ASSERT_NE(pass, nullptr);
        EXPECT_TRUE(pass->enabled) << c.name;
        // The pass clip is posed, not played: enabled at speed 0 and held at 30 percent until the
        // throw goes.
        EXPECT_EQ(pass->speed, 0.0f) << c.name;
        EXPECT_NEAR(pass->normalizedTime(), 0.3f, 1e-5f) << c.name;

        engine::GameObject* receiver = w.game->candidateToMove.get();
        ASSERT_NE(receiver, nullptr) << c.name;
        // Usually the thrower's own side, but in the untouched row a human throws while a computer
        // player is sent.
        EXPECT_EQ(receiver->compareTag("PlayerTeam"), c.humanReceiver) << c.name;
        EXPECT_NE(receiver, &thrower->gameObject()) << c.name;
        EXPECT_EQ(receiver->getComponent<Player>()->state, PS::MOVE_PLAYER) << c.name;

        // Ownership comes one frame after the setup; until then the ball is merely placed at the
        // thrower's hand.
        w.frame();  // held at the line with the ball
        EXPECT_EQ(w.ball->owner.get(), &thrower->gameObject()) << c.name;
    }
}

TEST(ThrowIn, ComputerThrowerFacesItsReceiverHumanThrowerFacesIntoTheCourt) {
    {
        ControllerWorld w;
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.humans[0]->gameObject();
        w.frame();
        engine::Transform& t = w.computers[2]->transform();
        const glm::vec3 toReceiver = w.game->candidateToMove->transform().position() - t.position();
        // Height is dropped because the thrower turns on the ground plane only. A dot product
        // above 0.999 allows about 2.5 degrees of error.
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toReceiver.x, 0, toReceiver.z)), t.forward()), 0.999f);
    }
    {
        ControllerWorld w;
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.computers[0]->gameObject();
        w.frame();
        // The camera looks toward the court's centre from the side line: the thrower turns in.
        engine::Transform& t = w.humans[2]->transform();
        // The spot is at x = 8, so facing into the court means looking along negative x.
        EXPECT_LT(t.forward().x, -0.9f);
        // The aim point starts one unit in front of the thrower; the stick moves it from there.
        EXPECT_NEAR(glm::length(w.game->target_throw_in - (t.position() + t.forward())), 0.0f, 1e-4f);
    }
}

TEST(ThrowIn, HumanAimClampsOnTheBaseLineAndSlidesAlongTheSideLine) {
    struct Case {
        bool baseLine;
        float h, v;
        glm::vec3 start;
        int frames;
        glm::vec3 expected;
    };
    const Case cases[] = {
        // Base line: x into [-5, 5] first, then the vertical stick moves it a tenth a frame.
        {true, 0.0f, 1.0f, {7.0f, 0.0f, -13.0f}, 30, {5.1f, 0.0f, -13.0f}},
        {true, 0.0f, -1.0f, {-7.0f, 0.0f, -13.0f}, 30, {-5.1f, 0.0f, -13.0f}},
        {true, 0.0f, 0.5f, {0.0f, 0.0f, -13.0f}, 10, {0.5f, 0.0f, -13.0f}},
        // Side line (camera not behind the player): z moves by h / -10, no clamp.
        {false, 1.0f, 0.0f, {6.5f, 0.0f, 2.0f}, 10, {6.5f, 0.0f, 1.0f}},
        {false, -1.0f, 0.0f, {6.5f, 0.0f, 7.5f}, 20, {6.5f, 0.0f, 9.5f}},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.computers[0]->gameObject();
        w.frame();
        ASSERT_EQ(w.game->state, GS::THROW_IN_CHASING);
        // Overwritten after the throw-in has begun, since starting it sets the aim point and would
        // discard the case's start value.
        w.game->baseLine = c.baseLine;
        w.game->target_throw_in = c.start;
        w.ball->fHorizontal = c.h;
        w.ball->fVertical = c.v;
        w.frames(c.frames);
        EXPECT_NEAR(w.game->target_throw_in.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(w.game->target_throw_in.z, c.expected.z, 1e-4f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING) << "no throw without the pass control";
        // The computer team walks back while the human team aims.
        for (Player* p : w.computers) EXPECT_EQ(p->state, PS::BACK_TO_INITIAL);
    }
}

TEST(ThrowIn, HumanThrowsOnThePassControlThenPlayResumesWhenThePassClipEnds) {
    ControllerWorld w;
    w.start();
    ballOutAtTheSide(w);
    w.game->lastTouched = &w.computers[0]->gameObject();
    w.frames(30);
    ASSERT_EQ(w.game->state, GS::THROW_IN_CHASING);
    w.ball->bPassButton = true;
    w.frame();
    EXPECT_EQ(w.game->state, GS::THROW_IN_DOING);
    // Released at once: the throw needs the control for a single frame and then runs by itself.
    w.ball->bPassButton = false;
    w.frame();
    EXPECT_EQ(w.humans[2]->animation()->state("pass")->speed, 2.5f);
    // The rest of the one-second clip at 2.5x: 0.28 s.
    w.seconds(0.2f);
    // The clip was held at 0.3, so 0.7 s of it is left and 0.7 / 2.5 = 0.28 s. After 0.2 s it
    // still runs; by 0.35 s it has ended.
    EXPECT_EQ(w.game->state, GS::THROW_IN_DOING);
    w.seconds(0.15f);
    EXPECT_EQ(w.game->state, GS::PLAYING);
    EXPECT_EQ(w.humans[2]->state, PS::MOVE_AUTOMATIC);
}

TEST(ThrowIn, ComputerThrowsAfterThreeSecondsButInQuickMatchWhenItsReceiverArrives) {
    {
        ControllerWorld w;
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.humans[0]->gameObject();
        w.frame();
        // Together with the frame before, this stays just under the three-second countdown; the
        // 0.2 s below carries it over.
        w.seconds(2.9f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING);
        for (Player* p : w.humans) EXPECT_EQ(p->state, PS::BACK_TO_INITIAL);
        w.seconds(0.2f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_DOING);
        // The countdown is set back to 3 when the throw goes, ready for the next computer
        // throw-in.
        EXPECT_EQ(w.game->timeToSaqueOponent, 3.0f);
    }
    {
        ControllerWorld w(GameMode::QUICK_MATCH);
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.humans[0]->gameObject();
        w.frame();
        // Twice the ordinary countdown, yet still short of the eight seconds after which a quick
        // match throws anyway.
        w.seconds(6.0f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING) << "no countdown in a quick match";
        // A value below zero is the signal to throw. In this mode time does not bring it there, so
        // it is written by hand.
        w.game->timeToSaqueOponent = -0.01f;  // what the arriving receiver does
        w.frame();
        EXPECT_EQ(w.game->state, GS::THROW_IN_DOING);
    }
}

TEST(ThrowIn, QuickMatchComputerThrowInNeverWaitsForAReceiverThatIsNotComing) {
    // The receiver is taken off its errand (it touched the ball and went to attack): the nearest
    // team-mate is sent again, and while somebody is on the way nobody else is.
    {
        ControllerWorld w(GameMode::QUICK_MATCH);
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.humans[0]->gameObject();
        w.frame();
        Player* receiver = playerOfRef(w.game->candidateToMove);
        ASSERT_NE(receiver, nullptr);
        // Any state other than MOVE_PLAYER means the receiver is no longer on its way, which is
        // what the next frame has to notice.
        receiver->state = PS::OPONENT_ATTACK;
        w.frame();
        EXPECT_EQ(receiver->state, PS::MOVE_PLAYER) << "sent again: still the nearest";
        for (Player* p : w.computers) {
            // The thrower and the receiver are left out; the rest must still be RESTING, which
            // shows that one player was sent and not several.
            if (p != receiver && &p->gameObject() != w.game->candidateToThrowIn.get()) {
                EXPECT_EQ(p->state, PS::RESTING);
            }
        }
        EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING);
    }
    // A receiver that never gets there: the throw goes after eight seconds, not before.
    {
        ControllerWorld w(GameMode::QUICK_MATCH);
        w.start();
        ballOutAtTheSide(w);
        w.game->lastTouched = &w.humans[0]->gameObject();
        w.frame();
        // With the frame above this stays under the eight-second limit, and the further 0.2 s
        // passes it.
        w.seconds(7.9f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING);
        w.seconds(0.2f);
        EXPECT_EQ(w.game->state, GS::THROW_IN_DOING);
        EXPECT_EQ(w.game->timeToSaqueOponent, 3.0f);
    }
}

TEST(ThrowIn, FailureIsLoggedAndRetriedNextFrame) {
    // No players on either side, so there is nobody to pick.
    ControllerWorld w(GameMode::TOURNAMENT, 0);
    w.start();
    engine::LogCapture log;
    w.game->state = GS::THROW_IN;
    w.frames(3);
    EXPECT_EQ(w.game->state, GS::THROW_IN);
    // One message for each of the three frames: the state stays THROW_IN, so every frame tries
    // again.
    EXPECT_EQ(log.count("Issue: nobody can take the throw-in"), 3);

    // A team turns up: the next try works.
    Player& p = w.makePlayer("Late", "PlayerTeam", *w.playerParent, {1.0f, 0.0f, 1.0f});
    // The new player must be in the game's list before the next frame, which is when the search is
    // repeated.
    w.game->players.emplace_back(&p.gameObject());
    w.frame();
    EXPECT_EQ(w.game->state, GS::THROW_IN_CHASING);
}

TEST(Block, NearestHumanTurnsEnablesItsForearmAndPlaysBlockForAFreeOrComputerBall) {
    struct Case {
        const char* name;
        // Chooses who gets the ball below: -1 leaves the owner empty, 0 takes the first human and
        // 1 the second computer player.
        int owner;  // -1 free, 0 human, 1 computer
        bool dunk;
        bool lastTouched;
        bool blocks;
    };
    const Case cases[] = {
        {"free ball", -1, false, true, true},        {"computer carrier", 1, false, true, true},
        {"human carrier", 0, false, true, false},    {"during a dunk", 1, true, true, false},
        {"untouched ball", -1, false, false, false},
    };
    for (const Case& c : cases) {
        ControllerWorld w;
        w.start();
        w.ball->transform().setPosition({0.5f, 1.0f, -3.0f});  // by Human1
        if (c.owner == 0) w.ball->owner = &w.humans[0]->gameObject();
        if (c.owner == 1) w.ball->owner = &w.computers[1]->gameObject();
        if (c.lastTouched) w.game->lastTouched = &w.computers[1]->gameObject();
        w.ball->isdunkShoot = c.dunk;
        w.ball->bBlockButton = true;
        // Raised beforehand so that a block shows by clearing it; in a refused case it must still
        // be up after the frame.
        w.ball->blockButtonEnded = true;
        w.frame();
        w.ball->bBlockButton = false;

        engine::GameObject& blocker = w.humans[1]->gameObject();
        auto* arm = blocker.transform().find("Bip001 L Forearm")->gameObject().getComponent<engine::BoxCollider>();
        EXPECT_EQ(arm->enabled(), c.blocks) << c.name;
        EXPECT_EQ(w.humans[1]->animation()->IsPlaying("block"), c.blocks) << c.name;
        EXPECT_EQ(w.ball->blockButtonEnded, !c.blocks) << c.name;
        // The remaining checks concern the turn and the timed collider, which exist only when a
        // block took place.
        if (!c.blocks) continue;
        EXPECT_EQ(w.game->candidateToBlock.get(), &blocker) << c.name;
        // The second computer player is the target in both blocking cases, once as carrier and
        // once as the last to touch a free ball, so one check serves both.
        const glm::vec3 toTarget = w.computers[1]->transform().position() - blocker.transform().position();
        EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toTarget.x, 0, toTarget.z)), blocker.transform().forward()),
                  0.999f);
        // Still on at 1.2 s and off by 1.4 s, which brackets the 1.3 s the collider stays enabled.
        w.seconds(1.2f);
        EXPECT_TRUE(arm->enabled()) << c.name;
        w.seconds(0.2f);
        EXPECT_FALSE(arm->enabled()) << c.name << ": the arm collider is off again after 1.3 s";
    }
}

}  // namespace
