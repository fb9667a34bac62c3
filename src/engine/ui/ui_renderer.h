#pragma once
// The UI pass: draws every active widget (sprites, textures, labels, and 3D-placed TextMesh
// texts) in hierarchy order over the 3D view, alpha-blended, with one textured-quad shader. It
// needs a GL context; headless worlds simply don't add it.
//
// Added to a world with a Renderer, it registers itself as the renderer's overlay pass at its
// first render hook (so the UI shows from the second frame). Code that calls draw() from an
// overlay pass of its own keeps that: the self-registered pass then stands aside. Sprites come
// from the world's SpriteAtlas system, textures from world.service<TextureRegistry>() or the
// renderer's.
#include <glm/glm.hpp>
#include <memory>

#include "engine/core/engine_system.h"

namespace engine {

class TextRasterizer;
class World;

class UiRenderer : public EngineSystem {
public:
    // `text` defaults to the shared rasterizer (the font found on this machine).
    explicit UiRenderer(TextRasterizer* text = nullptr);
    ~UiRenderer() override;

    // Draws the UI of `world` into the currently bound GL framebuffer of `viewport` pixels
    // (the overlay pass calls this; tests and benchmarks may call it directly).
    void draw(World& world, glm::ivec2 viewport);
    void render(World& world) override;

    struct Stats {
        int quads = 0;  // quads drawn last frame
        int drawCalls = 0;
        int textUploads = 0;  // label textures (re)made last frame
    };
    const Stats& stats() const { return stats_; }

private:
    struct Impl;
    void attach(World& world);
    void drawFrame(World& world, glm::ivec2 viewport);
    bool drawnByOthers_ = false;
    // Shared with the overlay pass's callback, which outlives nothing: it holds a weak copy.
    std::shared_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
