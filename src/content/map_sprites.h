#pragma once
// The sprites of the map, story and team-choice screens, drawn in code: flags for the story
// opponents and the world-map country codes, the level ticks "tick" and "Btn_Cross", and the
// player's own flag ("我方队", "MyTeam"), drawn as the flag of the team the player chose.
#include <string>

namespace engine {
class SpriteAtlas;
class World;
}  // namespace engine

namespace map_sprites {

inline constexpr const char* kTick = "tick";
inline constexpr const char* kCross = "Btn_Cross";

// The display name of the team stored as the player's (region and index), "H队" by default.
std::string chosenTeamName(engine::World& world);

// Registers the flags and ticks; the own flag reads the stored choice when it is first drawn.
void registerMapSprites(engine::SpriteAtlas& atlas, engine::World& world);
// Draws the own flag again from the stored choice (after the player changed team).
void refreshOwnTeamFlag(engine::World& world);

}  // namespace map_sprites
