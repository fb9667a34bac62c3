// The match camera on the real scene, headless: the view table, the lagging follow of a free
// ball, the behind view frozen with the match, and the behind view's framing of a basket.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "match/match_scene_fixture.h"
#include "match/presentation/camera/camera_game.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"

using match_scene_test::MatchScene;
using CS = Camera_Game::CameraState;

namespace {

// Needs the loaded scene, which MatchScene's constructor guarantees by ticking twice.
Camera_Game& camera(MatchScene& m) { return *Camera_Game::of(m.world); }
engine::Transform& lens(MatchScene& m) { return camera(m).transform(); }

// Hands the camera a pair of offset sliders, as a screen that shows them would.
struct Sliders {
    // Both sliders belong to the world, so these pointers are good only while its MatchScene
    // lives.
    engine::Slider* x;
    engine::Slider* y;
};
// Call it before setCameraState when the test expects the view to write its offset into the
// sliders.
Sliders giveSliders(MatchScene& m) {
    Camera_Game& cam = camera(m);
    engine::Slider& x = m.world.createObject("camX").addComponent<engine::Slider>();
    engine::Slider& y = m.world.createObject("camY").addComponent<engine::Slider>();
    cam.camX = &x;
    cam.camY = &y;
    return {&x, &y};
}

// The tolerance holds for each axis separately, not for the distance between the points.
void expectNear(const glm::vec3& a, const glm::vec3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(CameraGame, EachViewAppliesItsOffsetNearClipAndSliders) {
    struct Row {
        CS view;
        glm::vec3 offset;
        float nearClip;  // < 0: the view leaves it alone
    };
    const Row rows[] = {
        {CS::ABOVE, {0, 30, 0}, -1.0f}, {CS::NORMAL, {-18, 17, 0}, 0.3f},     {CS::FAR, {-40, 20, 0}, -1.0f},
        {CS::BEHIND, {0, 6, 20}, 8.0f}, {CS::LOW_CAMERA, {-18, 14, 0}, 0.3f},
    };
    MatchScene m;
    Camera_Game& cam = camera(m);
    const Sliders sliders = giveSliders(m);
    engine::Slider& x = *sliders.x;
    engine::Slider& y = *sliders.y;
    engine::Camera& glass = *cam.thisCamera;
    for (const Row& r : rows) {
        SCOPED_TRACE(Camera_Game::cameraStateName(r.view));
        // A value no view sets, put back before each row. Without it FAR would find the 0.3 left
        // by NORMAL, and a view that leaves the plane alone could not be told from one that sets
        // it.
        glass.nearClipPlane = 0.77f;
        cam.setCameraState(r.view);
        EXPECT_EQ(cam.targetOffsetPos, r.offset);
        EXPECT_FLOAT_EQ(glass.nearClipPlane, r.nearClip < 0 ? 0.77f : r.nearClip);
        // A slider holds the size of the offset over 100, without its sign: NORMAL's -18 and 17
        // become 0.18 and 0.17. The z offset has no slider.
        EXPECT_FLOAT_EQ(x.value(), std::fabs(r.offset.x) / 100.0f);
        EXPECT_FLOAT_EQ(y.value(), std::fabs(r.offset.y) / 100.0f);
    }
}

TEST(CameraGame, SlidersTuneTheOffsetEveryFrame) {
    MatchScene m;
    Camera_Game& cam = camera(m);
    const Sliders sliders = giveSliders(m);
    // Comes before the slider values, because choosing a view overwrites both sliders.
    cam.setCameraState(CS::NORMAL);
    sliders.x->setValue(0.25f);
    sliders.y->setValue(0.1f);
    m.tick(1);
    // The sign lost in the slider comes back here: x is always negative, so 0.25 gives -25, while
    // y stays positive and 0.1 gives 10.
    EXPECT_FLOAT_EQ(cam.targetOffsetPos.x, -25.0f);
    EXPECT_FLOAT_EQ(cam.targetOffsetPos.y, 10.0f);
}

TEST(CameraGame, NormalViewLagsAFreeBallByOneFrameOfTargetAndEasesFivePercent) {
    MatchScene m;
    Camera_Game& cam = camera(m);
    cam.setCameraState(CS::NORMAL);
    Sphere& ball = m.ball();
    // Without an owner and no longer kinematic, the ball is moved by physics alone. It starts 9
    // units up to stay out of reach for the 20 frames, a third of a second.
    ball.owner.reset();
    ball.setKinematic(false);
    ball.transform().setPosition({2.0f, 9.0f, 4.0f});
    ball.setVelocity({3.0f, 0.0f, -2.0f});
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_FALSE(ball.owner) << "the ball must stay free";
        const glm::vec3 before = lens(m).position();
        // Read before the tick, which replaces the target with the ball's new position.
        const glm::vec3 lastTarget = cam.target;
        m.tick(1);
        const glm::vec3 goal = lastTarget + glm::vec3(-18.0f, 17.0f, 0.0f);
        // Each frame covers a twentieth of the gap: 10 units away on an axis, the camera moves 0.5
        // and leaves 9.5.
        expectNear(lens(m).position(), before + (goal - before) * 0.05f, 1e-3f, "eases toward last frame's subject");
        expectNear(cam.target, ball.transform().position(), 1e-4f, "the subject is the ball now");
    }
    // Had the ball stayed put, last frame's target and this frame's would be equal and the lag
    // would go untested.
    EXPECT_NE(cam.target, glm::vec3(2.0f, 9.0f, 4.0f)) << "the ball flew";
}

TEST(CameraGame, BehindViewHoldsStillWhileTheMatchIsFrozen) {
    MatchScene m;
    Camera_Game& cam = camera(m);
    cam.setCameraState(CS::BEHIND);
    m.tickSeconds(0.5f);  // the behind rule takes over
    const glm::vec3 moving = lens(m).position();
    m.tickSeconds(0.2f);
    // Guards the frozen check below, which a camera already at rest would pass for the wrong
    // reason.
    ASSERT_NE(lens(m).position(), moving) << "running, the behind view is still easing in";
    m.world.setTimeScale(0.0f);
    const glm::vec3 at = lens(m).position();
    const glm::quat facing = lens(m).rotation();
    // The world still plays these 60 frames; only its time scale is zero. The comparisons are
    // exact, so even a slight drift fails.
    m.tickSeconds(1.0f);
    EXPECT_EQ(lens(m).position(), at);
    EXPECT_EQ(lens(m).rotation(), facing);
    m.world.setTimeScale(1.0f);
}

TEST(CameraGame, BehindViewFramesAThrowInFromInsideTheStandsAndAboveTheHeads) {
    // A throw-in from each base line and each side line: the view's own 19 m straight back would
    // put the camera outside the court at ground level.
    const glm::vec3 spots[] = {{0.0f, 0.0f, 13.4f}, {1.5f, 0.0f, -13.4f}, {7.4f, 0.0f, 2.0f}, {-7.4f, 0.0f, -5.0f}};
    int framed = 0;
    for (const glm::vec3& spot : spots) {
        // Packs x and z into one number to name the spot: {1.5, -13.4} reads 136.6.
        SCOPED_TRACE(spot.x * 100.0f + spot.z);
        MatchScene m;
        camera(m).setCameraState(CS::BEHIND);
        InGameState& game = m.game();
        game.lastTouched = &m.team("PlayerTeam")[0]->gameObject();  // the computer throws in
        m.ball().transform().setPosition(spot + glm::vec3(0.0f, 1.0f, 0.0f));
        game.positionSide = spot;
        // Base line spots lie at 13.4 along z and side line spots at 5 or less, so 10 separates
        // them.
        game.baseLine = std::fabs(spot.z) > 10.0f;
        game.state = InGameState::GameState::THROW_IN;
        ASSERT_TRUE(m.tickUntil([&] { return game.state == InGameState::GameState::THROW_IN_CHASING; }, 1.0f));
        m.tickSeconds(1.5f);                                                   // the camera turns in with the thrower
        if (game.state != InGameState::GameState::THROW_IN_CHASING) continue;  // a quick receiver
        const glm::vec3 thrower = game.candidateToThrowIn->transform().position();
        const glm::vec3 at = lens(m).position();
        // Straight back from the base line would be z = 13.4 + 19 = 32.4, far past the limit of
        // 20. The extra 0.01 allows for rounding.
        EXPECT_LE(std::fabs(at.x), 13.01f);
        EXPECT_LE(std::fabs(at.z), 20.01f);
        EXPECT_NEAR(at.y - thrower.y, 7.0f, 0.01f) << "above the heads and the first rows";
        // The thrower is in view, ahead of the camera and past its near clip plane, and the view
        // looks down onto the court.
        const glm::vec3 toThrower = thrower - at;
        // A dot product of 0.6 puts the thrower within about 53 degrees of the view's centre line.
        EXPECT_GT(glm::dot(glm::normalize(toThrower), lens(m).forward()), 0.6f);
        EXPECT_GT(glm::length(toThrower), camera(m).thisCamera->nearClipPlane);
        EXPECT_LT(lens(m).forward().y, -0.2f);
        ++framed;
    }
    // Spots whose throw was already over are skipped above, so this keeps the test from passing
    // with hardly any checked.
    EXPECT_GE(framed, 3);
}

TEST(CameraGame, BasketInBehindViewTurnsToTheRingAndBacksOffUntilTheSequenceEnds) {
    MatchScene m;
    Camera_Game& cam = camera(m);
    cam.setCameraState(CS::BEHIND);
    Player& shooter = *m.team("PlayerTeam").front();
    // With the others gone, nobody can pick up the loose ball and disturb the sequence.
    m.clearCourtBut(shooter);
    engine::GameObject& ring = m.ringObject("OponentRing");
    const glm::vec3 ringAt = ring.transform().position();
    // The backing off expected below runs toward -z, which is right only for a ring on the +z
    // side.
    ASSERT_GT(ringAt.z, 0.0f);

    Sphere& ball = m.ball();
    ball.owner.reset();
    m.game().lastTouched = &shooter.gameObject();
    ball.distThrowed = 2.0f;
    ball.transform().setPosition(ringAt + glm::vec3(0.0f, 0.1f, 0.0f));
    lens(m).setPosition(ringAt + glm::vec3(-3.0f, 4.0f, -10.0f));
    lens(m).LookAt(glm::vec3(0.0f));  // facing away from the ring
    // Reports the touch directly instead of waiting for a physics contact, so the flags can be
    // checked before any frame runs.
    m.ring("OponentRing").ballTouched(ball.gameObject());
    ASSERT_TRUE(cam.isScored);
    ASSERT_FALSE(cam.isShooting);

    auto angleToRing = [&] {
        const glm::vec3 to = glm::normalize(ringAt - lens(m).position());
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
        // hence the clamp.
        return glm::degrees(std::acos(glm::clamp(glm::dot(to, lens(m).forward()), -1.0f, 1.0f)));
    };
    const float angleAtStart = angleToRing();
    int framesBackingOff = 0;
    // The cap of 600 frames, ten seconds, turns a flag that never clears into a failure instead of
    // an endless loop.
    while (cam.isScored && framesBackingOff < 600) {
        ASSERT_FALSE(ball.owner) << "nobody holds the ball during the sequence";
        const glm::vec3 before = lens(m).position();
        m.tick(1);
        // The frame that clears the flag is not judged, as the backing off is only promised while
        // it is set.
        if (!cam.isScored) break;
        expectNear(lens(m).position() - before, {0.0f, 0.0f, -0.2f}, 1e-4f, "backs away from a ring at +z");
        // The behind view's own plane is at 8; during the sequence it has to be at 0.3.
        EXPECT_FLOAT_EQ(cam.thisCamera->nearClipPlane, 0.3f);
        ++framesBackingOff;
    }
    EXPECT_FALSE(cam.isScored) << "the scoring sequence clears the flag";
    // At 60 frames a second, 55 frames are about 0.92 s, in which the camera backs off 11 units.
    EXPECT_GE(framesBackingOff, 55) << "about the second the sequence takes to hand out the points";
    EXPECT_LT(angleToRing(), 5.0f) << "turned to the ring (from " << angleAtStart << " degrees)";
}

}  // namespace
