/*
 * Runs the game in a window: opens it, adds the input and drawing systems to the app's world,
 * gives the audio system a device if one opens, then loops one app.frame at a time. Each pass
 * polls events, passes the window size to the UI, handles the F11 and F12 keys, and picks the
 * frame's time step. The step is either a fixed 1/60 s or the time measured since the previous
 * pass. addDrawingSystems stands apart so that other callers can build the same set on their own
 * window.
 */
#include "app/window_runner.h"

#include <chrono>
#include <ctime>

#include "app/game_app.h"
#include "content/sounds.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input.h"
#include "engine/platform/window.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/ui_key_navigation.h"
#include "engine/ui/ui_renderer.h"

namespace {

// The stamp counts whole seconds, so a second shot in the same second finds its name taken and
// gets "-2", the next "-3", and no earlier picture is overwritten.
std::filesystem::path screenshotName(const std::filesystem::path& dir) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    std::filesystem::path p = dir / ("screenshot-" + std::string(stamp) + ".png");
    for (int n = 2; std::filesystem::exists(p); ++n)
        p = dir / ("screenshot-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace

DrawingSystems addDrawingSystems(engine::World& world, engine::Window& window) {
    auto& ui = world.addSystem(std::make_unique<engine::UiEventSystem>());
    world.addSystem(std::make_unique<engine::UiKeyNavigation>());
    auto& renderer = world.addSystem(std::make_unique<engine::Renderer>(window));
    auto& uiPass = world.addSystem(std::make_unique<engine::UiRenderer>());
    // The overlay pass keeps plain pointers to the world and the UI renderer, so both must live as
    // long as the renderer can call it.
    engine::World* w = &world;
    engine::UiRenderer* pass = &uiPass;
    renderer.addOverlayPass([w, pass](int width, int height) { pass->draw(*w, {width, height}); });
    return {ui, renderer};
}

bool runInWindow(GameApp& app, const WindowRunOptions& options, const std::atomic<bool>* stop) {
    // Vsync is off when the frame time is fixed or the frames are counted, so such runs needn't
    // wait for the display.
    engine::Window* opened = app.openWindow(options.fullscreen, options.width, options.height,
                                            /*vsync=*/!(options.fixedFrameTime || options.frames.has_value()));
    if (!opened) return false;
    engine::Window& window = *opened;

    engine::World& world = app.world();
    auto& input = world.addSystem(std::make_unique<engine::SdlInput>());
    input.attach(window);
    auto [ui, renderer] = addDrawingSystems(world, window);
    renderer.setDrawInterval(options.drawEvery);
    if (auto* audio = world.system<engine::AudioSystem>()) {
        // Every sound of the game is made mono at its own rate: mixed at that rate on one speaker
        // channel (which the system plays on every speaker) they sound as they would at 44.1 kHz
        // stereo, and each clip the mixer converts and keeps is a quarter of the size (the menu
        // music 0.7 MB, not 2.8 MB).
        const engine::MixerFormat format{sounds::kSampleRate, 1};
        // When no device opens, the audio system keeps the backend it had and the game still runs.
        if (auto device = engine::SdlMixerBackend::open(engine::SdlMixerBackend::kChannels, format)) {
            audio->setBackend(std::move(device));
        }
    }
    engine::InputState* state = world.system<engine::InputState>();

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const bool fixedFrames = options.frames.has_value();
    for (std::int64_t n = 0;; ++n) {
        // Stop requests are looked at between frames, so a frame once begun is finished. The frame
        // count is tested before the work too: a count of 0 runs none.
        if (window.shouldClose() || world.quitRequested() || (stop && stop->load())) break;
        if (fixedFrames && n >= *options.frames) break;
        window.pollEvents();
        const glm::ivec2 size = window.size();
        ui.setScreenSize(size.x, size.y);
        if (state && state->getKeyDown(engine::Key::F11)) window.toggleFullscreen();
        if (state && state->getKeyDown(engine::Key::F12)) {
            const auto path = screenshotName(app.dataDir());
            renderer.requestScreenshot(path.string());
            engine::logInfo("Screenshot saved to " + path.string());
        }
        // Must be asked for before app.frame draws the last frame: with 10 frames that is n = 9,
        // and at n = 10 the loop has already ended.
        if (fixedFrames && options.screenshot && n + 1 == *options.frames)
            renderer.requestScreenshot(options.screenshot->string());
        // Tools that count frames get the same fixed frame time as the headless runner.
        const auto now = clock::now();
        const float dt =
            fixedFrames || options.fixedFrameTime ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        // Updated in fixed mode as well, though only the measured step reads it.
        last = now;
        app.frame(dt);
    }
    // Undoes the attach made before the loop, while the window still exists.
    input.detach(window);
    return true;
}
