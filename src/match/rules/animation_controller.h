#pragma once
// AnimationController: the sensor on a child of the ball. Each late step it looks ahead of the
// ball: a blocking forearm close in front stops the ball's horizontal flight, and a dunk that
// runs into the backboard (or the line behind it) is turned into a normal shot early in the clip,
// or cut back to "idle" later on.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_world.h"

class Sphere;

class AnimationController : public engine::Component {
public:
    engine::Ref<Sphere> sphere;  // the parent's Sphere (found at start when unset)
    engine::RaycastHit hit;      // last ray hit (its collider pointer is only valid in that frame)
    // A block burst may be spawned; cleared for 3 s after each burst. Cosmetic only.
    static inline bool blockEffect = true;

    static constexpr float kRayLength = 5.0f;
    static constexpr float kBlockDistance = 0.75f;  // forearm this close stops the ball
    static constexpr float kBoardDistance = 0.4f;   // board or base line this close ends a dunk

    void Start() override;
    void LateUpdate() override;

    // Spawns "Prefabs/BlockExplosive" at the sensor (bindable; nothing in the match calls it).
    void specialblockEffects();

private:
    void dunkMeetsBoard();
};
