#pragma once
// A perspective camera. The camera looks along its object's forward (+z), +x to the right.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;

    // World to view space (GL convention: the camera looks down -z of view space).
    glm::mat4 viewMatrix() const;
    // Out-of-range values are brought back to something drawable (fov 1..179, near > 0, far > near).
    glm::mat4 projectionMatrix(float aspect) const;
    // x, y in 0..1 of the view (origin bottom left), z = distance in front of the camera.
    glm::vec3 worldToViewportPoint(const glm::vec3& world, float aspect) const;

    // The camera on the active object tagged "MainCamera", else the first active camera;
    // nullptr when there is none.
    static Camera* main(World& world);
};

}  // namespace engine
