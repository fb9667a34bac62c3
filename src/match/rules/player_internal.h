#pragma once
// Small helpers shared by the Player source files.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class InputState;
class World;
}  // namespace engine

namespace player_detail {

std::vector<engine::Ref<engine::GameObject>> refsOf(const std::vector<engine::GameObject*>& objects);
// Unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
float angleDegrees(const glm::vec3& a, const glm::vec3& b);
// The engine's input state (a frame system, or a service for tools); nullptr when none.
engine::InputState* inputOf(engine::World& w);

}  // namespace player_detail
