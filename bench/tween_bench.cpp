// The tweens phase of one frame with a screenful of running tweens (pulsing buttons, fading
// panels, moving markers), and the cost of starting a tween.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"

namespace {

void BM_TweensFrame(benchmark::State& state) {
    engine::World world;
    world.addSystem(std::make_unique<engine::TweenSystem>());
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = world.createObject("Widget" + std::to_string(i));
        engine::TweenArgs pulse{
            .time = 0.6f, .ease = "easeOutBounce", .loopType = engine::LoopType::PingPong, .ignoreTimeScale = true};
        engine::Tween::scaleTo(o, glm::vec3(1.2f), pulse);
        engine::Tween::moveTo(o, glm::vec3(i, 1, 0), {.time = 2.0f, .loopType = engine::LoopType::Loop});
    }
    for (auto _ : state) world.tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_TweensFrame)->Arg(50)->Arg(500);

void BM_StartTween(benchmark::State& state) {
    engine::World world;
    world.addSystem(std::make_unique<engine::TweenSystem>());
    engine::GameObject& o = world.createObject("Logo");
    float s = 0.0f;
    for (auto _ : state) {
        // A different target each time, so every call replaces the running tween.
        s += 0.001f;
        benchmark::DoNotOptimize(engine::Tween::scaleFrom(o, glm::vec3(s), {.time = 0.5f, .ease = "easeinoutbounce"}));
    }
}
BENCHMARK(BM_StartTween);

}  // namespace
