/*
 * Switches an object's surfaces to the see-through shader, for its mesh renderer and its rig piece
 * separately, since an object may carry either or both.
 */
#include "match/presentation/camera/see_through.h"

#include <memory>

#include "content/player_rig.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace {

constexpr const char* kSeeThroughShader = "Transparent/Diffuse";

void switchShader(engine::Material& m) {
    const glm::vec4 colour = m.color;
    m.shader = kSeeThroughShader;
    m.color = colour;
}

}  // namespace

void makeSeeThrough(engine::GameObject& object) {
    if (engine::MeshRenderer* r = object.getComponent<engine::MeshRenderer>()) {
        // A renderer with no material also goes through materialInstance(), while a rig piece
        // without one is skipped.
        if (!r->material || r->material->shader != kSeeThroughShader) switchShader(r->materialInstance());
    }
    if (RigPart* part = object.getComponent<RigPart>()) {
        // Checking the shader first means an object hit again on later frames is not copied each
        // time.
        if (part->material && part->material->shader != kSeeThroughShader) {
            // Its own copy, like a renderer's material instance: pieces sharing the material
            // elsewhere stay solid.
            part->material = std::make_shared<engine::Material>(*part->material);
            switchShader(*part->material);
        }
    }
}
