#pragma once
// Boxes drawn as only the faces that can be seen, for the scenery's thousands of pieces: a software
// renderer pays for every pixel a face covers, seen or hidden behind another. Each mesh is box-local
// (centred on the origin), with the normals, uvs and colours of engine::shapes::box.
#include <glm/glm.hpp>

#include "engine/render/mesh.h"

namespace seen_box_faces {

// A box without the faces turned along `hidden` and downward, which nobody on the court ever sees:
// the crowd is thousands of these.
engine::MeshRef boxFacing(const glm::vec3& size, const glm::vec3& hidden);

// One tier of a stand whose tiers rise towards `away`, each standing on the ground against the back
// of the one before: the top, both ends, the front's top `visibleFront` metres (the tier in front
// covers the rest) and, for the last tier only, the back (each other tier's back is against the
// next one). The bottom stands on the ground. The front reaches a little lower than the tier in
// front, so that the two meet without a seam.
engine::MeshRef standTier(const glm::vec3& size, const glm::vec3& away, float visibleFront, bool lastTier);

}  // namespace seen_box_faces
