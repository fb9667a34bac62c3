#pragma once
// The dancers beside the court: a row of figures on the player rig, past the far side line
// (x > 7.5, the side the normal and low cameras look at), facing the camera, all dancing the
// same routine under one DancingGirlsManager. They have no colliders that play could touch.
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace court_dancers {
inline constexpr int kCount = 4;
inline constexpr float kX = 10.0f;       // beyond the side boards at x = 8.5
inline constexpr float kSpacing = 2.0f;  // along z, centred on the centre line
inline constexpr float kScale = 0.38f;   // a little smaller than a court player
}  // namespace court_dancers

// Builds "DancingGirls" and its dancers; returns the group.
engine::GameObject& buildCourtDancers(engine::World& world);
