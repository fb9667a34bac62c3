#pragma once
// A service that takes part in the frame (physics, animation, input, tweens, audio, rendering).
// The world calls each hook at its place in the frame order, systems in the order they were added.

namespace engine {

class World;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input(World&) {}
    virtual void fixedStep(World&, float /*dt*/) {}
    virtual void scheduled(World&) {}
    virtual void animate(World&, float /*dt*/) {}
    virtual void tweens(World&) {}
    virtual void render(World&) {}
    // After a scene was replaced (the old objects are gone, the new ones are built).
    virtual void sceneLoaded(World&) {}
};

}  // namespace engine
