/*
 * Turns a map level into at most one LevelNumber event, choosing by level between the once-only
 * and the repeated report. InitalCalls has to run first for the stored marks to count.
 */
#include "ads/analytic_constants.h"

#include "ads/game_analytics_manager.h"
#include "engine/core/log.h"
#include "engine/storage/settings_store.h"
#include "profile/keys.h"

void AnalyticConstants::InitalCalls(const engine::SettingsStore& store) {
    MaximumLevelPlayed = store.getInt(keys::MaximumLevelPlayed, 0);
    initialMaximumLevelPlayed = store.getInt(keys::initialMaximumLevelPlayed, 0);
}

std::optional<AnalyticConstants::Report> AnalyticConstants::UpdateAnalytics(int MapLevelNo) {
    engine::logInfo("Sending Analytics: " + std::to_string(MapLevelNo));
    std::optional<Report> report;
    if (MapLevelNo < kFirstHighLevel) {
        // With the mark at 2, level 5 is sent and raises the mark to 5, so a later 3 or 4 stays
        // silent.
        if (MapLevelNo <= initialMaximumLevelPlayed) return std::nullopt;
        initialMaximumLevelPlayed = MapLevelNo;
        report = Report{"LevelNumber", {{"level", MapLevelNo}}};
    } else {
        MaximumLevelPlayed = MapLevelNo;
        report = Report{"LevelNumber", {{"levelHigh", MapLevelNo}}};
    }
    GameAnalyticsManager::SendCustomEvent(report->event, report->parameters);
    return report;
}
