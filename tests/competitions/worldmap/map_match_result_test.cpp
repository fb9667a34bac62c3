// What a won match records in the map-style modes: the world map advances, a story level is won
// for the story in play, a level-map level is completed, and other modes record nothing.
#include <gtest/gtest.h>

#include "competitions/worldmap/map_match_result.h"
#include "profile/keys.h"
#include "profile/level_map_progress.h"
#include "profile/profile_world.h"

namespace {

using From = LevelSelectionManager::StoryMatchFrom;

TEST(MapMatchResult, EachOriginRecordsItsOwnProgress) {
    {
        SCOPED_TRACE("world map, the last American country");
        ProfileWorld p;
        p.ctx.modes.mode = GameMode::WORLDMAP;
        p.ctx.constants.selectedContinent = "America";
        // selectedCountry counts from 1 while the keys count from 0, so country 9 is the slot
        // "America_8" whose stars are checked below.
        p.ctx.constants.selectedCountry = 9;
        // A win by 12 to 10 is worth two stars, and that number is also the return value.
        EXPECT_EQ(recordMapProgress(p.ctx, 12, 10), 2);
        EXPECT_TRUE(p.ctx.constants.isItemUnlocked("Africa"));
        EXPECT_TRUE(p.ctx.constants.isItemUnlocked("Africa_0"));
        EXPECT_EQ(p.ctx.levelSelection.getStarsForCountry("America_8"), 2);
    }
    {
        SCOPED_TRACE("story levels");
        ProfileWorld p;
        p.ctx.modes.mode = GameMode::STORY;
        p.ctx.story.storyNumber = 2;
        p.ctx.story.levelNumber = 3;
        // A story level has no stars to report, so the result is empty even though the level is
        // recorded as won.
        EXPECT_EQ(recordMapProgress(p.ctx, 10, 10), std::nullopt);  // a draw counts as won
        EXPECT_EQ(p.store.getInt("Story_2__Level_3"), 1);
        EXPECT_EQ(p.store.values().size(), 1u) << "nothing else is written";
    }
    {
        SCOPED_TRACE("level map");
        ProfileWorld p;
        p.ctx.modes.mode = GameMode::STORY;
        // The mode is STORY here as in the block above; storyMatchFrom alone sends the result to
        // the level map's progress instead of the story's.
        p.ctx.levelSelection.storyMatchFrom = From::LevelMap;
        p.ctx.constants.MapLevelNo = 1;
        recordMapProgress(p.ctx, 30, 5);
        // 30 to 5 earns the full three stars, and completing level 1 opens level 2.
        EXPECT_EQ(level_map::starsOf(p.store, 1), 3);
        EXPECT_TRUE(level_map::isOpen(p.store, 2));
        // Guards against the result also being written as a story level because of the mode.
        EXPECT_FALSE(p.store.hasKey(keys::storyLevel(0, 0)));
    }
    {
        SCOPED_TRACE("country screen: the highest open country opens the next");
        ProfileWorld p;
        p.ctx.modes.mode = GameMode::STORY;
        p.ctx.levelSelection.storyMatchFrom = From::CountryScreen;
        p.ctx.levelSelection.selectedMapNumber = 0;
        p.ctx.levelSelection.selectedOponentCountry = "USA";
        recordMapProgress(p.ctx, 8, 2);
        EXPECT_EQ(p.ctx.levelSelection.getStarsForCountry("USA"), 2);
        // Indices count from 0: "USA" is country 0, so its win raises the highest open country to
        // 1.
        EXPECT_EQ(p.ctx.levelSelection.highestUnlockedCountryForMap(0), 1);
        // This step relies on the one before it: "MEX" is open only because "USA" was just beaten.
        p.ctx.levelSelection.selectedOponentCountry = "MEX";  // the map's last: the next map opens
        recordMapProgress(p.ctx, 8, 2);
        EXPECT_EQ(p.ctx.levelSelection.highestUnlockedMap(), 1);
    }
    {
        SCOPED_TRACE("quick match");
        ProfileWorld p;
        p.ctx.modes.mode = GameMode::QUICK_MATCH;
        EXPECT_EQ(recordMapProgress(p.ctx, 20, 0), std::nullopt);
        // An empty store shows that not even a zero was written.
        EXPECT_TRUE(p.store.values().empty());
    }
}

}  // namespace
