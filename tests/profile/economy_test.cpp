// Coins, unlock flags and the performance value.
#include <string>

#include <gtest/gtest.h>

#include "profile/keys.h"
#include "profile_world.h"

namespace {

TEST(ProfileCoins, BalanceIsAlwaysReadFromTheStoreAndWrittenWhole) {
    ProfileWorld w;
    GameConstants& g = w.ctx.constants;

    g.AddCoins(GameConstants::CoinsEarnQuickMatchWin);  // from the starting balance
    EXPECT_EQ(w.store.getInt(keys::COINS_KEY, -1), 220);

    // Someone else changed the balance behind our back: nothing is cached.
    w.store.setInt(keys::COINS_KEY, 30);
    g.AddCoins(-50);
    EXPECT_EQ(w.store.getInt(keys::COINS_KEY, -1), -20);  // no range check; spenders test first
    EXPECT_EQ(g.getCoins(), -20);

    g.updateCoins(0);
    EXPECT_EQ(g.getCoins(), 0);
    EXPECT_FALSE(w.store.dirty());

    // A full reset brings the starting balance back.
    w.store.deleteAll();
    EXPECT_EQ(g.getCoins(), 200);
}

TEST(ProfileUnlocks, UnlockPlayersOpensTheFifteenRosterSlotsOnly) {
    ProfileWorld w;
    GameConstants& g = w.ctx.constants;

    g.unlockPlayers();

    for (int k = 0; k < 15; ++k) {
        EXPECT_EQ(w.store.getInt("Players" + std::to_string(k), -1), 1) << k;
        EXPECT_TRUE(g.isItemUnlocked(keys::Players(k))) << k;
    }
    EXPECT_FALSE(g.isItemUnlocked("Players15"));
    EXPECT_FALSE(w.store.hasKey("Players15"));
    EXPECT_FALSE(w.store.dirty());
}

TEST(ProfileUnlocks, ModeFlagsOpenAndCloseAgain) {
    ProfileWorld w;
    GameConstants& g = w.ctx.constants;

    g.unLockTournament();
    g.unlockWorldCup();
    g.unlockKnockout();
    EXPECT_TRUE(g.isTournamentUnlock());
    EXPECT_TRUE(g.isWorldcupUnlocked());
    EXPECT_EQ(w.store.getInt(keys::KNOCKOUT), 1);

    g.LockTournament();
    g.lockWorldCup();
    g.lockKnockout();
    EXPECT_FALSE(g.isTournamentUnlock());
    EXPECT_FALSE(g.isWorldcupUnlocked());
    // Locking writes 0 rather than deleting: the key is present and reads false.
    EXPECT_EQ(w.store.getInt(keys::KNOCKOUT, -1), 0);
    EXPECT_EQ(w.store.getInt(keys::TOURNAMENT, -1), 0);

    g.unlockTutorial(keys::TutorialGuide);
    EXPECT_TRUE(g.isItemUnlocked("TutorialGuide"));
}

TEST(ProfilePerformance, RoundTripsThroughTheStoreAsAFloat) {
    ProfileWorld w;
    GameConstants& g = w.ctx.constants;

    g.PLAYER_PERFORMANCE_VALUE = 0.73f;
    g.setPerformance();
    EXPECT_FLOAT_EQ(w.store.getFloat(keys::Performance, -1.0f), 0.73f);
    EXPECT_TRUE(w.store.dirty()) << "setPerformance leaves the write to the next flush";

    g.PLAYER_PERFORMANCE_VALUE = 0.0f;
    g.getPerformance();
    EXPECT_FLOAT_EQ(g.PLAYER_PERFORMANCE_VALUE, 0.73f);
}

}  // namespace
