// A script's screenshot is the picture of the moment it was asked for, drawn through the real GL
// path in an offscreen window and read back from the file it wrote.
#include <gtest/gtest.h>

#include "app/script_parser.h"
#include "app/script_runner.h"
#include "engine/core/world.h"
#include "engine/image/png_file.h"
#include "engine/input/input_state.h"
#include "engine/render/camera.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_registry.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"

namespace {

class ScriptScreenshot : public render_test::GlWindowTest {};

// A blue screen with a button that paints it red, as a menu's "back" changes what is shown.
struct PaintedScreen {
    engine::World world{3};
    engine::TextureRegistry textures;
    engine::SettingsStore store;
    engine::testing::TempDir dataDir;
    engine::Camera* camera = nullptr;
    int ticks = 0;

    explicit PaintedScreen(engine::Window& window) {
        world.setService<engine::TextureRegistry>(&textures);
        world.addSystem(std::make_unique<engine::InputState>());
        engine::GameObject& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.addComponent<engine::Camera>();
        camera->clearColor = glm::vec4(0, 0, 1, 1);
        engine::GameObject& paint = world.createObject("PaintButton");
        paint.addComponent<engine::UiCollider>();
        paint.addComponent<engine::Button>().bind("OnPaint", [this] { camera->clearColor = glm::vec4(1, 0, 0, 1); });
        world.addSystem(std::make_unique<engine::Renderer>(window));  // presents, as the game does
    }

    int run(const std::string& text) {
        ScriptParseResult parsed = parseScript(text, "t.oc");
        EXPECT_TRUE(parsed.ok()) << formatScriptError("t.oc", parsed.errors.at(0));
        ScriptRunner& runner = world.addSystem(std::make_unique<ScriptRunner>(
            std::move(parsed.script), ScriptEnvironment{&store, dataDir.path(), dataDir.path()}));
        for (ticks = 0; ticks < 200 && !world.quitRequested(); ++ticks) world.tick(1.0f / kScriptFramesPerSecond);
        return runner.finish();
    }

    engine::Rgba8 centreOf(const std::string& file) {
        const std::optional<engine::Image> img = engine::readPng((dataDir.path() / file).string());
        if (!img) return engine::Rgba8(0, 0, 0, 0);
        return img->pixel(img->width() / 2, img->height() / 2);
    }
};

bool isColour(engine::Rgba8 c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

TEST_F(ScriptScreenshot, ACommandRightAfterTheScreenshotIsNotInThePicture) {
    PaintedScreen s(window());
    // The click follows the screenshot in the same frame, as "screenshot" then "click backButton".
    ASSERT_EQ(s.run("frames 2\nscreenshot before.png\nclick PaintButton\nframes 2\nscreenshot after.png\nquit\n"), 0);
    const engine::Rgba8 before = s.centreOf("before.png"), after = s.centreOf("after.png");
    EXPECT_TRUE(isColour(before, 0, 0, 255))
        << "before: " << int(before.r) << "," << int(before.g) << "," << int(before.b);
    EXPECT_TRUE(isColour(after, 255, 0, 0)) << "after: " << int(after.r) << "," << int(after.g) << "," << int(after.b);
}

TEST_F(ScriptScreenshot, ARunThatSkipsFramesStillPicturesTheMomentAsked) {
    PaintedScreen s(window());
    s.world.system<engine::Renderer>()->setDrawInterval(30);
    ASSERT_EQ(s.run("frames 3\nscreenshot before.png\nclick PaintButton\nscreenshot after.png\nquit\n"), 0);
    EXPECT_TRUE(isColour(s.centreOf("before.png"), 0, 0, 255));
    EXPECT_TRUE(isColour(s.centreOf("after.png"), 255, 0, 0));
}

}  // namespace
