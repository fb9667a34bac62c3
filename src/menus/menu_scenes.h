#pragma once
namespace engine {
class World;
}

// The splash scene (build index 0) and the menu scene "MainMenuScene" (1), and every screen
// resource. Screens whose content is not built yet are empty roots named after their path, so
// the scene flow around them already works.
void registerMenuScenes(engine::World& world);
void registerScreenResources(engine::World& world);
