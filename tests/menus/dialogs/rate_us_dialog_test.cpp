// The rating prompt over the round summary: "rate now" opens the store page and the prompt never
// comes back; "later" only closes it.
#include <gtest/gtest.h>

#include "competitions/results/summary_menu.h"
#include "engine/core/log.h"
#include "engine/tween/tween_system.h"
#include "match/hud_fixture.h"
#include "match/rules/strength_table.h"
#include "menus/dialogs/rate_us_dialog.h"
#include "menus/screen_fixture.h"
#include "profile/keys.h"

namespace {

struct RateScene : hud_test::HudScene {
    explicit RateScene(int matchesPlayed) : HudScene(GameMode::QUICK_MATCH) {
        world.addSystem(std::make_unique<engine::TweenSystem>());
        applyOpponentStrength(TeamManagementScript::of(world), 8);
        screen_test::standInScenes(world);
        registerSummaryMenu(world);
        registerRateUsDialog(world);
        store.setInt(keys::MatchedPlayed, matchesPlayed);
        game().notifyRoundUpInHUD(2);  // a round ends: the summary is up, the match frozen
        tick();
    }
    bool offered() {
        // A refused click counts as not offered, just as a click that opens no dialog does.
        if (!ui.click(*object("RateButton"))) return false;
        tick();
        return object("RateUsDialog") != nullptr;
    }
    void press(const std::string& name) {
        // A failed ASSERT returns from this helper alone; the calling test still runs its
        // remaining checks.
        ASSERT_TRUE(ui.click(*object(name))) << name;
        tick();
    }
};

TEST(RateUsDialog, RateNowOpensTheStorePageAndThePromptIsNeverOfferedAgain) {
    RateScene s(2);
    ASSERT_TRUE(s.offered());
    engine::LogCapture log;
    s.press("RateNowButton");
    EXPECT_EQ(s.object("RateUsDialog"), nullptr);
    EXPECT_TRUE(log.contains("Opening page market://details?id=com.opencourt.basketball"));
    EXPECT_EQ(s.store.getInt(keys::isRatesUS, 0), 1);
    EXPECT_NE(s.object("SummaryMenu"), nullptr) << "the summary under it stays";

    EXPECT_FALSE(s.offered());
    s.store.setInt(keys::MatchedPlayed, 4);
    EXPECT_FALSE(s.offered());
}

TEST(RateUsDialog, LaterOnlyClosesAndThePromptComesBack) {
    RateScene s(2);
    ASSERT_TRUE(s.offered());
    engine::LogCapture log;
    s.press("LaterButton");
    EXPECT_EQ(s.object("RateUsDialog"), nullptr);
    EXPECT_FALSE(log.contains("Opening page"));
    // The key must be absent altogether, so a stored 0 would fail here too.
    EXPECT_FALSE(s.store.hasKey(keys::isRatesUS));
    EXPECT_TRUE(s.offered());
}

TEST(RateUsDialog, GrowsInOverTheFrozenMatch) {
    RateScene s(2);
    ASSERT_EQ(s.world.timeScale(), 0.0f);
    ASSERT_TRUE(s.offered());
    const engine::Transform& body = s.object("alertBoxBody")->transform();
    // The match clock stands at 0, so the growth has to run on time that ignores the time scale.
    EXPECT_LT(body.localScale().x, 0.5f);
    s.tickSeconds(1.0f);
    EXPECT_FLOAT_EQ(body.localScale().x, 1.0f);
}

}  // namespace
