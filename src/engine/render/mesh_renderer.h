#pragma once
// Draws a mesh with a material at its object's transform.
#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, MaterialRef mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshRef mesh;
    MaterialRef material;  // may be shared with other renderers
    // Opaque surfaces are drawn in rising `drawOrder`. A software driver shades only what passes
    // the depth test, so the large surfaces at the back of a scene (the ground, a backdrop) take a
    // higher one: what stands in front of them is drawn first, and the pixels it hides are never
    // shaded. Where two surfaces meet at the same depth, the later one shows. Transparent
    // surfaces ignore it: they are drawn after every opaque one, far to near.
    int drawOrder = 0;

    // Drawn this frame: enabled, on an object active in the hierarchy, with a mesh.
    bool visible() const { return mesh && isActiveAndEnabled(); }
    // This renderer's own material: the shared one is copied the first time, so changing the
    // colour or shader here leaves every other renderer alone. Never null.
    Material& materialInstance();
    // The mesh bounds in world space (a point at the object when there is no mesh).
    Bounds worldBounds() const;

    void Awake() override;

private:
    const Material* instance_ = nullptr;  // the copy materialInstance() made, if still in use
};

}  // namespace engine
