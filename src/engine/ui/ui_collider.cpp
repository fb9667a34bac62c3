#include "engine/ui/ui_collider.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

bool UiCollider::contains(glm::vec2 uiPoint) const {
    const Transform& t = transform();
    const glm::vec3 scale = t.lossyScale();
    // A box scaled to nothing (a dialog scaling in from 0) cannot be hit.
    if (std::abs(scale.x) < 1e-6f || std::abs(scale.y) < 1e-6f) return false;
    const glm::vec3 position = t.position();
    glm::vec3 local = glm::inverse(t.rotation()) * (glm::vec3(uiPoint, position.z) - position);
    const glm::vec2 p = glm::vec2(local) / glm::vec2(scale) - center;
    return std::abs(p.x) <= size.x * 0.5f && std::abs(p.y) <= size.y * 0.5f;
}

}  // namespace engine
