// The UI pass for a match HUD-sized tree (40 widgets, 10 of them labels) drawn offscreen, and the
// text cache that keeps unchanged labels from being rasterised again.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/text/text_rasterizer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/ui_renderer.h"

namespace {

// Widget variety comes from index arithmetic, not random numbers, so each run draws the same tree.
// The sprite names set below must match those registered here.
void buildHud(engine::World& world, engine::SpriteAtlas& atlas) {
    for (const char* name : {"BtnOn", "IconTick", "alert", "battery", "panel"}) {
        atlas.registerSprite(
            name, [] { return engine::Image(64, 64, engine::Rgba8(200, 120, 40, 255)); }, glm::vec4(8));
    }
    engine::GameObject& hud = world.createObject("HUD");
    const char* sprites[] = {"BtnOn", "IconTick", "alert", "battery", "panel"};
    for (int i = 0; i < 30; ++i) {
        engine::GameObject& o = world.createObject("Sprite" + std::to_string(i), &hud.transform());
        // x runs from -900 (i = 0) to 840 (i = 29), alternating between two rows. Neighbours in
        // one row are 120 apart, equal to their width.
        o.transform().setLocalPosition({-900.0f + 60.0f * i, (i % 2 ? 400.0f : -400.0f), 0.0f});
        auto& s = o.addComponent<engine::Sprite>();
        s.spriteName = sprites[i % 5];
        s.size = {120, 120};
        if (i % 5 == 4) s.type = engine::Sprite::Type::Sliced;
        // Picks i = 0, 7, 14, 21 and 28. Sprite 14 is also a sliced panel (14 % 5 = 4), so it
        // combines both settings.
        if (i % 7 == 0) {
            s.fillDirection = engine::Sprite::FillDirection::Radial360;
            s.fillAmount = 0.6f;
        }
    }
    const char* texts[] = {"12 - 9", "02:35", "CHN", "USA", "1", "3", "Pause", "比赛模式", "金币 120", "DUNK"};
    for (int i = 0; i < 10; ++i) {
        engine::GameObject& o = world.createObject("Label" + std::to_string(i), &hud.transform());
        o.transform().setLocalPosition({-800.0f + 170.0f * i, 0.0f, 0.0f});
        auto& l = o.addComponent<engine::Label>();
        l.text = texts[i];
        l.fontSize = 36 + 4 * (i % 3);
        if (i == 0) l.effect = engine::Label::Effect::Outline;
    }
}

void BM_UiPassHud(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before the
    // window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Window window;
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    if (!window.open(options)) {
        state.SkipWithError("no GL context");
        return;
    }
    // Declared after the window, so the world and its systems are destroyed before the window is.
    engine::World world;
    auto& atlas = world.addSystem(std::make_unique<engine::SpriteAtlas>());
    auto& pass = world.addSystem(std::make_unique<engine::UiRenderer>());
    buildHud(world, atlas);
    const glm::ivec2 size = window.drawableSize();
    pass.draw(world, size);  // first frame: uploads
    // GL may still have work queued when draw returns. Waiting here keeps the upload out of the
    // first timed iteration, and the wait in the loop makes each iteration include its finished
    // drawing.
    glFinish();
    for (auto _ : state) {
        pass.draw(world, size);
        glFinish();
    }
    state.counters["quads"] = pass.stats().quads;
    state.counters["drawCalls"] = pass.stats().drawCalls;
}
BENCHMARK(BM_UiPassHud)->Unit(benchmark::kMicrosecond);

void BM_TextCacheHit(benchmark::State& state) {
    engine::TextRasterizer& text = engine::TextRasterizer::shared();
    if (!text.available()) {
        state.SkipWithError("no font");
        return;
    }
    const std::string labels[] = {"12 - 9", "02:35", "CHN", "比赛模式", "金币 120"};
    // Fills the cache with the same text and size pairs the loop requests, so the timed calls are
    // hits.
    for (const auto& s : labels) text.rasterize(s, 40);
    for (auto _ : state) {
        for (const auto& s : labels) benchmark::DoNotOptimize(text.rasterize(s, 40));
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_TextCacheHit);

// For scale: what a miss costs (a clock label whose text changes every second).
void BM_TextRasterizeMiss(benchmark::State& state) {
    engine::TextRasterizer& text = engine::TextRasterizer::shared();
    if (!text.available()) {
        state.SkipWithError("no font");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // Cycles through 3600 texts, "0:0" to "59:59". Seconds are not padded: 65 gives "1:5".
        const int s = n++ % 3600;
        benchmark::DoNotOptimize(text.rasterize(std::to_string(s / 60) + ":" + std::to_string(s % 60), 40));
        // Clearing every 256 labels, well before a text repeats at 3600, keeps the calls misses
        // and limits cache growth. The clearing is timed too.
        if (n % 256 == 0) text.clearCache();
    }
}
BENCHMARK(BM_TextRasterizeMiss)->Unit(benchmark::kMicrosecond);

}  // namespace
