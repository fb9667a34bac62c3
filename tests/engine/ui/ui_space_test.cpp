// Where the 1920 x 1080 UI lands on windows of other shapes and sizes.
#include <gtest/gtest.h>

#include "engine/ui/ui_space.h"

using engine::UiSpace;

namespace {

struct SpaceCase {
    int w, h;
    float scale;
    glm::vec2 topLeftOfUi;  // window pixel of UI point (-960, 540)
};

class UiSpaceMapping : public ::testing::TestWithParam<SpaceCase> {};

TEST_P(UiSpaceMapping, FitsUniformlyAndCentres) {
    const SpaceCase c = GetParam();
    const UiSpace s = UiSpace::forScreen(c.w, c.h);
    EXPECT_FLOAT_EQ(s.scale, c.scale);
    // The origin is the window's centre, y up.
    EXPECT_NEAR(s.toScreen({0, 0}).x, c.w / 2.0f, 1e-3);
    EXPECT_NEAR(s.toScreen({0, 0}).y, c.h / 2.0f, 1e-3);
    const glm::vec2 corner = s.toScreen({-960, 540});
    EXPECT_NEAR(corner.x, c.topLeftOfUi.x, 1e-3);
    EXPECT_NEAR(corner.y, c.topLeftOfUi.y, 1e-3);
    // Up in UI is up on screen (smaller window y).
    EXPECT_LT(s.toScreen({0, 100}).y, s.toScreen({0, 0}).y);
    // Round trip.
    const glm::vec2 p{123.5f, -456.25f};
    const glm::vec2 back = s.toUi(s.toScreen(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // The whole UI fits inside the window on both axes.
    const glm::vec2 far = s.toScreen({960, -540});
    EXPECT_GE(corner.x, -1e-3);
    EXPECT_GE(corner.y, -1e-3);
    EXPECT_LE(far.x, c.w + 1e-3);
    EXPECT_LE(far.y, c.h + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, UiSpaceMapping,
                         ::testing::Values(SpaceCase{1920, 1080, 1.0f, {0, 0}},
                                           SpaceCase{1280, 720, 2.0f / 3.0f, {0, 0}},
                                           // 4:3: width decides, the UI is centred vertically
                                           SpaceCase{800, 600, 800.0f / 1920.0f, {0, 300 - 225}},
                                           // ultra-wide: height decides, centred horizontally
                                           SpaceCase{2560, 1080, 1.0f, {320, 0}}));

TEST(UiSpace, DegenerateWindowStaysFinite) {
    const UiSpace s = UiSpace::forScreen(0, -5);
    EXPECT_GT(s.scale, 0.0f);
    const glm::vec2 p = s.toUi({0, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(UiSpace, ClipSpaceCoversTheWindow) {
    const UiSpace s = UiSpace::forScreen(2560, 1080);
    EXPECT_NEAR(s.toClip({0, 0}).x, 0.0f, 1e-5);
    EXPECT_NEAR(s.toClip({960, 540}).x, (2560 - 320) / 2560.0f * 2 - 1, 1e-5);
    EXPECT_NEAR(s.toClip({960, 540}).y, 1.0f, 1e-5);
}

}  // namespace
