// Cost of the menus in a window: start-up from an empty world to the first drawn frame of the
// main menu (the menu scene entered directly, as after the splash), and one screen switch (the
// next screen built, the old one destroyed, the frame drawn). Needs a GL window
// (SDL_VIDEODRIVER=offscreen).
#include <benchmark/benchmark.h>

#include "drawn_game.h"
#include "engine/core/log.h"

namespace {

using bench::kFrame;
constexpr int kFrameLimit = 600;

// The game in the menu scene, drawn.
struct DrawnMenus : bench::DrawnGame {
    explicit DrawnMenus(engine::Window& window) : DrawnGame(window) { world.loadScene("MainMenuScene"); }

    // Ticks until an active object called `name` exists, then draws one more frame with it.
    bool tickUntilShown(const char* name) {
        for (int i = 0; i < kFrameLimit; ++i) {
            world.tick(kFrame);
            if (world.find(name)) {
                world.tick(kFrame);
                return true;
            }
        }
        return false;
    }
};

void BM_MenuStartUpToFirstMainMenuFrame(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    for (auto _ : state) {
        DrawnMenus m(*window);
        if (!m.tickUntilShown("MainMenu")) {
            state.SkipWithError("the main menu never opened");
            return;
        }
    }
}
BENCHMARK(BM_MenuStartUpToFirstMainMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Main menu to the competition selection and back: each iteration is one switch.
void BM_MenuScreenSwitch(benchmark::State& state) {
    auto window = bench::openBenchWindow(state);
    if (!window) return;
    DrawnMenus m(*window);
    if (!m.tickUntilShown("MainMenu")) {
        state.SkipWithError("the main menu never opened");
        return;
    }
    const char* screens[][2] = {{"Menus/SelectionMenu", "MainMenu"}, {"Menus/MainMenu", "SelectionMenu"}};
    int which = 0;
    for (auto _ : state) {
        const auto& [next, current] = screens[which];
        which = 1 - which;
        m.world.instantiate(next);
        if (engine::GameObject* old = m.world.find(current)) m.world.destroy(*old);
        m.world.tick(kFrame);  // built at the end of the frame
        m.world.tick(kFrame);  // and drawn in this one
    }
}
BENCHMARK(BM_MenuScreenSwitch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
