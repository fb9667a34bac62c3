// Map and story progress in the store: stars are kept at their best, the map reset clears the
// map's keys and nothing else, story levels are per story, and the level map opens level by level.
#include <gtest/gtest.h>

#include "profile/keys.h"
#include "profile/level_map_progress.h"
#include "profile/map_progress.h"
#include "profile/profile_world.h"

namespace {

// A lower result never overwrites a higher one: 3, then 2, then 0 stays 3, while 1 followed by 2
// rises to 2. A country with no result reads as 0.
TEST(LevelSelectionManager, StarsAreKeptAtTheirBest) {
    ProfileWorld p;
    LevelSelectionManager& maps = p.ctx.levelSelection;
    maps.setStarsForCountry("BRA", 3);
    maps.setStarsForCountry("BRA", 2);
    maps.setStarsForCountry("BRA", 0);
    EXPECT_EQ(maps.getStarsForCountry("BRA"), 3);
    maps.setStarsForCountry("GER", 1);
    maps.setStarsForCountry("GER", 2);
    EXPECT_EQ(maps.getStarsForCountry("GER"), 2);
    EXPECT_EQ(maps.getStarsForCountry("ITA"), 0);
}

TEST(LevelSelectionManager, ResetClearsTheMapAndNothingElse) {
    ProfileWorld p;
    LevelSelectionManager& maps = p.ctx.levelSelection;
    // These three values lie outside the map's progress and are checked again after the reset, so
    // a reset that wiped the whole store would fail here.
    p.store.setInt(keys::COINS_KEY, 77);
    p.store.setInt(keys::storyLevel(0, 0), 1);
    p.store.setInt("Africa_2", 1);
    maps.setSelectedOwnTeam("ARG");
    maps.unlockAllItems();
    maps.selectedOponentCountry = "BRA";
    // Shows that there is progress to clear; without these checks the zeros expected after the
    // reset could pass on a map that was never unlocked.
    ASSERT_EQ(maps.highestUnlockedMap(), 5);
    ASSERT_EQ(maps.highestUnlockedCountryForMap(5), 12);
    ASSERT_EQ(maps.getStarsForCountry("USA"), 3);

    maps.resetLevelData();
    EXPECT_EQ(maps.highestUnlockedMap(), 0);
    EXPECT_EQ(maps.selectedOwnTeam(), "");
    // This field was assigned directly, so the reset has to clear the selection held in memory as
    // well as the stored keys.
    EXPECT_EQ(maps.selectedOponentCountry, "");
    for (int m = 0; m <= 5; ++m) {
        EXPECT_EQ(maps.highestUnlockedCountryForMap(m), 0) << m;
        for (const std::string& code : LevelSelectionManager::teamsForContinent(m))
            EXPECT_EQ(maps.getStarsForCountry(code), 0) << code;
    }
    EXPECT_EQ(p.store.getInt(keys::COINS_KEY), 77);
    EXPECT_EQ(p.store.getInt(keys::storyLevel(0, 0)), 1);
    EXPECT_EQ(p.store.getInt("Africa_2"), 1);
}

TEST(LevelSelectionManager, TheOwnTeamIsReadWhenTheRunStarts) {
    ProfileWorld first;
    first.ctx.levelSelection.setSelectedOwnTeam("MEX");
    // A second context on the same store stands for the next run. The team must be in its field
    // straight after construction, with no load call in between.
    GameContext again(first.store, first.random);
    EXPECT_EQ(again.levelSelection.selectedOwnCountry, "MEX");
}

// The story number is part of the key, so winning level 4 in story 3 writes Story_3__Level_4, and
// switching to story 2 looks up a different key that is not set.
TEST(StoryModeConstants, ALevelIsWonForTheStoryInPlayOnly) {
    ProfileWorld p;
    StoryModeConstants& stories = p.ctx.story;
    stories.storyNumber = 3;
    stories.unlockLevel(4);
    EXPECT_EQ(p.store.getInt("Story_3__Level_4"), 1);
    EXPECT_TRUE(stories.isLevelUnlocked(4));
    stories.storyNumber = 2;
    EXPECT_FALSE(stories.isLevelUnlocked(4));
    // A flag holding anything but 1 is not won.
    p.store.setInt("Story_2__Level_4", 2);
    EXPECT_FALSE(stories.isLevelUnlocked(4));
}

TEST(StoryModeConstants, TheStoriesAndTheirLengths) {
    EXPECT_EQ(StoryModeConstants::region_teamCounts, (std::array<int, 5>{5, 4, 4, 5, 5}));
    // The name is compared letter for letter with the story's table, so a change of spelling has
    // to be made in both places.
    EXPECT_EQ(StoryModeConstants::teamsOfStory(2).back(), "Austrailia");
    // Any number outside 0..3 is story 4, as the level list picks it.
    EXPECT_EQ(StoryModeConstants::teamsOfStory(9).front(), "Jamaica");
}

// On a fresh store only level 1 of the two checked is open. Completing level 1 opens level 2 but
// not level 3, and repeating it with 1 star leaves the earlier 3 in place.
TEST(LevelMap, LevelsOpenOneAfterAnotherAndKeepTheirBestStars) {
    ProfileWorld p;
    EXPECT_TRUE(level_map::isOpen(p.store, 1));
    EXPECT_FALSE(level_map::isOpen(p.store, 2));
    level_map::completeLevel(p.store, 1, 3);
    level_map::completeLevel(p.store, 1, 1);
    EXPECT_EQ(level_map::starsOf(p.store, 1), 3);
    EXPECT_TRUE(level_map::isOpen(p.store, 2));
    EXPECT_FALSE(level_map::isOpen(p.store, 3));
    // Out of range levels are refused; a count outside 1..3 is clamped.
    level_map::completeLevel(p.store, 0, 3);
    level_map::completeLevel(p.store, level_map::kLevelCount + 1, 3);
    EXPECT_FALSE(level_map::isOpen(p.store, level_map::kLevelCount + 1));
    // Level 2 is in range, so this call is accepted and its 9 stars are stored as 3.
    level_map::completeLevel(p.store, 2, 9);
    EXPECT_EQ(level_map::starsOf(p.store, 2), 3);
}

// The answer comes from the store alone. The default name a new context holds for the team does
// not count as a choice; saving a team does, until the store is cleared.
TEST(OwnTeam, AFreshOrClearedProfileHasNoTeamChosen) {
    ProfileWorld p;
    EXPECT_FALSE(hasChosenOwnTeam(p.store));
    p.ctx.constants.saveMySelectedTeam("Africa", 2);
    EXPECT_TRUE(hasChosenOwnTeam(p.store));
    p.store.deleteAll();
    EXPECT_FALSE(hasChosenOwnTeam(p.store));
}

}  // namespace
