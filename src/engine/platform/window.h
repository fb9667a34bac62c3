#pragma once
// The game's window with its OpenGL 3.3 core context. Works in a desktop session, under
// xvfb-run and with SDL_VIDEODRIVER=offscreen (EGL, no X server). SDL stays out of this header:
// listeners receive the SDL_Event as an opaque pointer and the platform layer casts it.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct WindowOptions {
    std::string title = "Open Court";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    bool hidden = false;  // tests and benchmarks draw without showing anything
    bool vsync = true;
};

class Window {
public:
    using EventListener = std::function<void(const void* sdlEvent)>;

    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window and makes its context current. False, with one log line saying why,
    // when there is no display or no GL 3.3 context; the caller then runs headless.
    bool open(const WindowOptions& options = {});
    void close();
    bool isOpen() const;

    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen()); }
    bool fullscreen() const;
    // In screen coordinates, and in pixels of the GL drawable (they differ on high-DPI screens).
    glm::ivec2 size() const;
    glm::ivec2 drawableSize() const;
    bool focused() const;

    void makeCurrent();
    void swap();

    // Drains SDL's event queue: every event goes to every listener in the order they were added
    // (focus loss and resizes arrive as SDL_WINDOWEVENT). A quit request sets shouldClose().
    void pollEvents();
    // Returns an id for removeEventListener. Listeners may add or remove listeners while called.
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    bool shouldClose() const { return shouldClose_; }
    void requestClose() { shouldClose_ = true; }

    // The SDL_Window*, for the platform layer only.
    void* nativeHandle() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool shouldClose_ = false;
    struct Listener {
        int id;
        // Shared so a call in progress survives the listener list growing or shrinking.
        std::shared_ptr<EventListener> fn;
    };
    void compactListeners();
    std::vector<Listener> listeners_;
    int nextListenerId_ = 1;
    int dispatching_ = 0;
};

}  // namespace engine
