// The headless match runner: its command line, its determinism and what a whole match played by
// the autopilot shows about the match rules.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/simulate_command.h"
#include "app/simulate_competitions.h"
#include "engine/core/world.h"
#include "profile/game_context.h"

namespace {

TEST(SimulateCommand, ParsesItsOptionsAndRefusesBadOnes) {
    std::string error;
    auto o =
        parseSimulateArgs({"--mode", "quick", "--matches", "3", "--seed", "42", "--strength", "13", "--json"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, "quick");
    EXPECT_EQ(o->matches, 3);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->strength, 13);
    EXPECT_TRUE(o->json);

    auto defaults = parseSimulateArgs({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->matches, 1);
    EXPECT_FALSE(defaults->strength.has_value());

    const std::vector<std::vector<std::string>> bad = {
        {"--mode", "league"}, {"--mode"},           {"--matches", "0"},   {"--matches", "2x"},
        {"--seed", "-1"},     {"--strength", "14"}, {"--strength", "-1"}, {"--frames", "10"},
    };
    for (const auto& args : bad) {
        error.clear();
        EXPECT_FALSE(parseSimulateArgs(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }

    std::ostringstream out;
    EXPECT_EQ(runSimulateCommand({"--matches", "nope"}, out), 2);
    EXPECT_TRUE(out.str().empty());
}

TEST(SimulateCommand, SameSeedPrintsTheSameBytesAndTheDefaultStrengthIsRowEight) {
    SimulateOptions o;
    o.mode = "tournament";
    o.frameLimit = 2400;  // 40 s of play is enough to diverge if anything were unseeded
    const std::string a = matchReportJson(simulateMatch(o, 11));
    const std::string b = matchReportJson(simulateMatch(o, 11));
    EXPECT_EQ(a, b);
    EXPECT_NE(a.find("\"strength\":8"), std::string::npos) << a;
    for (const char* key :
         {"\"seed\":11", "\"mode\":\"tournament\"", "\"score\":[", "\"rounds\":[", "\"baskets\":{\"human\":{\"two\":",
          "\"computer\":{\"two\":", "\"throw_ins\":", "\"possession_changes\":", "\"frames\":2400"}) {
        EXPECT_NE(a.find(key), std::string::npos) << key << " missing from " << a;
    }
}

// One whole tournament match on the shortest clock, with the trace of what happened.
TEST(SimulateCommand, WholeMatchPlaysByTheRules) {
    SimulateOptions o;
    o.mode = "tournament";
    o.timeSetting = 1;
    o.trace = true;
    std::vector<int> roundNumbers;
    o.onFrame = [&](engine::World& world, std::int64_t) {
        const int n = GameContext::of(world).constants.CURRENT_ROUND_NUMBER;
        if (roundNumbers.empty() || roundNumbers.back() != n) roundNumbers.push_back(n);
    };
    const MatchReport r = simulateMatch(o, 5);

    ASSERT_TRUE(r.finished) << "stopped after " << r.frames << " frames";
    EXPECT_EQ(roundNumbers, (std::vector<int>{0, 2, 3, 4, 5}));
    ASSERT_EQ(r.rounds.size(), 4u);
    EXPECT_EQ(r.rounds.back(), std::make_pair(r.scoreHuman, r.scoreComputer));
    for (size_t i = 1; i < r.rounds.size(); ++i) {
        EXPECT_GE(r.rounds[i].first, r.rounds[i - 1].first);
        EXPECT_GE(r.rounds[i].second, r.rounds[i - 1].second);
    }
    EXPECT_EQ(r.human.points(), r.scoreHuman);
    EXPECT_EQ(r.computer.points(), r.scoreComputer);
    EXPECT_GT(r.scoreHuman + r.scoreComputer, 0);

    // After a basket the next restart is a throw-in from the base line (unless the round ends
    // first); after the ball leaves the court the throw-in is taken from where the zone put it.
    using K = MatchTraceEvent::Kind;
    int baskets = 0;
    for (size_t i = 0; i < r.trace.size(); ++i) {
        const MatchTraceEvent& e = r.trace[i];
        if (e.kind != K::Basket && e.kind != K::OutOfPlay) continue;
        auto next =
            std::find_if(r.trace.begin() + static_cast<long>(i) + 1, r.trace.end(),
                         [](const MatchTraceEvent& n) { return n.kind == K::ThrowIn || n.kind == K::RoundEnd; });
        if (next == r.trace.end() || next->kind == K::RoundEnd) continue;
        if (e.kind == K::Basket) {
            ++baskets;
            EXPECT_TRUE(next->baseLine) << "basket at frame " << e.frame;
        } else {
            EXPECT_NEAR(next->where.x, e.where.x, 1e-3f) << "ball out at frame " << e.frame;
            EXPECT_NEAR(next->where.z, e.where.z, 1e-3f) << "ball out at frame " << e.frame;
        }
    }
    EXPECT_GT(baskets, 0);
    EXPECT_EQ(std::count_if(r.trace.begin(), r.trace.end(), [](const auto& e) { return e.kind == K::RoundEnd; }), 4);
}

}  // namespace

// Whole competitions through the competitions' rules: the same seed gives the same line (checked
// on the short one, the knockout), and the line names every match, the end and the coins.
namespace {

// One whole competition on the shortest clock, as one JSON line with its matches, coins and outcome.
std::string wholeCompetitionLine(const char* mode) {
    SimulateOptions o;
    o.mode = mode;
    o.timeSetting = 1;
    const std::string line = simulateCompetition(o, 3);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    for (const char* key : {"\"matches\":[{\"stage\":", "\"opponent\":", "\"coins\":{\"fee\":", "\"outcome\":"})
        EXPECT_NE(line.find(key), std::string::npos) << key;
    return line;
}

}  // namespace

// Split by mode so that each stays well inside a test's time limit under the sanitizers.
TEST(SimulateCompetitions, AWholeKnockoutSeriesIsOneLineTheSameForTheSameSeed) {
    SimulateOptions o;
    o.mode = "knockout";
    o.timeSetting = 1;
    EXPECT_EQ(wholeCompetitionLine("knockout"), simulateCompetition(o, 3));
}

TEST(SimulateCompetitions, AWholeTournamentIsOneLineOfNineMatchesEndingLocked) {
    const std::string a = wholeCompetitionLine("tournament");
    EXPECT_NE(a.find("\"mode_locked\":true"), std::string::npos);
    EXPECT_NE(a.find("\"stage\":\"match 9\""), std::string::npos) << "nine matches";
}
