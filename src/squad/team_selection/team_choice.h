#pragma once
// What the team-choice screens share: their paths, storing a choice so that it shows at once
// (the own flag, the header bar), and whether a fresh profile still meets its team manager.
#include <string>

namespace engine {
class SettingsStore;
class World;
}  // namespace engine

namespace team_choice {

inline constexpr const char* kRegionMenuPath = "Menus/RegionTeamSelectionMenu";
inline constexpr const char* kTeamSelectMenuPath = "Menus/TeamSelectMenu";
inline constexpr const char* kBuildTeamMenuPath = "Menus/BuildTeamMenu";
inline constexpr const char* kMainMenuPath = "Menus/MainMenu";

// Saves region and index as the player's team, durably, loads it into the shared fields and
// shows it at once: the own flag is drawn again and the header bar refreshed.
void storeChoice(engine::World& world, const std::string& region, int index);
// The header bar (tagged "HeaderMenu") shows the team again, when there is one.
void refreshHeader(engine::World& world);
// The team-building introduction has not been played yet (it completes the level map's first level).
bool introPending(const engine::SettingsStore& store);

}  // namespace team_choice
