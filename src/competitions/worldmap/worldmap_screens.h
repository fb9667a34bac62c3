#pragma once
namespace engine {
class World;
}

// Registers the world map, the level map and the map selection.
void registerWorldMapScreens(engine::World& world);
