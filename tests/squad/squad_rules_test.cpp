// The squad's rules: drawing a first squad, fatigue, the skill pack, the line-up's performance
// and markers, and the manager's advice after each result.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "profile/team_catalogue.h"
#include "squad/squad_rules.h"

namespace {

// Name and number are fixed, since the tests using this helper look at the skills alone.
TeamManagement player(float a, float d, float p, float b) { return TeamManagement("01", "A", a, d, p, b); }

// Exact comparison is sound here because the skills are small whole numbers, which a float holds
// without rounding.
void expectSkills(const TeamManagement& got, float a, float d, float p, float b) {
    EXPECT_EQ(got.Aggression, a);
    EXPECT_EQ(got.Dribling, d);
    EXPECT_EQ(got.Physical, p);
    EXPECT_EQ(got.BallControl, b);
}

TEST(SquadRules, NewSquadDrawsStartersAndBenchInTheirRangesWithRosterNames) {
    // The fixed seed makes a failure repeatable, and 200 draws from the same generator give the
    // range limits many chances to be broken.
    engine::Random random(11);
    for (int round = 0; round < 200; ++round) {
        const auto squad = squad::drawNewSquad(random);
        ASSERT_EQ(squad.size(), 10u);
        for (size_t i = 0; i < squad.size(); ++i) {
            const TeamManagement& p = squad[i];
            // Names and numbers are taken by position in the catalogue. Only the skills are
            // random.
            EXPECT_EQ(p.PlayerName, catalogue::getArrayOfPlayers[i]);
            EXPECT_EQ(p.ShirtNumber, catalogue::getNumberOfPlayers[i]);
            const bool starter = i < 5;
            // Both ends of the range are allowed, and the last condition rejects fractions: 49
            // passes for 30 to 49, but 49.5 does not.
            auto in = [](float v, float lo, float hi) { return v >= lo && v <= hi && v == static_cast<int>(v); };
            EXPECT_TRUE(in(p.Aggression, starter ? 30 : 50, starter ? 49 : 59)) << i << " " << p.Aggression;
            EXPECT_TRUE(in(p.Dribling, starter ? 40 : 50, starter ? 59 : 59)) << i;
            EXPECT_TRUE(in(p.Physical, starter ? 40 : 60, starter ? 59 : 69)) << i;
            EXPECT_TRUE(in(p.BallControl, starter ? 40 : 55, starter ? 59 : 69)) << i;
        }
    }
}

// A skill of 40 or more loses 5 and a lower one is left alone, so the smallest result of a drop is
// 40 - 5 = 35. On the second pass 37, 39 and 35 are all under the limit and stay, while 50 falls
// to 45.
TEST(SquadRules, FatigueLowersSkillsFromFortyByFiveAndNeverBelowThirtyFive) {
    expectSkills(squad::tiredRecord(player(42, 39, 40, 55)), 37, 39, 35, 50);
    const TeamManagement twice = squad::tiredRecord(squad::tiredRecord(player(42, 39, 40, 55)));
    expectSkills(twice, 37, 39, 35, 45);
}

// A skill of 90 or less gains 10 and a higher one stays. The largest result of a pack is therefore
// 90 + 10 = 100, and 91 is never pushed to 101.
TEST(SquadRules, SkillPackRaisesSkillsUpToNinetyByTenAndStopsAtAHundred) {
    expectSkills(squad::upgradedRecord(player(95, 88, 90, 91)), 95, 98, 100, 91);
    EXPECT_FALSE(squad::packWouldChangeNothing(player(95, 88, 90, 91)));
    EXPECT_TRUE(squad::packWouldChangeNothing(player(91, 95, 100, 99)));
    // A player at 90 everywhere gets no button, yet a pack would still train him.
    EXPECT_TRUE(squad::fullyTrained(player(90, 90, 90, 90)));
    // The two questions differ exactly at 90: fullyTrained already counts it as the top, while the
    // pack still raises it to 100. Using one in place of the other would change either the button
    // or the charge.
    EXPECT_FALSE(squad::packWouldChangeNothing(player(90, 90, 90, 90)));
}

TEST(SquadRules, SwapExchangesExactlyTwoEntriesAndIgnoresBadIndexes) {
    std::vector<TeamManagement> list;
    // Each entry carries its own index as number and skills, so an entry that moved or was
    // overwritten is noticed at once.
    for (int i = 0; i < 10; ++i) list.push_back(TeamManagement(std::to_string(i), "P", i, i, i, i));
    const auto after = squad::swapped(list, 2, 7);
    for (size_t i = 0; i < list.size(); ++i) {
        // This gives the place each entry should have come from: slot 2 from 7, slot 7 from 2, and
        // all others from themselves.
        const size_t from = i == 2 ? 7 : i == 7 ? 2 : i;
        EXPECT_EQ(after[i], list[from]) << i;
    }
    // Index 10 is one past the end of ten entries and -1 lies before the start. Either one makes
    // the whole swap a no-op, even though the other index is valid.
    EXPECT_EQ(squad::swapped(list, 2, 10), list);
    EXPECT_EQ(squad::swapped(list, -1, 3), list);
}

TEST(SquadRules, PerformanceIsTheStartersMeanAndOnlyTheFirstThreeTiredGetAMarker) {
    std::vector<TeamManagement> view{player(40, 40, 40, 40), player(80, 80, 80, 80), player(45, 45, 45, 45),
                                     player(30, 30, 30, 30), player(49, 49, 49, 49), player(20, 20, 20, 20),
                                     player(60, 60, 60, 60)};
    // The view has seven entries, but the mean takes the first five: 2.44 / 5 = 0.488. Entry 5,
    // with 20s, is tired yet gets no marker because he is on the bench. Entry 4 is tired too, but
    // three starters before him have used up the markers.
    const squad::LineUpStatus s = squad::lineUpStatus(view);
    EXPECT_NEAR(s.performance, (0.40f + 0.80f + 0.45f + 0.30f + 0.49f) / 5.0f, 1e-5f);
    EXPECT_EQ(s.tired, (std::vector<bool>{true, false, true, true, true, true, false}));
    EXPECT_EQ(s.marker, (std::vector<bool>{true, false, true, true, false, false, false}));
}

TEST(SquadRules, AdviceFollowsTheResultAndTheLosingStreak) {
    using W = GameConstants::Winner;
    // A draw counts as a loss for the streak, and only a win sets it back to 0. The three-defeats
    // line appears at 3 and 6. From 7 on the advice is to train, and the row ending at 12 shows
    // that later multiples of three do not bring the other line back.
    const std::string worrying = "这是一个令人担忧的时间,由最熟练的球员替补球员";
    const std::string three = "我们已经三连败了,现在必须改变我们的策略";
    const std::string train = "训练球员以提高他们的技能";
    struct Case {
        W winner;
        int streakBefore;
        int streakAfter;
        std::string advice;
    } cases[] = {
        {W::PLAYER, 4, 0, "你的队员们看起来累了,让我们换人吧"},
        {W::AI, 0, 1, "这是第一次失利,让我们看看球队的阵容"},
        {W::DRAW, 0, 1, "这是第一次失利,让我们看看球队的阵容"},
        {W::AI, 1, 2, worrying},
        {W::AI, 2, 3, three},
        {W::AI, 3, 4, worrying},
        {W::DRAW, 4, 5, worrying},
        {W::AI, 5, 6, three},
        {W::AI, 6, 7, train},
        {W::AI, 11, 12, train},
    };
    for (const Case& c : cases) {
        // adviceAfterMatch changes the streak it is given, so it works on a copy and the row keeps
        // its starting value for the failure message.
        int streak = c.streakBefore;
        EXPECT_EQ(squad::adviceAfterMatch(c.winner, streak), c.advice) << c.streakBefore;
        EXPECT_EQ(streak, c.streakAfter);
    }
}

}  // namespace
