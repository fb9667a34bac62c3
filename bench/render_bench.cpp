// Cost of drawing the match: one frame of the real match scene and its HUD at 1280 x 720 into a hidden
// offscreen window (the rules, physics and animation of the frame included), and start-up from
// an empty world to the first drawn match frame. Needs a GL window (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/autopilot.h"
#include "drawn_game.h"
#include "engine/core/log.h"
#include "frame_times.h"
#include "match/basket_match_scene.h"

namespace {

using bench::kFrame;

// The game in a quick match, drawn (the HUD too), with the autopilot at the human team's controls
// so that the match is played as in `--play-match --autopilot`.
struct DrawnMatch : bench::DrawnGame {
    explicit DrawnMatch(engine::Window& window) : DrawnGame(window) {
        world.addSystem(std::make_unique<Autopilot>(7));
        ctx.modes.mode = GameModeManager::GameMode::QUICK_MATCH;
        ctx.menu.state = MenuManagerState::MenuState::HUD_MENU;
        world.loadScene(basket_match::kSceneName);
    }
};

// 240 frames into the match, then 600 drawn frames: the same stretch every run. Each frame is
// timed whole (rules, physics, animation, drawing and the present that waits for it). Two-core
// figures: LP_NUM_THREADS=2 taskset -c X,Y oc_bench --benchmark_filter=RenderMatchFrame
constexpr int kRenderLeadIn = 240;
constexpr int kRenderFrames = 600;

void BM_RenderMatchFrame(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    DrawnMatch m(*window);
    for (int i = 0; i < kRenderLeadIn; ++i) m.world.tick(kFrame);  // into live play, every texture on the GPU
    double draws = 0, culled = 0;
    bench::FrameTimes times(kRenderFrames);
    const double cpuBefore = bench::processCpuSeconds();
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        m.world.tick(kFrame);  // presents: the swap waits for the frame to be drawn
        const double s = bench::secondsSince(start);
        state.SetIterationTime(s);
        times.add(s);
        draws += m.renderer->stats().drawCalls;
        culled += m.renderer->stats().culled;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = benchmark::Counter(draws / n);
    state.counters["culled"] = benchmark::Counter(culled / n);
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    // Every thread's processor time per frame, the driver's drawing threads included.
    state.counters["cpu_ms_per_frame"] = benchmark::Counter((bench::processCpuSeconds() - cpuBefore) * 1e3 / n);
    times.report(state, 1e3, "ms");
    times.dumpIfAsked();
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_RenderMatchFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kRenderFrames);

// Resident memory of a match in a window: after 10 s (600 frames) and after 80 s of play
// (4,800 frames), and the peak. Run it alone (--benchmark_filter=RenderMatchMemory): the figures
// are the whole process's.
void BM_RenderMatchMemory(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    for (auto _ : state) {
        DrawnMatch m(*window);
        for (int i = 0; i < 600; ++i) m.world.tick(kFrame);
        state.counters["rss_mb_10s"] = benchmark::Counter(bench::residentMegabytes());
        for (int i = 600; i < 4800; ++i) m.world.tick(kFrame);
        state.counters["rss_mb_80s"] = benchmark::Counter(bench::residentMegabytes());
        state.counters["peak_rss_mb"] = benchmark::Counter(bench::peakResidentMegabytes());
    }
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_RenderMatchMemory)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// Resident memory over five matches in one session (the match scene loaded again after each
// 10 s stretch, so floors and backgrounds change): the figure after each, the growth from the
// first to the last, and the peak. Run it alone (--benchmark_filter=RenderMatchesInOneSession).
void BM_RenderMatchesInOneSession(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    constexpr int kMatches = 5;
    for (auto _ : state) {
        DrawnMatch m(*window);
        double first = 0, last = 0;
        for (int match = 1; match <= kMatches; ++match) {
            if (match > 1) m.world.loadScene(basket_match::kSceneName);
            for (int i = 0; i < 600; ++i) m.world.tick(kFrame);
            last = bench::residentMegabytes();
            if (match == 1) first = last;
            state.counters["rss_mb_match" + std::to_string(match)] = benchmark::Counter(last);
        }
        state.counters["growth_mb"] = benchmark::Counter(last - first);
        state.counters["peak_rss_mb"] = benchmark::Counter(bench::peakResidentMegabytes());
    }
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_RenderMatchesInOneSession)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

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
