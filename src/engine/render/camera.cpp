/*
 * Builds view and projection matrices from the object's transform and the camera's fields,
 * projects world points with them and picks the scene's camera. The matrices are computed on every
 * call, so changed fields take effect at once.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The pose leaves out the object's scale, so scaling the object does not stretch the view.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our forward is +z and +x is to the right (left-handed); GL's view space looks down -z.
    // Mirroring z keeps +x right and +y up on screen.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    const float n = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : 0.01f;
    // A far plane too close to the near one is replaced: near 0.3 with far 0.3 gives 300.
    const float f = std::isfinite(farClipPlane) && farClipPlane > n * 1.001f ? farClipPlane : n * 1000.0f;
    const float a = std::isfinite(aspect) && aspect > 1e-4f ? aspect : 1.0f;
    return glm::perspective(glm::radians(fov), a, n, f);
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world, float aspect) const {
    const glm::vec4 clip = projectionMatrix(aspect) * viewMatrix() * glm::vec4(world, 1.0f);
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const float distance = glm::dot(world - transform().position(), transform().forward());
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, distance};
}

Camera* Camera::main(World& world) {
    if (GameObject* tagged = world.findWithTag("MainCamera")) {
        Camera* c = tagged->getComponent<Camera>();
        // A tagged object without an enabled camera does not end the search.
        if (c && c->enabled()) return c;
    }
    Camera* c = world.findObjectOfType<Camera>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace engine
