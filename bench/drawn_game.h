#pragma once
// What the drawing benchmarks share: a hidden offscreen window (SDL_VIDEODRIVER=offscreen) and
// the game's world with its systems, content, textures and drawing on it, as the window runner
// builds it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "app/game_app.h"
#include "app/window_runner.h"
#include "content/game_textures.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/freed_memory.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_registry.h"
#include "engine/storage/settings_store.h"
#include "profile/game_context.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// nullptr when no GL window can be opened here.
inline std::unique_ptr<engine::Window> openHiddenWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto window = std::make_unique<engine::Window>();
    engine::WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.resizable = false;
    // OC_BENCH_W / OC_BENCH_H: another window size, to see how the cost follows the pixel count.
    if (const char* w = getenv("OC_BENCH_W")) options.width = atoi(w);
    if (const char* h = getenv("OC_BENCH_H")) options.height = atoi(h);
    if (!window->open(options)) return nullptr;
    return window;
}

// The same for a drawing benchmark: quiet logs, and the benchmark skipped (nullptr) without a window.
inline std::unique_ptr<engine::Window> openBenchWindow(benchmark::State& state) {
    engine::setStderrLogLevel(engine::LogLevel::Error);
    engine::returnLargeBlocksWhenFreed();  // as the game does at start-up
    auto window = openHiddenWindow();
    if (!window) state.SkipWithError("no GL window here");
    return window;
}

struct DrawnGame {
    engine::SettingsStore store;
    engine::TextureRegistry textures;
    engine::World world{7};
    GameContext ctx{store, world.random()};
    engine::Renderer* renderer = nullptr;

    explicit DrawnGame(engine::Window& window) {
        world.setService<GameContext>(&ctx);
        registerGameTextures(textures);
        world.setService<engine::TextureRegistry>(&textures);
        addGameSystems(world);
        registerGameContent(world);
        renderer = &addDrawingSystems(world, window).renderer;
    }
};

}  // namespace bench
