// Synthesising every sound of the game at start-up (the budget is well under 100 ms).
#include <benchmark/benchmark.h>

#include "content/sounds.h"

namespace {

void BM_SynthesiseAllSounds(benchmark::State& state) {
    for (auto _ : state) {
        SoundBank bank;
        benchmark::DoNotOptimize(bank.get(sounds::kMenuMusic1).get());
    }
    state.SetLabel("whole sound bank");
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

}  // namespace
