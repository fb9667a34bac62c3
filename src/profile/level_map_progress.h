#pragma once
// The saved side of the level map ("Menus/MapMenu"): numbered levels on a path, each completed
// with one to three stars. Level 1 is always open; every other level opens once the one before
// it is completed. The team-building introduction completes level 1.
#include <string>

namespace engine {
class SettingsStore;
}

namespace level_map {

inline constexpr int kLevelCount = 12;
inline constexpr int kMaxStars = 3;

// "LevelMap_" + level + "_Stars": the best stars of a level, 0 while it is not completed.
std::string starsKey(int level);
int starsOf(const engine::SettingsStore& store, int level);
bool isCompleted(const engine::SettingsStore& store, int level);
bool isOpen(const engine::SettingsStore& store, int level);
// Completes `level` with `stars` (clamped to 1..3), keeping the best count, and flushes. A level
// outside 1..kLevelCount is refused with a log line.
void completeLevel(engine::SettingsStore& store, int level, int stars);

}  // namespace level_map
