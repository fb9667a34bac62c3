#pragma once
// GroundTextures: on the first frame of a match, one of five looks for the surroundings: the
// background takes "Textures/" + n and the floor "Textures/g" + n, n drawn in 1..5 and kept in
// TexturesNumber. Materials left unset are looked up in the scene by name ("Background",
// "CourtFloor"). Only texture names change, so it runs the same headless; the draw is cosmetic.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {
class World;
}

class GroundTextures : public engine::Component {
public:
    engine::MaterialRef bg;
    engine::MaterialRef ground;
    static inline int TexturesNumber = 1;

    static constexpr const char* kBackgroundMaterial = "Background";
    static constexpr const char* kFloorMaterial = "CourtFloor";

    void Start() override;
};

// The first material called `name` on a renderer or a body part of the scene; null when none.
engine::MaterialRef findSceneMaterial(engine::World& world, const std::string& name);
