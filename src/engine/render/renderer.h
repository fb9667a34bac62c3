#pragma once
// Draws the world from its main camera into the window, then the overlay passes (the UI), then
// presents the frame (the renderer swaps the window; the app does not).
//
// Each frame: clear to the camera's clear colour; every visible MeshRenderer, opaque surfaces
// first (grouped by shader, texture and material), then "Transparent/Diffuse" ones back to
// front; then every overlay pass in the order added. An overlay pass finds the frame's frame
// buffer bound, the viewport covering the drawable, depth test and face culling off and
// alpha blending on; it may change any GL state (the renderer sets its own every frame).
//
// The frame is drawn straight into the window's back buffer and can be read back until it is
// presented (screenshots, frame requests, tests with presenting off). Headless worlds have no
// Renderer.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine_system.h"
#include "engine/image/image.h"

namespace engine {

class Window;
class TextureRegistry;
class MeshRenderer;

struct RenderStats {
    int drawCalls = 0;
    int opaque = 0;
    int transparent = 0;
    int culled = 0;       // outside the camera's view
    int meshUploads = 0;  // meshes sent to the GPU this frame
};

class Renderer : public EngineSystem {
public:
    using OverlayPass = std::function<void(int drawableWidth, int drawableHeight)>;

    // The window must be open (its context current). When the shaders cannot be built the
    // renderer logs once and only clears and runs the overlay passes.
    explicit Renderer(Window& window);
    ~Renderer() override;

    bool ready() const;
    void render(World& world) override;
    // The frame that loads a scene is not drawn (see render), and the old scene's textures are
    // let go.
    void sceneLoaded(World& world) override;

    // Returns an id for removeOverlayPass.
    int addOverlayPass(OverlayPass pass);
    void removeOverlayPass(int id);

    // The last frame drawn, top row first, while it is not yet presented: with presenting off
    // (tests, tools) it stays readable; once swapped it is gone and this answers empty. Code that
    // wants a picture of the running game asks with requestFrame or requestScreenshot.
    Image readFrame() const;
    // Writes the frame readFrame() gives as a PNG. False (log line) when there is none or on a
    // write error.
    bool screenshot(const std::string& path);
    // Writes a screenshot of the next frame right after it is drawn (F12, automation scripts).
    void requestScreenshot(const std::string& path);
    // Hands the next frame drawn to `consumer`, before it is presented (a replay thumbnail).
    void requestFrame(std::function<void(const Image&)> consumer);

    // Swap the window after each frame (default). Benchmarks and tests may turn it off.
    void setPresent(bool present);
    // Draws only every `frames`-th frame (1, the default, draws them all), plus any frame asked
    // for with drawNextFrame or with a screenshot pending. Automation runs that play long
    // stretches for a few pictures use it; the skipped frames are neither drawn nor presented.
    void setDrawInterval(int frames);
    void drawNextFrame();
    // Whether the latest frame was drawn (a screenshot now shows the current state).
    bool drewLastFrame() const;
    // Textures come from world.service<TextureRegistry>() when set, else from this one.
    TextureRegistry& ownTextures();
    const RenderStats& stats() const;

    // MeshRenderers announce themselves here when added; ones made before the renderer
    // existed are found by a full scan on the first frame.
    void track(MeshRenderer& renderer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
