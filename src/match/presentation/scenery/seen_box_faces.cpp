/*
 * Builds box meshes by copying from a full box only the triangles whose face normal passes a test.
 * The two public functions choose the tests and boxFaces() does the copying, raising the lower
 * edge of some faces on the way. The directions passed in must be unit vectors along an axis,
 * because they are matched to the normals by a dot product against 0.9.
 */
#include "match/presentation/scenery/seen_box_faces.h"

#include <algorithm>
#include <vector>

#include "engine/render/shapes.h"

namespace seen_box_faces {

namespace {

// The faces of a box `size` big for which `keep(normal)` holds. The lower edge of each face for
// which `lift(normal)` holds is raised to `liftTo` (box-local height), when that is higher.
template <class Keep, class Lift>
engine::MeshRef boxFaces(const glm::vec3& size, const char* name, Keep keep, Lift lift, float liftTo) {
    const engine::MeshRef full = engine::shapes::box(size);
    auto m = std::make_shared<engine::Mesh>();
    m->name = name;
    // Maps each vertex of the full box to its place in the new mesh, -1 while not copied, so the
    // triangles of a face share corners and dropped faces leave no vertices behind.
    std::vector<int> remap(full->vertexCount(), -1);
    for (std::size_t t = 0; t + 2 < full->indices.size(); t += 3) {
        const glm::vec3 n = full->normals[full->indices[t]];
        if (!keep(n)) continue;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t i = full->indices[t + k];
            if (remap[i] < 0) {
                remap[i] = static_cast<int>(m->positions.size());
                glm::vec3 p = full->positions[i];
                // Only the position moves: the uvs stay as they were, so a raised face squeezes
                // its texture instead of cropping it.
                if (lift(n)) p.y = std::max(p.y, liftTo);
                m->positions.push_back(p);
                m->normals.push_back(full->normals[i]);
                m->uvs.push_back(full->uvs[i]);
                m->colors.push_back(full->colors[i]);
            }
            m->indices.push_back(static_cast<std::uint32_t>(remap[i]));
        }
    }
    m->markChanged();
    return m;
}

bool facesDown(const glm::vec3& n) { return n.y < -0.9f; }

}  // namespace

engine::MeshRef boxFacing(const glm::vec3& size, const glm::vec3& hidden) {
    return boxFaces(
        size, "OpenBox", [&](const glm::vec3& n) { return glm::dot(n, hidden) <= 0.9f && !facesDown(n); },
        [](const glm::vec3&) { return false; }, 0.0f);
}

engine::MeshRef standTier(const glm::vec3& size, const glm::vec3& away, float visibleFront, bool lastTier) {
    constexpr float kSeamMargin = 0.05f;
    const auto isFront = [&](const glm::vec3& n) { return glm::dot(n, away) < -0.9f; };
    const auto isBack = [&](const glm::vec3& n) { return glm::dot(n, away) > 0.9f; };
    // The height counts from the box's centre. A tier 1.1 high with 0.55 visible starts its front
    // at 0.55 - 0.55 - 0.05 = -0.05 instead of -0.55; for one 0.55 high the result, -0.325, lies
    // below the box, so its front stays whole.
    return boxFaces(
        size, "StandTier", [&](const glm::vec3& n) { return !facesDown(n) && (lastTier || !isBack(n)); }, isFront,
        0.5f * size.y - visibleFront - kSeamMargin);
}

}  // namespace seen_box_faces
