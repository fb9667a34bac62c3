// Easing curves: names as the game writes them, exact end points and known midpoints.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/ease.h"

using namespace engine;

namespace {

// Checks how easing curves are found by name and what values they return. findEase reports an
// unknown name as an empty optional, while easeByName puts the default curve in its place. The
// remaining tests feed times to evaluateEase: the ends and beyond, points worked out by hand, and
// a sweep that looks for overshoot.
TEST(Ease, GameNamesAreFoundWhateverTheirCase) {
    const struct {
        const char* name;
        Ease ease;
    } cases[] = {
        {"easeOutBounce", Ease::OutBounce},
        {"easeinoutbounce", Ease::InOutBounce},
        {"EASEINOUTBOUNCE", Ease::InOutBounce},
        {"None", Ease::Linear},
        {"linear", Ease::Linear},
        {"easeOutExpo", Ease::OutExpo},
        {"spring", Ease::Spring},
        {"easeInOutBack", Ease::InOutBack},
        {"easeInElastic", Ease::InElastic},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(findEase(c.name).has_value()) << c.name;
        EXPECT_EQ(*findEase(c.name), c.ease) << c.name;
    }
    EXPECT_FALSE(findEase("easeOutWobble").has_value());
}

TEST(Ease, UnknownNameLogsAndFallsBackToTheDefault) {
    LogCapture log;
    EXPECT_EQ(easeByName("easeOutWobble"), Ease::OutExpo);
    EXPECT_EQ(log.count("easeOutWobble"), 1);
    log.clear();
    // An empty name also gets the default but counts as no choice made, so it logs nothing. The
    // clear above keeps the earlier line out of this check.
    EXPECT_EQ(easeByName(""), Ease::OutExpo);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop walks the enum by number, so it relies on Linear coming first, InOutBounce last and
    // no gaps between. A curve added outside that range would go untested until the bounds move.
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(easeName(e));
        EXPECT_EQ(findEase(easeName(e)), e);  // each canonical name finds its own curve
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.0f), 1.0f);
        EXPECT_EQ(evaluateEase(e, -3.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 7.0f), 1.0f);
        // NaN fails ordinary comparisons and can slip through a clamp, so it needs an answer of
        // its own: the start value.
        EXPECT_EQ(evaluateEase(e, NAN), 0.0f);
        // No jump at either end.
        EXPECT_NEAR(evaluateEase(e, 0.999f), 1.0f, 0.05f);
        EXPECT_NEAR(evaluateEase(e, 0.001f), 0.0f, 0.05f);
    }
}

TEST(Ease, KnownValuesInBetween) {
    // The values follow from the formulas. InQuint at 0.5 is 0.5 to the fifth power, 0.03125. An
    // "in" curve mirrors its "out" curve, so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    const struct {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(3.14159265f / 4.0f)},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // first touch of the floor
        {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f) << easeName(c.ease) << " at " << c.t;

    // The in-out curves pass the middle at the half way point.
    for (Ease e : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint, Ease::InOutSine,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        // The second half mirrors the first, so they meet at 0.5, even for the back and elastic
        // curves that overshoot on the way.
        EXPECT_NEAR(evaluateEase(e, 0.5f), 0.5f, 1e-4f) << easeName(e);
    }
}

TEST(Ease, OvershootingCurvesGoPastTheEnd) {
    float maxBack = 0.0f, maxElastic = 0.0f, maxSpring = 0.0f;
    // Both ends are left out, since they are exactly 0 and 1 and say nothing about overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxBack = std::max(maxBack, evaluateEase(Ease::OutBack, t));
        maxElastic = std::max(maxElastic, evaluateEase(Ease::OutElastic, t));
        maxSpring = std::max(maxSpring, evaluateEase(Ease::Spring, t));
        // A bounce never leaves the floor-to-target range.
        EXPECT_GE(evaluateEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(evaluateEase(Ease::OutBounce, t), 1.0f);
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_GT(maxElastic, 1.05f);
    EXPECT_GT(maxSpring, 1.05f);
}

}  // namespace
