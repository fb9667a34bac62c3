#pragma once
// Boundary: the rectangle the on-screen stick's knob may move in, relative to the stick's centre
// (UI units). Both corners are (0, 0) until the stick is laid out.
#include <glm/glm.hpp>

struct Boundary {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    // The nearest point of the rectangle to `p` (a point inside stays where it is).
    glm::vec2 clamp(glm::vec2 p) const { return glm::clamp(p, min, max); }
    glm::vec2 halfSize() const { return 0.5f * (max - min); }
    glm::vec2 centre() const { return 0.5f * (min + max); }
};
