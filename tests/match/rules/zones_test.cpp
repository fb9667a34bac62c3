// Court zones: the lines, the out-of-court detectors, the key areas and the backboards.
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "match/controller_fixture.h"
#include "match/presentation/sound/sound_detection.h"
#include "match/rules/area.h"
#include "match/rules/ball_detection.h"
#include "match/rules/ring.h"
#include "match/rules/side.h"
#include "profile/keys.h"

namespace {

using match_test::ControllerWorld;
using GS = InGameState::GameState;
using PS = Player::Player_State;

// Calls the collision handlers of the court's rule components directly and reads their effect back
// from the game and the ball. A case sets the game state, the ball's owner or the last toucher,
// fires a handler, then checks the state, the throw-in position and the flags. Most cases first
// disable the controller, so that what they read is the handler's work. One case lets a rolling
// ball reach the line through real physics instead. The backboard cases extend the same world with
// two rings and a board, because their rule also depends on a flag kept on a ring.
struct ZoneWorld : ControllerWorld {
    Side* sideLine = nullptr;
    Side* endLine = nullptr;
    engine::SphereCollider* ballCollider = nullptr;

    ZoneWorld() {
        auto& side = world.createObject("SideLine");
        side.transform().setPosition({7.6f, 0.5f, 0.0f});
        side.addComponent<engine::BoxCollider>().isTrigger = true;
        sideLine = &side.addComponent<Side>();
        auto& end = world.createObject("EndLine");
        end.transform().setPosition({0.0f, 0.5f, 14.1f});
        end.addComponent<engine::BoxCollider>().isTrigger = true;
        endLine = &end.addComponent<Side>();
        // Apart from its position this is the only setting that differs between the two lines. The
        // throw-in cases expect to find it copied into the game's own baseLine.
        endLine->baseLine = true;
        ballCollider = &ball->gameObject().addComponent<engine::SphereCollider>();
        ballCollider->radius = 0.12f;
        start();
        // Placed after start(), so nothing done there can move it again. No coordinate is zero, so
        // a throw-in position equal to this one can't be a default value.
        ball->transform().setPosition({7.4f, 1.2f, 3.0f});
    }

    // Adds a capsule only when the player has no collider yet, so the handler gets a collider that
    // sits on the player's own object.
    engine::Collider& colliderOf(Player& p) {
        if (auto* c = p.gameObject().getComponent<engine::Collider>()) return *c;
        return p.gameObject().addComponent<engine::CapsuleCollider>();
    }
    // Builds a contact by hand with just the object and its collider. The collider is null when
    // the object has none, and the remaining fields keep their defaults.
    engine::Collision touchBy(engine::GameObject& other) {
        engine::Collision c;
        c.gameObject = &other;
        c.collider = other.getComponent<engine::Collider>();
        return c;
    }
};

// Two conditions must hold together: the state is PLAYING and the player is not the ball's owner.
// Each of the other three rows breaks one of them. The player starts as CONTROLLING, so GO_ORIGIN
// can come only from the handler.
TEST(SideLine, PlayerWithoutTheBallWalksHomeAndSitsOutHalfASecond) {
    struct Case {
        const char* name;
        GS state;
        bool owner;
        bool walksHome;
    };
    const Case cases[] = {
        {"in play", GS::PLAYING, false, true},
        {"carrier", GS::PLAYING, true, false},
        {"after a basket", GS::SCORED, false, false},
        {"while aiming a throw-in", GS::THROW_IN_CHASING, false, false},
    };
    for (const Case& c : cases) {
        ZoneWorld w;
        w.game->setEnabled(false);
        w.game->state = c.state;
        Player& p = *w.humans[1];
        p.state = PS::CONTROLLING;
        if (c.owner) w.ball->owner = &p.gameObject();
        w.sideLine->OnTriggerEnter(w.colliderOf(p));
        EXPECT_EQ(p.state == PS::GO_ORIGIN, c.walksHome) << c.name;
        EXPECT_EQ(p.temporallyUnselectable, c.walksHome) << c.name;
        if (c.walksHome) {
            // No frame runs between the call and this check, so the timer still holds its full
            // value. 0.5 is exact in binary, which makes plain equality sound.
            EXPECT_EQ(p.timeToBeSelectable, 0.5f) << c.name;
        }
        EXPECT_EQ(w.game->state, c.state) << c.name << ": a player alone never stops play";
    }
}

// The first four rows must restart and the last two must leave everything as it was. While the
// throw is being done, a player's foot counts as much as the ball; while the thrower still aims,
// not even the ball counts.
TEST(SideLine, BallOutInPlayOrAnythingCrossingDuringTheThrowRestartsTheThrowIn) {
    struct Case {
        const char* name;
        GS state;
        bool byBall;  // else a player's body part crosses
        bool endLine;
        bool restarts;
    };
    const Case cases[] = {
        {"ball out of play", GS::PLAYING, true, false, true},
        {"ball over the end line", GS::PLAYING, true, true, true},
        {"throw-in pass crosses", GS::THROW_IN_DOING, true, false, true},
        {"player crosses during the throw", GS::THROW_IN_DOING, false, false, true},
        {"ball while the thrower aims", GS::THROW_IN_CHASING, true, false, false},
        {"ball after a basket", GS::SCORED, true, false, false},
    };
    for (const Case& c : cases) {
        ZoneWorld w;
        w.game->setEnabled(false);
        w.game->state = c.state;
        // A value the ball's position (7.4, 1.2, 3.0) can't match, so equality further down proves
        // that the handler wrote it.
        w.game->positionSide = glm::vec3(-1.0f);
        // Starts as the opposite of the expected value: the end-line row must turn false into
        // true, the side-line restarts true into false.
        w.game->baseLine = !c.endLine;
        w.ball->owner = &w.computers[0]->gameObject();
        Side& line = c.endLine ? *w.endLine : *w.sideLine;
        if (c.byBall) {
            line.OnTriggerEnter(*w.ballCollider);
        } else {
            // A collider on a bone of the rig stands for the whole player.
            auto& bone = w.world.createObject("Bip001 Foot", &w.humans[0]->transform());
            line.OnTriggerEnter(bone.addComponent<engine::BoxCollider>());
        }
        if (!c.restarts) {
            EXPECT_EQ(w.game->state, c.state) << c.name;
            EXPECT_TRUE(w.ball->owner) << c.name;
            continue;
        }
        EXPECT_EQ(w.game->state, GS::THROW_IN) << c.name;
        EXPECT_EQ(w.game->positionSide, w.ball->transform().position()) << c.name;
        EXPECT_EQ(w.game->baseLine, c.endLine) << c.name;
        EXPECT_FALSE(w.ball->owner) << c.name;
    }
}

// A solid contact ignores the game state, unlike the trigger above: SCORED and THROW_IN_CHASING,
// which the trigger lets pass, lead to a throw-in here too. It also leaves the owner in place,
// where the trigger clears it.
TEST(SideLine, BallHittingTheLineItselfStartsAThrowInWhateverIsGoingOn) {
    for (GS s : {GS::PLAYING, GS::SCORED, GS::THROW_IN_CHASING, GS::THROW_IN_DOING, GS::PREPARE_TO_KICK_OFF}) {
        ZoneWorld w;
        w.game->setEnabled(false);
        w.game->state = s;
        w.ball->owner = &w.computers[0]->gameObject();
        w.endLine->OnCollisionEnter(w.touchBy(w.ball->gameObject()));
        EXPECT_EQ(w.game->state, GS::THROW_IN) << static_cast<int>(s);
        EXPECT_EQ(w.game->positionSide, w.ball->transform().position());
        EXPECT_TRUE(w.game->baseLine);
        EXPECT_TRUE(w.ball->owner) << "the throw-in set-up clears the owner, not the line";

        // The ball's contact has just turned the state into THROW_IN, so it is put back before the
        // player's contact is tried.
        w.game->state = s;
        w.endLine->OnCollisionEnter(w.touchBy(w.humans[0]->gameObject()));
        EXPECT_EQ(w.game->state, s) << "a player touching the line is no throw-in";
    }
}

TEST(SideLine, RollingBallThroughTheLineInTheRealPhysicsStartsTheThrowInThere) {
    ZoneWorld w;
    auto& body = w.ball->gameObject().addComponent<engine::Rigidbody>();
    // Without gravity the ball keeps its height of 0.5, the middle of the line's one-unit-high
    // box, and its z of 1.
    body.useGravity = false;
    body.setContinuousCollision(true);
    // Centred on x = 7.6, the box spans x from 7.5 to 7.7 and z from -14 to 14, so a ball rolling
    // along z = 1 has to cross it.
    w.sideLine->gameObject().getComponent<engine::BoxCollider>()->size = glm::vec3(0.2f, 1.0f, 28.0f);
    w.ball->transform().setPosition({5.0f, 0.5f, 1.0f});
    body.setVelocity({6.0f, 0.0f, 0.0f});
    // The ball's edge has about 2.4 units to go (7.5 - 0.12 - 5.0), some 0.4 s at 6 units a
    // second. The loop ends on the first frame that changes the state, and the limit of 120 turns
    // a miss into a failure instead of an endless loop.
    for (int i = 0; i < 120 && w.game->state == GS::PLAYING; ++i) w.frame();
    ASSERT_NE(w.game->state, GS::PLAYING);
    // At first touch the ball's centre is near 7.38, and it may travel a little further before the
    // handler runs, hence the wide margin in x. Nothing pushes it in z, so that margin is tight.
    EXPECT_NEAR(w.game->positionSide.x, 7.6f, 0.5f);
    EXPECT_NEAR(w.game->positionSide.z, 1.0f, 0.01f);
    EXPECT_FALSE(w.game->baseLine);
}

// From the zone the rings are about 3.8, 5.5 and 28.9 away. Two lie within 12, and the later one
// in the list wins although the first is closer. Changing the search to the true nearest ring
// would break this case.
TEST(BallDetection, ThrowInFromUnderTheLastRingWithinTwelveInTheListOrder) {
    ZoneWorld w;
    auto ring = [&](const char* name, glm::vec3 at) {
        auto& r = w.world.createObject(name);
        r.setTag("GoalRings");
        r.transform().setPosition(at);
        return &r;
    };
    ring("Near", {0.0f, 3.05f, 12.8f});
    engine::GameObject* later = ring("AlsoNear", {1.0f, 3.05f, 11.0f});
    ring("Far", {0.0f, 3.05f, -12.8f});
    auto& zone = w.world.createObject("Behind");
    zone.transform().setPosition({0.0f, 1.0f, 16.0f});
    zone.addComponent<engine::BoxCollider>().isTrigger = true;
    auto& detector = zone.addComponent<BallDetection>();
    detector.baseLine = true;
    w.frame();  // its Start finds the rings
    ASSERT_EQ(detector.goalRing.size(), 3u);

    w.game->setEnabled(false);
    w.ball->owner = &w.humans[0]->gameObject();
    w.ball->transform().setPosition({3.0f, 0.8f, 15.5f});
    engine::LogCapture log;
    detector.OnTriggerEnter(*w.ballCollider);
    EXPECT_TRUE(log.contains("check: ball detected outside, resetting player and ball position to baseline"));
    EXPECT_EQ(detector.nearestRing.get(), later);
    EXPECT_EQ(w.game->state, GS::THROW_IN);
    // x and z come from the chosen ring at (1.0, 3.05, 11.0), while the height stays the ball's
    // own 0.8.
    EXPECT_EQ(w.game->positionSide, glm::vec3(1.0f, 0.8f, 11.0f));
    EXPECT_TRUE(w.game->baseLine);
    EXPECT_FALSE(w.ball->owner);
}

// No ring is added here, so the detector's list stays empty. It must then fall back to the ball's
// own position and say so in the log, not leave the game in play.
TEST(BallDetection, NoRingInReachThrowsInWhereTheBallIs) {
    ZoneWorld w;
    auto& zone = w.world.createObject("Lonely");
    zone.transform().setPosition({40.0f, 1.0f, 40.0f});
    auto& detector = zone.addComponent<BallDetection>();
    w.frame();
    w.game->setEnabled(false);
    engine::LogCapture log;
    detector.OnTriggerEnter(*w.ballCollider);
    EXPECT_EQ(w.game->state, GS::THROW_IN);
    EXPECT_EQ(w.game->positionSide, w.ball->transform().position());
    EXPECT_TRUE(log.contains("no goal ring within 12"));
}

// Both flags start as true. The first player's exit must clear his own and nobody else's, and the
// ball's exit must not touch any player.
TEST(Area, LeavingTheKeyAreaClearsTheFlag) {
    ZoneWorld w;
    auto& key = w.world.createObject("Key");
    auto& area = key.addComponent<Area>();
    w.humans[0]->inArea = true;
    w.computers[0]->inArea = true;
    area.OnTriggerExit(w.colliderOf(*w.humans[0]));
    area.OnTriggerExit(*w.ballCollider);
    EXPECT_FALSE(w.humans[0]->inArea);
    EXPECT_TRUE(w.computers[0]->inArea);
}

struct BoardWorld : ZoneWorld {
    SoundDetection* board = nullptr;
    engine::AudioSource* source = nullptr;
    Ring* ourRing = nullptr;    // on the object tagged "PlayerRing" at the start
    Ring* theirRing = nullptr;  // "OponentRing" at the start
    BoardWorld() {
        ourRing = &playerRing->addComponent<Ring>();
        theirRing = &opponentRing->addComponent<Ring>();
        auto& b = world.createObject("Board");
        source = &b.addComponent<engine::AudioSource>();
        board = &b.addComponent<SoundDetection>();
        // A silent clip still counts as a running one-shot, and that count is what the sound case
        // reads.
        board->hitSoundClip = engine::AudioClip::silent("board", 0.3f);
        // One frame lets the new components start before a test sends them a contact.
        frame();
    }
};

TEST(Backboard, BallSoundsTheBoardOnlyWithSoundOn) {
    for (bool soundOn : {true, false}) {
        BoardWorld w;
        // Written after the board's first frame, so the board has to read the setting at the
        // contact and can't rely on a value kept from its start.
        w.store.setInt(keys::soundEnabled, soundOn ? 1 : 0);
        w.board->OnCollisionEnter(w.touchBy(w.ball->gameObject()));
        EXPECT_EQ(w.source->activeOneShots(), soundOn ? 1 : 0);
        w.board->OnCollisionEnter(w.touchBy(w.humans[0]->gameObject()));
        // No frame passes between the two contacts, so the first sound is still active and the
        // count would show a second one.
        EXPECT_EQ(w.source->activeOneShots(), soundOn ? 1 : 0) << "only the ball sounds the board";
    }
}

// The draw is random, so the share is checked over 9000 contacts. About 5000 should keep the flag,
// with a standard deviation near 47; the margin of 0.02 allows 180 either way, close to four
// deviations.
TEST(Backboard, ComputerShotOffTheBoardKeepsItsInaccuracyWithProbabilityFiveNinths) {
    BoardWorld w;
    w.game->lastTouched = &w.computers[0]->gameObject();
    w.game->shouldPlayerAccuracyFactorAdded = true;
    const int n = 9000;
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // Set again before each contact. Once a draw had cleared it, the later contacts would take
        // the other branch, which switches the human offset off, and the last check would fail.
        w.ourRing->isAccuracyFactorAdded = true;
        w.board->OnCollisionEnter(w.touchBy(w.ball->gameObject()));
        if (w.ourRing->isAccuracyFactorAdded) ++kept;
    }
    EXPECT_NEAR(static_cast<double>(kept) / n, 5.0 / 9.0, 0.02);
    EXPECT_TRUE(w.game->shouldPlayerAccuracyFactorAdded) << "the human switch is left alone then";
}

// The draw above needs both the ring's flag and a computer player as last toucher. Each row here
// lacks at least one of them, so the human switch goes off and the ring's flag stays as it was.
TEST(Backboard, OtherwiseTheHumanTeamsOffsetIsSwitchedOff) {
    struct Case {
        const char* name;
        bool ringFlag;
        bool computerTouchedLast;
    };
    for (const Case& c :
         {Case{"human shot", true, false}, Case{"flag off", false, true}, Case{"neither", false, false}}) {
        BoardWorld w;
        w.ourRing->isAccuracyFactorAdded = c.ringFlag;
        w.game->lastTouched = c.computerTouchedLast ? &w.computers[0]->gameObject() : &w.humans[0]->gameObject();
        w.game->shouldPlayerAccuracyFactorAdded = true;
        w.board->OnCollisionEnter(w.touchBy(w.humans[2]->gameObject()));  // any collider counts
        EXPECT_FALSE(w.game->shouldPlayerAccuracyFactorAdded) << c.name;
        EXPECT_EQ(w.ourRing->isAccuracyFactorAdded, c.ringFlag) << c.name;
    }
}

// After the exchange the tag PlayerRing sits on theirRing, whose flag is false, so the human
// switch must go off. A rule that still read ourRing would find true with a computer as last
// toucher, take the random draw and leave the switch on.
TEST(Backboard, AfterTheEndsChangeTheRuleReadsTheRingNowTaggedPlayerRing) {
    BoardWorld w;
    w.game->exchangeCourts();
    w.game->lastTouched = &w.computers[0]->gameObject();
    w.ourRing->isAccuracyFactorAdded = true;     // now the human team's target
    w.theirRing->isAccuracyFactorAdded = false;  // now the computer team's target
    w.game->shouldPlayerAccuracyFactorAdded = true;
    w.board->OnCollisionEnter(w.touchBy(w.ball->gameObject()));
    EXPECT_FALSE(w.game->shouldPlayerAccuracyFactorAdded);
    EXPECT_TRUE(w.ourRing->isAccuracyFactorAdded);
}

}  // namespace
