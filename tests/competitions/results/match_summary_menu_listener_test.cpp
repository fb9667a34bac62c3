// The result widgets of the match-end screens, the half-time panel and the skip button.
#include <gtest/gtest.h>

#include "competitions/results/half_time_menu_listener.h"
#include "competitions/results/match_summary_menu_listener.h"
#include "competitions/results/skip_menu_listener.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_collider.h"
#include "menus/screen_fixture.h"

namespace {

using screen_test::ScreenWorld;

// Sets the match result directly in the controller, with no match played. It has to be complete
// before a widget is made, because each listener reads it in the first frames after its creation.
struct WidgetWorld : ScreenWorld {
    WidgetWorld(std::optional<std::string> winner, bool draw, bool playerWon) {
        ctx.constants.mySelectedTeam = "我方队";
        ctx.controller.team2Name = "NZL";
        ctx.controller.winningTeam = std::move(winner);
        ctx.controller.matchDraw = draw;
        ctx.controller.winnerIsPlayer = playerWon;
    }
    // The listener finds out what to show from the object's name, so the name is the widget's
    // whole configuration. The tick lets it act, and a widget that does not fit the result may
    // remove itself, so tests look those up again by name instead of keeping the reference.
    engine::GameObject& widget(const std::string& name) {
        engine::GameObject& g = world.createObject(name);
        g.addComponent<engine::Sprite>();
        g.addComponent<MatchSummaryMenuListener>();
        tick();
        return g;
    }
    std::string flagOf(const std::string& name) { return object(name)->getComponent<engine::Sprite>()->spriteName; }
};

TEST(MatchSummaryMenuListener, WidgetsShowTheResultByTheirName) {
    struct Case {
        const char* what;
        std::optional<std::string> winner;
        bool draw;
        bool playerWon;
        const char* wonLogo;
        const char* lostLogo;
        bool wonOrLostStays, matchDrawStays;
    };
    // In the draw row playerWon is false and yet the own team has the winner's flag, so the draw
    // is decided before the side is looked at. In the last row the winner's name equals the
    // player's, and only playerWon = false puts NZL on WonLogo.
    const Case cases[] = {
        {"won", "我方队", false, true, "我方队", "NZL", true, false},
        {"lost", "NZL", false, false, "NZL", "我方队", true, false},
        {"draw", "", true, false, "我方队", "NZL", false, true},
        // The side decides, not the name: a loss to a side named like the player's is a loss.
        {"lost to a namesake", "我方队", false, false, "NZL", "我方队", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WidgetWorld w(c.winner, c.draw, c.playerWon);
        w.widget("WonLogo");
        w.widget("LostLogo");
        w.widget("WonOrLost");
        w.widget("MatchDraw");
        // One more frame, so that the last widget created has also had time to disappear before
        // the lookups below.
        w.tick();
        EXPECT_EQ(w.flagOf("WonLogo"), c.wonLogo);
        EXPECT_EQ(w.flagOf("LostLogo"), c.lostLogo);
        EXPECT_EQ(w.world.timeScale(), 0.0f) << "the loser's flag freezes the game";
        EXPECT_EQ(w.object("WonOrLost") != nullptr, c.wonOrLostStays);
        EXPECT_EQ(w.object("MatchDraw") != nullptr, c.matchDrawStays);
    }
}

TEST(MatchSummaryMenuListener, SubtitleFadesAndMainMenuButtonLeaves) {
    WidgetWorld w("我方队", false, true);
    // The capture has to start before the widget exists, since the message is logged while the
    // listener starts up inside widget().
    engine::LogCapture log;
    engine::GameObject& subtitle = w.widget("TournamentSubTitle");
    EXPECT_EQ(subtitle.getComponent<engine::Sprite>()->color.a, 0.0f);
    EXPECT_TRUE(log.contains("Instance is null"));

    engine::GameObject& button = w.world.createObject("MainMenuButton");
    // The button is built by hand here, and the collider gives it an area that the click can hit.
    button.addComponent<engine::UiCollider>().size = {100.0f, 100.0f};
    button.addComponent<engine::Button>();
    button.addComponent<MatchSummaryMenuListener>();
    w.tick();
    ASSERT_TRUE(w.click("MainMenuButton"));
    w.tick(2);
    EXPECT_EQ(w.world.activeSceneName(), "MainMenuScene");
}

TEST(HalfTimeMenuListener, StartRunsTheGameAndClosesThePanel) {
    ScreenWorld w;
    // Frozen first, so the 1.0 below can only come from the start handler.
    w.world.setTimeScale(0.0f);
    auto& panel = w.world.createObject("HalfTimeMenu").addComponent<HalfTimeMenuListener>();
    // The handler is called directly, with no button involved. Time runs again within the call,
    // while the panel is gone only after the next tick.
    panel.startButtonClicked();
    EXPECT_EQ(w.world.timeScale(), 1.0f);
    w.tick();
    EXPECT_EQ(w.object("HalfTimeMenu"), nullptr);
}

// Both objects carry the same component and get the same call, so the object's name alone decides.
// The skip button is deactivated and not destroyed, which is why it can still be looked up
// afterwards.
TEST(SkipMenuListener, OnlyTheSkipButtonHidesItself) {
    ScreenWorld w;
    auto& skip = w.world.createObject("btnSkip").addComponent<SkipMenuListener>();
    auto& other = w.world.createObject("btnOther").addComponent<SkipMenuListener>();
    skip.skipButtonClicked();
    other.skipButtonClicked();
    EXPECT_FALSE(w.object("btnSkip")->activeSelf());
    EXPECT_TRUE(w.object("btnOther")->activeSelf());
}

}  // namespace
