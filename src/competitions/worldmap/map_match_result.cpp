/*
 * Turns a finished match into saved progress, choosing the record by game mode and, in story mode,
 * by the screen the match was started from. The result is not checked for a win in the story
 * branches, so a lost match must not be passed in: it would still open levels or countries.
 */
#include "competitions/worldmap/map_match_result.h"

#include "competitions/worldmap/world_map_rules.h"
#include "engine/core/log.h"
#include "profile/game_context.h"
#include "profile/level_map_progress.h"

namespace {

// The country screen's map: the beaten country opens the next one, and the last country of the
// highest map opens the next map.
void recordCountryScreenWin(GameContext& ctx, int stars) {
    LevelSelectionManager& maps = ctx.levelSelection;
    const std::string& code = maps.selectedOponentCountry;
    if (code.empty()) return;
    maps.setStarsForCountry(code, stars);
    const int map = maps.selectedMapNumber;
    const std::vector<std::string> codes = LevelSelectionManager::teamsForContinent(map);
    const int highest = maps.highestUnlockedCountryForMap(map);
    // Only beating the furthest open country moves the progress on; a replay of an earlier one
    // just records its stars. With 8 countries and highest at 2, beating index 2 sets 3. With
    // highest at 7, 7 + 1 is past the list, so the next map opens instead.
    if (highest < static_cast<int>(codes.size()) && codes[static_cast<size_t>(highest)] == code) {
        if (highest + 1 < static_cast<int>(codes.size()))
            maps.setHighestUnlockedCountryForMap(map, highest + 1);
        else if (map == maps.highestUnlockedMap() && map < maps.totalNumberOfMaps)
            maps.setHighestUnlockedMap(map + 1);
    }
    ctx.store.save();
}

}  // namespace

std::optional<int> recordMapProgress(GameContext& ctx, int ownScore, int otherScore) {
    const int stars = world_map::starsForScore(ownScore, otherScore);
    if (ctx.modes.mode == GameMode::WORLDMAP) {
        world_map::recordWorldMapResult(ctx, ownScore, otherScore);
        return stars;
    }
    if (ctx.modes.mode != GameMode::STORY) return std::nullopt;
    using From = LevelSelectionManager::StoryMatchFrom;
    switch (ctx.levelSelection.storyMatchFrom) {
        case From::StoryLevels:
            ctx.story.unlockLevel(ctx.story.levelNumber);
            engine::logInfo("Story " + std::to_string(ctx.story.storyNumber) + ": level " +
                            std::to_string(ctx.story.levelNumber) + " won");
            return std::nullopt;
        case From::LevelMap: level_map::completeLevel(ctx.store, ctx.constants.MapLevelNo, stars); return stars;
        case From::CountryScreen: recordCountryScreenWin(ctx, stars); return stars;
    }
    return std::nullopt;
}
