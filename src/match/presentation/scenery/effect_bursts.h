#pragma once
// The bursts of the match, instantiated by path: "Prefabs/ExplosionBolt" (a scored dunk, at the
// ring), "Prefabs/BlockExplosion" (a block, at the blocker) and "Prefabs/BlockExplosive" (the
// ball sensor's block effect). Each is a handful of small bright pieces that fly out, fade and
// remove themselves; the root goes a little later. No colliders: nothing here can touch the ball.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class World;
}

// Moves one piece of a burst: it flies from its start velocity under a light gravity and fades
// out (shrinks, and fades when its material blends or it is a UI widget) over `lifetime`
// seconds of game time, or of real time for a burst over a menu. Velocity and gravity are in
// the units of the piece's parent: metres in the match, UI units in a menu.
class BurstPiece : public engine::Component {
public:
    glm::vec3 velocity{0.0f};
    float gravity = 6.0f;
    float lifetime = 1.0f;
    bool ignoreTimeScale = false;

    void Update() override;

private:
    float age_ = 0.0f;
    glm::vec3 startScale_{1.0f};
    float startAlpha_ = -1.0f;
};

// Registers the three burst resources on `world`.
void registerEffectBursts(engine::World& world);
