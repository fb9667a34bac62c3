// The real match scene drawn offscreen: every texture it asks for exists, the court fills the
// lower middle of the picture, and from behind a ring the background closes off the sky.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/game_textures.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_registry.h"
#include "match/match_scene_fixture.h"
#include "match/presentation/camera/camera_game.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"

using match_scene_test::MatchScene;
using render_test::kHeight;
using render_test::kWidth;

namespace {

struct DrawnMatch {
    engine::TextureRegistry textures;
    MatchScene scene;
    engine::Renderer* renderer = nullptr;

    explicit DrawnMatch(engine::Window& window) {
        registerGameTextures(textures);
        scene.world.setService<engine::TextureRegistry>(&textures);
        renderer = &scene.world.addSystem(std::make_unique<engine::Renderer>(window));
        renderer->setPresent(false);
    }
    engine::Image frame(const char* name) {
        scene.tick();
        // OC_SHOTS=dir keeps the pictures for a look by eye.
        if (const char* dir = std::getenv("OC_SHOTS")) renderer->screenshot(std::string(dir) + "/" + name + ".png");
        return renderer->readFrame();
    }
    glm::u8vec4 clear() {
        return glm::u8vec4(glm::clamp(engine::Camera::main(scene.world)->clearColor, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

bool isClear(engine::Rgba8 p, engine::Rgba8 clear) {
    return std::abs(p.r - clear.r) <= 2 && std::abs(p.g - clear.g) <= 2 && std::abs(p.b - clear.b) <= 2;
}

// Share of the pixels in rows [from, to) that show the clear colour.
float clearShare(const engine::Image& img, engine::Rgba8 clear, int from, int to) {
    int n = 0, all = 0;
    for (int y = from; y < to; ++y)
        for (int x = 0; x < img.width(); ++x, ++all) n += isClear(img.pixel(x, y), clear);
    return all ? static_cast<float>(n) / static_cast<float>(all) : 1.0f;
}

}  // namespace

class MatchSceneryDrawing : public render_test::GlWindowTest {};

TEST_F(MatchSceneryDrawing, TheNormalViewShowsTheCourtWithEveryTextureFound) {
    engine::LogCapture log;
    DrawnMatch m(window());
    const engine::Image img = m.frame("normal");
    ASSERT_EQ(img.width(), kWidth);
    EXPECT_FALSE(log.contains("Textures:")) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_LT(clearShare(img, m.clear(), 0, kHeight), 0.05f);
    // The lower middle is the court floor: lit, textured, nothing like the sky.
    const engine::Rgba8 floor = img.pixel(kWidth / 2, kHeight * 3 / 4);
    EXPECT_FALSE(isClear(floor, m.clear()));
    const engine::RenderStats& stats = m.renderer->stats();
    EXPECT_GT(stats.opaque, 100);  // the players' pieces among them
}

TEST_F(MatchSceneryDrawing, FromBehindARingTheBackgroundClosesOffTheSky) {
    DrawnMatch m(window());
    engine::GameObject* cam = m.scene.world.findWithTag("MainCamera");
    cam->getComponent<Camera_Game>()->setEnabled(false);
    cam->transform().setPosition({0.0f, 6.0f, -24.0f});
    cam->transform().LookAt({0.0f, 4.0f, 0.0f});
    // The match picks one of five backdrops; some paint a sky of their own near the clear colour.
    // The city at dusk has none, so what shows at the top is the ring or the bare sky.
    m.scene.world.find("Background")->getComponent<engine::MeshRenderer>()->material->mainTexture = "Textures/1";
    const engine::Image img = m.frame("behind");
    // The top rows look over the stands at the background ring, not into the empty sky.
    EXPECT_LT(clearShare(img, m.clear(), 0, kHeight / 4), 0.05f);
    // Switching the background off shows the sky there again: the ring is what closes it.
    m.scene.world.find("Background")->SetActive(false);
    const engine::Image open = m.frame("behind-open");
    EXPECT_GT(clearShare(open, m.clear(), 0, kHeight / 4), 0.3f);
}

// Large enough to look at by eye (OC_SHOTS).
class ThrowInDrawing : public render_test::SizedGlWindowTest<640, 360> {};

TEST_F(ThrowInDrawing, BehindViewOfABaseLineThrowInLooksOntoTheCourt) {
    DrawnMatch m(window());
    Camera_Game::of(m.scene.world)->setCameraState(Camera_Game::CameraState::BEHIND);
    InGameState& game = m.scene.game();
    game.lastTouched = &m.scene.team("PlayerTeam")[0]->gameObject();  // the computer throws in
    const glm::vec3 spot{0.0f, 0.0f, 13.4f};                          // from a base line
    m.scene.ball().transform().setPosition(spot + glm::vec3(0.0f, 1.0f, 0.0f));
    game.positionSide = spot;
    game.baseLine = true;
    game.state = InGameState::GameState::THROW_IN;
    ASSERT_TRUE(m.scene.tickUntil([&] { return game.state == InGameState::GameState::THROW_IN_CHASING; }, 1.0f));
    m.scene.tickSeconds(1.0f);
    const engine::Image img = m.frame("throw_in_behind");
    // No sky and no band of bare ground: the lower two thirds are the court, lit and lined.
    EXPECT_LT(clearShare(img, m.clear(), 0, img.height()), 0.05f);
    int floorLike = 0, all = 0;
    for (int y = img.height() / 3; y < img.height(); y += 4) {
        for (int x = 0; x < img.width(); x += 4, ++all) {
            const engine::Rgba8 p = img.pixel(x, y);
            const int spread = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
            floorLike += spread > 24;  // coloured floor, kits and lines, not the grey surround
        }
    }
    EXPECT_GT(static_cast<float>(floorLike) / static_cast<float>(all), 0.6f);
}
