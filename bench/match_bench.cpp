// Cost of the match headless, with the autopilot at the controls: single frames of a fixed stretch
// of live play (median and 99th percentile), and whole four-round quick matches of fixed seeds.
// Pin it to one core for figures that compare: taskset -c N oc_bench --benchmark_filter=Match
#include <benchmark/benchmark.h>

#include <memory>

#include "app/simulate_command.h"
#include "engine/core/log.h"
#include "frame_times.h"

namespace {

SimulateOptions quickMatch() {
    SimulateOptions o;
    o.mode = "quick";
    return o;
}

// Seed 1, frames 600 to 20,600: the same stretch of the same match every run.
constexpr int kLeadIn = 600;
constexpr int kTimedFrames = 20000;

void BM_MatchFrame(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    auto match = std::make_unique<HeadlessMatch>(quickMatch(), 1);
    for (int i = 0; i < kLeadIn; ++i) match->step();  // into live play
    bench::FrameTimes times(kTimedFrames);
    bool ended = false;
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        ended = !match->step() || ended;
        const double s = bench::secondsSince(start);
        state.SetIterationTime(s);
        times.add(s);
    }
    if (ended) state.SkipWithError("the match ended inside the timed stretch");
    times.report(state, 1e6, "us");
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(kTimedFrames);

// Quick matches of seeds 1, 2 and 3, each played to its end.
void BM_WholeMatch(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    std::uint64_t seed = 1;
    std::int64_t frames = 0;
    bench::FrameTimes times(3);
    for (auto _ : state) {
        const auto start = bench::Clock::now();
        const MatchReport r = simulateMatch(quickMatch(), seed++);
        const double s = bench::secondsSince(start);
        state.SetIterationTime(s);
        times.add(s);
        frames += r.frames;
        benchmark::DoNotOptimize(r.scoreHuman);
    }
    state.counters["frames_per_match"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
    times.report(state, 1e3, "ms");
    state.SetLabel(bench::runLabel());
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
