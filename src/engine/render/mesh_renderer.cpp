/*
 * Registers mesh renderers with the world's Renderer, if it has one, gives each its own material
 * on demand, and places mesh bounds in the world.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {

void MeshRenderer::Awake() {
    if (Renderer* r = world().system<Renderer>()) r->track(*this);
}

Material& MeshRenderer::materialInstance() {
    if (!material) {
        material = std::make_shared<Material>();
    } else if (material.get() != instance_) {
        // Assigning another material later makes the pointers differ, so the next call copies
        // again.
        material = std::make_shared<Material>(*material);
    }
    instance_ = material.get();
    return *material;
}

Bounds MeshRenderer::worldBounds() const {
    const glm::mat4 m = transform().localToWorldMatrix();
    if (!mesh) {
        const glm::vec3 p(m[3]);
        return Bounds{p, p};
    }
    return mesh->bounds().transformed(m);
}

}  // namespace engine
