#pragma once
// The UI pass: draws every active widget (sprites, textures, labels, and 3D-placed TextMesh
// texts) in hierarchy order over the 3D view, alpha-blended, with one textured-quad shader. It
// needs a GL context; headless worlds simply don't add it.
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

    // Draws the UI of `world` into the current GL framebuffer of `viewport` pixels.
    void draw(World& world, glm::ivec2 viewport);
    void render(World& world) override;

    struct Stats {
        int quads = 0;       // quads drawn last frame
        int drawCalls = 0;
        int textUploads = 0;  // label textures (re)made last frame
    };
    const Stats& stats() const { return stats_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Stats stats_;
};

}  // namespace engine
