// Drawing through the real GL path offscreen, checked on the pixels read back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/png_file.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shapes.h"
#include "engine/render/texture_registry.h"
#include "gl_fixture.h"

using namespace engine;
using render_test::kHeight;
using render_test::kWidth;

namespace {

const Rgba8 kBlue(0, 0, 255, 255);

bool near(Rgba8 a, Rgba8 b, int tolerance = 3) {
    for (int k = 0; k < 3; ++k) {
        if (std::abs(int(a[k]) - int(b[k])) > tolerance) return false;
    }
    return true;
}

std::string str(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// A camera at the origin looking along +z on a blue background, and the textures service.
struct Scene {
    World world;
    TextureRegistry textures;
    Renderer* renderer = nullptr;
    GameObject& cameraObject;

    explicit Scene(Window& window, bool withRenderer = true) : cameraObject(world.createObject("Main Camera")) {
        cameraObject.setTag("MainCamera");
        cameraObject.addComponent<Camera>().clearColor = glm::vec4(0, 0, 1, 1);
        world.setService<TextureRegistry>(&textures);
        if (withRenderer) addRenderer(window);
    }
    // Presenting off: the drawn frame stays readable (a presented one is gone).
    void addRenderer(Window& window) {
        renderer = &world.addSystem(std::make_unique<Renderer>(window));
        renderer->setPresent(false);
    }
    // Lit surfaces show their plain colour: no sun, full ambient.
    void flatLight() {
        Light& l = world.createObject("Light").addComponent<Light>();
        l.intensity = 0;
        l.ambient = glm::vec3(1);
    }
    MeshRenderer& add(const std::string& name, MeshRef mesh, MaterialRef material, glm::vec3 position) {
        GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        return o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    Image frame() {
        world.tick(1.0f / 60.0f);
        return renderer->readFrame();
    }
};

Rgba8 centre(const Image& img) { return img.pixel(kWidth / 2, kHeight / 2); }

}  // namespace

class RenderFrame : public render_test::GlWindowTest {};

TEST_F(RenderFrame, RedBoxInFrontOfTheCameraOnTheClearColour) {
    Scene s(window(), false);
    s.add("box", shapes::box(), makeMaterial("Diffuse", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
    s.addRenderer(window());  // the box existed before the renderer: found by the first frame
    ASSERT_TRUE(s.renderer->ready());
    const Image img = s.frame();
    ASSERT_EQ(img.width(), kWidth);
    ASSERT_EQ(img.height(), kHeight);
    const Rgba8 c = centre(img);
    EXPECT_GT(c.r, 150) << str(c);
    EXPECT_LT(c.g, 60) << str(c);
    EXPECT_LT(c.b, 60) << str(c);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
        EXPECT_TRUE(near(img.pixel(x, y), kBlue)) << x << "," << y << " " << str(img.pixel(x, y));
    }
    EXPECT_EQ(s.renderer->stats().drawCalls, 1);
}

TEST_F(RenderFrame, FrontFacesShowAtTheirPlaceEvenUnderMirroringScale) {
    Scene s(window());
    // Only the face toward the camera (-z) is red; seeing green means culling kept the wrong side.
    MeshRef cube = shapes::box({1, 1, 1}, glm::vec4(0, 1, 0, 1));
    for (std::size_t i = 0; i < cube->vertexCount(); ++i) {
        if (cube->normals[i].z < -0.5f) cube->colors[i] = glm::vec4(1, 0, 0, 1);
    }
    cube->markChanged();
    MaterialRef unlit = makeMaterial("Unlit");
    struct Case {
        glm::vec3 position, scale;
        int x, y;  // where on screen (top-left origin) the red face must be
    };
    const Case cases[] = {
        {{0, 0, 5}, {1, 1, 1}, kWidth / 2, kHeight / 2},          {{0, 0, 5}, {-1, 1, 1}, kWidth / 2, kHeight / 2},
        {{0, 0, 5}, {1, -1, -1}, kWidth / 2, kHeight / 2},       // a half turn: the far, green face comes round
        {{2, 1.2f, 5}, {1, 1, 1}, kWidth * 3 / 4, kHeight / 4},  // +x right, +y up
        {{-2, -1.2f, 5}, {1, 1, 1}, kWidth / 4, kHeight * 3 / 4},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        MeshRenderer& r = s.add("cube" + std::to_string(i), cube, unlit, c.position);
        r.transform().setLocalScale(c.scale);
        const Image img = s.frame();
        const Rgba8 px = img.pixel(c.x, c.y);
        const Rgba8 expected = i == 2 ? Rgba8(0, 255, 0, 255) : Rgba8(255, 0, 0, 255);
        EXPECT_TRUE(near(px, expected)) << "case " << i << " " << str(px);
        r.gameObject().SetActive(false);
    }
}

TEST_F(RenderFrame, TexturesReadUprightAndHonourOffsetAndScale) {
    Scene s(window());
    Image picture(2, 2);
    picture.setPixel(0, 0, Rgba8(255, 0, 0, 255));      // top left
    picture.setPixel(1, 0, Rgba8(0, 255, 0, 255));      // top right
    picture.setPixel(0, 1, Rgba8(0, 0, 255, 255));      // bottom left
    picture.setPixel(1, 1, Rgba8(255, 255, 255, 255));  // bottom right
    s.textures.setImage("Textures/quadrants", picture, TextureOptions{false, false, false});
    MaterialRef m = makeMaterial("Unlit/Texture", glm::vec4(1), "Textures/quadrants");
    s.add("board", shapes::quad({10, 10}), m, {0, 0, 5});
    Image img = s.frame();
    EXPECT_TRUE(near(img.pixel(kWidth / 4, kHeight / 4), picture.pixel(0, 0)))
        << str(img.pixel(kWidth / 4, kHeight / 4));
    EXPECT_TRUE(near(img.pixel(kWidth * 3 / 4, kHeight / 4), picture.pixel(1, 0)));
    EXPECT_TRUE(near(img.pixel(kWidth / 4, kHeight * 3 / 4), picture.pixel(0, 1)));
    EXPECT_TRUE(near(img.pixel(kWidth * 3 / 4, kHeight * 3 / 4), picture.pixel(1, 1)));

    // Scale 0.5 and offset 0.5 on both axes keep only the top-right quarter of the picture.
    m->mainTextureScale = glm::vec2(0.5f);
    m->mainTextureOffset = glm::vec2(0.5f);
    img = s.frame();
    for (auto [x, y] :
         {std::pair{kWidth / 4, kHeight / 4}, {kWidth * 3 / 4, kHeight * 3 / 4}, {kWidth / 2, kHeight / 2}}) {
        EXPECT_TRUE(near(img.pixel(x, y), Rgba8(0, 255, 0, 255))) << x << "," << y << " " << str(img.pixel(x, y));
    }

    // A run-time texture change reaches the screen on the next frame.
    s.textures.setImage("Textures/quadrants", Image(2, 2, Rgba8(255, 255, 0, 255)));
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(255, 255, 0, 255)));
}

TEST_F(RenderFrame, BuiltTexturesLetGoOfTheirPixelsOnceDrawnAndRebuildThemWhenAsked) {
    Scene s(window());
    int builds = 0;
    s.textures.registerTexture("Textures/built", [&builds] {
        ++builds;
        return Image(4, 2, Rgba8(255, 255, 0, 255));
    });
    s.add("board", shapes::quad({10, 10}), makeMaterial("Unlit/Texture", glm::vec4(1), "Textures/built"), {0, 0, 5});
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(255, 255, 0, 255)));
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(255, 255, 0, 255)));
    EXPECT_EQ(builds, 1) << "drawn from the GPU copy, not built again each frame";
    EXPECT_EQ(s.textures.size("Textures/built"), glm::ivec2(4, 2));
    EXPECT_EQ(builds, 1) << "the size is known without the pixels";
    EXPECT_EQ(s.textures.image("Textures/built").pixel(3, 1), Rgba8(255, 255, 0, 255));
    EXPECT_EQ(builds, 2);
    // After the GPU copies are gone (a lost context) the texture is built and drawn again.
    s.textures.releaseGpu();
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(255, 255, 0, 255)));
}

// A board that takes its colour when its scripts start, as scene scripts set up their look.
struct PaintOnStart : Component {
    glm::vec4 colour{1};
    void Start() override { gameObject().getComponent<MeshRenderer>()->material->color = colour; }
};

void buildBoardScene(World& world, const std::string& texture, const glm::vec4* startColour) {
    GameObject& camera = world.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>().clearColor = glm::vec4(0, 0, 1, 1);
    GameObject& board = world.createObject("board");
    board.transform().setPosition({0, 0, 5});
    board.addComponent<MeshRenderer>(shapes::quad({10, 10}), makeMaterial("Unlit/Texture", glm::vec4(1), texture));
    if (startColour) board.addComponent<PaintOnStart>().colour = *startColour;
}

TEST_F(RenderFrame, ASceneIsFirstDrawnOnceItsScriptsStartedAndTheOldScenesTexturesGo) {
    Scene s(window());
    const Image green(2, 2, Rgba8(0, 255, 0, 255));
    s.textures.registerTexture("Textures/old", [&green] { return green; });
    const glm::vec4 red(1, 0, 0, 1);
    s.world.registerScene("Old", 1, [](World& w) { buildBoardScene(w, "Textures/old", nullptr); });
    s.world.registerScene("New", 2, [&red](World& w) { buildBoardScene(w, "", &red); });

    ASSERT_TRUE(s.world.loadScene("Old"));
    s.world.tick(1.0f / 60.0f);
    EXPECT_FALSE(s.renderer->drewLastFrame()) << "the frame that built the scene is not drawn";
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(0, 255, 0, 255)));
    EXPECT_TRUE(s.textures.onGpu("Textures/old"));

    ASSERT_TRUE(s.world.loadScene("New"));
    s.world.tick(1.0f / 60.0f);
    EXPECT_FALSE(s.renderer->drewLastFrame());
    EXPECT_FALSE(s.textures.onGpu("Textures/old")) << "the old scene's texture went with it";
    // Its first picture already has the colour its script gives it, never the built white.
    const Image first = s.frame();
    EXPECT_TRUE(near(centre(first), Rgba8(255, 0, 0, 255))) << str(centre(first));

    // A texture drawn again after it was let go is built and shown again.
    ASSERT_TRUE(s.world.loadScene("Old"));
    s.world.tick(1.0f / 60.0f);
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(0, 255, 0, 255)));
}

TEST_F(RenderFrame, TexturesLeftUndrawnForAWhileLeaveTheGpu) {
    Scene s(window());
    s.textures.setImage("Textures/a", Image(2, 2, Rgba8(255, 0, 0, 255)));
    s.textures.setImage("Textures/b", Image(2, 2, Rgba8(0, 255, 0, 255)));
    s.textures.beginFrame();
    s.textures.gpuTexture("Textures/a");
    for (int i = 0; i < 10; ++i) {
        s.textures.beginFrame();
        s.textures.gpuTexture("Textures/b");
    }
    EXPECT_EQ(s.textures.releaseIdleGpu(11), 0u) << "a was drawn 10 frames ago";
    EXPECT_EQ(s.textures.releaseIdleGpu(10), 1u);
    EXPECT_FALSE(s.textures.onGpu("Textures/a"));
    EXPECT_TRUE(s.textures.onGpu("Textures/b"));
    // Its pixels were kept (a run-time image has no builder): drawn again, it uploads again.
    EXPECT_TRUE(s.textures.gpuTexture("Textures/a").valid());
}

TEST_F(RenderFrame, PresentedFramesAreHandedOverBeforeTheSwapAndAreGoneAfter) {
    Scene s(window());
    s.renderer->setPresent(true);
    s.renderer->setDrawInterval(5);  // a run that skips frames still draws an asked-for one
    s.add("box", shapes::box(), makeMaterial("Unlit", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
    s.world.tick(1.0f / 60.0f);
    std::vector<Image> handed;
    s.renderer->requestFrame([&handed](const Image& frame) { handed.push_back(frame); });
    s.world.tick(1.0f / 60.0f);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(near(centre(handed[0]), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(s.renderer->readFrame().empty()) << "the back buffer is undefined after the swap";
    s.world.tick(1.0f / 60.0f);
    EXPECT_EQ(handed.size(), 1u) << "one request, one frame";
}

TEST_F(RenderFrame, TransparentSurfacesBlendAfterOpaquesFromBackToFront) {
    Scene s(window());
    s.flatLight();
    s.cameraObject.getComponent<Camera>()->clearColor = glm::vec4(0, 0, 0, 1);
    // Added nearest first, and before the opaque wall behind them, to show the renderer orders them.
    s.add("near", shapes::quad({1, 1}), makeMaterial("Transparent/Diffuse", glm::vec4(0, 1, 0, 0.5f)), {-0.6f, 0, 4});
    s.add("far", shapes::quad({1, 1}), makeMaterial("Transparent/Diffuse", glm::vec4(1, 0, 0, 0.5f)), {-0.6f, 0, 6});
    s.add("glass", shapes::quad({1, 1}), makeMaterial("Transparent/Diffuse", glm::vec4(0, 1, 0, 0.5f)), {0.6f, 0, 4});
    s.add("wall", shapes::quad({1, 1}), makeMaterial("Diffuse", glm::vec4(1, 0, 0, 1)), {0.6f, 0, 8});
    const Image img = s.frame();
    const Rgba8 left = img.pixel(kWidth / 2 - 12, kHeight / 2), right = img.pixel(kWidth / 2 + 12, kHeight / 2);
    // Red over black, then green over that: (64, 128, 0). The other order would give (128, 64, 0).
    EXPECT_TRUE(near(left, Rgba8(64, 128, 0, 255))) << str(left);
    // Half green over the opaque red wall.
    EXPECT_TRUE(near(right, Rgba8(128, 128, 0, 255))) << str(right);
    EXPECT_EQ(s.renderer->stats().transparent, 3);
    EXPECT_EQ(s.renderer->stats().opaque, 1);
}

// Two opaque quads at the same depth: the one drawn later shows, so the pixel tells the order. The
// draw order comes before the grouping by shader, texture and material, whichever way round.
TEST_F(RenderFrame, OpaqueSurfacesAreDrawnInRisingDrawOrder) {
    for (const bool redFirst : {true, false}) {
        Scene s(window());
        s.flatLight();
        MeshRenderer& red =
            s.add("red", shapes::quad({1, 1}), makeMaterial("Diffuse", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
        // Unlit: left to the grouping, it would be drawn first.
        MeshRenderer& green =
            s.add("green", shapes::quad({1, 1}), makeMaterial("Unlit", glm::vec4(0, 1, 0, 1)), {0, 0, 5});
        red.drawOrder = redFirst ? 1 : 7;
        green.drawOrder = redFirst ? 3 : 2;
        const Rgba8 c = centre(s.frame());
        EXPECT_TRUE(near(c, redFirst ? Rgba8(0, 255, 0, 255) : Rgba8(255, 0, 0, 255))) << redFirst << " " << str(c);
    }
}

// Surfaces without a texture are drawn without reading one: the same bits as through a plain white
// texture, lit or unlit, with the default light or a scene's own.
TEST_F(RenderFrame, SurfacesWithoutATextureMatchTheSameThroughAWhiteTexture) {
    for (const char* shader : {"Diffuse", "Unlit/Texture", "Transparent/Diffuse"}) {
        for (const bool sceneLight : {false, true}) {
            Scene s(window());
            if (sceneLight) {
                Light& l = s.world.createObject("Light").addComponent<Light>();
                l.intensity = 0.7f;
                l.ambient = glm::vec3(0.3f, 0.2f, 0.25f);
            }
            s.textures.setImage("Textures/white", Image(4, 4, Rgba8(255, 255, 255, 255)),
                                TextureOptions{true, false, false});
            const glm::vec4 colour(0.8f, 0.5f, 0.3f, 0.6f);
            s.add("plain", shapes::quad({1, 1}), makeMaterial(shader, colour), {-0.6f, 0, 4});
            s.add("white", shapes::quad({1, 1}), makeMaterial(shader, colour, "Textures/white"), {0.6f, 0, 4});
            // Something textured in between, so that the programs change over during the frame.
            Image red(2, 2, Rgba8(255, 0, 0, 255));
            s.textures.setImage("Textures/red", red, TextureOptions{true, false, false});
            s.add("red", shapes::quad({0.5f, 0.5f}), makeMaterial(shader, colour, "Textures/red"), {0, 1.2f, 4});
            const Image img = s.frame();
            const Rgba8 plain = img.pixel(kWidth / 2 - 12, kHeight / 2);
            const Rgba8 white = img.pixel(kWidth / 2 + 12, kHeight / 2);
            EXPECT_EQ(plain, white) << shader << (sceneLight ? " with a light " : " ") << str(plain) << " "
                                    << str(white);
            EXPECT_FALSE(near(plain, kBlue)) << shader << ": nothing drawn there";
            EXPECT_FALSE(near(white, kBlue)) << shader << ": nothing drawn there";
        }
    }
}

TEST_F(RenderFrame, UnknownTextureLogsOnceAndDrawsTheChecker) {
    Scene s(window());
    s.add("kit", shapes::quad({10, 10}), makeMaterial("Unlit", glm::vec4(1), "Textures/Uniform/99"), {0, 0, 5});
    LogCapture log;
    Image img;
    for (int i = 0; i < 3; ++i) img = s.frame();
    EXPECT_EQ(log.count("Textures/Uniform/99"), 1);
    int magenta = 0, grey = 0, other = 0;
    for (int y = 0; y < kHeight; y += 3) {
        for (int x = 0; x < kWidth; x += 3) {
            const Rgba8 p = img.pixel(x, y);
            if (near(p, Rgba8(255, 0, 255, 255), 8))
                ++magenta;
            else if (near(p, Rgba8(40, 40, 40, 255), 8))
                ++grey;
            else
                ++other;
        }
    }
    EXPECT_GT(magenta, 100);
    EXPECT_GT(grey, 100);
    EXPECT_LT(other, (magenta + grey) / 10) << "only the checker's colours (and edges between them)";
}

TEST_F(RenderFrame, UnknownShaderLogsOnceAndDrawsLitDiffuse) {
    Scene s(window());
    s.flatLight();
    s.add("odd", shapes::box(), makeMaterial("Mobile/Bumped Diffuse (render test)", glm::vec4(1, 1, 0, 1)), {0, 0, 5});
    LogCapture log;
    Image img;
    for (int i = 0; i < 3; ++i) img = s.frame();
    EXPECT_EQ(log.count("Mobile/Bumped Diffuse (render test)"), 1);
    EXPECT_TRUE(near(centre(img), Rgba8(255, 255, 0, 255))) << str(centre(img));
}

TEST_F(RenderFrame, OnlyVisibleRenderersDrawAndOffscreenOnesAreCulled) {
    Scene s(window());
    s.flatLight();
    ASSERT_TRUE(near(centre(s.frame()), kBlue));
    // Made after the first frame: the renderer hears of it when it is added.
    MeshRenderer& box = s.add("box", shapes::box(), makeMaterial("Diffuse", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
    const Rgba8 red(255, 0, 0, 255);
    EXPECT_TRUE(near(centre(s.frame()), red));
    box.gameObject().SetActive(false);
    EXPECT_TRUE(near(centre(s.frame()), kBlue)) << "inactive object";
    box.gameObject().SetActive(true);
    box.setEnabled(false);
    EXPECT_TRUE(near(centre(s.frame()), kBlue)) << "disabled renderer";
    box.setEnabled(true);
    EXPECT_TRUE(near(centre(s.frame()), red));

    // Behind the camera: culled, not drawn. A floor whose centre is behind still shows in front.
    s.add("behind", shapes::box(), makeMaterial("Diffuse"), {0, 0, -5});
    s.add("floor", shapes::plane({200, 200}), makeMaterial("Diffuse", glm::vec4(0, 1, 0, 1)), {0, -1, -60});
    s.frame();
    EXPECT_EQ(s.renderer->stats().culled, 1);
    EXPECT_EQ(s.renderer->stats().drawCalls, 2);
    EXPECT_TRUE(near(s.renderer->readFrame().pixel(kWidth / 2, kHeight - 2), Rgba8(0, 255, 0, 255)));

    s.world.destroy(box.gameObject());
    EXPECT_TRUE(near(centre(s.frame()), kBlue)) << "destroyed object";
}

TEST_F(RenderFrame, MeshEditsReachTheScreenAndBrokenMeshesAreSkipped) {
    Scene s(window());
    MeshRef mesh = shapes::box({1, 1, 1}, glm::vec4(1, 0, 0, 1));
    s.add("box", mesh, makeMaterial("Unlit"), {0, 0, 5});
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(255, 0, 0, 255)));
    EXPECT_EQ(s.renderer->stats().meshUploads, 1);
    s.frame();
    EXPECT_EQ(s.renderer->stats().meshUploads, 0) << "an unchanged mesh is not sent again";
    mesh->setColor(glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(near(centre(s.frame()), Rgba8(0, 255, 0, 255)));

    // Indices past the vertices, never repaired: skipped with one log line, the rest still drawn.
    auto broken = std::make_shared<Mesh>();
    broken->name = "broken";
    broken->positions = {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}};
    broken->indices = {0, 2, 1};
    broken->markChanged();
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    broken->indices.push_back(9);
    broken->setColor(glm::vec4(1));  // bumps the version without checking the indices
    s.add("broken", broken, makeMaterial("Unlit"), {0, 0, 3});
    LogCapture log;
    s.frame();
    const Image img = s.frame();
    EXPECT_EQ(log.count("mesh \"broken\""), 1);
    EXPECT_TRUE(near(centre(img), Rgba8(0, 255, 0, 255)));
}

TEST_F(RenderFrame, OverlayPassesDrawOverTheSceneInOrder) {
    Scene s(window());
    s.add("box", shapes::box({10, 10, 1}), makeMaterial("Unlit", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
    std::vector<std::string> calls;
    int secondId = 0;
    s.renderer->addOverlayPass([&](int w, int h) {
        calls.push_back("first " + std::to_string(w) + "x" + std::to_string(h));
        // Paints the bottom-left corner yellow (GL's origin is bottom left).
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 20, 20);
        glClearColor(1, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    });
    secondId = s.renderer->addOverlayPass([&](int, int) {
        calls.push_back("second");
        s.renderer->removeOverlayPass(secondId);  // a pass may remove itself while running
    });
    const Image img = s.frame();
    s.frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first 160x120", "second", "first 160x120"}));
    EXPECT_TRUE(near(img.pixel(5, kHeight - 5), Rgba8(255, 255, 0, 255))) << str(img.pixel(5, kHeight - 5));
    EXPECT_TRUE(near(img.pixel(5, 5), Rgba8(255, 0, 0, 255))) << "the scene stays where no pass drew";
}

TEST_F(RenderFrame, ScreenshotsWriteTheLastFrameAsPng) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("oc_render_shot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Scene s(window());
    s.add("box", shapes::box(), makeMaterial("Unlit", glm::vec4(1, 0, 0, 1)), {1, 0, 5});
    {
        LogCapture log;
        EXPECT_FALSE(s.renderer->screenshot((dir / "early.png").string()));
        EXPECT_TRUE(log.contains("no frame drawn yet"));
    }
    s.renderer->requestScreenshot((dir / "requested.png").string());
    const Image frame = s.frame();
    ASSERT_TRUE(fs::exists(dir / "requested.png"));
    ASSERT_TRUE(s.renderer->screenshot((dir / "now.png").string()));
    for (const char* name : {"requested.png", "now.png"}) {
        png_image png;
        std::memset(&png, 0, sizeof png);
        png.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&png, (dir / name).string().c_str())) << name;
        png.format = PNG_FORMAT_RGBA;
        Image back(static_cast<int>(png.width), static_cast<int>(png.height));
        ASSERT_TRUE(png_image_finish_read(&png, nullptr, back.data(), 0, nullptr));
        EXPECT_EQ(back, frame) << name;
    }
    // The box sits right of centre: the file is not mirrored or upside down.
    EXPECT_TRUE(near(frame.pixel(kWidth / 2 + 15, kHeight / 2), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(near(frame.pixel(kWidth / 2 - 15, kHeight / 2), kBlue));
    fs::remove_all(dir);
}

TEST_F(RenderFrame, DrawIntervalSkipsFramesButDrawsAskedForOnesAndScreenshots) {
    Scene s(window());
    MeshRenderer& box = s.add("box", shapes::box(), makeMaterial("Unlit", glm::vec4(1, 0, 0, 1)), {0, 0, 5});
    s.renderer->setDrawInterval(3);
    std::vector<bool> drawn;
    for (int i = 0; i < 6; ++i) {
        s.world.tick(1.0f / 60.0f);
        drawn.push_back(s.renderer->drewLastFrame());
    }
    EXPECT_EQ(drawn, (std::vector<bool>{true, false, false, true, false, false}));

    // A skipped frame leaves the last drawn picture: the box moved away still shows.
    s.world.tick(1.0f / 60.0f);  // the seventh frame is drawn again
    box.gameObject().transform().setPosition({0, 0, -5});
    s.world.tick(1.0f / 60.0f);
    ASSERT_FALSE(s.renderer->drewLastFrame());
    EXPECT_TRUE(near(centre(s.renderer->readFrame()), Rgba8(255, 0, 0, 255)));
    // Asked for, the next frame is drawn and shows the box gone.
    s.renderer->drawNextFrame();
    s.world.tick(1.0f / 60.0f);
    ASSERT_TRUE(s.renderer->drewLastFrame());
    EXPECT_TRUE(near(centre(s.renderer->readFrame()), kBlue));

    s.renderer->setDrawInterval(0);  // taken as 1: every frame
    s.world.tick(1.0f / 60.0f);
    EXPECT_TRUE(s.renderer->drewLastFrame());
}
