// The UI pass drawn offscreen and read back: what a player would see of labels, sprites, fills,
// depth, alpha and 3D-placed text. Skipped where no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/text/font_locator.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_renderer.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/ui_texture.h"

using namespace engine;

namespace {

// 640 x 360 is a third of the UI's 1920 x 1080: one pixel is three UI units.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// One hidden window serves the whole suite, while every test gets a new world with its own
// renderer, atlas and UI pass. Tests place objects in UI units, call `frame` to draw and read back
// the image, then look at it through `at` and `inked`, which turn UI points into pixels.
class UiPass : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come before the window is opened, since SDL chooses its video driver when it
        // starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // keep a driver chosen by whoever runs us
        window_ = std::make_unique<Window>();
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        LogCapture quiet;
        // An empty pointer is how `SetUp` learns that there is no context and that the test must
        // be skipped.
        if (!window_->open(options)) window_.reset();
    }
    // By now each test's world is gone, and with it the renderers that were given a reference to
    // this window.
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        // The skip leaves `SetUp` at once and the test body does not run, so the system pointers
        // may stay null.
        if (!window_) GTEST_SKIP() << "no GL 3.3 context here";
        window_->makeCurrent();
        renderer = &world.addSystem(std::make_unique<Renderer>(*window_));
        renderer->setPresent(false);
        atlas = &world.addSystem(std::make_unique<SpriteAtlas>());
        ui = &world.addSystem(std::make_unique<UiRenderer>());
        // Pure white, so the colour set on a sprite is the colour expected on screen.
        atlas->registerSprite("white", [] { return Image(8, 8, Rgba8(255, 255, 255, 255)); });
        // The mapping is built from the real drawable size, not the requested one, as the pixels
        // read back are counted in it.
        size = window_->drawableSize();
        space = UiSpace::forScreen(size.x, size.y);
    }

    GameObject& sprite(const std::string& name, glm::vec2 at, glm::vec2 extent, glm::vec4 color,
                       Transform* parent = nullptr) {
        GameObject& o = world.createObject(name, parent);
        o.transform().setPosition(glm::vec3(at, 0));
        Sprite& s = o.addComponent<Sprite>();
        s.spriteName = "white";
        s.size = extent;
        s.color = color;
        return o;
    }
    // Two frames: the pass registers itself at the first one's render hook.
    Image frame() {
        world.tick(1.0f / 60.0f);
        world.tick(1.0f / 60.0f);
        return renderer->readFrame();
    }
    Rgba8 at(const Image& f, glm::vec2 ui) const {
        // At 640 x 360, UI point (250, 250) becomes (403.3, 96.7) and is cut down to pixel (403,
        // 96). The point has to lie on the screen, as nothing here clamps it.
        const glm::vec2 px = space.toScreen(ui);
        return f.pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }
    // Pixels in a UI rectangle that are not the black background.
    int inked(const Image& f, glm::vec2 lo, glm::vec2 hi) const {
        // UI y points up and pixel rows run down, so the upper left pixel comes from the low x and
        // the high y. The rectangle from (-400, 160) to (0, 240) becomes columns 186 to 319 and
        // rows 100 to 125, the end values being left out.
        const glm::vec2 a = space.toScreen({lo.x, hi.y});
        const glm::vec2 b = space.toScreen({hi.x, lo.y});
        int n = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y) {
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) {
                const Rgba8 p = f.pixel(x, y);
                // The three channels must sum to more than 60 out of 765, so very faint edge
                // pixels do not count as ink.
                n += (p.r + p.g + p.b) > 60;
            }
        }
        return n;
    }
    // Alpha is not compared. The tolerance applies to each channel separately and leaves room for
    // rounding in blending and sampling.
    static bool near(Rgba8 p, Rgba8 want, int tolerance = 12) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }

    // Static because the suite's setup runs before any test object exists.
    static inline std::unique_ptr<Window> window_;
    World world;
    Renderer* renderer = nullptr;
    SpriteAtlas* atlas = nullptr;
    UiRenderer* ui = nullptr;
    glm::ivec2 size{0};
    UiSpace space;
};

TEST_F(UiPass, LabelShowsInkWhereItStands) {
    if (!TextRasterizer::shared().available()) GTEST_SKIP() << "no font on this machine";
    GameObject& o = world.createObject("Score");
    o.transform().setPosition({-400, 200, 0});
    Label& label = o.addComponent<Label>();
    label.text = "12 - 9";
    label.fontSize = 90;
    label.alignment = Label::Alignment::Left;
    const Image f = frame();
    EXPECT_GT(inked(f, {-400, 160}, {0, 240}), 100) << "the text, right of its left anchor";
    // The region stops 20 units short of the anchor, so a glyph edge that spills slightly over it
    // does not fail the test.
    EXPECT_EQ(inked(f, {-800, 160}, {-420, 240}), 0) << "nothing left of the anchor";
    EXPECT_EQ(inked(f, {-400, -300}, {0, -100}), 0);
    EXPECT_GT(ui->stats().quads, 0);

    // A hidden parent hides the label; a transparent colour too.
    label.color.a = 0.0f;
    EXPECT_EQ(inked(frame(), {-400, 160}, {0, 240}), 0);
}

TEST_F(UiPass, LaterSiblingsAndHigherDepthDrawOnTop) {
    GameObject& red = sprite("Red", {0, 0}, {600, 600}, {1, 0, 0, 1});
    sprite("Blue", {0, 0}, {300, 300}, {0, 0, 1, 1});
    Image f = frame();
    EXPECT_TRUE(near(at(f, {0, 0}), Rgba8(0, 0, 255, 255)));
    // Red reaches 300 units from the centre and Blue only 150, so this point shows Red whichever
    // of them is on top.
    EXPECT_TRUE(near(at(f, {250, 250}), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(near(at(f, {500, 0}), Rgba8(0, 0, 0, 255)));

    red.getComponent<Sprite>()->depth = 1;
    // Blue was created later and won a moment ago, so only the depth can have put Red in front.
    EXPECT_TRUE(near(frame().pixel(kWidth / 2, kHeight / 2), Rgba8(255, 0, 0, 255)));

    // Half-transparent red over blue blends.
    red.getComponent<Sprite>()->color = {1, 0, 0, 0.5f};
    const Rgba8 mixed = frame().pixel(kWidth / 2, kHeight / 2);
    // Half of Red's 255 plus nothing from Blue gives about 128, and half of Blue's 255 shows
    // through as about 128. The wider tolerance allows for blending differences.
    EXPECT_TRUE(near(mixed, Rgba8(128, 0, 128, 255), 20)) << int(mixed.r) << " " << int(mixed.b);

    red.SetActive(false);
    EXPECT_TRUE(near(frame().pixel(kWidth / 2, kHeight / 2), Rgba8(0, 0, 255, 255)));
}

TEST_F(UiPass, FillAmountCutsHorizontallyAndRadially) {
    GameObject& o = sprite("Bar", {0, 0}, {600, 300}, {0, 1, 0, 1});
    Sprite& s = *o.getComponent<Sprite>();
    s.fillAmount = 0.5f;
    Image f = frame();
    // The bar spans -300 to 300, and a fill of 0.5 keeps the left half, so -200 is drawn and 200
    // is not.
    EXPECT_TRUE(near(at(f, {-200, 0}), Rgba8(0, 255, 0, 255)));
    EXPECT_TRUE(near(at(f, {200, 0}), Rgba8(0, 0, 0, 255)));

    // A clock: a quarter turn clockwise from twelve o'clock is the top-right quarter.
    s.fillDirection = Sprite::FillDirection::Radial360;
    s.fillAmount = 0.25f;
    f = frame();
    EXPECT_TRUE(near(at(f, {150, 75}), Rgba8(0, 255, 0, 255)));
    EXPECT_TRUE(near(at(f, {-150, 75}), Rgba8(0, 0, 0, 255)));
    EXPECT_TRUE(near(at(f, {150, -75}), Rgba8(0, 0, 0, 255)));

    s.fillAmount = 0.0f;
    // The region is the bar's full rectangle, so a fill of zero must not leave even a thin line.
    EXPECT_EQ(inked(frame(), {-300, -150}, {300, 150}), 0);
}

TEST_F(UiPass, UnknownSpriteShowsTheFallbackAndDrawsOn) {
    GameObject& o = sprite("Flag", {0, 0}, {300, 300}, {1, 1, 1, 1});
    o.getComponent<Sprite>()->spriteName = "Atlantis";
    LogCapture log;
    const Image f = frame();
    int magenta = 0;
    for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y) {
        // Samples 80 x 80 pixels inside the sprite's 100 x 100. Counting matches, rather than
        // testing one pixel, means the fallback picture need not be magenta all over.
        for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x) magenta += near(f.pixel(x, y), Rgba8(255, 0, 255, 255));
    }
    EXPECT_GT(magenta, 100);
    // `frame` ticks twice, so a warning repeated with every draw would be counted twice.
    EXPECT_EQ(log.count("Atlantis"), 1) << "logged once over two frames";
}

TEST_F(UiPass, RuntimeImageAndSlicedSprite) {
    GameObject& o = world.createObject("Thumbnail");
    UiTexture& t = o.addComponent<UiTexture>();
    auto image = std::make_shared<Image>(4, 2, Rgba8(255, 255, 0, 255));
    // Turns the right half cyan. Stretched to 600 units, the yellow half covers -300 to 0 and the
    // cyan half 0 to 300.
    image->fillRect(2, 0, 2, 2, Rgba8(0, 255, 255, 255));
    t.image = image;
    t.size = {600, 300};
    Image f = frame();
    EXPECT_TRUE(near(at(f, {-200, 0}), Rgba8(255, 255, 0, 255)));
    EXPECT_TRUE(near(at(f, {200, 0}), Rgba8(0, 255, 255, 255)));

    // Sliced: a 16-pixel red border round a white middle keeps its thickness when stretched.
    Image frameArt(64, 64, Rgba8(255, 0, 0, 255));
    frameArt.fillRect(16, 16, 32, 32, Rgba8(255, 255, 255, 255));
    atlas->registerSprite("panel", std::make_shared<const Image>(frameArt), glm::vec4(16));
    // Hides the thumbnail so that the panel is the only thing drawn in the next frame.
    o.SetActive(false);
    GameObject& p = sprite("Panel", {0, 0}, {900, 600}, {1, 1, 1, 1});
    p.getComponent<Sprite>()->spriteName = "panel";
    p.getComponent<Sprite>()->type = Sprite::Type::Sliced;
    f = frame();
    EXPECT_TRUE(near(at(f, {0, 150}), Rgba8(255, 255, 255, 255))) << "the middle stretches";
    // The panel's left edge is at -450 and the border takes 16 units, ending at -434. Stretched
    // along with the picture it would be 900 * 16 / 64 = 225 units thick, and this point would be
    // red.
    EXPECT_TRUE(near(at(f, {-410, 0}), Rgba8(255, 255, 255, 255))) << "the border does not";
    EXPECT_TRUE(near(at(f, {-444, 0}), Rgba8(255, 0, 0, 255)));
    EXPECT_TRUE(near(at(f, {0, 294}), Rgba8(255, 0, 0, 255)));
}

TEST_F(UiPass, TextMeshFollowsTheMainCamera) {
    if (!TextRasterizer::shared().available()) GTEST_SKIP() << "no font on this machine";
    GameObject& cam = world.createObject("Main Camera");
    // The tag marks this as the main camera, the one the text is placed through.
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().clearColor = {0, 0, 0, 1};
    GameObject& praise = world.createObject("Praise");
    praise.transform().setPosition({0, 0, 10});
    TextMesh& m = praise.addComponent<TextMesh>();
    m.text = "NICE";
    m.fontSize = 120;
    EXPECT_GT(inked(frame(), {-300, -100}, {300, 100}), 100);

    praise.transform().setPosition({0, 0, -10});  // behind the camera
    // Checks the whole screen, not just the middle: a point behind the camera has a negative
    // depth, and dividing by it would project the text mirrored into view.
    EXPECT_EQ(inked(frame(), {-960, -540}, {960, 540}), 0);
}

}  // namespace
