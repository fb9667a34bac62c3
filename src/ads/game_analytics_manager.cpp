/*
 * Writes each event as one log line and answers the first-time questions from stored integers.
 */
#include "ads/game_analytics_manager.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "profile/keys.h"

void GameAnalyticsManager::SendCustomEvent(const std::string& eventname) {
    engine::logInfo("Analytics event: " + eventname);
}

void GameAnalyticsManager::SendCustomEvent(const std::string& eventname, float eventValue) {
    // The stream prints 2.5 as "2.5", where std::to_string would give "2.500000".
    std::ostringstream line;
    line << "Analytics event: " << eventname << " = " << eventValue;
    engine::logInfo(line.str());
}

void GameAnalyticsManager::SendCustomEvent(const std::string& eventname, const std::map<std::string, int>& parameters) {
    std::string line = "Analytics event: " + eventname;
    // The map is sorted, so parameters appear in name order; level 4 gives "LevelNumber level=4".
    for (const auto& [name, value] : parameters) line += " " + name + "=" + std::to_string(value);
    engine::logInfo(line);
}

bool GameAnalyticsManager::isUserPlayingFirstTime(const engine::SettingsStore& store) {
    // A missing key reads as 0, so a fresh profile counts as the first time.
    return store.getInt(keys::isUserPlayingMatchFirstTime, 0) == 0;
}

bool GameAnalyticsManager::isUserCompleteingMatchFirstTime(const engine::SettingsStore& store) {
    return store.getInt(keys::isUserCompleteingMatchFirstTime, 0) == 0;
}
