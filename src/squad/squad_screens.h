#pragma once
// Registers the squad, achievement, toast and rating screens built in code.
namespace engine {
class World;
}

void registerSquadScreens(engine::World& world);
