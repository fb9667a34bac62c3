// Earning achievements: the flag under the achievement's name, the level and the count.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "profile/achievements.h"
#include "profile/keys.h"
#include "profile_world.h"

namespace {

using Names = AchievementManager::AchievementNames;

TEST(Achievements, KeysAreTheEnumeratorNames) {
    // The flags are stored under these exact spellings, so correcting one, such as
    // WIN5CONTINOUSMATHCES, would cut existing profiles off from what they have earned.
    const char* expected[] = {"UNLOCKKNOCKOUT", "UNLOCKTOURNAMENT", "DRAWAMATCH",           "MAKE7GOALS",
                              "MAKE10GOALS",    "WIN10MATCHES",     "WIN5CONTINOUSMATHCES", "WINKNOCKOUT",
                              "WINTOURNAMENT",  "EARN1000COINS"};
    for (int i = 0; i < AchievementManager::kAchievementCount; ++i) {
        EXPECT_EQ(AchievementManager::keyOf(static_cast<Names>(i)), expected[i]) << i;
    }
    // The valid values run from 0 to 9, so 10 is the first one past the end and has no key.
    EXPECT_EQ(AchievementManager::keyOf(static_cast<Names>(10)), "");
}

TEST(Achievements, EarningOnceRaisesLevelAndCountOnceAndSaves) {
    ProfileWorld w;
    AchievementManager a(w.store);
    EXPECT_EQ(a.getPlayerLevel(), 1);
    EXPECT_EQ(a.getTotalNumberOfAchievementsUnlocked(), 0);

    engine::LogCapture log;
    EXPECT_TRUE(a.earnOnce(Names::MAKE7GOALS));
    // The repeat returns false and must add nothing. Level starts at 1 and count at 0, so the two
    // achievements earned here give 3 and 2; counting the repeat would give 4 and 3.
    EXPECT_FALSE(a.earnOnce(Names::MAKE7GOALS));
    EXPECT_TRUE(a.earnOnce(Names::DRAWAMATCH));

    EXPECT_TRUE(a.IsAchievementUnlock(Names::MAKE7GOALS));
    EXPECT_FALSE(a.IsAchievementUnlock(Names::MAKE10GOALS));
    EXPECT_EQ(w.store.getInt("MAKE7GOALS"), 1);
    EXPECT_EQ(w.store.getInt(keys::playerLevel), 3);
    EXPECT_EQ(w.store.getInt(keys::NumberOfUnlockedAchievements), 2);
    EXPECT_FALSE(w.store.dirty());
    EXPECT_EQ(log.count("UNLOCK ACHIEVEMENT  MAKE7GOALS"), 1);
}

TEST(Achievements, OnlyAFlagOfExactlyOneCountsAsEarned) {
    ProfileWorld w;
    AchievementManager a(w.store);
    // A flag of 2 is treated as not earned, so earnOnce still succeeds and overwrites it with 1.
    w.store.setInt("WINKNOCKOUT", 2);
    EXPECT_FALSE(a.IsAchievementUnlock(Names::WINKNOCKOUT));
    EXPECT_TRUE(a.earnOnce(Names::WINKNOCKOUT));
    EXPECT_EQ(w.store.getInt("WINKNOCKOUT"), 1);
}

TEST(Achievements, UnknownAchievementChangesNothing) {
    ProfileWorld w;
    AchievementManager a(w.store);
    engine::LogCapture log;
    // Tries one value above the range and one below it, through both ways of unlocking.
    EXPECT_FALSE(a.earnOnce(static_cast<Names>(42)));
    a.UnlockAchievement(static_cast<Names>(-1));
    EXPECT_EQ(a.getPlayerLevel(), 1);
    EXPECT_EQ(a.getTotalNumberOfAchievementsUnlocked(), 0);
    EXPECT_TRUE(log.contains("unknown achievement"));
}

}  // namespace
