#include "match/presentation/replay/replay_camera.h"

#include <glm/gtc/matrix_transform.hpp>

ReplayCameraPose replayCameraPose(const glm::vec3& ring, const glm::vec3& ball) {
    const float towardCentre = ring.z > 0.0f ? -1.0f : 1.0f;
    ReplayCameraPose pose;
    pose.position = glm::vec3(ring.x - 9.0f, 3.2f, ring.z + towardCentre * 6.5f);
    // Mostly the ball, a little of the ring, so the hoop stays in the picture as the ball flies.
    const glm::vec3 target = glm::mix(ring, ball, 0.7f);
    glm::vec3 forward = target - pose.position;
    if (glm::length(forward) < 1e-4f) forward = glm::vec3(0.0f, 0.0f, 1.0f);
    forward = glm::normalize(forward);
    // The engine's cameras look along +z: a rotation taking +z to `forward`, y up.
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    pose.rotation = glm::quat_cast(glm::mat3(right, up, forward));
    return pose;
}
