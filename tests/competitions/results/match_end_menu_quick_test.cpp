// The quick-match result screen over the real match: the match records its result, the screen
// pays the win bonus (a draw counts as a win) and counts it up, and its buttons replay or leave.
#include <gtest/gtest.h>

#include <algorithm>

#include "competitions/results/match_end_menu_quick.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "match/hud_fixture.h"
#include "match/rules/strength_table.h"
#include "menus/achievement_screens.h"
#include "menus/dialogs/achievement_dialog.h"
#include "menus/screen_fixture.h"
#include "menus/shared/coins_count_up.h"
#include "profile/keys.h"

namespace {

using hud_test::HudScene;

// Plays a real match to its end and then opens the result screen over it. Tests call finishMatch
// before openResult, because the screen shows and pays what the match has recorded. The balance
// starts at 200, so a paid bonus shows as 220, and the opponent is fixed to team 0 of Oceania so
// that its name can be compared later.
struct ResultScene : HudScene {
    explicit ResultScene(GameMode mode = GameMode::QUICK_MATCH) : HudScene(mode) {
        applyOpponentStrength(TeamManagementScript::of(world), 8);
        screen_test::standInScenes(world);
        registerMatchEndMenuQuick(world);
        registerAchievementScreens(world);
        world.addSystem(std::make_unique<engine::TweenSystem>());  // the pop-up grows in by a tween
        store.setInt(keys::COINS_KEY, 200);
        ctx.controller.team2 = 0;
        ctx.constants.selectedContinent = "Oceania";
        ctx.controller.team2Name = ctx.controller.getTeamNameInt(0);
    }
    // The fourth round ends with this score: the match records the result.
    void finishMatch(int own, int other) {
        game().score_local = own;
        game().score_visiting = other;
        // Round 5 is one past the last of four, which is what makes the match close and write its
        // result rather than start another round.
        game().notifyRoundUpInHUD(5);
        tick();
    }
    void openResult() {
        world.instantiate(kMatchEndMenuQuickPath);
        tick();
    }
    // Reads the stored balance; a missing key would give -1, which no expected balance here
    // matches.
    int coins() { return store.getInt(keys::COINS_KEY, -1); }
    engine::GameObject* result() { return screen_test::objectNamed(world, "MatchEndMenu_Quick"); }
    // The assertion leaves only this helper when the click fails, so the calling test goes on with
    // its own checks.
    void press(const std::string& name) { ASSERT_TRUE(ui.click(*screen_test::objectNamed(world, name))) << name; }
    // Counts the dialogs still open. One that is being destroyed can stay among the root objects
    // for a while, so it is left out; otherwise a pop-up that has just closed would still count.
    int popUps() {
        int n = 0;
        for (engine::GameObject* g : world.rootObjects()) n += g->name() == "AchievementDialog" && !g->destroying();
        return n;
    }
    // The next match of the run, as the result screen's restart starts it.
    void nextMatch() {
        // The new scene needs a few frames to become active. The strength row is applied only
        // after that, to the TeamManagementScript found then, since the constructor's call served
        // the first match.
        ControllerScript::LoadGamePlayScene(world);
        tick(3);
        ASSERT_EQ(world.activeSceneName(), "Basket_Match");
        applyOpponentStrength(TeamManagementScript::of(world), 8);
        tick();
    }
};

TEST(MatchEndMenuQuick, TheMatchsNewAchievementsPopUpOnceOverTheResult) {
    struct Case {
        const char* what;
        int own, other;
        int popUps;
        int levelAfter;
    };
    // The player level starts at 1 and goes up by one for each achievement, while pop-ups do not
    // add up: 12-4 earns two, giving level 3 but a single dialog.
    const Case cases[] = {
        {"12-4 earns more than 6 and more than 9 points: one pop-up for both", 12, 4, 1, 3},
        {"a draw", 5, 5, 1, 2},
        {"a 3-5 loss earns nothing", 3, 5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultScene s;
        s.finishMatch(c.own, c.other);
        // The match only queues what was earned in ctx.pendingAchievements. The result screen
        // empties that queue when it announces the achievements.
        EXPECT_EQ(s.popUps(), 0) << "not during the match";
        s.openResult();
        s.tick();
        EXPECT_EQ(s.popUps(), c.popUps);
        EXPECT_EQ(s.store.getInt(keys::playerLevel, 1), c.levelAfter);
        EXPECT_TRUE(s.ctx.pendingAchievements.empty()) << "announced once";
        s.tick(130);  // the pop-up grows in for two seconds, then closes
        EXPECT_EQ(s.popUps(), 0);
        EXPECT_NE(s.result(), nullptr) << "the result stays";
    }
}

TEST(MatchEndMenuQuick, ALaterMatchThatEarnsNothingNewOpensNoPopUp) {
    ResultScene s;
    s.finishMatch(12, 4);
    s.openResult();
    s.tick();
    ASSERT_EQ(s.popUps(), 1);

    // The same score again: both achievements are already held.
    s.nextMatch();
    s.finishMatch(12, 4);
    s.openResult();
    // The first pop-up was there after a single extra tick; three are given here so that a late
    // one would also be seen.
    s.tick(3);
    EXPECT_EQ(s.popUps(), 0);
    // The level stays at the 3 reached in the first match, so a held achievement does not raise it
    // a second time.
    EXPECT_EQ(s.store.getInt(keys::playerLevel, 1), 3);
}

TEST(MatchEndMenuQuick, AnAchievementNoResultScreenShowedIsNotAnnouncedAfterALaterMatch) {
    ResultScene s;
    s.finishMatch(12, 4);  // its result screen never opens (left from the pause menu, say)
    s.nextMatch();
    // A 2-6 loss earns nothing itself, so a pop-up here could only come from the two achievements
    // left waiting by the 12-4 match.
    s.finishMatch(2, 6);
    s.openResult();
    s.tick(3);
    EXPECT_EQ(s.popUps(), 0);
}

// Leaving the result by the pop-up loses nothing: the bonus is paid before it shows, the result
// screen closes so the achievements screen is the only one, and its back button reaches the
// main menu in the menu scene.
TEST(MatchEndMenuQuick, ThePopUpLeadsToTheAchievementsAndFromThereToTheMainMenu) {
    ResultScene s;
    // Set by hand so that there is a known state for the achievements screen to record as the
    // previous one, checked below.
    s.ctx.menu.state = MenuState::HUD_MENU;
    s.finishMatch(12, 4);
    s.openResult();
    s.tick();
    ASSERT_EQ(s.popUps(), 1);
    EXPECT_EQ(s.coins(), 220) << "paid before the player can leave";
    s.press("OpenAchievementMenuButton");
    s.tick();
    EXPECT_EQ(s.result(), nullptr);
    EXPECT_EQ(s.popUps(), 0);
    ASSERT_NE(screen_test::objectNamed(s.world, "PlayerAchievementsMenu"), nullptr);
    EXPECT_EQ(s.ctx.menu.state, MenuState::ACHIEVEMENT_MENU);
    EXPECT_EQ(s.ctx.menu.previousState, MenuState::HUD_MENU);
    // The two achievements of the 12-4 win, the same two that the single pop-up stood for.
    EXPECT_EQ(s.text("achievementsLabel"), "2 of 10");

    // Going back changes the menu state and the time scale within the click itself, so both are
    // checked before a tick. The scene change needs further frames.
    s.press("backButton");
    EXPECT_EQ(s.ctx.menu.state, MenuState::MAIN_MENU);
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    s.tick(2);
    EXPECT_EQ(s.world.activeSceneName(), "MainMenuScene");
    EXPECT_EQ(s.coins(), 220);
}

TEST(MatchEndMenuQuick, ResultIsRecordedAndTheBonusPaidForAWinOrADraw) {
    struct Case {
        const char* what;
        int own, other;
        bool won, draw;
        int coinsAfter;
        const char* earnLabel;
    };
    const Case cases[] = {
        {"win", 12, 8, true, false, 220, "20"},
        {"draw", 10, 10, false, true, 220, "20"},
        {"loss", 6, 9, false, false, 200, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultScene s;
        s.finishMatch(c.own, c.other);
        EXPECT_EQ(s.ctx.controller.matchDraw, c.draw);
        const std::string opponent = s.ctx.controller.team2Name;
        // A draw names neither side as the winner, so the expected value has three branches and
        // not two.
        EXPECT_EQ(s.ctx.controller.winningTeam, std::optional<std::string>(c.draw  ? ""
                                                                           : c.won ? s.ctx.constants.mySelectedTeam
                                                                                   : opponent));
        // Both counters are checked before the screen opens, which shows that the match itself
        // writes them. A draw earns the bonus but is not counted in MatchedWon.
        EXPECT_EQ(s.store.getInt(keys::MatchedPlayed, 0), 1);
        EXPECT_EQ(s.store.getInt(keys::MatchedWon, 0), c.won ? 1 : 0);

        s.openResult();
        EXPECT_EQ(s.world.timeScale(), 0.0f);
        EXPECT_EQ(s.coins(), c.coinsAfter);
        // The screen's own flag is true for a draw as well, unlike the stored win count, and it
        // goes with the bonus: 10-10 pays 20, 6-9 pays nothing.
        EXPECT_EQ(s.result()->getComponent<MatchEndMenuManager>()->isPlayerWonMatch, c.own >= c.other);
        EXPECT_EQ(s.text("Goals"), std::to_string(c.own) + "-" + std::to_string(c.other));
        EXPECT_EQ(s.text("Team2Label"), opponent);
        EXPECT_EQ(s.store.getInt(keys::MatchedPlayed, 0), 1) << "the screen does not count it twice";
        // Forty frames are more than the twenty that the label needs at one coin a frame. The
        // balance was paid in full on opening, so the counting must not add to it.
        s.tick(40);
        EXPECT_EQ(s.text("CoinsEarn"), c.earnLabel);
        EXPECT_EQ(s.coins(), c.coinsAfter) << "paid once";
    }
}

TEST(MatchEndMenuQuick, CoinsCountUpOneAFrameToExactlyTheBonus) {
    ResultScene s;
    s.finishMatch(5, 2);
    s.openResult();
    int highest = 0, frames = 0;
    std::vector<int> seen;
    // Sixty frames go well past the twenty-coin bonus, so a counter that failed to stop would be
    // caught.
    while (frames < 60) {
        const int shown = std::stoi(s.text("CoinsEarn"));
        // Only changes are kept, so the frames in which the label rests at its final value add one
        // entry and the step check below still holds.
        if (seen.empty() || seen.back() != shown) seen.push_back(shown);
        highest = std::max(highest, shown);
        s.tick();
        ++frames;
    }
    // The highest value and the last one are both compared: a count that overshot and then fell
    // back would end correctly but fail here.
    EXPECT_EQ(highest, GameConstants::CoinsEarnQuickMatchWin);
    EXPECT_EQ(seen.back(), GameConstants::CoinsEarnQuickMatchWin);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], seen[i - 1] + 1) << "one coin a frame";
}

TEST(MatchEndMenuQuick, RestartReplaysTheSameOpponentWithoutTouchingTheCoins) {
    ResultScene s;
    const std::string opponent = s.ctx.controller.team2Name;
    s.finishMatch(4, 1);
    s.openResult();
    // Taken after the screen has opened, so the win bonus is already in it and any later
    // difference would come from the restart.
    const int balance = s.coins();
    s.press("RestartButton");
    // The click itself unfreezes the game and puts up the loading screen; the match scene follows
    // some frames later and the result screen goes with the old one.
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_NE(screen_test::objectNamed(s.world, "LoadingMenu"), nullptr);
    s.tick(3);
    EXPECT_EQ(s.world.activeSceneName(), "Basket_Match");
    EXPECT_EQ(s.result(), nullptr);
    EXPECT_EQ(s.coins(), balance);
    EXPECT_EQ(s.ctx.controller.team2Name, opponent);
}

TEST(MatchEndMenuQuick, QuitAndPlayLeaveForTheMainMenu) {
    for (const char* button : {"QuitMatchButton", "PlayButton"}) {
        SCOPED_TRACE(button);
        ResultScene s;
        // Starts from a state other than MAIN_MENU, so the check after the click shows that the
        // button changed it.
        s.ctx.menu.state = MenuState::HUD_MENU;
        s.finishMatch(1, 1);
        s.openResult();
        s.press(button);
        EXPECT_EQ(s.world.timeScale(), 1.0f);
        EXPECT_EQ(s.ctx.menu.state, MenuState::MAIN_MENU);
        s.tick(2);
        EXPECT_EQ(s.world.activeSceneName(), "MainMenuScene");
    }
}

TEST(MatchEndMenuQuick, ResultWidgetsShowWhoWonWhileTheBonusCountsUp) {
    struct Case {
        const char* what;
        int own, other;
        bool ownFlagIsWinner;  // WonLogo shows the own team, LostLogo the opponent
        bool draw;
    };
    const Case cases[] = {
        {"win", 12, 8, true, false},
        {"loss", 6, 9, false, false},
        {"draw", 10, 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultScene s;
        s.finishMatch(c.own, c.other);
        s.ctx.pendingAchievements.clear();  // no achievement pop-up: it would set the game going again
        s.openResult();
        s.tick();
        const std::string own = s.ctx.constants.mySelectedTeam;
        const std::string opponent = s.ctx.controller.team2Name;
        // The flag checks below tell the two sides apart by name, so with equal names swapped
        // flags would pass unnoticed.
        ASSERT_NE(own, opponent);
        auto flag = [&s](const char* name) {
            return screen_test::objectNamed(s.world, name)->getComponent<engine::Sprite>()->spriteName;
        };
        // In a draw the own team takes the winner's flag, in line with the bonus, but the
        // won-or-lost banner is removed and the draw banner stays.
        EXPECT_EQ(flag("WonLogo"), c.ownFlagIsWinner ? own : opponent);
        EXPECT_EQ(flag("LostLogo"), c.ownFlagIsWinner ? opponent : own);
        EXPECT_EQ(screen_test::objectNamed(s.world, "WonOrLost") != nullptr, !c.draw);
        EXPECT_EQ(screen_test::objectNamed(s.world, "WonTag") != nullptr, !c.draw) << "the tags go with their banner";
        EXPECT_EQ(screen_test::objectNamed(s.world, "MatchDraw") != nullptr, c.draw);
        EXPECT_EQ(s.world.timeScale(), 0.0f);

        s.tick(40);  // the frozen game does not hold up the bonus
        EXPECT_EQ(s.text("CoinsEarn"), c.own >= c.other ? "20" : "0");
    }
}

TEST(MatchEndMenuQuick, MainMenuButtonLeavesForTheMenusBesideTheQuitButton) {
    ResultScene s;
    s.ctx.menu.state = MenuState::HUD_MENU;
    s.finishMatch(3, 7);
    s.openResult();
    s.tick();
    // The quit button must keep its own handler although a second button on the screen also leads
    // to the main menu.
    EXPECT_EQ(screen_test::objectNamed(s.world, "QuitMatchButton")->getComponent<engine::Button>()->handlerName,
              "QuitMatchButtonClicked");
    s.press("MainMenuButton");
    s.tick(2);
    EXPECT_EQ(s.world.activeSceneName(), "MainMenuScene");
}

TEST(CoinsCountUp, ReachesItsTargetAndStops) {
    screen_test::ScreenWorld w;
    engine::GameObject& g = w.world.createObject("Coins");
    auto& label = g.addComponent<engine::Label>();
    auto& counter = g.addComponent<CoinsCountUp>();
    counter.countTo(3);
    // countTo resets the label at once, without waiting for a tick.
    EXPECT_EQ(label.text, "0");
    // Ten frames for a target of 3: the count arrives after three and must then hold instead of
    // running on.
    w.tick(10);
    EXPECT_EQ(label.text, "3");
    counter.countTo(-5);  // nothing to count up to: shown as it is
    w.tick();
    EXPECT_EQ(label.text, "-5");
}

}  // namespace
