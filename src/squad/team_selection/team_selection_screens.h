#pragma once
namespace engine {
class World;
}

// Registers the team-choice screens: the region screen, the team screen, the team-building
// introduction, the friendly-match picker and the world-map country screen.
void registerTeamSelectionScreens(engine::World& world);
