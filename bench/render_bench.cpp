// Cost of drawing the match: one frame of the real match scene and its HUD at 1280 x 720 into a hidden
// offscreen window (the rules, physics and animation of the frame included), and start-up from
// an empty world to the first drawn match frame. Needs a GL window (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/game_app.h"
#include "app/window_runner.h"
#include "content/game_textures.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_registry.h"
#include "engine/storage/settings_store.h"
#include "match/basket_match_scene.h"
#include "profile/game_context.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::Window> openWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto window = std::make_unique<engine::Window>();
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    if (!window->open(options)) return nullptr;
    return window;
}

// The game's world with its systems and a renderer, in a quick match.
struct DrawnMatch {
    engine::SettingsStore store;
    engine::TextureRegistry textures;
    engine::World world{7};
    GameContext ctx{store, world.random()};
    engine::Renderer* renderer = nullptr;

    explicit DrawnMatch(engine::Window& window) {
        world.setService<GameContext>(&ctx);
        registerGameTextures(textures);
        world.setService<engine::TextureRegistry>(&textures);
        addGameSystems(world);
        registerGameContent(world);
        renderer = &addDrawingSystems(world, window).renderer;  // the HUD is drawn too
        ctx.modes.mode = GameModeManager::GameMode::QUICK_MATCH;
        ctx.menu.state = MenuManagerState::MenuState::HUD_MENU;
        world.loadScene(basket_match::kSceneName);
    }
};

void BM_RenderMatchFrame(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    auto window = openWindow();
    if (!window) {
        state.SkipWithError("no GL window here");
        return;
    }
    DrawnMatch m(*window);
    for (int i = 0; i < 240; ++i) m.world.tick(kFrame);  // into live play, every texture on the GPU
    double draws = 0, culled = 0;
    for (auto _ : state) {
        m.world.tick(kFrame);  // presents: the swap waits for the frame to be drawn
        draws += m.renderer->stats().drawCalls;
        culled += m.renderer->stats().culled;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = benchmark::Counter(draws / n);
    state.counters["culled"] = benchmark::Counter(culled / n);
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
// A fixed number of frames, so that every run draws the same stretch of play.
BENCHMARK(BM_RenderMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

void BM_RenderStartUpToFirstMatchFrame(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    auto window = openWindow();
    if (!window) {
        state.SkipWithError("no GL window here");
        return;
    }
    for (auto _ : state) {
        DrawnMatch m(*window);
        m.world.tick(kFrame);  // the scene is built at the end of this frame
        m.world.tick(kFrame);  // and drawn in this one
        benchmark::DoNotOptimize(m.renderer->stats().drawCalls);
    }
}
BENCHMARK(BM_RenderStartUpToFirstMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
