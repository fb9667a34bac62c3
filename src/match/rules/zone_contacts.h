#pragma once
// What the court zones need to know about whatever reached them.
#include "engine/core/game_object.h"

namespace engine {
class Collider;
}
class Sphere;
class InGameState;

namespace zones {

// The court player (object tagged "PlayerTeam" or "OponentTeam") a collider belongs to: its own
// object or the nearest tagged ancestor (body parts sit on the rig's bones). nullptr otherwise.
engine::GameObject* courtPlayerOf(engine::GameObject& object);
// The ball's own object, or one of its children.
bool isBall(engine::GameObject& object, const Sphere* ball);
// The controller on the object tagged "MainCamera", or nullptr.
InGameState* controllerOf(engine::World& world);
// The ball's Sphere, found by its tag "Ball".
Sphere* findBall(engine::World& world);

}  // namespace zones
