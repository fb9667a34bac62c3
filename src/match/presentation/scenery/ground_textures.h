#pragma once
// GroundTextures: on the first frame of a match, the look of the court the player chose
// ("SelectedStadium"). On the city courts (0) one of five looks: the background takes
// "Textures/" + n and the floor "Textures/g" + n, n drawn in 1..5. The other courts always take
// their own background, floor and tints (background, the ground round the floor, the sky).
// TexturesNumber keeps the background shown. Materials left unset are looked up in the scene by
// name ("Background", "CourtFloor", "Surroundings"). Only looks change, so it runs the same
// headless; the draw is cosmetic and made on every court, so the choice never shifts it.
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {
class World;
}

class GroundTextures : public engine::Component {
public:
    engine::MaterialRef bg;
    engine::MaterialRef ground;
    engine::MaterialRef surroundings;
    static inline int TexturesNumber = 1;

    static constexpr const char* kBackgroundMaterial = "Background";
    static constexpr const char* kFloorMaterial = "CourtFloor";
    static constexpr const char* kSurroundingsMaterial = "Surroundings";

    void Start() override;

private:
    void showCityLook(int n);
    void showChosenCourt(int stadium);
};

// The first material called `name` on a renderer or a body part of the scene; null when none.
engine::MaterialRef findSceneMaterial(engine::World& world, const std::string& name);
