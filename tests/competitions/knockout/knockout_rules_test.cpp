// The knockout series' rules: the slots and their names, a result (a draw counts as a win), the
// eighth win, a replay bought for coins, and the ladder's draw.
#include "competitions/knockout/knockout_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../profile/profile_world.h"
#include "profile/competition_rewards.h"
#include "profile/keys.h"

// Slots count from 0 and match numbers from 1, so match 7 plays slot 6. With the player on C队 that
// slot would hold their own team; slotTeam gives the substitute instead, and prepareSeries copies
// the same choice into the controller as the opponent's name and index.
TEST(KnockoutRules, SlotsRunDownTheAmericaListWithASubstituteForThePlayersOwnTeam) {
    ProfileWorld p;
    EXPECT_EQ(knockout::slotTeam(p.ctx, 0), "I队");
    EXPECT_EQ(knockout::slotTeam(p.ctx, 7), "B队");
    p.ctx.constants.mySelectedTeam = "C队";
    EXPECT_EQ(knockout::slotTeam(p.ctx, 6), knockout::kSubstituteTeam);
    p.ctx.ko.suddenDeathMatchNumber = 7;  // America index 2, the player's own team
    knockout::prepareSeries(p.ctx);
    EXPECT_EQ(p.ctx.controller.team2Name, "Venezuela");
    EXPECT_EQ(p.ctx.controller.team2, 0);

    // Names are upper-cased and cut to three characters, not three bytes: "abcd" gives "ABC" and
    // "PNG队" loses its last character, while "我方队" passes whole although it takes nine bytes in
    // UTF-8. Shorter names and the empty one are not padded.
    const std::pair<const char*, const char*> names[] = {{"ab", "AB"},     {"abcd", "ABC"},      {"x", "X"},
                                                         {"PNG队", "PNG"}, {"我方队", "我方队"}, {"", ""}};
    for (const auto& [in, out] : names) EXPECT_EQ(knockout::shortName(in), out) << in;
}

TEST(KnockoutRules, AWinOrADrawPaysAndMovesOnALossEndsTheRun) {
    const struct {
        bool won, draw;
        int coins, next, alive;
    } cases[] = {{true, false, 20, 4, 1}, {false, true, 20, 4, 1}, {false, false, 0, 3, 0}};
    for (const auto& c : cases) {
        ProfileWorld p;
        p.ctx.ko.suddenDeathMatchNumber = 3;
        const int start = p.ctx.constants.getCoins();
        MatchOutcome o;
        o.won = c.won;
        o.draw = c.draw;
        const knockout::ResultEffect e = knockout::applyMatchResult(p.ctx, o);
        EXPECT_EQ(e.coins, c.coins);
        EXPECT_EQ(p.ctx.constants.getCoins(), start + c.coins);
        // Only the field in ctx was set to 3, and the fallback here is 1, so the loss row's 3
        // shows that the match number is written to the store even when it does not move.
        EXPECT_EQ(p.store.getInt(keys::SuddenDeathMatchNumber, 1), c.next);
        EXPECT_EQ(p.store.getInt(keys::isSuddenMatchWinner, 1), c.alive);
        knockout::prepareSeries(p.ctx);
        // A loss keeps the match number at 3, so the run's end is told by the separate winner flag
        // and not by the number.
        EXPECT_EQ(knockout::runGoesOn(p.ctx), c.alive == 1);
        EXPECT_EQ(knockout::ladderMessage(p.ctx), c.alive ? "knockout all teams." : "you are knocked out !!!");
    }
}

TEST(KnockoutRules, TheEighthWinEndsTheSeriesWithThePrizeDueOnceAndItsAchievement) {
    ProfileWorld p;
    // Match 8 is slot 7, the last one, so this win has no next opponent to move to.
    p.ctx.ko.suddenDeathMatchNumber = 8;
    MatchOutcome won;
    won.won = true;
    EXPECT_TRUE(knockout::applyMatchResult(p.ctx, won).seriesComplete);
    EXPECT_EQ(p.store.getInt(keys::WINKNOCKOUT, 0), 1);
    // Nothing in this test marks the prize as due, so applyMatchResult must have done it. Taking
    // the prize clears the mark, which is why the second call returns false.
    EXPECT_TRUE(rewards::takeVictoryPrize(p.ctx, GameMode::KNOCKOUT));
    EXPECT_FALSE(rewards::takeVictoryPrize(p.ctx, GameMode::KNOCKOUT));
    p.ctx.ko.LoadSuddenDeathTournament();
    knockout::prepareSeries(p.ctx);
    EXPECT_TRUE(knockout::seriesWon(p.ctx));
    EXPECT_EQ(knockout::ladderMessage(p.ctx), "congratulations!!! you win the tournament.");
}

TEST(KnockoutRules, AReplayCostsItsPriceAndReplaysTheSameOpponentOrChangesNothing) {
    for (const int coins : {99, 100, 250}) {
        ProfileWorld p;
        p.store.setInt(keys::COINS_KEY, coins);
        p.ctx.ko.suddenDeathMatchNumber = 4;
        MatchOutcome won;
        won.won = true;
        // The win's coins arrive before the price is checked: 99 becomes 119, enough for the
        // replay, which leaves 19. In the same way 100 leaves 20 and 250 leaves 170.
        knockout::applyMatchResult(p.ctx, won);  // +20, on to opponent 5
        const bool bought = knockout::buyReplay(p.ctx);
        EXPECT_EQ(bought, coins + 20 >= 100);
        EXPECT_EQ(p.ctx.constants.getCoins(), bought ? coins + 20 - 100 : coins + 20);
        // Buying steps the match number back from 5 to 4, so the opponent just beaten is met
        // again.
        EXPECT_EQ(p.ctx.ko.suddenDeathMatchNumber, bought ? 4 : 5);
    }
}

TEST(KnockoutRules, TheLadderDrawNeverYieldsTheExcludedCodesOrThePlayersTeam) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        ProfileWorld p(seed);
        // Odd seeds play as SUN and even ones as 我方队, so the player's own team is checked under
        // two names with 100 draws each.
        p.ctx.constants.mySelectedTeam = seed % 2 ? "SUN" : "我方队";
        p.ctx.modes.KnockoutRandomTeamSelection();
        const std::vector<std::string>& drawn = *p.ctx.constants.knockoutPlayingTeams;
        ASSERT_EQ(drawn.size(), 3u);
        for (const std::string& code : drawn) {
            for (const char* excluded : {"PAC", "MVK", "6ERS"}) EXPECT_NE(code, excluded);
            EXPECT_NE(code, p.ctx.constants.mySelectedTeam);
            // Each code is counted across the whole draw, itself included, so a count of 1 means
            // that the three teams are distinct.
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), code), 1);
        }
    }
}
