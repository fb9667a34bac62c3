// The tournament's rules: the field, the order of the table and its pairings, ties on the most
// points, and a whole tournament's coins, prize and end.
#include "competitions/tournament/tournament_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../../profile/profile_world.h"
#include "profile/competition_rewards.h"
#include "profile/keys.h"

namespace {

// Runs the tournament rules on hand-built tables and on drawn fields, from choosing the teams to
// paying the last match. row builds a team with only its name, points and slot set, so a test can
// lay out the exact table it needs. A whole tournament follows a fixed order: the standings are
// prepared once, then each match chooses its opponent before its result is applied. Everything is
// kept in the shared GameConstants, and the seeded random source makes each run repeatable.
tournamentTeam row(const std::string& name, int points, int slot = 0) {
    return tournamentTeam(name, points, slot, false, 0, 0, 0, false);
}

}  // namespace

TEST(TournamentRules, TheFieldIsTheTeamAndNineOtherClubsNeverTheTeamItself) {
    for (const char* me : {"我方队", "RCK", "6ERS"}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            ProfileWorld p(seed);
            p.ctx.constants.mySelectedTeam = me;
            tournament::tournamentRandomTeamSelection(p.ctx, p.random);
            const auto& teams = p.ctx.constants.tournamentPlayingTeams;
            ASSERT_EQ(teams.size(), 10u);
            EXPECT_EQ(teams[0].name, me);
            EXPECT_EQ(teams[0].matchNumber, tournament::kPlayerSlot);
            // Duplicates fall together in the set, so nine names at the end prove nine different
            // clubs.
            std::set<std::string> names;
            for (std::size_t i = 1; i < teams.size(); ++i) {
                EXPECT_NE(teams[i].name, me);
                // Opponents are numbered from 0 after the player's entry: teams[1] has slot 0 and
                // teams[9] slot 8.
                EXPECT_EQ(teams[i].matchNumber, static_cast<int>(i) - 1);
                names.insert(teams[i].name);
            }
            EXPECT_EQ(names.size(), 9u) << "nine different opponents";
        }
    }
}

// The other eight teams meet their neighbours in the table (the player's match taken out); the
// first of each pair never wins, and each pair hands out two points.
TEST(TournamentRules, TheOtherMatchesPairNeighboursAndTheFirstOfAPairNeverWins) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        ProfileWorld p(seed);
        GameConstants& c = p.ctx.constants;
        c.mySelectedTeam = "ME";
        c.tournamentOppenentTeam = "OPP";
        // ME and OPP stand between the others on purpose. Only when both are taken out do A and B,
        // then C and D, become neighbours.
        c.tournamentPlayingTeams = {row("A", 0), row("ME", 0), row("B", 1), row("C", 1), row("OPP", 2),
                                    row("D", 2), row("E", 3),  row("F", 3), row("G", 4), row("H", 5)};
        tournament::assigntournamentPointsToOtherTeams(p.ctx, p.random);
        // Looks a team up by name because the table is sorted again after the points are given. It
        // returns a copy, and the name must be in the table.
        auto find = [&](const std::string& n) {
            return *std::find_if(c.tournamentPlayingTeams.begin(), c.tournamentPlayingTeams.end(),
                                 [&](const tournamentTeam& t) { return t.name == n; });
        };
        // The player and the opponent keep their points here, since their own match is not scored
        // by this step.
        EXPECT_EQ(find("ME").pointss, 0);
        EXPECT_EQ(find("OPP").pointss, 2);
        const std::pair<const char*, const char*> pairs[] = {{"A", "B"}, {"C", "D"}, {"E", "F"}, {"G", "H"}};
        // The points of A to H before the matches, in the order of the pairs: A 0 and B 1, C 1 and
        // D 2, and so on.
        const int before[] = {0, 1, 1, 2, 3, 3, 4, 5};
        int k = 0;
        for (const auto& [first, second] : pairs) {
            const tournamentTeam a = find(first), b = find(second);
            EXPECT_EQ(a.win, 0) << first << " is first of its pair";
            // The first declaration is finished before the second starts, so gotA uses the first
            // team's old points and gotB the next entry.
            const int gotA = a.pointss - before[k++], gotB = b.pointss - before[k++];
            EXPECT_EQ(gotA + gotB, 2);
            // Just two outcomes are allowed: a draw with one point each, or a loss for the first
            // and two points for the second.
            EXPECT_TRUE((gotA == 1 && a.draw == 1 && b.draw == 1) || (gotA == 0 && a.lose == 1 && b.win == 1));
        }
        // The table runs from the fewest points to the most, so the leaders stand at the end.
        EXPECT_TRUE(std::is_sorted(c.tournamentPlayingTeams.begin(), c.tournamentPlayingTeams.end(),
                                   [](const auto& x, const auto& y) { return x.pointss < y.pointss; }));
    }
}

TEST(TournamentRules, EveryTeamOnTheMostPointsWinsThePlayerIncluded) {
    // Points alone decide, wherever a team stands in the table. With 9, 8 and 9 the player misses
    // by one point, and with all on zero every team wins.
    const struct {
        std::vector<tournamentTeam> table;
        std::set<std::string> winners;
        bool playerWins;
    } cases[] = {
        {{row("A", 3), row("ME", 9), row("B", 7)}, {"ME"}, true},
        {{row("A", 9), row("ME", 9), row("B", 7)}, {"A", "ME"}, true},
        {{row("A", 9), row("ME", 8), row("B", 9)}, {"A", "B"}, false},
        {{row("A", 0), row("ME", 0)}, {"A", "ME"}, true},
    };
    for (const auto& c : cases) {
        ProfileWorld p;
        p.ctx.constants.mySelectedTeam = "ME";
        p.ctx.constants.tournamentPlayingTeams = c.table;
        std::set<std::string> got;
        for (const tournamentTeam& t : tournament::TournamentWinners(c.table)) got.insert(t.name);
        EXPECT_EQ(got, c.winners);
        EXPECT_EQ(tournament::playerWins(p.ctx), c.playerWins);
    }
}

TEST(TournamentRules, TheNextOpponentIsTheLowestPlacedNotYetMetAndAMatchMarksIt) {
    ProfileWorld p;
    GameConstants& c = p.ctx.constants;
    c.mySelectedTeam = "ME";
    c.tournamentPlayingTeams = {row("ME", 0), row("A", 0), row("B", 2), row("C", 4)};
    // ME is the lowest but cannot meet itself, and A is marked as met, which leaves B as the
    // lowest one free.
    c.tournamentPlayingTeams[1].alreadyPlayedWithHost = true;
    EXPECT_EQ(tournament::chooseNextOpponent(p.ctx), "B");
    EXPECT_EQ(p.ctx.controller.team2Name, "B");
    // No match is played between these calls, so choosing B is already enough to move on to C.
    EXPECT_EQ(tournament::chooseNextOpponent(p.ctx), "C");
    // None left: the last one again.
    EXPECT_EQ(tournament::chooseNextOpponent(p.ctx), "C");
}

// Nine results in a row, as the result screen applies them: 20 / 10 / 0 coins a match, the
// prize due once when the player tops the table, the tournament reset and the mode locked.
TEST(TournamentRules, AWholeTournamentPaysEachMatchThenEndsLockedWithThePrizeDueOnce) {
    for (const bool draws : {false, true}) {
        ProfileWorld p;
        GameConstants& c = p.ctx.constants;
        // Unlocked first, so that the locked mode at the end is a real change.
        c.unLockTournament();
        // Read before any match, because the coins paid are checked as a difference from this
        // balance.
        const int start = c.getCoins();
        tournament::prepareStandings(p.ctx, p.random);
        int coins = 0;
        tournament::ResultEffect last;
        for (int k = 0; k < GameConstants::tournamentTotalMatches; ++k) {
            tournament::chooseNextOpponent(p.ctx);
            MatchOutcome o;
            o.won = !draws;
            o.draw = draws;
            // Each match overwrites the effect, so after the loop it holds the ninth, the one with
            // the final standings.
            last = tournament::applyMatchResult(p.ctx, o, p.random);
            coins += last.coins;
            EXPECT_EQ(last.lastMatch, k == 8);
        }
        // Nine draws at 10 coins make 90 and nine wins at 20 make 180.
        EXPECT_EQ(coins, draws ? 90 : 180);
        EXPECT_EQ(c.getCoins(), start + coins);
        // The live table is empty once the tournament has ended, so the final places can only be
        // read from the effect.
        ASSERT_EQ(last.finalStandings.size(), 10u);
        const tournamentTeam& me = *std::find_if(last.finalStandings.begin(), last.finalStandings.end(),
                                                 [&](const tournamentTeam& t) { return t.name == c.mySelectedTeam; });
        EXPECT_EQ(me.pointss, draws ? 9 : 18);
        const std::vector<tournamentTeam> winners = tournament::TournamentWinners(last.finalStandings);
        // Nine draws may or may not top the table, depending on the other results. The flag is
        // therefore compared with winners worked out from the standings.
        EXPECT_EQ(last.playerWon, std::any_of(winners.begin(), winners.end(),
                                              [&](const tournamentTeam& t) { return t.name == me.name; }));
        EXPECT_FALSE(c.isTournamentUnlock());
        EXPECT_TRUE(c.tournamentPlayingTeams.empty());
        EXPECT_EQ(c.tournamentMatchNumber, 0);
        // The first claim succeeds only if the player won. The second must fail in both cases,
        // since claiming uses up the prize.
        EXPECT_EQ(rewards::takeVictoryPrize(p.ctx, GameMode::TOURNAMENT), last.playerWon);
        EXPECT_FALSE(rewards::takeVictoryPrize(p.ctx, GameMode::TOURNAMENT)) << "due once";
        if (!draws) {
            // Each opponent has lost to the player once, so it can gain at most 8 x 2 = 16 points
            // against the player's 18.
            EXPECT_TRUE(last.playerWon) << "nine wins top any table";
        }
    }
}
