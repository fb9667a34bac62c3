// The tweening library in a running world: timing, loops, "from" tweens, time scale, ownership.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tintable.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"
#include "engine/tween/tween_system.h"

using namespace engine;

namespace {

// Steps of 0.25 s add up exactly in binary floating point.
constexpr float kStep = 0.25f;

// Runs tweens in a real World and reads back transforms, tints and callback counts. A test asks
// for a tween through the static Tween functions, the fixture's TweenSystem carries it forward as
// run ticks the world in quarter seconds, and the test then checks where the object got to. Linear
// curves keep the expected values easy to work out. Tinted gives an object a colour that the
// colour and alpha tweens reach through Tintable. One test uses a World without the system, and
// the last ones drive tweens through components.
class Tinted : public Component, public Tintable {
public:
    glm::vec4 colour{1.0f};
    glm::vec4 tint() const override { return colour; }
    void setTint(glm::vec4 c) override { colour = c; }
};

class TweenTest : public ::testing::Test {
protected:
    TweenTest() : tweens(world.addSystem(std::make_unique<TweenSystem>())) {}
    void run(float seconds) {
        // The small margin keeps rounding from adding a tick: run(0.5f) ticks at t = 0 and 0.25
        // and stops at 0.5. A time that is not a multiple of the step is rounded up, so 0.3 would
        // also run for 0.5.
        for (float t = 0; t < seconds - 1e-4f; t += kStep) world.tick(kStep);
    }
    TweenArgs linear(float time, std::function<void()> done = {}) {
        TweenArgs a;
        a.time = time;
        // Named outright because the default curve is not linear, and the half-way values in these
        // tests depend on a straight line.
        a.ease = "linear";
        a.onComplete = std::move(done);
        return a;
    }
    float x(GameObject& o) const { return o.transform().localPosition().x; }
    float sx(GameObject& o) const { return o.transform().localScale().x; }

    // Must stay above the reference: members are initialised in the order they are declared, and
    // addSystem needs a finished world. The world owns the system, so the two also end together.
    World world;
    TweenSystem& tweens;
};

TEST_F(TweenTest, MovesOverItsTimeThenCompletesOnceAtTheExactTarget) {
    GameObject& o = world.createObject("Box");
    int done = 0;
    Tween::moveTo(o, {4, 0, 0}, linear(1.0f, [&] { ++done; }));
    run(0.5f);
    EXPECT_FLOAT_EQ(x(o), 2.0f);
    EXPECT_EQ(done, 0);
    run(0.5f);
    // Compared exactly, because the last step has to land on the target itself and not on a
    // rounded value close to it.
    EXPECT_EQ(o.transform().position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(done, 1);
    run(2.0f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(tweens.size(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsEaseOutExpoAndDelayHoldsTheStart) {
    GameObject& o = world.createObject("Box");
    TweenArgs a;
    a.time = 1.0f;
    a.delay = 0.5f;
    Tween::moveTo(o, {32, 0, 0}, a);
    run(0.5f);
    EXPECT_EQ(x(o), 0.0f);
    // The delay does not eat into the duration: after one second in all, the tween is half way
    // through its own time.
    run(0.5f);
    EXPECT_NEAR(x(o), 31.0f, 1e-3f);  // 32 * (1 - 2^-5)
}

TEST_F(TweenTest, ATweenStartedDuringAFrameFirstMovesInTheNextOne) {
    struct Starter : Component {
        void Start() override { Tween::scaleTo(gameObject(), glm::vec3(3), {.time = 1.0f, .ease = "linear"}); }
    };
    GameObject& o = world.createObject("Box");
    o.addComponent<Starter>();
    world.tick(kStep);  // Start: the tween is made, and does not move yet
    EXPECT_EQ(sx(o), 1.0f);
    world.tick(kStep);
    // One step of 0.25 covers a quarter of the way from 1 to 3, giving 1.5. Had the frame that
    // made the tween counted as well, this would be 2.
    EXPECT_FLOAT_EQ(sx(o), 1.5f);
}

TEST_F(TweenTest, FromJumpsToTheStartAtOnceAndReturnsToWhereItWas) {
    GameObject& o = world.createObject("Label");
    o.transform().setLocalScale(glm::vec3(1, 1, 1));
    int done = 0;
    TweenArgs a = linear(1.0f, [&] { ++done; });
    a.delay = 0.5f;
    // The scale at the time of the call becomes the target, and the given value is written over it
    // at once, so the label is not seen at full size before the delay ends.
    Tween::scaleFrom(o, glm::vec3(0.5f, 0.5f, 0.0f), a);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5f, 0.5f, 0.0f));  // before any frame
    run(0.5f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0.5f, 0.5f, 0.0f));  // held through the delay
    run(0.5f);
    EXPECT_FLOAT_EQ(sx(o), 0.75f);
    run(0.5f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1, 1, 1));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ASecondFromTweenStillGoesHome) {
    GameObject& o = world.createObject("Logo");
    Tween::scaleFrom(o, glm::vec3(0), linear(1.0f));
    run(0.25f);
    // The first tween is a quarter done, so the scale is 0.25 here. Taking that as home would
    // leave the logo small; the second tween has to inherit the first one's home, 1.
    Tween::scaleFrom(o, glm::vec3(2), linear(0.5f));
    run(1.0f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(1));
}

TEST_F(TweenTest, ReissuingTheSameTweenEveryFrameDoesNotRestartIt) {
    // addComponent builds this without arguments, so the counter arrives later through a pointer.
    // The callback copies that pointer and so does not depend on the component itself.
    struct EveryStep : Component {
        int* done = nullptr;
        void FixedUpdate() override {
            Tween::moveTo(gameObject(), {-639, 0, 0},
                          {.time = 1.0f, .ease = "easeOutBounce", .isLocal = true, .onComplete = [d = done] { ++*d; }});
        }
    };
    GameObject& reissued = world.createObject("Message");
    int done = 0;
    reissued.addComponent<EveryStep>().done = &done;
    GameObject& once = world.createObject("Reference");
    world.tick(kStep);  // Start
    world.tick(kStep);  // the first fixed step makes the first request
    // Requested just after the other object's first request, so both begin to move in the next
    // tick and must match step for step. If a repeat restarted the tween, the message would lag
    // behind the reference.
    Tween::moveTo(once, {-639, 0, 0}, {.time = 1.0f, .ease = "easeOutBounce", .isLocal = true});
    for (int i = 0; i < 4; ++i) {
        world.tick(kStep);
        EXPECT_EQ(reissued.transform().localPosition(), once.transform().localPosition()) << i;
    }
    EXPECT_EQ(reissued.transform().localPosition(), glm::vec3(-639, 0, 0));
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ADifferentTweenOfTheSameKindReplacesTheRunningOne) {
    GameObject& o = world.createObject("Box");
    int first = 0, second = 0;
    Tween::scaleTo(o, glm::vec3(5), linear(1.0f, [&] { ++first; }));
    Tween::moveTo(o, {1, 0, 0}, linear(1.0f));  // another kind runs alongside
    run(0.5f);
    Tween::scaleTo(o, glm::vec3(0), linear(0.5f, [&] { ++second; }));
    // Two, not three: the new scale tween took the old one's place, while the move is untouched.
    // The replaced tween is dropped without calling its callback, which is why first stays 0.
    EXPECT_EQ(tweens.count(o), 2);
    run(1.0f);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(0));
    EXPECT_EQ(x(o), 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, LoopAndPingPongRepeatWithoutEnd) {
    GameObject& looped = world.createObject("Loop");
    GameObject& pingPong = world.createObject("PingPong");
    GameObject& easedBack = world.createObject("EasedBack");
    int completions = 0;
    TweenArgs a = linear(1.0f, [&] { ++completions; });
    a.loopType = LoopType::Loop;
    // The same arguments are reused with one change at a time; a tween already requested keeps the
    // loop type and curve it was given.
    Tween::moveTo(looped, {1, 0, 0}, a);
    a.loopType = LoopType::PingPong;
    Tween::moveTo(pingPong, {1, 0, 0}, a);
    a.ease = "easeOutQuad";
    Tween::moveTo(easedBack, {1, 0, 0}, a);

    // At 1.25 the ping-pong is a quarter into its way back, so it stands at 1 - 0.25 = 0.75, and
    // easeOutQuad turns that into 1 - 0.25 * 0.25 = 0.9375. At 3.75 it is three quarters through
    // its second way back, at 0.25.
    const struct {
        float at;
        float loop, pingPong, easedBack;
    } expected[] = {
        {0.25f, 0.25f, 0.25f, 0.4375f},
        {1.25f, 0.25f, 0.75f, 0.9375f},  // the way back runs the curve backwards
        {2.25f, 0.25f, 0.25f, 0.4375f},
        {3.75f, 0.75f, 0.25f, 0.4375f},
    };
    float now = 0;
    for (const auto& e : expected) {
        // Time adds up over the rows, so this runs just the difference: from 0.25 to 1.25 is one
        // second.
        run(e.at - now);
        now = e.at;
        EXPECT_NEAR(x(looped), e.loop, 1e-5f) << e.at;
        EXPECT_NEAR(x(pingPong), e.pingPong, 1e-5f) << e.at;
        EXPECT_NEAR(x(easedBack), e.easedBack, 1e-5f) << e.at;
    }
    run(20.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.size(), 3u);
}

TEST_F(TweenTest, IgnoreTimeScaleRunsWhileTheGameIsPaused) {
    GameObject& menu = world.createObject("Menu");
    GameObject& court = world.createObject("Court");
    TweenArgs a = linear(1.0f);
    a.ignoreTimeScale = true;
    Tween::scaleTo(menu, glm::vec3(2), a);
    Tween::scaleTo(court, glm::vec3(2), linear(1.0f));
    // At scale 0 the court stands still while the menu covers half its way, from 1 to 1.5.
    world.setTimeScale(0.0f);
    run(0.5f);
    EXPECT_FLOAT_EQ(sx(menu), 1.5f);
    EXPECT_EQ(sx(court), 1.0f);
    world.setTimeScale(0.5f);
    // At half speed this second is worth 0.5 to the court, which reaches 1.5. The menu needs just
    // half of it and then rests at its target.
    run(1.0f);
    EXPECT_EQ(sx(menu), 2.0f);
    EXPECT_FLOAT_EQ(sx(court), 1.5f);
}

TEST_F(TweenTest, DiesWithItsObjectAndWaitsWhileItIsInactive) {
    GameObject& parent = world.createObject("Parent");
    GameObject& child = world.createObject("Child", &parent.transform());
    GameObject& doomed = world.createObject("Doomed");
    int done = 0;
    Tween::moveTo(child, {1, 0, 0}, linear(1.0f, [&] { ++done; }));
    Tween::moveTo(doomed, {1, 0, 0}, linear(1.0f, [&] { ++done; }));
    run(0.5f);
    // The child is switched off through its parent. The two seconds that follow are far more than
    // the half second it has left, so a tween that kept counting would have finished.
    parent.SetActive(false);
    world.destroy(doomed);
    run(2.0f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().x, 0.5f);
    EXPECT_EQ(tweens.size(), 1u);
    parent.SetActive(true);
    // The tween goes on from 0.5 with the time it had left; no time was lost or gained while it
    // waited.
    run(0.5f);
    EXPECT_EQ(child.transform().localPosition().x, 1.0f);
    EXPECT_EQ(done, 1);  // only the child's
}

TEST_F(TweenTest, StopLeavesTheObjectWhereItIsWithoutCompleting) {
    GameObject& o = world.createObject("Button");
    int done = 0;
    Tween::scaleTo(o, glm::vec3(2), linear(1.0f, [&] { ++done; }));
    Tween::moveTo(o, {1, 0, 0}, linear(1.0f, [&] { ++done; }));
    run(0.5f);
    // Naming a kind stops that kind alone: the scale stays at 1.5, half way to 2, while the move
    // runs on and makes the one completion counted below.
    Tween::stop(o, TweenKind::Scale);
    run(1.0f);
    EXPECT_FLOAT_EQ(sx(o), 1.5f);
    EXPECT_EQ(x(o), 1.0f);
    EXPECT_EQ(done, 1);
    Tween::scaleTo(o, glm::vec3(3), linear(1.0f, [&] { ++done; }));
    // True before any tick, so a request counts as running from the moment it is made. The stop
    // without a kind then ends whatever the object has.
    EXPECT_TRUE(Tween::isTweening(o));
    Tween::stop(o);
    EXPECT_FALSE(Tween::isTweening(o));
    run(1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, OnCompleteMayStartTheNextStep) {
    // Shrink at once, then pop back after a pause: a chain of tweens on one object.
    GameObject& box = world.createObject("DialogBox");
    int popped = 0;
    Tween::scaleTo(box, glm::vec3(0),
                   {.time = 0.01f, .ease = "easeOutBounce", .onComplete = [&] {
                        // This runs while the first scale tween is just completing, so a new tween
                        // of the same kind must survive the clearing away of the old one.
                        Tween::scaleTo(
                            box, glm::vec3(1),
                            {.time = 0.5f, .delay = 0.25f, .ease = "easeOutBounce", .onComplete = [&] { ++popped; }});
                    }});
    // The shrink lasts 0.01 s, less than one step, so a single tick finishes it. The pop then
    // needs 0.25 of delay and 0.5 of movement, which fits in the second that follows.
    run(0.25f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(0));
    run(1.0f);
    EXPECT_EQ(box.transform().localScale(), glm::vec3(1));
    EXPECT_EQ(popped, 1);
}

TEST_F(TweenTest, ColourAndAlphaTweenTheTint) {
    GameObject& o = world.createObject("Clock");
    Tinted& tint = o.addComponent<Tinted>();
    Tween::colorTo(o, {1, 0, 0, 1}, linear(1.0f));
    // White turns to red, so red stays at 1 while green and blue are half way down, at 0.5.
    run(0.5f);
    EXPECT_EQ(tint.colour, glm::vec4(1, 0.5f, 0.5f, 1));
    run(0.5f);
    Tween::alphaTo(o, 0.0f, linear(0.5f));
    run(0.25f);
    // The alpha tween changes the fourth component alone; the red left by the colour tween has to
    // remain.
    EXPECT_EQ(tint.colour, glm::vec4(1, 0, 0, 0.5f));
    Tween::alphaFrom(o, 0.0f, linear(0.5f));  // fades in from nothing to the present alpha
    EXPECT_EQ(tint.colour.a, 0.0f);

    GameObject& plain = world.createObject("Plain");
    LogCapture log;
    // The 0 says that no tween was made, since this object has no component to tint.
    EXPECT_EQ(Tween::colorTo(plain, {1, 0, 0, 1}), 0u);
    EXPECT_EQ(log.count("nothing to tint"), 1);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    GameObject& o = world.createObject("Pointer");
    o.transform().setLocalEulerAngles({0, 170, 0});
    TweenArgs a = linear(1.0f);
    a.isLocal = true;
    // Turning down through 0 would be 340 degrees and would face the opposite way at half time.
    // The short way is 20 degrees through 180.
    Tween::rotateTo(o, {0, -170, 0}, a);
    run(0.5f);
    // Half way through the 20 degree turn, pointing straight back (yaw 180).
    const glm::vec3 f = o.transform().forward();
    EXPECT_NEAR(f.z, -1.0f, 1e-4f);
}

TEST(TweenWithoutSystem, JumpsToTheEndWithALogLine) {
    World world;
    GameObject& o = world.createObject("Box");
    LogCapture log;
    int done = 0;
    // The target is applied at once, but onComplete is not called, so a chain of steps built on
    // that callback stops here.
    EXPECT_EQ(Tween::scaleTo(o, glm::vec3(2), {.onComplete = [&] { ++done; }}), 0u);
    EXPECT_EQ(o.transform().localScale(), glm::vec3(2));
    EXPECT_EQ(log.count("no TweenSystem"), 1);
    EXPECT_EQ(done, 0);
    world.tick(kStep);
}

TEST_F(TweenTest, ComponentPlaysWhenEnabledAndStopsWhenDisabled) {
    GameObject& o = world.createObject("ClockLabel");
    auto& pulse = o.addComponent<ScaleTween>();
    pulse.from = glm::vec3(1);
    pulse.to = glm::vec3(1.5f);
    pulse.duration = 1.0f;
    pulse.loopStyle = LoopType::PingPong;
    world.tick(kStep);  // Start: plays with the fields set after addComponent
    EXPECT_EQ(sx(o), 1.0f);
    run(0.5f);
    // Half way from 1 to 1.5. The tick that ran Start made the tween without moving it, so just
    // these two steps count.
    EXPECT_FLOAT_EQ(sx(o), 1.25f);
    EXPECT_TRUE(pulse.isPlaying());

    pulse.setEnabled(false);
    run(1.0f);
    EXPECT_FLOAT_EQ(sx(o), 1.25f);
    EXPECT_FALSE(pulse.isPlaying());

    o.transform().setLocalScale(glm::vec3(1));
    pulse.setEnabled(true);  // plays again from the start
    run(0.25f);
    // A quarter of the way gives 1 + 0.5 * 0.25 = 1.125. A tween resumed from the middle would be
    // three quarters through, at 1.375.
    EXPECT_FLOAT_EQ(sx(o), 1.125f);
}

TEST_F(TweenTest, AlphaComponentFadesOnceAndReportsTheEnd) {
    GameObject& o = world.createObject("MainButtons");
    Tinted& tint = o.addComponent<Tinted>();
    auto& fade = o.addComponent<AlphaTween>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.5f;
    int finished = 0;
    fade.onFinished = [&] { ++finished; };
    world.tick(kStep);
    // Start already wrote the from value over the tint's own alpha of 1, so the buttons do not
    // flash before fading in.
    EXPECT_EQ(tint.colour.a, 0.0f);
    run(1.0f);
    EXPECT_EQ(tint.colour.a, 1.0f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(fade.isPlaying());
}

TEST_F(TweenTest, DestroyingAComponentsObjectMidTweenIsSafe) {
    GameObject& o = world.createObject("Panel");
    auto& move = o.addComponent<PositionTween>();
    move.to = glm::vec3(10, 0, 0);
    move.onFinished = [] { FAIL() << "finished after its object was destroyed"; };
    // The first tick runs Start, which plays the tween, and the second moves it, so the object is
    // destroyed while the tween is under way.
    run(0.5f);
    world.destroy(o);
    run(2.0f);
    EXPECT_EQ(tweens.size(), 0u);
}

}  // namespace
