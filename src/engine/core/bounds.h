#pragma once
// An axis-aligned box (collider and mesh bounds share it).
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const glm::vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    // The axis-aligned box around this box after `m` (the centre moves, the extents go through |m|).
    Bounds transformed(const glm::mat4& m) const {
        const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
        const glm::vec3 e = extents();
        glm::vec3 out(0.0f);
        for (int i = 0; i < 3; ++i)
            out[i] = std::abs(m[0][i]) * e.x + std::abs(m[1][i]) * e.y + std::abs(m[2][i]) * e.z;
        return Bounds{c - out, c + out};
    }
};

}  // namespace engine
