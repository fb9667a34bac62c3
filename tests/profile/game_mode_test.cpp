// The knockout ladder's titles and opponent draw.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "profile_world.h"

namespace {

// The nine codes the draw may hand out. The tests below count on this exact set: a ladder holding
// all nine must end the draw, and one holding eight must leave a single possible pick.
const std::vector<std::string> kDrawable = {"RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN"};

bool isDrawable(const std::string& code) {
    return std::find(kDrawable.begin(), kDrawable.end(), code) != kDrawable.end();
}

TEST(ProfileKnockout, MatchTitles) {
    struct Case {
        int match;
        const char* title;
        bool logged;
    };
    // Matches 0 to 2 have titles. Numbers on either side, 3 and -1, give an empty title and must
    // also leave a line in the log.
    const std::vector<Case> cases = {
        {0, "First Round", false}, {1, "Semi Final", false}, {2, "Final", false}, {3, "", true}, {-1, "", true},
    };
    for (const Case& tc : cases) {
        // Created anew for each case, so a line logged for match 3 cannot count towards another
        // case.
        engine::LogCapture log;
        EXPECT_EQ(GameModeManager::KnockoutMatchTitle(tc.match), tc.title) << tc.match;
        EXPECT_EQ(!log.lines().empty(), tc.logged) << tc.match;
    }
}

// Runs 3 own teams over 60 seeds, 180 draws in all. "MyTeam" is not a drawable code, so all nine
// remain possible; with "RCK" or "SUN" as the own team only eight do.
TEST(ProfileKnockout, DrawOnAnEmptyLadderGivesThreeDistinctAllowedOpponents) {
    for (const char* own : {"MyTeam", "RCK", "SUN"}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            ProfileWorld w(seed);
            w.ctx.constants.mySelectedTeam = own;
            engine::LogCapture log;

            w.ctx.modes.KnockoutRandomTeamSelection();

            ASSERT_TRUE(w.ctx.constants.knockoutPlayingTeams.has_value());
            const std::vector<std::string>& ladder = *w.ctx.constants.knockoutPlayingTeams;
            ASSERT_EQ(ladder.size(), 3u) << "seed " << seed;
            // A set drops duplicates, so a size of 3 means that no code was drawn twice.
            EXPECT_EQ(std::set<std::string>(ladder.begin(), ladder.end()).size(), 3u) << "seed " << seed;
            for (const std::string& code : ladder) {
                EXPECT_TRUE(isDrawable(code)) << code << " seed " << seed;  // never PAC, MVK, 6ERS
                EXPECT_NE(code, own) << "seed " << seed;
                // Each accepted opponent is announced exactly once.
                EXPECT_EQ(log.count(std::string(own) + " VS " + code), 1) << "seed " << seed;
            }
        }
    }
}

TEST(ProfileKnockout, DrawIsReplayedBySeed) {
    ProfileWorld a(42), b(42);
    a.ctx.modes.KnockoutRandomTeamSelection();
    b.ctx.modes.KnockoutRandomTeamSelection();
    EXPECT_EQ(a.ctx.constants.knockoutPlayingTeams, b.ctx.constants.knockoutPlayingTeams);
}

// A reset optional is a different state from an empty ladder: the draw has to create the vector
// before it can append to it.
TEST(ProfileKnockout, DrawCreatesAMissingLadder) {
    ProfileWorld w;
    w.ctx.constants.knockoutPlayingTeams.reset();
    w.ctx.modes.KnockoutRandomTeamSelection();
    ASSERT_TRUE(w.ctx.constants.knockoutPlayingTeams.has_value());
    EXPECT_EQ(w.ctx.constants.knockoutPlayingTeams->size(), 3u);
}

// The draw fills the ladder up to three but adds one even when it is already that long: 2 codes
// become 3, 3 become 4, 5 become 6 and 8 become 9.
TEST(ProfileKnockout, DrawAlwaysAppendsAtLeastOne) {
    struct Case {
        std::vector<std::string> before;
        std::size_t after;
    };
    const std::vector<Case> cases = {
        {{"RCK", "WAR"}, 3},
        {{"RCK", "WAR", "SUN"}, 4},
        {{"RCK", "WAR", "SUN", "BUL", "KNC"}, 6},
        // One code left: it must be found, however long the draw takes.
        {{"RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR"}, 9},
    };
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        for (const Case& tc : cases) {
            ProfileWorld w(seed);
            w.ctx.constants.knockoutPlayingTeams = tc.before;

            w.ctx.modes.KnockoutRandomTeamSelection();

            const std::vector<std::string>& ladder = *w.ctx.constants.knockoutPlayingTeams;
            ASSERT_EQ(ladder.size(), tc.after) << "seed " << seed;
            // Compares only the first codes, as many as the ladder had before. The size assertion
            // above must come first, since this form of std::equal does not check the length of
            // the second range.
            EXPECT_TRUE(std::equal(tc.before.begin(), tc.before.end(), ladder.begin())) << "kept in order";
            EXPECT_EQ(std::set<std::string>(ladder.begin(), ladder.end()).size(), ladder.size());
            for (const std::string& code : ladder) EXPECT_TRUE(isDrawable(code)) << code;
        }
    }
}

TEST(ProfileKnockout, DrawStopsWhenNoOpponentIsLeft) {
    struct Case {
        const char* own;
        std::vector<std::string> before;
    };
    // Both cases use up all nine codes: the first has them all on the ladder, the second has eight
    // there and the ninth, RCK, is the player's own team.
    const std::vector<Case> cases = {
        {"MyTeam", kDrawable},
        {"RCK", {"BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN"}},
    };
    for (const Case& tc : cases) {
        ProfileWorld w;
        w.ctx.constants.mySelectedTeam = tc.own;
        w.ctx.constants.knockoutPlayingTeams = tc.before;
        engine::LogCapture log;

        w.ctx.modes.KnockoutRandomTeamSelection();  // must return, not spin

        EXPECT_EQ(*w.ctx.constants.knockoutPlayingTeams, tc.before) << tc.own;
        EXPECT_EQ(log.count("no opponent left"), 1) << tc.own;
    }
}

}  // namespace
