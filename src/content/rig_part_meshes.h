#pragma once
// Turns RigPart render data into drawn pieces: each part gets a MeshRenderer on its own object
// with the part's material (shared, so a kit or floor texture changed on the material shows on
// every piece) and a mesh built from the part's mesh name, size and offset.
//
// Mesh names: "Box" (and any unknown name), "Ball" (sphere), "Rim" (torus lying flat), "Court"
// (the floor, a plane), "Marker" (a flat disc), "Stand" (a post standing on its base), "Board"
// (a box), "Head" (a rounded block), "Limb" (a capsule along y), and the kit pieces "Shirt" and
// "Shorts" (boxes whose uvs use the shirt and the shorts area of a kit texture).
#include <map>
#include <string>
#include <tuple>

#include "engine/render/mesh.h"

namespace engine {
class World;
}
class RigPart;

namespace rig_part_meshes {

// The share of a kit texture, from its bottom, that holds the shorts; the rest is the shirt.
inline constexpr float kShortsShare = 0.3f;

// Meshes already built, by name, size and offset: pieces alike share one mesh.
class MeshCache {
public:
    engine::MeshRef meshFor(const RigPart& part);
    std::size_t size() const { return meshes_.size(); }

private:
    using Key = std::tuple<std::string, float, float, float, float, float, float>;
    std::map<Key, engine::MeshRef> meshes_;
};

// The mesh of a part (not cached). A size with a non-finite or negative value is logged by the
// shape builders and made safe there.
engine::MeshRef buildPartMesh(const std::string& meshName, const glm::vec3& size, const glm::vec3& offset);

// Gives every RigPart in `world` that has no MeshRenderer yet one; returns how many were added.
// Works headless: renderers are plain components until a Renderer draws them.
int addRigPartRenderers(engine::World& world);

}  // namespace rig_part_meshes
