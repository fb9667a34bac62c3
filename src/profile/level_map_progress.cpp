/*
 * Derives completion and opening of levels from one stored star count per level, so no separate
 * unlock flag can disagree with it.
 */
#include "profile/level_map_progress.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace level_map {

std::string starsKey(int level) { return "LevelMap_" + std::to_string(level) + "_Stars"; }

int starsOf(const engine::SettingsStore& store, int level) {
    // Clamping makes a stored 7 read as 3 and a negative count as not completed.
    return std::clamp(store.getInt(starsKey(level), 0), 0, kMaxStars);
}

bool isCompleted(const engine::SettingsStore& store, int level) { return starsOf(store, level) > 0; }

bool isOpen(const engine::SettingsStore& store, int level) {
    if (level < 1 || level > kLevelCount) return false;
    return level == 1 || isCompleted(store, level - 1);
}

void completeLevel(engine::SettingsStore& store, int level, int stars) {
    if (level < 1 || level > kLevelCount) {
        engine::logWarning("Level map: there is no level " + std::to_string(level) + " to complete");
        return;
    }
    // Finishing with 0 stars still counts as 1; a stored 2 stays 2.
    const int best = std::max(starsOf(store, level), std::clamp(stars, 1, kMaxStars));
    store.setInt(starsKey(level), best);
    store.save();
}

}  // namespace level_map
