// The screen the menu scene opens for each menu state, and the shared fields a run starts with.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profile_world.h"

namespace {

TEST(ProfileMenuScreen, ScreenForEveryState) {
    using M = MenuState;
    using G = GameMode;
    struct Case {
        M state;
        G mode;
        int wcMatch;
        int wcKnockout;
        std::optional<std::string> screen;
    };
    const std::optional<std::string> none;
    const std::vector<Case> cases = {
        {M::MAIN_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::INSUFFICIENT_COINS_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::MAP_MENU, G::NONE, 0, 0, "Menus/MapMenu"},
        {M::KNOCKOUT_MENU, G::KNOCKOUT, 0, 0, "Menus/SuddenDeathTournament"},
        {M::VERSUS_MENU, G::KNOCKOUT, 0, 0, "Menus/KnockoutLevelsMenu"},
        {M::VERSUS_MENU, G::QUICK_MATCH, 0, 0, "Menus/TeamSelectMenu"},
        {M::VERSUS_MENU, G::TOURNAMENT, 0, 0, none},
        {M::VERSUS_MENU, G::NONE, 0, 0, none},
        {M::VERSUS_MENU, G::STORY, 0, 0, none},
        {M::SELECTION_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::TEAM_SELECTION_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::SETTING_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::HUD_MENU, G::QUICK_MATCH, 0, 0, "Menus/MainMenu"},
        {M::STORE_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::TOURNAMENT_MENU, G::TOURNAMENT, 0, 0, "Menus/TournamentLevelsMenu"},
        {M::ACHIEVEMENT_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        {M::STADIUM_SELECTION_MENU, G::NONE, 0, 0, "Menus/MainMenu"},
        // The world cup: knockouts only once the group stage is over and a knockout was reached.
        {M::WORLDCUP_MENU, G::WORLDMAP, 0, 0, "Menus/wcGroupStage"},
        {M::WORLDCUP_MENU, G::WORLDMAP, 3, 0, "Menus/wcGroupStage"},
        {M::WORLDCUP_MENU, G::WORLDMAP, 2, 1, "Menus/wcGroupStage"},
        {M::WORLDCUP_MENU, G::WORLDMAP, 3, 1, "Menus/wcKnockOuts"},
        {M::WORLDCUP_MENU, G::QUARTERFINAL, 3, 3, "Menus/wcKnockOuts"},
        {M::WCKNOCKOUTS, G::NONE, 0, 0, "Menus/wcKnockOuts"},
        {M::STORY_MENU, G::STORY, 0, 0, "Menus/StoryModeMenu"},
        // A state value that no longer exists falls back to the main menu.
        {static_cast<M>(99), G::NONE, 0, 0, "Menus/MainMenu"},
    };
    for (const Case& tc : cases) {
        EXPECT_EQ(menuScreenFor(tc.state, tc.mode, tc.wcMatch, tc.wcKnockout), tc.screen)
            << "state " << static_cast<int>(tc.state) << " mode " << static_cast<int>(tc.mode) << " wc " << tc.wcMatch
            << "/" << tc.wcKnockout;
    }
}

TEST(ProfileSharedState, ANewRunStartsFromTheseValues) {
    ProfileWorld w;
    const GameContext& ctx = w.ctx;

    // No match played yet: no winner, and no comparison with the player's team can succeed.
    EXPECT_FALSE(ctx.controller.winningTeam.has_value());
    EXPECT_FALSE(ctx.controller.matchDraw);
    EXPECT_FALSE(ctx.controller.winningTeam == ctx.constants.mySelectedTeam);
    EXPECT_EQ(ctx.constants.mySelectedTeam, "MyTeam");
    EXPECT_EQ(ctx.constants.selectedContinent, "America");
    EXPECT_EQ(ctx.controller.team1Name, "Team1");
    EXPECT_EQ(ctx.controller.team2Name, "Team2");
    EXPECT_FALSE(ctx.controller.myRegion.has_value());
    EXPECT_FALSE(ctx.constants.managerAdvice.has_value());
    EXPECT_FALSE(ctx.constants.tournamentOppenentTeam.has_value());

    EXPECT_EQ(ctx.modes.mode, GameMode::NONE);
    EXPECT_EQ(ctx.menu.state, MenuState::MAIN_MENU);
    EXPECT_EQ(ctx.menu.previousState, MenuState::MAIN_MENU);
    EXPECT_EQ(menuScreenFor(ctx.menu.state, ctx.modes.mode, ctx.wc.wcMatchNumber, ctx.wc.wcknockoutMatch),
              "Menus/MainMenu");

    ASSERT_TRUE(ctx.constants.knockoutPlayingTeams.has_value());
    EXPECT_TRUE(ctx.constants.knockoutPlayingTeams->empty());
    EXPECT_EQ(ctx.constants.knockoutTotalMatches, 3);
    EXPECT_EQ(ctx.ko.suddenDeathMatchNumber, 1);
    EXPECT_EQ(ctx.ko.isSuddenMatchWinner, 0);

    // Roster slots 0 to 9 are free, then the price rises by 100 a slot.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(ctx.constants.PlayerPrice[k], 0) << k;
    for (int k = 10; k < 16; ++k) EXPECT_EQ(ctx.constants.PlayerPrice[k], (k - 9) * 100) << k;
}

}  // namespace
