// The world cup's rules: the sixteen teams, group qualification (second place qualifies too),
// the other groups' results, the knockout table and the final's prize.
#include "competitions/worldcup/worldcup_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "../../profile/profile_world.h"
#include "profile/competition_rewards.h"

namespace {

// Fills from slot 0 in list order, so four values cover the player's team and the three others of
// group A. Only pointss is written: win, lose and draw counts stay as they were, and so do the
// other groups. The index is not checked, so the list must not be longer than wcPlayingTeams.
void setPoints(GameContext& ctx, std::initializer_list<int> groupA) {
    int i = 0;
    for (int pts : groupA) ctx.wc.wcPlayingTeams[static_cast<std::size_t>(i++)].pointss = pts;
}

}  // namespace

TEST(WorldCupRules, SixteenDifferentTeamsThePlayerFirst) {
    for (const char* me : {"我方队", "WAR", "SPR"}) {
        ProfileWorld p;
        p.ctx.constants.mySelectedTeam = me;
        const std::vector<std::string> teams = worldcup::teamLineUp(p.ctx);
        ASSERT_EQ(teams.size(), 16u);
        EXPECT_EQ(teams[0], me);
        // A set drops repeats, so a selected team that also kept its usual place further down the
        // line-up would leave 15 names here instead of 16.
        EXPECT_EQ(std::set<std::string>(teams.begin(), teams.end()).size(), 16u) << me;
    }
}

// Group A's top two go through; the player second behind another team takes the first slot.
TEST(WorldCupRules, TheTopTwoOfGroupAQualifySecondPlaceIncluded) {
    // The last two rows fix the tie rule: on equal points the draw order decides, so with 4, 4, 4,
    // 0 the player and "BUL" go through and the third team does not.
    const struct {
        std::initializer_list<int> points;  // group A in draw order, the player first
        bool qualified;
        const char* other;  // the group's other qualifier
    } cases[] = {{{6, 4, 2, 0}, true, "BUL"},
                 {{4, 6, 2, 0}, true, "BUL"},
                 {{2, 6, 4, 0}, false, ""},
                 {{4, 4, 4, 0}, true, "BUL"},
                 {{0, 0, 0, 0}, true, "BUL"}};
    for (const auto& c : cases) {
        ProfileWorld p;
        worldcup::prepareGroupStage(p.ctx);
        // Marks all three group matches as played without playing them; the points set next then
        // stand for the final table.
        p.ctx.wc.wcMatchNumber = 3;
        setPoints(p.ctx, c.points);
        EXPECT_EQ(worldcup::playerQualified(p.ctx), c.qualified);
        const std::vector<std::string> q = worldcup::qualifierNames(p.ctx);
        // The qualifier names are compared only when the player is through, so the empty name in
        // the unqualified row is never used.
        if (!c.qualified) continue;
        EXPECT_EQ(q[0], p.ctx.constants.mySelectedTeam) << "a1 is the player's team";
        EXPECT_EQ(q[4], c.other);
    }
}

TEST(WorldCupRules, AGroupMatchScoresThePlayersPairTheOtherPairAndEveryOtherGroup) {
    // The other results are drawn from p.random, so the totals below have to hold whatever the
    // seed produces.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        ProfileWorld p(seed);
        worldcup::prepareGroupStage(p.ctx);
        for (int k = 0; k < 3; ++k) {
            worldcup::nextGroupOpponent(p.ctx);
            MatchOutcome o;
            o.draw = k == 1;
            // Round 0 is a win, round 1 a draw, and round 2 sets neither flag, which makes it a
            // loss.
            o.won = k == 0;
            worldcup::scoreGroupMatch(p.ctx, o, p.random);
            EXPECT_EQ(p.ctx.wc.wcMatchNumber, k + 1);
        }
        const auto& t = p.ctx.wc.wcPlayingTeams;
        EXPECT_EQ(t[0].pointss, 3);  // a win, a draw, a loss
        int played = 0, points = 0;
        for (const tournamentTeam& team : t) {
            played += team.win + team.lose + team.draw;
            points += team.pointss;
            EXPECT_EQ(team.win + team.lose + team.draw, 3) << team.name << " played three matches";
        }
        // Sixteen teams with three matches each make 48 appearances; a match is counted once for
        // each side.
        EXPECT_EQ(played, 48);
        // Each match hands out two points, draw or not: 24 matches.
        EXPECT_EQ(points, 48);
    }
}

TEST(WorldCupRules, AKnockoutLossEndsTheRunAtTheNextRoundsFirstSlot) {
    ProfileWorld p;
    worldcup::prepareGroupStage(p.ctx);
    p.ctx.wc.wcMatchNumber = 3;
    setPoints(p.ctx, {6, 4, 2, 0});
    p.ctx.modes.mode = GameMode::QUARTERFINAL;
    worldcup::buildKnockoutTables(p.ctx);
    // Kept as a copy, so the expected names stay fixed while the tables are rebuilt after each
    // round.
    const std::vector<std::string> q = p.ctx.wcQualifierNames;
    ASSERT_EQ(worldcup::nextKnockoutOpponent(p.ctx), q[1]);

    MatchOutcome draw;  // a drawn knockout match counts as won
    draw.draw = true;
    // No match is run here, so the opponent's name is filled in by hand before the result is
    // applied.
    p.ctx.controller.team2Name = q[1];
    EXPECT_TRUE(worldcup::applyMatchResult(p.ctx, draw).won);
    worldcup::buildKnockoutTables(p.ctx);
    EXPECT_EQ(worldcup::nextKnockoutOpponent(p.ctx), q[2]) << "the semi-final against c1";

    // Left at its defaults, the outcome is neither won nor drawn and counts as a loss.
    MatchOutcome lost;
    p.ctx.controller.team2Name = q[2];
    EXPECT_FALSE(worldcup::applyMatchResult(p.ctx, lost).won);
    EXPECT_EQ(p.ctx.wc.wcknockoutMatch, 2) << "a loss still counts the round";
    worldcup::buildKnockoutTables(p.ctx);
    EXPECT_EQ(p.ctx.wc.wcFinalTeams[0].name, q[2]);
    EXPECT_FALSE(worldcup::nextKnockoutOpponent(p.ctx).has_value());
}

TEST(WorldCupRules, TheFinalArmsTheCupOrTheRunnerUpPrizeOnce) {
    for (const bool won : {true, false}) {
        ProfileWorld p;
        worldcup::prepareGroupStage(p.ctx);
        p.ctx.wc.wcMatchNumber = 3;
        // The count starts at 0 for the quarter-final and is 1 for the semi-final, so at 2 the
        // next result is the final's.
        p.ctx.wc.wcknockoutMatch = 2;
        p.ctx.controller.team2Name = "PAC";
        MatchOutcome o;
        o.won = won;
        EXPECT_TRUE(worldcup::applyMatchResult(p.ctx, o).finalPlayed);
        EXPECT_EQ(worldcup::stageOf(p.ctx), worldcup::Stage::Finished);
        // The amount is read before the prize is taken, since taking it uses it up.
        EXPECT_EQ(worldcup::finalPrize(p.ctx), won ? 250 : 50);
        EXPECT_EQ(rewards::takeVictoryPrize(p.ctx, GameMode::QUARTERFINAL), won);
        EXPECT_EQ(rewards::takeRunnerUpPrize(p.ctx), !won);
        // Both calls return false on a second try, so neither prize can be collected twice. The
        // runner-up call runs only when the victory call has returned false.
        EXPECT_FALSE(rewards::takeVictoryPrize(p.ctx, GameMode::QUARTERFINAL) || rewards::takeRunnerUpPrize(p.ctx));
    }
}
