// Cost of the match headless: one frame of live play (physics and every match component), and a
// whole match at the default clock setting, both with the autopilot at the controls.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/simulate_command.h"
#include "engine/core/log.h"

namespace {

SimulateOptions benchOptions() {
    SimulateOptions o;
    o.mode = "tournament";
    return o;
}

void BM_MatchFrame(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    std::uint64_t seed = 1;
    auto match = std::make_unique<HeadlessMatch>(benchOptions(), seed);
    for (int i = 0; i < 600; ++i) match->step();  // into live play
    for (auto _ : state) {
        if (!match->step()) {
            state.PauseTiming();
            match = std::make_unique<HeadlessMatch>(benchOptions(), ++seed);
            for (int i = 0; i < 600; ++i) match->step();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const MatchReport r = simulateMatch(benchOptions(), seed++);
        frames += r.frames;
        benchmark::DoNotOptimize(r.scoreHuman);
    }
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
