// The round summary over the real match: it freezes play and shows the goals, its continue button
// plays the next round, and after the last round it hands over to the line-up.
#include <gtest/gtest.h>

#include "competitions/results/summary_menu.h"
#include "match/hud_fixture.h"
#include "match/rules/strength_table.h"
#include "menus/screen_fixture.h"

namespace {

using hud_test::HudScene;
using Winner = GameConstants::Winner;

struct SummaryScene : HudScene {
    explicit SummaryScene(GameMode mode = GameMode::QUICK_MATCH, int strengthRow = 8) : HudScene(mode) {
        applyOpponentStrength(TeamManagementScript::of(world), strengthRow);
        screen_test::standInScenes(world);
        registerSummaryMenu(world);
    }
    // The match's own round end, as the clock triggers it.
    void endRound(int nextRound, int own = 0, int other = 0) {
        // The goals must be in place before the round is announced, because the summary shows and
        // judges them. nextRound is the round about to start, so passing 2 ends round 1.
        game().score_local = own;
        game().score_visiting = other;
        game().notifyRoundUpInHUD(nextRound);
        tick();
    }
    engine::GameObject* summary() { return screen_test::objectNamed(world, "SummaryMenu"); }
    std::string title() { return text("Title"); }
    // Needs an open summary, since the button is dereferenced before the click. A failed ASSERT
    // leaves only this helper, so the calling test carries on.
    void clickContinue() { ASSERT_TRUE(ui.click(*screen_test::objectNamed(world, "ContinueButton"))); }
};

TEST(SummaryMenu, RoundEndFreezesPlayShowsTheGoalsAndContinuePlaysTheNextRound) {
    SummaryScene s;
    s.ctx.controller.team2Name = "NZL";
    // Taken before the round end, so the later check measures the change and does not depend on
    // the fixture's starting count.
    const int roundsBefore = s.game().roundCount;
    s.endRound(2, 6, 4);
    ASSERT_NE(s.summary(), nullptr);
    EXPECT_EQ(s.world.timeScale(), 0.0f);
    EXPECT_FALSE(s.shown("MobileJoystick"));
    EXPECT_EQ(s.title(), "轮 1");
    EXPECT_EQ(s.text("Goals1"), "6");
    EXPECT_EQ(s.text("Goals2"), "4");
    EXPECT_EQ(s.text("Name2"), "NZL");
    EXPECT_TRUE(screen_test::objectNamed(s.world, "Content")->activeSelf());

    // Play resumes within the click itself, so the clock and joystick are checked without a tick.
    // The summary object goes only with the tick below.
    s.clickContinue();
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_TRUE(s.shown("MobileJoystick"));
    EXPECT_EQ(s.game().roundCount, roundsBefore + 1) << "the teams swapped sides";
    s.tick();
    EXPECT_EQ(s.summary(), nullptr);
    EXPECT_EQ(screen_test::objectNamed(s.world, "PlayerLineUpMenu"), nullptr);
}

TEST(SummaryMenu, TitlesCountTheRoundsOfTheMatch) {
    struct Case {
        GameMode mode;
        int row;  // row 5 plays two rounds in a quick match
        std::vector<std::string> titles;
    };
    // Row 5 appears twice: it gives two rounds in a quick match but four in a tournament, so the
    // row's short length counts in the quick match only.
    const Case cases[] = {
        {GameMode::QUICK_MATCH, 5, {"轮 1", "总结"}},
        {GameMode::QUICK_MATCH, 8, {"轮 1", "轮 2", "轮 3", "总结"}},
        {GameMode::TOURNAMENT, 5, {"轮 1", "轮 2", "轮 3", "总结"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.row);
        SummaryScene s(c.mode, c.row);
        for (size_t i = 0; i < c.titles.size(); ++i) {
            // The announced round runs two ahead of the index: i = 0 announces round 2 and ends
            // round 1, and i = 3 announces round 5, past a four-round match, for the closing
            // title.
            s.endRound(static_cast<int>(i) + 2);
            EXPECT_EQ(s.title(), c.titles[i]);
            s.clickContinue();
            s.tick();
        }
        EXPECT_NE(screen_test::objectNamed(s.world, "PlayerLineUpMenu"), nullptr) << "the last one hands over";
        EXPECT_NE(screen_test::objectNamed(s.world, "HeaderMenu"), nullptr);
        EXPECT_EQ(s.summary(), nullptr);
        EXPECT_EQ(s.world.timeScale(), 1.0f);
    }
}

TEST(SummaryMenu, TheLastQuickMatchSummaryJudgesTheWinnerFromTheGoals) {
    struct Case {
        int own, other;
        Winner before, after;
    };
    // Where the goals decide, the starting verdict is the opposite one, so a pass needs a real
    // change. The draw runs from both verdicts.
    const Case cases[] = {
        {8, 6, Winner::AI, Winner::PLAYER},
        {4, 6, Winner::PLAYER, Winner::AI},
        {6, 6, Winner::AI, Winner::AI},  // a draw keeps the last verdict
        {6, 6, Winner::PLAYER, Winner::PLAYER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own) + "-" + std::to_string(c.other));
        SummaryScene s(GameMode::QUICK_MATCH, 5);
        s.ctx.constants.winner = c.before;
        // The same goals are used for both round ends, so only the end of the match can explain
        // the changed verdict.
        s.endRound(2, c.own, c.other);
        EXPECT_EQ(s.ctx.constants.winner, c.before) << "not before the match is over";
        s.clickContinue();
        s.tick();
        s.endRound(3, c.own, c.other);
        EXPECT_EQ(s.ctx.constants.winner, c.after);
    }
    // Other competitions leave it alone.
    SummaryScene t(GameMode::TOURNAMENT);
    // A 9-2 lead would turn this verdict if the quick match's rule applied here. Announcing round
    // 5 at once skips the earlier summaries, as it is already past the fourth round.
    t.ctx.constants.winner = Winner::AI;
    t.endRound(5, 9, 2);
    EXPECT_EQ(t.title(), "总结");
    EXPECT_EQ(t.ctx.constants.winner, Winner::AI);
}

TEST(SummaryMenu, AShortQuickMatchIsRecordedAndStopsWhenItsLastSummaryOpens) {
    struct Case {
        int own, other;
        bool won, draw;
    };
    for (const Case c : {Case{7, 5, true, false}, Case{3, 5, false, false}, Case{4, 4, false, true}}) {
        SCOPED_TRACE(std::to_string(c.own) + "-" + std::to_string(c.other));
        SummaryScene s(GameMode::QUICK_MATCH, 5);  // two rounds
        s.endRound(2, 2, 1);
        EXPECT_EQ(s.store.getInt("MatchedPlayed", 0), 0);
        s.clickContinue();
        s.tick();
        // The count, the win and the draw flag are read before continue is clicked, so it is the
        // opening of the last summary that records the match.
        s.endRound(3, c.own, c.other);
        EXPECT_EQ(s.store.getInt("MatchedPlayed", 0), 1);
        EXPECT_EQ(s.store.getInt("MatchedWon", 0), c.won ? 1 : 0);
        EXPECT_EQ(s.ctx.controller.matchDraw, c.draw);
        s.clickContinue();
        s.tick();
        EXPECT_NE(screen_test::objectNamed(s.world, "PlayerLineUpMenu"), nullptr);
        // Nothing plays on under the line-up: no clock, no further round.
        EXPECT_EQ(s.world.findWithTag("HUD"), nullptr);
        // Five more seconds give a match that was still running time to open another summary or
        // raise the count to 2.
        s.tickSeconds(5.0f);
        EXPECT_EQ(s.summary(), nullptr);
        EXPECT_EQ(s.store.getInt("MatchedPlayed", 0), 1);
    }
}

TEST(SummaryMenu, RateDialogOpensOnlyAfterAnEvenNumberOfMatchesUnrated) {
    struct Case {
        int played;
        int rated;
        bool opens;
    };
    // Zero is even but does not open the dialog, 1 is odd, 2 opens it, and 4 would if the player
    // had not already rated.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 0, true}, Case{4, 1, false}}) {
        SCOPED_TRACE(c.played);
        SummaryScene s;
        s.store.setInt("MatchedPlayed", c.played);
        s.store.setInt("isRatesUS", c.rated);
        s.endRound(2);
        ASSERT_TRUE(s.ui.click(*screen_test::objectNamed(s.world, "RateButton")));
        EXPECT_EQ(screen_test::objectNamed(s.world, "RateUsDialog") != nullptr, c.opens);
    }
}

TEST(SummaryMenu, TitleText) {
    // The arguments are the coming round and the rounds in the match. 2 of 4 names round 1, while
    // 5 of 4 and 3 of 2 lie past the end and give the closing title.
    EXPECT_EQ(summaryTitle(2, 4), "轮 1");
    EXPECT_EQ(summaryTitle(5, 4), "总结");
    EXPECT_EQ(summaryTitle(3, 2), "总结");
}

}  // namespace
