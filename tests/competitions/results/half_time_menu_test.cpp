// Where the half-time panel appears: after the summary of the second round of a four-round
// match, holding the match until its start button; never in a shorter match.
#include <gtest/gtest.h>

#include "competitions/results/half_time_menu_listener.h"
#include "competitions/results/summary_menu.h"
#include "match/hud_fixture.h"
#include "match/rules/strength_table.h"
#include "menus/screen_fixture.h"

namespace {

// A match scene with the summary and half-time screens registered. The mode and the strength row
// are chosen by the test; with row 5 a tournament match has four rounds and a quick match two.
struct HalfTimeScene : hud_test::HudScene {
    HalfTimeScene(GameMode mode, int strengthRow) : HudScene(mode) {
        applyOpponentStrength(TeamManagementScript::of(world), strengthRow);
        screen_test::standInScenes(world);
        registerSummaryMenu(world);
        registerHalfTimeMenu(world);
    }
    // Takes the number of the round about to start, so 2 means that the first round has just
    // ended. The first tick brings up the summary, whose continue button must exist before it can
    // be clicked; the second lets the click take effect.
    void endRoundAndContinue(int nextRound) {
        game().notifyRoundUpInHUD(nextRound);
        tick();
        ASSERT_TRUE(ui.click(*screen_test::objectNamed(world, "ContinueButton")));
        tick();
    }
    engine::GameObject* panel() { return world.find("HalfTimeMenu"); }
};

}  // namespace

TEST(HalfTimeMenu, HoldsAFourRoundMatchAfterItsSecondRoundUntilStartIsPressed) {
    HalfTimeScene s(GameMode::TOURNAMENT, 5);
    s.ctx.stats.ownTeamGoals = 0;
    s.endRoundAndContinue(2);
    EXPECT_FALSE(s.panel()) << "not after the first round";
    EXPECT_EQ(s.world.timeScale(), 1.0f);

    s.game().score_local = 8;
    s.game().score_visiting = 5;
    s.endRoundAndContinue(3);
    ASSERT_TRUE(s.panel());
    EXPECT_EQ(s.world.timeScale(), 0.0f) << "the match waits for the second half";
    EXPECT_EQ(s.text("Score"), "8 - 5");
    // The panel has no time-out: thirty more frames leave the match frozen, and only the start
    // button sets it going.
    s.tick(30);
    EXPECT_EQ(s.world.timeScale(), 0.0f);

    ASSERT_TRUE(s.ui.click(*screen_test::objectNamed(s.world, "StartButton")));
    s.tick();
    EXPECT_FALSE(s.panel());
    EXPECT_EQ(s.world.timeScale(), 1.0f);

    s.endRoundAndContinue(4);
    EXPECT_FALSE(s.panel()) << "only once";
}

TEST(HalfTimeMenu, ATwoRoundQuickMatchHasNoHalfTime) {
    HalfTimeScene s(GameMode::QUICK_MATCH, 5);  // two rounds
    // The first round's end is the middle of a two-round match, so this is where a half-time panel
    // would be expected.
    s.endRoundAndContinue(2);
    EXPECT_FALSE(s.panel());
    EXPECT_EQ(s.world.timeScale(), 1.0f);
}
