/*
 * Owns the SDL window and its GL context from open to close and passes SDL's events to registered
 * listeners. Opening publishes a new context id through gl_context, and closing withdraws it,
 * which is how GPU objects learn whether their names still exist. Listeners are kept apart from
 * the window, so they outlast a close and hear events again after the next open. Most calls do
 * nothing, or answer zero or false, while no window is open.
 */
#include "engine/platform/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/driver_threads.h"
#include "engine/platform/gl_context.h"

namespace engine {

// The three fields are set together once opening has fully succeeded and cleared together by
// close; a non-null window is the test for being open.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::uint64_t contextId = 0;
};

Window::Window() : impl_(std::make_unique<Impl>()) {}

Window::~Window() { close(); }

bool Window::isOpen() const { return impl_->window != nullptr; }

bool Window::open(const WindowOptions& options) {
    // A second call keeps the present window and ignores the new options.
    if (isOpen()) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError(std::string("Window: no video device (") + SDL_GetError() + "); running without a window");
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws straight into the window, so the window's buffer has the depth buffer.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Odd sizes from settings are pulled into range: a width of 0 becomes 64 and 20000 becomes
    // 16384.
    const int w = std::clamp(options.width, 64, 16384);
    const int h = std::clamp(options.height, 64, 16384);

    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        logError(std::string("Window: cannot create a window (") + SDL_GetError() + "); running without a window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        logError(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + "); running without a window");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // epoxy reports the version of the current context, 33 meaning 3.3, so the context has to be
    // made current before the comparison.
    if (SDL_GL_MakeCurrent(window, context) != 0 || epoxy_gl_version() < 33) {
        logError("Window: the OpenGL context is older than 3.3; running without a window");
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // Vsync is a wish: some drivers (offscreen EGL) refuse it, and then frames are simply unpaced.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    // Nothing is stored until here: each failure above undoes its own steps in reverse order and
    // leaves the object closed, so open can be tried again.
    impl_->window = window;
    impl_->context = context;
    impl_->contextId = newGlContextId();
    setLiveGlContext(impl_->contextId);
    shouldClose_ = false;
    logInfo(std::string("Window: ") + std::to_string(w) + "x" + std::to_string(h) + " on " +
            SDL_GetCurrentVideoDriver() + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", GL " +
            reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // A software driver has started its drawing threads with the context.
    spreadSoftwareDrawingThreads();
    return true;
}

void Window::close() {
    if (!impl_->window) return;
    // The id is withdrawn only if it is this window's, so another live context is not declared
    // dead. From then on, GPU objects of this context skip their GL deletes.
    if (liveGlContext() == impl_->contextId) setLiveGlContext(0);
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    impl_->window = nullptr;
    impl_->context = nullptr;
    impl_->contextId = 0;
    // SDL counts subsystem starts, so this balances the one made in open.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::setFullscreen(bool on) {
    if (!impl_->window || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logWarning(std::string("Window: cannot ") + (on ? "enter" : "leave") + " full screen: " + SDL_GetError());
    }
}

bool Window::fullscreen() const {
    // The desktop full-screen flag contains the plain full-screen bit, so this test covers both
    // kinds.
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s(0);
    if (impl_->window) SDL_GetWindowSize(impl_->window, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &s.x, &s.y);
    return s;
}

bool Window::focused() const {
    return impl_->window && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void Window::makeCurrent() {
    if (!impl_->window) return;
    // The live id follows only a successful switch, so it keeps naming the context that is really
    // current.
    if (SDL_GL_MakeCurrent(impl_->window, impl_->context) == 0) setLiveGlContext(impl_->contextId);
}

void Window::swap() {
    if (impl_->window) SDL_GL_SwapWindow(impl_->window);
}

void Window::pollEvents() {
    if (!impl_->window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) shouldClose_ = true;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
            event.window.windowID == SDL_GetWindowID(impl_->window)) {
            shouldClose_ = true;
        }
        // Only the listeners present when the event arrived hear it.
        ++dispatching_;
        // A listener added during the event lies beyond this count and first hears the next one.
        // The list cannot shrink meanwhile, because compactListeners waits for dispatching_ to
        // reach 0, so the indices stay valid.
        const std::size_t count = listeners_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // This copy keeps the function alive if the listener removes itself while running. An
            // emptied slot gives null and is passed over.
            std::shared_ptr<EventListener> fn = listeners_[i].fn;
            if (fn && *fn) (*fn)(&event);
        }
        --dispatching_;
        compactListeners();
    }
}

int Window::addEventListener(EventListener listener) {
    // Ids count upwards and are not handed out again after a removal, so an old id cannot remove a
    // newer listener.
    const int id = nextListenerId_++;
    listeners_.push_back({id, std::make_shared<EventListener>(std::move(listener))});
    return id;
}

void Window::removeEventListener(int id) {
    for (auto& l : listeners_) {
        // Only the slot is emptied here; erasing it during a dispatch would shift later listeners
        // under the running loop. An unknown id changes nothing.
        if (l.id == id) l.fn.reset();
    }
    compactListeners();
}

void Window::compactListeners() {
    // A counter rather than a flag lets a listener call pollEvents itself: the inner call leaves
    // the list alone until the outer dispatch is done.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
}

void* Window::nativeHandle() const { return impl_->window; }

}  // namespace engine
