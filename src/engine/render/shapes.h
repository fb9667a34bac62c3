#pragma once
// Procedural meshes: the court, players, hoops and crowd boards are assembled from these.
// All are centred on the origin, y up, with unit normals, uvs in 0..1 and the given vertex colour.
// Segment counts are clamped into [3, 256]; a negative or non-finite size logs and uses its
// absolute value (0 for non-finite).
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::shapes {

MeshRef box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = glm::vec4(1.0f));
// Horizontal, facing +y, in x and z; uvs span the whole plane once.
MeshRef plane(const glm::vec2& sizeXZ, int segmentsX = 1, int segmentsZ = 1, const glm::vec4& color = glm::vec4(1.0f));
// Vertical, in x and y, facing -z (toward a camera that looks along +z).
MeshRef quad(const glm::vec2& sizeXY, const glm::vec4& color = glm::vec4(1.0f));
// Along y, from -height/2 to +height/2, with caps.
MeshRef cylinder(float radius, float height, int segments = 16, const glm::vec4& color = glm::vec4(1.0f));
// Base at -height/2, tip at +height/2.
MeshRef cone(float radius, float height, int segments = 16, const glm::vec4& color = glm::vec4(1.0f));
MeshRef sphere(float radius, int segments = 16, int rings = 12, const glm::vec4& color = glm::vec4(1.0f));
// Along y; `height` is the whole length, caps included (never less than 2 * radius).
MeshRef capsule(float radius, float height, int segments = 12, int capRings = 4,
                const glm::vec4& color = glm::vec4(1.0f));
// Lying flat in x and z around the y axis, like a hoop.
MeshRef torus(float majorRadius, float minorRadius, int majorSegments = 24, int minorSegments = 8,
              const glm::vec4& color = glm::vec4(1.0f));

struct MeshPart {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    std::optional<glm::vec4> color;  // replaces the part's vertex colours
};
// One mesh from many (one draw instead of many); null parts are skipped.
MeshRef merge(const std::vector<MeshPart>& parts);

}  // namespace engine::shapes
