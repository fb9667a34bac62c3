// The match HUD and the pause menu as drawn: the real scene rendered offscreen and read back.
// Each test also leaves its frame in the temporary directory (oc_hud.png, oc_pause_menu.png) to
// look at. Skipped where no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/hud_sprites.h"
#include "engine/core/log.h"
#include "engine/image/png_file.h"
#include "engine/platform/window.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_space.h"
#include "match/hud_fixture.h"
#include "match/presentation/hud/hud_script.h"

namespace {

using engine::Rgba8;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class HudDrawing : public render_test::SizedGlWindowTest<kWidth, kHeight> {
protected:
    void SetUp() override {
        SizedGlWindowTest::SetUp();
        if (IsSkipped()) return;
        scene = std::make_unique<hud_test::HudScene>(GameMode::QUICK_MATCH);
        engine::World& w = scene->world;
        renderer = &w.addSystem(std::make_unique<engine::Renderer>(window()));
        renderer->setPresent(false);
        registerHudSprites(w.addSystem(std::make_unique<engine::SpriteAtlas>()));
        w.addSystem(std::make_unique<engine::UiRenderer>());
        space = engine::UiSpace::forScreen(window().drawableSize().x, window().drawableSize().y);
    }

    engine::Image frame(const std::string& file) {
        scene->tick(2);
        engine::Image f = renderer->readFrame();
        engine::writePng(f, (std::filesystem::temp_directory_path() / file).string());
        return f;
    }
    // The pixel at an object's position, or `offset` UI units from it (off its caption).
    Rgba8 at(const engine::Image& f, const std::string& object, glm::vec2 offset = glm::vec2(0.0f)) const {
        const glm::vec2 px = space.toScreen(glm::vec2(scene->object(object)->transform().position()) + offset);
        return f.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    static int brightness(Rgba8 p) { return p.r + p.g + p.b; }

    std::unique_ptr<hud_test::HudScene> scene;
    engine::Renderer* renderer = nullptr;
    engine::UiSpace space;
};

TEST_F(HudDrawing, ActionButtonsShowInTheirColours) {
    const engine::Image f = frame("oc_hud.png");
    const Rgba8 shoot = at(f, "shootButton");
    EXPECT_GT(shoot.r, 200);  // orange
    EXPECT_LT(shoot.b, 90);
    const Rgba8 block = at(f, "blockButton");
    EXPECT_GT(block.r, 180);  // red
    EXPECT_LT(block.g, 90);
}

TEST_F(HudDrawing, PauseMenuDimsTheHudAndShowsItsButtons) {
    const int shootBefore = brightness(at(frame("oc_hud_before_pause.png"), "shootButton"));
    scene->object("PauseButton")->getComponent<HudScript>()->PauseButtonClicked();
    const engine::Image f = frame("oc_pause_menu.png");
    EXPECT_LT(brightness(at(f, "shootButton")), shootBefore * 2 / 3);  // under the dim
    const glm::vec2 offCaption{-190.0f, 0.0f};
    const Rgba8 resume = at(f, "ResumeButton", offCaption);
    EXPECT_GT(resume.g, resume.r + 40);  // green
    const Rgba8 restart = at(f, "RestartButton", offCaption);
    EXPECT_GT(restart.r, restart.b + 100);  // orange, shown in a quick match
}

}  // namespace
