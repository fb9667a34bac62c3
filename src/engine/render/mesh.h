#pragma once
// Triangle meshes as plain arrays. Front faces wind so that cross(b - a, c - a) points along the
// outward normal. Meshes are shared between renderers (MeshRef) and go to the GPU when first
// drawn; after editing the arrays call markChanged() so bounds and the GPU copy follow.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bounds.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;      // one per position
    std::vector<glm::vec2> uvs;          // one per position
    std::vector<glm::vec4> colors;       // one per position, multiplied with the material colour
    std::vector<std::uint32_t> indices;  // triangles

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }

    // Recomputes the bounds, fills missing normals / uvs / colours with defaults, drops
    // triangles with an index out of range (one log line), and schedules a new upload.
    void markChanged();
    // Smooth normals from the triangles (area weighted).
    void recalculateNormals();
    void setColor(const glm::vec4& color);

private:
    friend class Renderer;
    // The GPU copy; a copied mesh starts without one.
    struct GpuSlot {
        std::shared_ptr<void> buffers;
        std::uint64_t version = 0;
        GpuSlot() = default;
        GpuSlot(const GpuSlot&) {}
        GpuSlot& operator=(const GpuSlot&) { return *this; }
    };
    Bounds bounds_;
    std::uint64_t version_ = 0;
    mutable GpuSlot gpu_;
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace engine
