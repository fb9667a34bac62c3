#pragma once
// The menus' sprites, drawn in code: icons the screens name ("IconTick", "Tick", "MOre",
// "alert", "battery", "Coins", "Lock", "Settings", "Home") and a flag for every team of the
// catalogue (codes and display names of every region) plus "MyTeam", named after the team.
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

namespace menu_sprites {
inline constexpr const char* kCoins = "Coins";
inline constexpr const char* kLock = "Lock";
inline constexpr const char* kTick = "Tick";  // the name-edit button while editing
inline constexpr const char* kMore = "MOre";  // the name-edit button at rest
inline constexpr const char* kIconTick = "IconTick";
inline constexpr const char* kAlert = "alert";
inline constexpr const char* kBattery = "battery";
inline constexpr const char* kSettings = "Settings";
inline constexpr const char* kHome = "Home";
inline constexpr const char* kMyTeamFlag = "MyTeam";
}  // namespace menu_sprites

// The icon names registerMenuSprites adds (the flags come on top).
const std::vector<std::string>& menuIconNames();
// Registers every menu icon and team flag (a name already there is replaced).
void registerMenuSprites(engine::SpriteAtlas& atlas);
