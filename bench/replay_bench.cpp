// What keeping the replay costs: one frame of poses copied into the ring (the ball and ten whole
// rigs), against one match frame headless with the recorder on and with it off.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/simulate_command.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/presentation/replay/replay_director.h"
#include "match/presentation/replay/replay_recorder.h"

namespace {

SimulateOptions benchOptions() {
    SimulateOptions o;
    o.mode = "tournament";
    return o;
}

std::unique_ptr<HeadlessMatch> liveMatch(std::uint64_t seed) {
    auto match = std::make_unique<HeadlessMatch>(benchOptions(), seed);
    for (int i = 0; i < 600; ++i) match->step();  // into live play
    return match;
}

void BM_ReplayRecordFrame(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    auto match = liveMatch(1);
    ReplayRecorder* recorder = match->world().findObjectOfType<ReplayRecorder>();
    if (!recorder) {
        state.SkipWithError("no replay recorder in the match");
        return;
    }
    for (auto _ : state) recorder->record();
    state.SetItemsProcessed(state.iterations());
    state.counters["poses"] = static_cast<double>(recorder->trackedCount());
    state.counters["ring_KiB"] = static_cast<double>(recorder->ring()->bytes()) / 1024.0;
}
BENCHMARK(BM_ReplayRecordFrame)->Unit(benchmark::kMicrosecond);

// A match frame with the recorder on (as played) or off: the difference is what recording adds.
void BM_MatchFrameRecording(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    const bool recording = state.range(0) != 0;
    std::uint64_t seed = 1;
    auto match = liveMatch(seed);
    auto setRecorder = [&] {
        if (auto* r = match->world().findObjectOfType<ReplayRecorder>()) r->setEnabled(recording);
        // Headless, the recorder only records for a director that may show replays.
        if (auto* d = ReplayDirector::of(match->world())) d->requireDrawnFrames = !recording;
    };
    setRecorder();
    for (auto _ : state) {
        if (!match->step()) {
            state.PauseTiming();
            match = liveMatch(++seed);
            setRecorder();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchFrameRecording)->Arg(0)->Arg(1)->ArgName("recording")->Unit(benchmark::kMicrosecond);

}  // namespace
