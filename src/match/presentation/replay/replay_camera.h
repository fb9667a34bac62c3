#pragma once
// Where the replay camera stands: low at the side of the court, level with the ring that was
// scored on, turned toward the ball (the ring kept in the picture).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct ReplayCameraPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

ReplayCameraPose replayCameraPose(const glm::vec3& ring, const glm::vec3& ball);
