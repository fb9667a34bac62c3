#pragma once
// The publisher's elements on the settings overlay: more games, privacy policy, the
// customer-service address and the account-data reset with its yes / no pop-up. The host
// decides at run time which of them show (ads/publisher_bridge.h).
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class World;
}  // namespace engine

void buildPublisherRow(engine::World& world, engine::GameObject& parent, glm::vec2 at);
