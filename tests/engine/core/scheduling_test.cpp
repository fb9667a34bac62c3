// Delayed calls and timed sequences: scaled and real time, and dying with their component.
#include <gtest/gtest.h>

#include "engine/core/world.h"

using namespace engine;

namespace {
constexpr float kFrame = 0.1f;

struct Host : Component {
    int fired = 0;
    std::vector<std::string> steps;
};

// The coroutine keeps h as a reference, not a copy, so it must not be resumed once the Host is
// gone. Each pushed step marks a point reached after a resume.
Routine twoStep(Host& h) {
    h.steps.push_back("begin");
    co_await waitSeconds(0.25f);
    h.steps.push_back("after 0.25");
    co_await waitFrames(1);
    h.steps.push_back("next frame");
}

Routine realtimeStep(Host& h) {
    co_await waitRealtimeSeconds(0.25f);
    h.steps.push_back("real");
}
}  // namespace

// Time is 0.1 and 0.2 after the first two ticks, short of 0.3, and the third tick fires the call.
// Five more ticks show that it does not repeat.
TEST(Scheduling, DelayedCallFiresOnceWhenScaledTimeHasPassed) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    h.invoke("LoadScene", 0.3f, [&] { ++h.fired; });
    EXPECT_TRUE(h.isInvoking("LoadScene"));
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(h.fired, 0);
    world.tick(kFrame);
    EXPECT_EQ(h.fired, 1);
    for (int i = 0; i < 5; ++i) world.tick(kFrame);
    EXPECT_EQ(h.fired, 1);
    EXPECT_FALSE(h.isInvoking("LoadScene"));
}

TEST(Scheduling, ScaledCallsWaitWhileFrozenUnscaledOnesDoNot) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    int scaled = 0, unscaled = 0;
    h.invoke("scaled", 0.2f, [&] { ++scaled; });
    h.invoke(
        "unscaled", 0.2f, [&] { ++unscaled; }, /*unscaled=*/true);
    world.setTimeScale(0);
    // Ten frames are a full second of real time but no scaled time at all, so just the unscaled
    // call comes due.
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    world.setTimeScale(1);
    // The frozen call still needs its whole 0.2 s; three frames give 0.3 s.
    for (int i = 0; i < 3; ++i) world.tick(kFrame);
    EXPECT_EQ(scaled, 1);
}

TEST(Scheduling, CancelInvokeByName) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    int a = 0, b = 0;
    h.invoke("a", 0.1f, [&] { ++a; });
    // Due at the same moment as "a", so the name alone decides which one is cancelled.
    h.invoke("b", 0.1f, [&] { ++b; });
    h.cancelInvoke("a");
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Scheduling, RepeatingCall) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    h.invokeRepeating("tick", 0.1f, 0.2f, [&] { ++h.fired; });
    for (int i = 0; i < 6; ++i) world.tick(kFrame);  // t = 0.6: fired at 0.1, 0.3, 0.5
    // The next firing would be due at 0.7, after the last tick.
    EXPECT_EQ(h.fired, 3);
}

TEST(Scheduling, RoutineRunsToFirstWaitAtOnceThenResumesOnTime) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    // Starting runs the body up to its first co_await before returning, so "begin" is there
    // without a tick.
    h.startRoutine(twoStep(h));
    EXPECT_EQ(h.steps, (std::vector<std::string>{"begin"}));
    world.tick(kFrame);
    world.tick(kFrame);
    EXPECT_EQ(h.steps.size(), 1u);
    world.tick(kFrame);  // t = 0.3
    EXPECT_EQ(h.steps.back(), "after 0.25");
    world.tick(kFrame);
    EXPECT_EQ(h.steps.back(), "next frame");
}

TEST(Scheduling, RealtimeRoutineRunsWhileFrozen) {
    World world;
    Host& h = world.createObject("h").addComponent<Host>();
    world.setTimeScale(0);
    h.startRoutine(realtimeStep(h));
    // At 0.1 s a frame the 0.25 s wait ends on the third tick, although the time scale is 0.
    for (int i = 0; i < 3; ++i) world.tick(kFrame);
    EXPECT_EQ(h.steps, (std::vector<std::string>{"real"}));
}

TEST(Scheduling, CallsAndRoutinesDieWithTheirComponent) {
    World world;
    GameObject& g = world.createObject("h");
    Host& h = g.addComponent<Host>();
    int fired = 0;
    // The lambdas would touch freed memory if they ran after the owner is gone.
    h.invoke("late", 0.2f, [&h, &fired] {
        ++fired;
        ++h.fired;
    });
    h.startRoutine(twoStep(h));
    // Destroyed before the first tick, with both a delayed call and a suspended routine pending.
    // The eleven ticks that follow cover 1.1 s, well past the 0.2 s and 0.25 s they were waiting
    // for.
    world.destroy(g);
    world.tick(kFrame);
    for (int i = 0; i < 10; ++i) world.tick(kFrame);
    // Reads the test's own counter, because the one inside h went with the component.
    EXPECT_EQ(fired, 0);
}
