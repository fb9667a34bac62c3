/*
 * Brings a mesh's arrays back into agreement after an edit and has them uploaded again. Its
 * methods each end by raising version_, which the renderer compares with the version it last
 * uploaded. Only markChanged refreshes the bounds and removes bad indices, so moved positions need
 * it even after recalculateNormals.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

void Mesh::markChanged() {
    const std::size_t n = positions.size();
    // Entries already there are kept: with 4 positions and 3 normals only the fourth points up.
    // Surplus entries are cut.
    if (normals.size() != n) normals.resize(n, glm::vec3(0.0f, 1.0f, 0.0f));
    if (uvs.size() != n) uvs.resize(n, glm::vec2(0.0f));
    if (colors.size() != n) colors.resize(n, glm::vec4(1.0f));

    std::size_t dropped = 0;
    if (indices.size() % 3 != 0) {
        dropped += indices.size() % 3;
        indices.resize(indices.size() - indices.size() % 3);
    }
    // Compacts in place; out never passes t, so no unread index is overwritten. With 3 vertices,
    // {0,1,2, 0,1,9, 2,1,0} becomes {0,1,2, 2,1,0}.
    std::size_t out = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        if (indices[t] >= n || indices[t + 1] >= n || indices[t + 2] >= n) {
            dropped += 3;
            continue;
        }
        for (int k = 0; k < 3; ++k) indices[out++] = indices[t + k];
    }
    indices.resize(out);
    if (dropped) {
        logWarning("Mesh \"" + name + "\": dropped " + std::to_string(dropped) + " indices outside its " +
                   std::to_string(n) + " vertices");
    }

    if (n == 0) {
        bounds_ = Bounds{};
    } else {
        // Starting from a zero box would wrongly take in the origin.
        bounds_ = Bounds{positions[0], positions[0]};
        for (const glm::vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    ++version_;
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // The unnormalised cross product weights each face by its area.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // A vertex in no triangle sums to zero, and dividing by that length would give NaN.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++version_;
}

void Mesh::setColor(const glm::vec4& color) {
    colors.assign(positions.size(), color);
    ++version_;
}

}  // namespace engine
