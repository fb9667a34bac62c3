// Cost of drawing the match: one frame of the real match scene and its HUD at 1280 x 720 into a hidden
// offscreen window (the rules, physics and animation of the frame included), and start-up from
// an empty world to the first drawn match frame. Needs a GL window (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include "drawn_game.h"
#include "engine/core/log.h"
#include "match/basket_match_scene.h"

namespace {

using bench::kFrame;

// The game in a quick match, drawn (the HUD too).
struct DrawnMatch : bench::DrawnGame {
    explicit DrawnMatch(engine::Window& window) : DrawnGame(window) {
        ctx.modes.mode = GameModeManager::GameMode::QUICK_MATCH;
        ctx.menu.state = MenuManagerState::MenuState::HUD_MENU;
        world.loadScene(basket_match::kSceneName);
    }
};

void BM_RenderMatchFrame(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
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
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    for (auto _ : state) {
        DrawnMatch m(*window);
        m.world.tick(kFrame);  // the scene is built at the end of this frame
        m.world.tick(kFrame);  // and drawn in this one
        benchmark::DoNotOptimize(m.renderer->stats().drawCalls);
    }
}
BENCHMARK(BM_RenderStartUpToFirstMatchFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
