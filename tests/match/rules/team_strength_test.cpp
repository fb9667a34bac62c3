// Team strength: the stored attributes of the player's team, the match clamps and the
// opponent-strength table.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "match/rules/strength_table.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {

// Checks how team strength gets from the settings store and the opponent table into the public
// fields that match play reads. Each test builds its own world, store and GameContext and reaches
// the one TeamManagementScript of that world through teams(). The getters read the store, or
// derive a default from the performance setting, and leave the answer in the PLAYER_ fields;
// applyOpponentStrength fills the opponent's fields from one row. Clamping works on the fields
// afterwards, so a getter has to run before it.
struct StrengthWorld {
    engine::World world{5};
    engine::SettingsStore store;
    // Members are built in declaration order, and this one takes both the world's random source
    // and the store, so it has to stay below them.
    GameContext ctx{store, world.random()};
    // Registers the context before a test can call teams(), so the script is not looked up in a
    // world without it.
    StrengthWorld() { world.setService<GameContext>(&ctx); }
    TeamManagementScript& teams() { return TeamManagementScript::of(world); }
};

TEST(TeamStrength, NewProfilePlaysWithAccuracy50Quickness5AndThreeDunks) {
    StrengthWorld w;
    TeamManagementScript& t = w.teams();
    EXPECT_FLOAT_EQ(t.getMyTeamAccuracy(), 50.0f);
    EXPECT_FLOAT_EQ(t.getMyTeamQuickness(), 5.0f);
    EXPECT_EQ(t.getMyTeamDunks(), 3);
    // The getters leave their answers where match play reads them.
    EXPECT_FLOAT_EQ(t.PLAYER_ACCURACY_VALUE, 50.0f);
    EXPECT_FLOAT_EQ(t.PLAYER_QUICKNESS_VALUE, 5.0f);
    EXPECT_EQ(t.PLAYER_DUNKS, 3);
}

TEST(TeamStrength, DefaultsFollowThePerformanceReadAtEachCallAndStoredValuesWin) {
    StrengthWorld w;
    TeamManagementScript& t = w.teams();
    // The defaults are the performance times 100 for accuracy and times 10 for quickness: 0.8
    // gives 80, and 0.3 below gives 3.
    w.store.setFloat(keys::Performance, 0.8f);
    EXPECT_FLOAT_EQ(t.getMyTeamAccuracy(), 80.0f);
    // Calling the getter also refreshes the performance kept in the context's constants.
    EXPECT_FLOAT_EQ(w.ctx.constants.PLAYER_PERFORMANCE_VALUE, 0.8f);
    w.store.setFloat(keys::Performance, 0.3f);
    EXPECT_FLOAT_EQ(t.getMyTeamQuickness(), 3.0f);

    // With performance still at 0.3 the defaults would be 30 and 3, so reading 66 and 9 back shows
    // that the stored values take precedence.
    t.setMyTeamAccuracy(66.0f);
    t.setMyTeamQuickness(9.0f);
    t.setMyTeamDunks(7);
    EXPECT_FALSE(w.store.dirty());  // each setter saves at once
    EXPECT_FLOAT_EQ(t.getMyTeamAccuracy(), 66.0f);
    EXPECT_FLOAT_EQ(t.getMyTeamQuickness(), 9.0f);
    EXPECT_EQ(t.getMyTeamDunks(), 7);
}

TEST(TeamStrength, MatchClampsQuicknessIntoFourToSevenWithoutTouchingTheStore) {
    struct Case {
        float in, out;
    };
    // NaN has to end at the lower bound. It compares false with everything, so a plain clamp by
    // comparisons would let it through.
    const Case cases[] = {{0.0f, 4.0f}, {3.99f, 4.0f}, {4.0f, 4.0f},  {5.7f, 5.7f},
                          {7.0f, 7.0f}, {9.0f, 7.0f},  {-3.0f, 4.0f}, {std::numeric_limits<float>::quiet_NaN(), 4.0f}};
    for (const Case& c : cases) {
        StrengthWorld w;
        TeamManagementScript& t = w.teams();
        t.setMyTeamQuickness(c.in);
        // Called for its side effect: it copies the stored value into PLAYER_QUICKNESS_VALUE, the
        // field that the clamp works on.
        t.getMyTeamQuickness();
        t.ENEMY_QUICKNESS_VALUE = c.in;
        t.clampQuicknessForMatch();
        EXPECT_FLOAT_EQ(t.PLAYER_QUICKNESS_VALUE, c.out) << c.in;
        EXPECT_FLOAT_EQ(t.ENEMY_QUICKNESS_VALUE, c.out) << c.in;
        // NaN is unequal even to itself, so the comparison with the store would fail for that row
        // whatever was stored.
        if (!std::isnan(c.in)) {
            EXPECT_FLOAT_EQ(w.store.getFloat(keys::Quickness), c.in);
        }
    }
}

TEST(TeamStrength, TrainingPlaysWithAccuracy90AndQuickness5) {
    StrengthWorld w;
    TeamManagementScript& t = w.teams();
    // A value that training must overwrite, so the check cannot pass on a leftover.
    t.PLAYER_ACCURACY_VALUE = 12.0f;
    t.TrainingModeValues();
    EXPECT_FLOAT_EQ(t.PLAYER_ACCURACY_VALUE, 90.0f);
    EXPECT_FLOAT_EQ(t.PLAYER_QUICKNESS_VALUE, 5.0f);
}

TEST(TeamStrength, OneInstancePerGameSurvivesSceneLoads) {
    StrengthWorld w;
    w.world.registerScene("A", 0, [](engine::World& wl) { wl.createObject("a"); });
    w.teams().ENEMY_DEFENCE_VALUE = 3.0f;
    w.world.loadScene("A");
    w.world.tick(1.0f / 60.0f);
    // Same address and same value after the load: the script belongs to the world, not to the
    // scene that was replaced.
    EXPECT_EQ(&w.teams(), &TeamManagementScript::of(w.world));
    EXPECT_FLOAT_EQ(w.teams().ENEMY_DEFENCE_VALUE, 3.0f);

    StrengthWorld other;  // another game starts from zero
    EXPECT_FLOAT_EQ(other.teams().ENEMY_DEFENCE_VALUE, 0.0f);
}

TEST(StrengthTable, RowsWrittenTogetherByIndex) {
    struct Case {
        int index;
        OpponentStrength row;
    };
    // The first and last rows, the quick-match rows (5, 7, 9, 12) and the tournament opener (8).
    const Case cases[] = {
        {0, {2.0f, 4.0f, 7.0f, 4, 2.0f, 2.0f}},  {3, {6.0f, 3.5f, 5.0f, 4, 4.0f, 2.0f}},
        {4, {5.0f, 3.0f, 5.0f, 2, 4.0f, 2.0f}},  {5, {5.0f, 4.0f, 5.0f, 1, 2.0f, 4.0f}},
        {6, {5.0f, 5.0f, 5.2f, 2, 4.0f, 1.0f}},  {7, {5.0f, 7.0f, 5.4f, 5, 4.0f, 1.0f}},
        {8, {4.0f, 8.0f, 5.7f, 5, 4.0f, 1.0f}},  {9, {4.0f, 7.0f, 6.0f, 5, 4.0f, 1.0f}},
        {10, {3.0f, 8.0f, 6.2f, 5, 4.0f, 1.0f}}, {11, {3.0f, 9.0f, 6.5f, 6, 4.0f, 1.0f}},
        {12, {2.0f, 9.0f, 6.7f, 6, 4.0f, 1.0f}}, {13, {2.0f, 9.0f, 7.0f, 6, 4.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        // A fresh world for each row, so no field can pass on a value left by the row before.
        StrengthWorld w;
        TeamManagementScript& t = w.teams();
        ASSERT_TRUE(applyOpponentStrength(t, c.index)) << c.index;
        // Exact comparison is fine here, since the numbers are copied from the table without
        // arithmetic.
        EXPECT_EQ(t.ENEMY_DEFENCE_VALUE, c.row.ENEMY_DEFENCE_VALUE) << c.index;
        EXPECT_EQ(t.ENEMY_ACCURACY_VALUE, c.row.ENEMY_ACCURACY_VALUE) << c.index;
        EXPECT_EQ(t.ENEMY_QUICKNESS_VALUE, c.row.ENEMY_QUICKNESS_VALUE) << c.index;
        EXPECT_EQ(t.MAP_DUNKS, c.row.MAP_DUNKS) << c.index;
        EXPECT_EQ(t.NUMBER_OF_ROUNDS, c.row.NUMBER_OF_ROUNDS) << c.index;
        EXPECT_EQ(t.NUMBER_OF_PLAYERS, c.row.NUMBER_OF_PLAYERS) << c.index;
        EXPECT_EQ(t.ENEMY_DUNKS, 0) << "the computer's dunk allowance is never written";
    }
}

TEST(StrengthTable, IndexOutsideTheTableLeavesThePreviousOpponent) {
    StrengthWorld w;
    TeamManagementScript& t = w.teams();
    // Row 11 gives accuracy 9, quickness 6.5 and 6 map dunks, the values that must survive the
    // rejected calls below.
    ASSERT_TRUE(applyOpponentStrength(t, 11));
    // One below the first index, one past the last (13), and one far outside.
    for (int bad : {-1, 14, 100}) {
        EXPECT_FALSE(applyOpponentStrength(t, bad));
        EXPECT_FALSE(opponentStrengthRow(bad).has_value());
        EXPECT_FLOAT_EQ(t.ENEMY_ACCURACY_VALUE, 9.0f);
        EXPECT_FLOAT_EQ(t.ENEMY_QUICKNESS_VALUE, 6.5f);
        EXPECT_EQ(t.MAP_DUNKS, 6);
    }
}

}  // namespace
