#pragma once
// The game in a window: the same world as headless, plus the window, its input, the renderer,
// the UI pass and the sound device.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>

class GameApp;
namespace engine {
class Renderer;
class UiEventSystem;
class Window;
class World;
}  // namespace engine

struct WindowRunOptions {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    int drawEvery = 1;                                // draw one frame in this many
    std::optional<std::int64_t> frames;               // stop after this many frames
    std::optional<std::filesystem::path> screenshot;  // save the last frame there
    bool fixedFrameTime = false;  // 1/60 s a frame whatever the clock says (scripts); implied by `frames`
};

// What draws and hears the pointer in a window: the UI event system, the renderer and the UI
// pass drawn over the scene. Benchmarks build the same set on their own window.
struct DrawingSystems {
    engine::UiEventSystem& ui;
    engine::Renderer& renderer;
};
DrawingSystems addDrawingSystems(engine::World& world, engine::Window& window);

// Runs until the window closes, the frame count is reached or `stop` is set. False when no
// window could be opened (one log line says why; the caller may run headless instead).
bool runInWindow(GameApp& app, const WindowRunOptions& options, const std::atomic<bool>* stop);
