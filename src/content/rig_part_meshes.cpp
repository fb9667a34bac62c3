/*
 * Builds a mesh for a RigPart from its mesh name, size and offset and puts it in a MeshRenderer on
 * the part's object. addRigPartRenderers walks the world's root objects and asks a MeshCache for
 * each mesh it needs. The cache calls buildPartMesh only for a combination it does not hold yet.
 * buildPartMesh repairs both vectors first, then picks a shape by name and moves it by the offset
 * last.
 */
#include "content/rig_part_meshes.h"

#include <algorithm>
#include <cmath>

#include "content/player_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"

namespace rig_part_meshes {

namespace {

namespace shapes = engine::shapes;

void offsetBy(engine::Mesh& mesh, const glm::vec3& offset) {
    if (offset == glm::vec3(0.0f)) return;
    for (glm::vec3& p : mesh.positions) p += offset;
    mesh.markChanged();
}

// Squeezes the uvs into [v0, v1] of the texture height.
void squeezeUvs(engine::Mesh& mesh, float v0, float v1) {
    for (glm::vec2& uv : mesh.uvs) uv.y = v0 + uv.y * (v1 - v0);
    mesh.markChanged();
}

// A unit sphere stretched to `size`, for heads.
engine::MeshRef roundedBlock(const glm::vec3& size) {
    // Radius 0.5 means a diameter of 1, so multiplying by size gives the wanted extents. Uneven
    // scaling tilts the surface, so the normals have to be worked out again.
    engine::MeshRef m = shapes::sphere(0.5f, 12, 8);
    for (glm::vec3& p : m->positions) p *= size;
    m->recalculateNormals();
    m->markChanged();
    return m;
}

engine::MeshRef limb(const glm::vec3& size) {
    const float radius = 0.5f * std::min(size.x, size.z);
    // The height is raised to at least twice the radius: {0.4, 0.2, 0.4} gives radius 0.2 and
    // height 0.4.
    return shapes::capsule(radius, std::max(size.y, 2.0f * radius), 8, 2);
}

// A post whose base stands at the object's origin.
engine::MeshRef post(const glm::vec3& size) {
    engine::MeshRef m = shapes::box(size);
    offsetBy(*m, {0.0f, 0.5f * size.y, 0.0f});
    return m;
}

// Margins keep linear filtering from bleeding the shorts into the shirt and back.
constexpr float kUvMargin = 0.02f;

// The shape builders make bad sizes safe, but the sizes are also used here first.
glm::vec3 safe(const glm::vec3& v, const std::string& name, const char* what) {
    glm::vec3 out = v;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(out[k])) out[k] = 0.0f;
        // The first letter of `what` tells a size from an offset. Only a size loses its sign, as a
        // negative offset is a valid direction.
        out[k] = what[0] == 's' ? std::fabs(out[k]) : out[k];
    }
    // A NaN also gets here: it was replaced by 0, and NaN compares unequal to everything.
    if (out != v)
        engine::logWarning("Rig part \"" + name + "\": bad " + what + "; using " +
                           (what[0] == 's' ? "0 or its absolute value" : "0"));
    return out;
}

}  // namespace

engine::MeshRef buildPartMesh(const std::string& name, const glm::vec3& sizeIn, const glm::vec3& offsetIn) {
    const glm::vec3 size = safe(sizeIn, name, "size");
    const glm::vec3 offset = safe(offsetIn, name, "offset");
    engine::MeshRef m;
    if (name == "Ball") {
        m = shapes::sphere(0.5f * size.x, 16, 12);
    } else if (name == "Rim") {
        m = shapes::torus(0.5f * size.x, std::max(0.5f * size.y, 0.012f), 24, 6);
    } else if (name == "Court") {
        m = shapes::plane({size.x, size.z});
    } else if (name == "Marker") {
        m = shapes::cylinder(0.5f * size.x, std::max(size.y, 0.005f), 24);
    } else if (name == "Stand") {
        m = post(size);
    } else if (name == "Head") {
        m = roundedBlock(size);
    } else if (name == "Limb") {
        m = limb(size);
    } else if (name == "Shirt") {
        m = shapes::box(size);
        // With a share of 0.3 and a margin of 0.02 the shirt takes v from 0.32 to 1, and the
        // shorts below take 0 to 0.28.
        squeezeUvs(*m, kShortsShare + kUvMargin, 1.0f);
    } else if (name == "Shorts") {
        m = shapes::box(size);
        squeezeUvs(*m, 0.0f, kShortsShare - kUvMargin);
    } else {
        m = shapes::box(size);  // "Box", "Board" and any other name
    }
    m->name = name;
    offsetBy(*m, offset);
    return m;
}

engine::MeshRef MeshCache::meshFor(const RigPart& part) {
    // Material is not in the key, so pieces that differ only in material share a mesh, and an edit
    // to that mesh shows on all of them.
    const Key key{part.mesh, part.size.x, part.size.y, part.size.z, part.offset.x, part.offset.y, part.offset.z};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    engine::MeshRef m = buildPartMesh(part.mesh, part.size, part.offset);
    meshes_.emplace(key, m);
    return m;
}

int addRigPartRenderers(engine::World& world) {
    // Lives for this call only, so a later call builds its own meshes even for shapes seen before.
    MeshCache cache;
    int added = 0;
    for (engine::GameObject* root : world.rootObjects()) {
        for (RigPart* part : root->getComponentsInChildren<RigPart>()) {
            engine::GameObject& g = part->gameObject();
            // Lets the function run again after new parts appear. An object with two parts gets
            // one renderer, from the part met first.
            if (g.getComponent<engine::MeshRenderer>()) continue;
            g.addComponent<engine::MeshRenderer>(cache.meshFor(*part), part->material);
            ++added;
        }
    }
    return added;
}

}  // namespace rig_part_meshes
