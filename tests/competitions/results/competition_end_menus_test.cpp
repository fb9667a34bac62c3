// The screens that end a whole competition, as the game registers them: the victory screen pays
// the competition's prize once and counts it up, and the tournament lost screen ends the
// tournament and takes the player back to the main menu.
#include <gtest/gtest.h>

#include "profile/competition_rewards.h"

#include "competitions/results/lost_menu.h"
#include "competitions/results/victory_menu.h"
#include "menus/menu_fixture.h"
#include "menus/shared/coins_count_up.h"
#include "profile/keys.h"

namespace {

using menu_test::MenuScene;

TEST(VictoryMenu, TheModeChoosesTitleAndPrizePaidOnceAndOnlyTheWorldCupLeavesOnClose) {
    struct Case {
        GameMode mode;
        const char* title;
        int prize;
        bool closeLoadsMenus;
    };
    const Case cases[] = {
        {GameMode::KNOCKOUT, "美国冠军", 150, false},      {GameMode::WORLDCUP, "赢得球赛了", 250, true},
        {GameMode::QUARTERFINAL, "赢得球赛了", 250, true}, {GameMode::TOURNAMENT, "俱乐部王", 200, false},
        {GameMode::QUICK_MATCH, "冠军", 0, false},  // not a competition: the screen's own texts
        {GameMode::SUDDENDEATH, "冠军", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        MenuScene s;
        s.store.setInt(keys::COINS_KEY, 500);
        s.ctx.modes.mode = c.mode;
        // The competition's result screen marks the prize as due when the competition is won.
        rewards::armVictoryPrize(s.ctx, c.mode);
        s.world.setTimeScale(0.0f);  // the result screen underneath froze the match
        ASSERT_TRUE(s.world.instantiate(kVictoryMenuPath));
        s.tick();
        EXPECT_EQ(s.text("Text"), c.title);
        EXPECT_EQ(s.coins(), 500 + c.prize);
        EXPECT_EQ(s.object("WinningPrize")->getComponent<CoinsCountUp>()->target(), c.prize);

        s.tick(c.prize + 30);  // one coin a frame, on frames: it runs while the game is frozen
        EXPECT_EQ(s.text("WinningPrize"), std::to_string(c.prize));
        EXPECT_EQ(s.coins(), 500 + c.prize) << "paid once";

        ASSERT_TRUE(s.click("CloseButton"));
        s.tick(2);
        EXPECT_EQ(s.object("VictoryMenu"), nullptr);
        EXPECT_EQ(s.world.activeSceneName() == "MainMenuScene", c.closeLoadsMenus);
        EXPECT_EQ(s.coins(), 500 + c.prize);

        // Opened a second time for the same win, it shows the prize and pays nothing.
        ASSERT_TRUE(s.world.instantiate(kVictoryMenuPath));
        s.tick(2);
        EXPECT_EQ(s.coins(), 500 + c.prize) << "paid once";
    }
}

// A tournament in its last match, as the result screen leaves it when the player has lost.
void tournamentUnderway(MenuScene& s) {
    s.ctx.modes.mode = GameMode::TOURNAMENT;
    s.ctx.menu.state = MenuState::TOURNAMENT_MENU;
    s.ctx.constants.tournamentPlayingTeams = {{"MyTeam", 6, 0, true, 3, 5, 0, true},
                                              {"NZL", 12, 1, true, 6, 2, 0, true}};
    s.ctx.constants.tournamentMatchNumber = 8;
    s.ctx.constants.tournamentSave = 1;
    s.store.setInt(keys::TOURNAMENT, 1);
    s.store.setInt(keys::tournamentSave, 1);
    s.store.setInt(keys::tournamentMatchNumber, 8);
    s.world.setTimeScale(0.0f);
}

TEST(LostMenu, QuitEndsTheTournamentAndTheMenusOpenOnTheMainMenu) {
    MenuScene s;
    tournamentUnderway(s);
    ASSERT_TRUE(s.world.instantiate(kLostMenuPath));
    s.tick();
    ASSERT_TRUE(s.click("QuitTournament"));
    s.tick(3);

    EXPECT_EQ(s.world.activeSceneName(), "MainMenuScene");
    EXPECT_EQ(s.openScreens(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(s.object("LostMenu"), nullptr);
    EXPECT_EQ(s.ctx.menu.state, MenuState::MAIN_MENU);
    EXPECT_EQ(s.world.timeScale(), 1.0f);
    EXPECT_TRUE(s.ctx.constants.tournamentPlayingTeams.empty());
    EXPECT_EQ(s.ctx.constants.tournamentMatchNumber, 0);
    EXPECT_EQ(s.ctx.constants.tournamentSave, 0);
    EXPECT_EQ(s.store.getInt(keys::TOURNAMENT, -1), 0) << "the mode is locked again";
    EXPECT_EQ(s.store.getInt(keys::tournamentSave, -1), 0);
    EXPECT_EQ(s.store.getInt(keys::tournamentMatchNumber, -1), 0);

    // Nothing is left that would bring the tournament back on a later visit.
    s.ctx.constants.LoadtournamentStaticVariablesValue();
    EXPECT_TRUE(s.ctx.constants.tournamentPlayingTeams.empty());
    s.enterMenuScene();
    EXPECT_EQ(s.openScreens(), std::vector<std::string>{"MainMenu"});
}

// Each competition's result screen opened a second time for the same match (the line-up's back
// button pressed twice, say) shows the result again and changes nothing: no coins, no points, no
// step of the competition.
TEST(CompetitionResultScreens, ASecondOpeningForTheSameMatchPaysAndScoresNothing) {
    struct Case {
        GameMode mode;
        const char* path;
        int coins;
    };
    const Case cases[] = {
        {GameMode::TOURNAMENT, "SubMenus/MatchEndMenu_Tournament", 20},
        {GameMode::KNOCKOUT, "SubMenus/MatchEndMenu_Knockout", 20},
        {GameMode::QUARTERFINAL, "SubMenus/MatchEndMenu_WorldCup", 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        MenuScene s;
        s.store.setInt(keys::COINS_KEY, 500);
        s.ctx.modes.mode = c.mode;
        GameContext& ctx = s.ctx;
        ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
        ctx.controller.team2Name = "SUN";
        // A tournament at its first match, the series at its third opponent, the cup in its
        // quarter-final.
        ctx.constants.tournamentPlayingTeams = {{ctx.constants.mySelectedTeam, 0, 10, true, 0, 0, 0, false},
                                                {"SUN", 0, 0, true, 0, 0, 0, true},
                                                {"WAR", 0, 1, false, 0, 0, 0, false}};
        ctx.constants.tournamentOppenentTeam = "SUN";
        ctx.ko.suddenDeathMatchNumber = 3;
        s.store.setInt(keys::SuddenDeathMatchNumber, 3);
        ctx.wc.wcPlayingTeams.assign(16, tournamentTeam{});
        ctx.wc.wcMatchNumber = 3;

        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(s.world.instantiate(c.path));
            s.tick(2);
        }
        EXPECT_EQ(s.coins(), 500 + c.coins) << "paid once";
        EXPECT_EQ(ctx.constants.tournamentMatchNumber, c.mode == GameMode::TOURNAMENT ? 1 : 0);
        EXPECT_EQ(ctx.ko.suddenDeathMatchNumber, c.mode == GameMode::KNOCKOUT ? 4 : 3);
        EXPECT_EQ(ctx.wc.wcknockoutMatch, c.mode == GameMode::QUARTERFINAL ? 1 : 0);
        if (c.mode == GameMode::TOURNAMENT) {
            int points = 0;
            for (const tournamentTeam& t : ctx.constants.tournamentPlayingTeams) points += t.pointss;
            EXPECT_EQ(points, 2) << "the win counted once (the third team has no pair to play)";
        }
    }
}

// The tournament's restart does what its dialog says: with the coins, the price is taken and the
// match replayed with this result taken back; without them, the coins dialog and nothing else.
TEST(TournamentResultScreen, RestartReplaysForItsPriceWithThisResultTakenBack) {
    for (const int coins : {480, 50}) {
        SCOPED_TRACE(coins);
        MenuScene s;
        s.store.setInt(keys::COINS_KEY, coins);
        GameContext& ctx = s.ctx;
        ctx.modes.mode = GameMode::TOURNAMENT;
        ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
        ctx.controller.team2Name = "SUN";
        const std::vector<tournamentTeam> before = {{ctx.constants.mySelectedTeam, 0, 10, true, 0, 0, 0, false},
                                                    {"SUN", 0, 0, true, 0, 0, 0, true},
                                                    {"WAR", 0, 1, false, 0, 0, 0, false}};
        ctx.constants.tournamentPlayingTeams = before;
        ctx.constants.tournamentOppenentTeam = "SUN";
        ASSERT_TRUE(s.world.instantiate("SubMenus/MatchEndMenu_Tournament"));
        s.tick(2);
        ASSERT_EQ(ctx.constants.tournamentMatchNumber, 1);
        ASSERT_TRUE(s.click("RestartButton"));
        s.tick();
        EXPECT_EQ(s.text("descriptionLabel"), "100 coins will be deduct ");
        ASSERT_TRUE(s.click("okButton"));
        s.tick(2);
        if (coins + 20 >= 100) {
            EXPECT_EQ(s.coins(), coins + 20 - 100);
            EXPECT_EQ(ctx.constants.tournamentMatchNumber, 0);
            EXPECT_EQ(ctx.constants.tournamentPlayingTeams, before);
        } else {
            EXPECT_EQ(s.count("CoinsAlertDialog"), 1);
            EXPECT_EQ(s.coins(), coins + 20);
            EXPECT_EQ(ctx.constants.tournamentMatchNumber, 1);
        }
    }
}

}  // namespace
