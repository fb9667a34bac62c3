// The match HUD on the real scene: which buttons show when, the shoot button's self-release, the
// camera button, the HUD's start, and the game pad and on-screen controls reaching the ball.
#include <gtest/gtest.h>

#include "ads/host_bridge.h"

#include "match/hud_fixture.h"
#include "match/presentation/camera/camera_game.h"
#include "match/presentation/hud/hud_script.h"
#include "match/presentation/hud/mobile_joystick.h"

namespace {

using hud_test::HudScene;
using match_scene_test::MatchScene;
using CS = Camera_Game::CameraState;
using hud_test::RecordingHost;

// Both helpers take the first player of a team's list. front() needs a non-empty list, so they
// work only on a scene that has put players in both teams.
Player& humanPlayer(MatchScene& s) { return *s.team("PlayerTeam").front(); }
Player& computerPlayer(MatchScene& s) { return *s.team("OponentTeam").front(); }

// A carrier of `team` (or nobody) standing `distance` in front of the ring the human attacks.
void setCarrier(MatchScene& s, const std::string& team, float distance = 20.0f) {
    // An empty team name also picks the human player: he takes the ball first and loses it below,
    // so a free ball starts from the same spot as a carried one.
    Player& p = team == "OponentTeam" ? computerPlayer(s) : humanPlayer(s);
    s.clearCourtBut(p);
    // The carrier stands on the court's centre line, x = 0, short of the ring along z; a distance
    // of 5 puts him at kRingZ - 5.
    s.holdBall(p, {0.0f, 0.0f, basket_match::kRingZ - distance});
    if (team.empty()) {
        // Clearing the owner is half of the release. The ball must also stop being kinematic, or
        // physics would not move it.
        s.ball().owner.reset();
        s.ball().setKinematic(false);
    }
}

// Both flags are raised before the step, so a flag found down afterwards was dropped by the frame
// and not merely never set. Each carrier gets a fresh scene, so nothing carries over from the
// previous case.
TEST(HudLateStep, BlockOrPassFollowsWhoHasTheBall) {
    struct Case {
        const char* carrier;  // "" = free ball
        bool block;
        bool pass;
    };
    for (const Case c : {Case{"", true, false}, Case{"OponentTeam", true, false}, Case{"PlayerTeam", false, true}}) {
        SCOPED_TRACE(std::string("carrier ") + c.carrier);
        HudScene s;
        setCarrier(s, c.carrier);
        s.ball().passButtonEnded = true;
        s.ball().blockButtonEnded = true;
        s.tick();
        EXPECT_EQ(s.shown("blockButton"), c.block);
        EXPECT_EQ(s.shown("passButton"), c.pass);
        // The flag of the hidden button is dropped (the block flag the match itself consumes).
        EXPECT_EQ(s.ball().passButtonEnded, c.pass);
        if (c.pass) {
            EXPECT_FALSE(s.ball().blockButtonEnded);
        }
    }
}

// The buttons are compared with what they showed before the step, not with fixed values, so the
// test holds whatever the scene starts with. The human carrier is the telling case: in a match he
// would swap block for pass and clear the block flag, and here neither may happen.
TEST(HudLateStep, TrainingLeavesBlockAndPassAlone) {
    HudScene s(GameMode::TRAINING);
    const bool block = s.shown("blockButton");
    const bool pass = s.shown("passButton");
    setCarrier(s, "PlayerTeam");
    s.ball().blockButtonEnded = true;
    s.tick();
    EXPECT_EQ(s.shown("blockButton"), block);
    EXPECT_EQ(s.shown("passButton"), pass);
    EXPECT_TRUE(s.ball().blockButtonEnded);
}

TEST(HudLateStep, DunkButtonOnlyNearTheRingWithDunksLeftOutsideAThrowIn) {
    struct Case {
        const char* name;
        const char* carrier;
        float distance;
        int dunks;
        bool throwIn;
        bool shown;
    };
    // The first row meets every condition and each later row breaks exactly one of them, so a
    // failing row points at the condition that was lost.
    const Case cases[] = {
        {"close, dunks left", "PlayerTeam", 5.0f, 2, false, true},
        {"too far", "PlayerTeam", 11.0f, 2, false, false},
        {"no dunks left", "PlayerTeam", 5.0f, 0, false, false},
        {"carrier throwing in", "PlayerTeam", 5.0f, 2, true, false},
        {"computer carrier", "OponentTeam", 5.0f, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudScene s;
        setCarrier(s, c.carrier, c.distance);
        s.game().totalPlayerDunks = c.dunks;
        // Every row names a carrier, so the ball has an owner to put into the throw-in state.
        if (c.throwIn) s.ball().ownerPlayer()->state = Player::Player_State::THROW_IN;
        // The carrier measures its distance to the ring after the HUD's step: it shows a frame later.
        s.tick(2);
        // This confirms that the scene was set up as meant before the button is judged. It
        // compares sides of the limit of 9, not the measured value: 5 must read as below 9, and 11
        // as not below.
        if (std::string(c.carrier) == "PlayerTeam") {
            EXPECT_EQ(s.ball().goalDistanceFromPlayer < 9.0f, c.distance < 9.0f) << s.ball().goalDistanceFromPlayer;
        }
        EXPECT_EQ(s.shown("dunkButton"), c.shown);
        EXPECT_EQ(s.shown("dunkAvailabilty"), c.shown);
        // The count is checked only while the button is up; what the label holds while hidden is
        // left open.
        if (c.shown) {
            EXPECT_EQ(s.text("DunkNo"), std::to_string(c.dunks));
        }
    }
}

TEST(HudLateStep, DunkIndicatorDuringARunUpNearTheRingAtNormalSpeedOnly) {
    struct Case {
        const char* name;
        float distance;
        bool runUp;
        float timeScale;
        int roundCount;
        int shownIndex;  // -1: both hidden
    };
    // The round's parity picks the picture: round 1 is odd and shows index 1, round 2 is even and
    // shows index 0. The remaining rows each change one thing from the first and must show
    // neither.
    const Case cases[] = {
        {"run-up within 12, odd round", 9.0f, true, 1.0f, 1, 1},
        {"run-up within 12, even round", 9.0f, true, 1.0f, 2, 0},
        {"no run-up", 9.0f, false, 1.0f, 1, -1},
        {"beyond 12", 15.0f, true, 1.0f, 1, -1},
        {"slowed down", 9.0f, true, 0.5f, 1, -1},
        {"frozen", 9.0f, true, 0.0f, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudScene s;
        setCarrier(s, "PlayerTeam", c.distance);
        // This first frame runs at normal speed so that the carrier's distance to the ring is
        // known before the run-up and the time scale are set. Without it the slowed and frozen
        // rows could stay hidden merely for lack of a distance.
        s.tick();
        s.game().roundCount = c.roundCount;
        s.ball().dunkButtonEnded = c.runUp;
        s.world.setTimeScale(c.timeScale);
        s.tick();
        // An index of -1 equals neither 0 nor 1, so these two lines then demand that both pictures
        // are hidden.
        EXPECT_EQ(s.shown("playerDunkTexture0"), c.shownIndex == 0);
        EXPECT_EQ(s.shown("playerDunkTexture1"), c.shownIndex == 1);
    }
}

// The two waits bracket the one-second limit: at 0.9 s the flag must still be up, and at 1.1 s in
// total it must be down with no release call made.
TEST(HudButtons, ShootButtonReleasesItselfAfterOneSecond) {
    HudScene s;
    setCarrier(s, "");
    s.hud().shootButtonClicked();
    EXPECT_TRUE(s.ball().shootButtonEnded);
    EXPECT_FALSE(s.ball().dunkButtonEnded);
    s.tickSeconds(0.9f);
    EXPECT_TRUE(s.ball().shootButtonEnded);
    s.tickSeconds(0.2f);
    EXPECT_FALSE(s.ball().shootButtonEnded);
}

TEST(HudButtons, DunkButtonStartsARunUpOnlyForAHumanCarrier) {
    for (const char* carrier : {"PlayerTeam", "OponentTeam", ""}) {
        SCOPED_TRACE(std::string("carrier ") + carrier);
        HudScene s;
        setCarrier(s, carrier, 9.0f);
        // playerSpeedFactor is static and outlives the scene, so it is zeroed for each carrier; a
        // value of 3 left by an earlier pass would otherwise hide a wrong result.
        Player::playerSpeedFactor = 0.0f;
        s.hud().dunkButtonClicked();
        const bool human = std::string(carrier) == "PlayerTeam";
        EXPECT_EQ(s.ball().dunkButtonEnded, human);
        EXPECT_EQ(Player::playerSpeedFactor, human ? 3.0f : 0.0f);
        // The release is checked for all three carriers: it must end the run-up and the speed
        // boost where there was one, and change nothing where the click was refused.
        s.hud().throwButtonReleased();
        EXPECT_FALSE(s.ball().dunkButtonEnded);
        EXPECT_EQ(Player::playerSpeedFactor, 0.0f);
    }
}

TEST(HudButtons, CameraButtonCyclesNumberAndViewAndAsksForTheAdEachTime) {
    HudScene s;  // not a quick match: the HUD starts on the normal view
    RecordingHost host;
    HostBridge bridge(host);
    // The bridge goes in after the scene has started, so the host records just what the clicks
    // cause. The exact comparison at the end, four clicks and four calls, also rules out any other
    // host call.
    s.world.setService<HostBridge>(&bridge);
    Camera_Game& cam = *Camera_Game::of(s.world);
    // The expected sequence below counts on starting from view 1 on the normal camera, so a
    // different start stops the test here.
    ASSERT_EQ(cam.state, CS::NORMAL);
    ASSERT_EQ(s.text("CameraName"), "1");
    // Four clicks go once round the three views and one step further, which proves that the wrap
    // to 1 leaves the cycle able to move on to 2 again.
    const std::pair<const char*, CS> expected[] = {
        {"2", CS::LOW_CAMERA}, {"3", CS::BEHIND}, {"1", CS::NORMAL}, {"2", CS::LOW_CAMERA}};
    for (const auto& [label, view] : expected) {
        ASSERT_TRUE(s.ui.click(*s.object("cameraButton")));
        EXPECT_EQ(s.text("CameraName"), label);
        EXPECT_EQ(cam.state, view);
        // The HUD and the camera each hold a count. They have to stay equal, or the label and the
        // view would drift apart.
        EXPECT_EQ(cam.cameraCount, s.hud().cameraCount);
    }
    EXPECT_EQ(host.calls, std::vector<std::string>(4, "SwitchCameraAD"));
}

TEST(HudButtons, ReplayAndHintButtonsHideThemselves) {
    HudScene s;
    // The replay button is switched on first so that the click has something to hit and its
    // disappearance can be seen.
    s.object("replayButton")->SetActive(true);
    ASSERT_TRUE(s.ui.click(*s.object("replayButton")));
    EXPECT_FALSE(s.shown("replayButton"));
    ASSERT_TRUE(s.ui.click(*s.object("joystickDummyButton")));
    EXPECT_FALSE(s.shown("joystickDummyButton"));
    EXPECT_TRUE(s.shown("MobileJoystick"));
}

TEST(HudLateStep, StickHintGoesOnceThePlayerMovesExceptInTraining) {
    for (GameMode mode : {GameMode::QUICK_MATCH, GameMode::TRAINING}) {
        const bool training = mode == GameMode::TRAINING;
        HudScene s(mode);
        // These idle frames show that time alone does not remove the hint; it takes the stick
        // movement below.
        s.tick(30);
        ASSERT_TRUE(s.shown("joystickDummyButton")) << training;
        const glm::vec2 centre = s.uiPosition("MobileJoystick");
        s.touch(engine::Touch::Began, centre + glm::vec2(150.0f, 0.0f));
        s.touch(engine::Touch::Ended, centre + glm::vec2(150.0f, 0.0f));
        s.liftTouches();
        s.tick(30);
        EXPECT_EQ(s.shown("joystickDummyButton"), training) << training;
    }
}

// The quick match starts on the low camera while its label still reads 1, so the number at the
// start does not name one fixed view.
TEST(HudStart, CameraViewAndScoresByMode) {
    struct Case {
        GameMode mode;
        CS view;
        bool scores;
    };
    for (const Case c : {Case{GameMode::QUICK_MATCH, CS::LOW_CAMERA, true},
                         Case{GameMode::TOURNAMENT, CS::NORMAL, true}, Case{GameMode::TRAINING, CS::NORMAL, false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        HudScene s(c.mode);
        EXPECT_TRUE(s.hud().hudStarted());
        // The camera starts on its own view; the HUD's choice comes after it and stays.
        EXPECT_EQ(Camera_Game::of(s.world)->state, c.view);
        EXPECT_EQ(s.shown("HudScores"), c.scores);
        EXPECT_EQ(s.text("CameraName"), "1");
        EXPECT_EQ(s.text("DunkNo"), std::to_string(s.game().totalPlayerDunks));
    }
}

TEST(HudStart, TeamLabelsShowTheTeamsUpperCased) {
    HudScene s;
    // The two labels are treated differently: the human's team is cut to three characters and then
    // reads MYT, while Team2 is only upper-cased, since a cut would give TEA.
    EXPECT_EQ(s.text("Team1Name"), "MYT");  // "MyTeam"
    EXPECT_EQ(s.text("Team2Name"), "TEAM2");
    HudScene training(GameMode::TRAINING);
    EXPECT_EQ(training.text("Team1Name"), "");
}

TEST(HudStart, ShortTeamNameKeepsThreeCharactersWhole) {
    // The limit counts characters, not bytes. In UTF-8 each of these Chinese characters takes
    // three bytes, so the four-character name keeps nine of its twelve bytes, and the mixed one
    // keeps 1 + 3 + 1. A cut after three bytes would leave a single character or split one. Names
    // shorter than three keep their length.
    const std::pair<const char*, const char*> cases[] = {
        {"Lakers", "LAK"}, {"ab", "AB"}, {"", ""}, {"usa", "USA"}, {"中国队伍", "中国队"}, {"x中y国", "X中Y"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(HudScript::shortTeamName(in), out) << in;
}

// The input layer reports a pad button together with the key it stands in for; the ball reads
// the key, and nothing acts on the pad button a second time.
void padButton(HudScene& s, engine::PadButton b, engine::Key k, bool held) {
    // Button and key change in the same call, so the ball is not stepped with one of them still in
    // its old state.
    s.withHands([=](engine::InputState& in) {
        in.setPadButton(b, held);
        in.setKey(k, held);
    });
}

TEST(HudControls, PadButtonsActOnceThroughTheirKeys) {
    using engine::Key;
    using engine::PadButton;
    HudScene s;
    setCarrier(s, "PlayerTeam", 9.0f);
    s.tick();
    Sphere& ball = s.ball();

    // Dunk works like the C key: down starts the run-up, up shoots.
    padButton(s, PadButton::Dunk, Key::C, true);
    EXPECT_TRUE(ball.dunkButtonEnded);
    padButton(s, PadButton::Dunk, Key::C, false);
    EXPECT_FALSE(ball.dunkButtonEnded);
    EXPECT_TRUE(ball.shootButtonEnded);

    // A second scene with a free ball keeps the shoot flag raised by the dunk release above out of
    // the checks that follow, the last of which needs that flag to be down.
    HudScene free;
    setCarrier(free, "");
    // Block acts on the release, once: holding the button latches nothing.
    padButton(free, PadButton::Block, Key::Space, true);
    EXPECT_FALSE(free.ball().blockButtonEnded);
    EXPECT_FALSE(free.ball().bBlockButton);
    padButton(free, PadButton::Block, Key::Space, false);
    EXPECT_TRUE(free.ball().bBlockButton);
    // Shoot is the held X key, not a one-second latch.
    padButton(free, PadButton::Shoot, Key::X, true);
    EXPECT_TRUE(free.ball().bShootButton);
    EXPECT_FALSE(free.ball().shootButtonEnded);
}

TEST(HudControls, TouchingThePassButtonHoldsThePassFlag) {
    HudScene s;
    setCarrier(s, "PlayerTeam");
    // The pass button appears only once the HUD has stepped with a human carrier, so this frame
    // must come before the touch.
    s.tick();
    ASSERT_TRUE(s.shown("passButton"));
    const glm::vec2 at = s.uiPosition("passButton");
    s.touch(engine::Touch::Began, at);
    EXPECT_TRUE(s.ball().passButtonEnded);
    s.touch(engine::Touch::Ended, at);
    EXPECT_FALSE(s.ball().passButtonEnded);
}

TEST(HudControls, OnScreenStickDrivesTheAxesUntilTheTouchEnds) {
    HudScene s;
    const glm::vec2 centre = s.uiPosition("MobileJoystick");
    s.touch(engine::Touch::Began, centre + glm::vec2(150.0f, 0.0f));  // past the knob's edge: full right
    EXPECT_FLOAT_EQ(s.input.getAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(s.input.getAxis("Vertical"), 0.0f);
    EXPECT_FLOAT_EQ(s.ball().fHorizontal, 1.0f);
    // The knob stops 110 from the centre although the finger is 150 out, so the axis reads a full
    // 1 and not more.
    EXPECT_FLOAT_EQ(s.object("Knob")->transform().localPosition().x, 110.0f);

    // The drag goes on even outside the stick's area.
    s.touch(engine::Touch::Moved, centre + glm::vec2(0.0f, -500.0f));
    EXPECT_FLOAT_EQ(s.input.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(s.input.getAxis("Vertical"), -1.0f);

    s.touch(engine::Touch::Ended, centre + glm::vec2(0.0f, -500.0f));
    // Letting go must do three things together: drop the hold, return the axis from -1 to 0 and
    // recentre the knob. If one were missed, the player would keep running or the knob would show
    // a push that is not there.
    EXPECT_FALSE(s.input.stickHeld());
    EXPECT_FLOAT_EQ(s.input.getAxis("Vertical"), 0.0f);
    EXPECT_EQ(s.object("Knob")->transform().localPosition(), glm::vec3(0.0f));
}

// No touch end is sent here. Hiding the object must itself release the stick, or the upward push
// would stay on the axis with no control left on screen to cancel it.
TEST(HudControls, HidingTheStickWhileHeldGivesTheAxesBack) {
    HudScene s;
    const glm::vec2 centre = s.uiPosition("MobileJoystick");
    s.touch(engine::Touch::Began, centre + glm::vec2(0.0f, 100.0f));
    ASSERT_TRUE(s.input.stickHeld());
    s.object("MobileJoystick")->SetActive(false);
    EXPECT_FALSE(s.input.stickHeld());
    EXPECT_FLOAT_EQ(s.input.getAxis("Vertical"), 0.0f);
}

TEST(MobileJoystickAxes, OffsetToAxes) {
    const Boundary b{glm::vec2(-100.0f), glm::vec2(100.0f)};
    struct Case {
        glm::vec2 offset;
        glm::vec2 axes;
    };
    // The offset is divided by the boundary's reach of 100 and clamped to one: 400 becomes 1 and
    // -30 becomes -0.3. The dead zone of 0.12 removes small values, such as 5 giving 0.05, but
    // does not rescale the rest, so 50 stays exactly 0.5.
    const Case cases[] = {
        {{0, 0}, {0, 0}},         {{50, 0}, {0.5f, 0}}, {{-100, 100}, {-1, 1}},
        {{400, -30}, {1, -0.3f}}, {{5, 5}, {0, 0}},  // inside the dead zone: exactly at rest
    };
    for (const Case& c : cases) {
        const glm::vec2 a = MobileJoystick::axesFor(c.offset, b, 0.12f);
        EXPECT_NEAR(a.x, c.axes.x, 1e-6f) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(a.y, c.axes.y, 1e-6f) << c.offset.x << "," << c.offset.y;
    }
    // A boundary not laid out yet gives a stick at rest, never a division by zero.
    EXPECT_EQ(MobileJoystick::axesFor({30, 30}, Boundary{}, 0.12f), glm::vec2(0.0f));
}

}  // namespace
