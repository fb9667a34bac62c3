// The pre-match screen: the quick match's opponent draw and the strength row each competition
// asks for, the difficulty reset, the stored match length, and where each button leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "competitions/setup/versus_menu.h"
#include "engine/core/log.h"
#include "match/rules/strength_table.h"
#include "match/rules/team_management_script.h"
#include "menus/screen_fixture.h"
#include "profile/keys.h"
#include "profile/team_catalogue.h"

namespace {

using screen_test::ScreenWorld;
using D = ControllerScript::DifficultyState;

// Opens the pre-match screen in a small world and checks what it writes to the shared context, the
// store and the opponent's strength values. Opening does most of the work: it resets the
// difficulty, applies the strength row for the mode and, in a quick match, draws the opponent.
// Tests therefore put the mode, progress and stored values in place first, then call open and read
// the labels or press buttons. The seed fixes the random draw, so a failing seed can be run again.
// Closing or changing screens takes effect on a later tick.
struct VersusScreen : ScreenWorld {
    explicit VersusScreen(GameMode mode = GameMode::QUICK_MATCH, std::uint64_t seed = 7) : ScreenWorld(seed) {
        ctx.modes.mode = mode;
        registerVersusMenu(world);
    }
    // The tick belongs to opening: callers read labels and press buttons straight after this
    // returns.
    void open() {
        world.instantiate(kVersusMenuPath);
        tick();
    }
    bool isOpen() { return object("VersusMenu") != nullptr; }
    TeamManagementScript& teams() { return TeamManagementScript::of(world); }
};

// The row must exist in the table, since the looked-up result is dereferenced at once.
void expectRow(const TeamManagementScript& t, int row) {
    const OpponentStrength s = *opponentStrengthRow(row);
    EXPECT_EQ(t.ENEMY_DEFENCE_VALUE, s.ENEMY_DEFENCE_VALUE);
    EXPECT_EQ(t.ENEMY_ACCURACY_VALUE, s.ENEMY_ACCURACY_VALUE);
    EXPECT_EQ(t.ENEMY_QUICKNESS_VALUE, s.ENEMY_QUICKNESS_VALUE);
    EXPECT_EQ(t.MAP_DUNKS, s.MAP_DUNKS);
    EXPECT_EQ(t.NUMBER_OF_ROUNDS, s.NUMBER_OF_ROUNDS);
}

TEST(VersusMenu, QuickMatchDrawsATeamOfTheDrawnRegionAndPlaysTheRowOfItsListSize) {
    // Collected over all seeds, so the check on the match length cannot pass on one kind of match
    // alone.
    bool sawTwoRounds = false, sawFourRounds = false;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        VersusScreen s(GameMode::QUICK_MATCH, seed);
        // The capture has to exist before the screen opens, because the draw writes its log line
        // during opening.
        engine::LogCapture log;
        s.open();
        // The region's list is fetched again on its own, which lets the test check team2 as an
        // index into it and the name as the entry at that index.
        const auto list = catalogue::regionTeams(s.ctx.constants.selectedContinent);
        ASSERT_TRUE(list);
        const int size = static_cast<int>(list->size());
        ASSERT_GE(s.ctx.controller.team2, 0);
        ASSERT_LT(s.ctx.controller.team2, size);
        EXPECT_EQ(s.ctx.controller.team2Name, std::string((*list)[static_cast<size_t>(s.ctx.controller.team2)]));
        EXPECT_TRUE(log.contains("opp#" + std::to_string(size)));
        // The size of the drawn region's list doubles as the strength row: a region of five teams
        // plays row 5.
        expectRow(s.teams(), size);
        // Only an Oceania side (5 teams, row 5) makes a two-round quick match.
        EXPECT_EQ(s.teams().NUMBER_OF_ROUNDS == 2.0f, s.ctx.constants.selectedContinent == "Oceania");
        sawTwoRounds |= s.teams().NUMBER_OF_ROUNDS == 2.0f;
        sawFourRounds |= s.teams().NUMBER_OF_ROUNDS == 4.0f;

        EXPECT_EQ(s.text("Team2Name"), s.ctx.controller.team2Name);
        EXPECT_EQ(s.object("Team2Flag")->getComponent<engine::Sprite>()->spriteName, s.ctx.controller.team2Name);
        EXPECT_FALSE(s.object("Rank")->activeSelf());
        EXPECT_FALSE(s.object("TeamChangingWidget")->activeSelf());
    }
    EXPECT_TRUE(sawTwoRounds && sawFourRounds) << "the seeds should cover both match lengths";
}

TEST(VersusMenu, QuickMatchOpponentNeverCarriesThePlayersTeamName) {
    // The European list holds "我方队", the player's own display name.
    int europe = 0;
    for (const char* mine : {"我方队", "U队"}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            VersusScreen s(GameMode::QUICK_MATCH, seed);
            // Set before the draw, which has to avoid this name as well as the fixed own name. The
            // draw is called directly here, with no screen opened.
            s.ctx.constants.mySelectedTeam = mine;
            const int size = drawQuickMatchOpponent(s.world, s.ctx);
            EXPECT_NE(s.ctx.controller.team2Name, mine) << seed;
            EXPECT_NE(s.ctx.controller.team2Name, catalogue::ownTeamName) << seed;
            // Index and name must still agree when a candidate was turned down, so the name is
            // looked up again from team2.
            EXPECT_EQ(s.ctx.controller.team2Name, s.ctx.controller.getTeamNameInt(s.ctx.controller.team2)) << seed;
            EXPECT_GT(size, 0);
            // Adds 1 for each European draw. Without enough of them the name checks above would
            // prove little, so more than 10 of the 120 draws must be European.
            europe += s.ctx.constants.selectedContinent == "Europe";
        }
    }
    EXPECT_GT(europe, 10) << "the draw must have met the list that holds the player's name";
}

TEST(VersusMenu, TheChosenTeamShowsBesideThePlayersSideNameWhichStaysFixed) {
    struct Case {
        const char* region;  // null: no team chosen yet
        int index;
        const char* shown;
    };
    const Case cases[] = {
        {nullptr, 0, ""},         {"Africa", 2, "P队"},
        {"League", 11, "6ERS队"}, {"Europe", 2, ""},  // that team's name is the side's own: shown once
        {"Africa", 99, ""},                           // a damaged index names nothing
        {"Nowhere", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region ? c.region : "none");
        VersusScreen s(GameMode::WORLDMAP);
        // Without a region both keys stay unset, which is the state of a player who has not chosen
        // a team.
        if (c.region) {
            s.store.setString(keys::myRegion, c.region);
            s.store.setInt(keys::mySelectedTeam, c.index);
        }
        // Reads the stored region and index, so it must come after the store is written and before
        // the screen shows the name.
        s.ctx.constants.loadMySelectedTeam();
        s.open();
        EXPECT_EQ(s.text("Team1ChosenName"), c.shown);
        EXPECT_EQ(s.text("Team1Name"), catalogue::ownTeamName);
        EXPECT_EQ(s.ctx.constants.mySelectedTeam, catalogue::ownTeamName);
    }
}

TEST(VersusMenu, EachCompetitionPlaysTheRowOfItsProgress) {
    constexpr int kUntouched = 13;  // the previous match's row
    struct Case {
        const char* what;
        GameMode mode;
        // A plain function pointer is enough because the lambdas capture nothing. Each one sets
        // only the progress its own competition looks at.
        void (*progress)(GameContext&);
        int row;
    };
    // The expected row falls as a competition goes on: tournament match 0 plays row 8 and match 8
    // row 0, knockout match 1 plays row 9 and match 8 row 2. The world map instead uses the
    // country's number as the row.
    const Case cases[] = {
        {"tournament, first match", GameMode::TOURNAMENT, [](GameContext& c) { c.constants.tournamentMatchNumber = 0; },
         8},
        {"tournament, ninth match", GameMode::TOURNAMENT, [](GameContext& c) { c.constants.tournamentMatchNumber = 8; },
         0},
        {"knockout, first match", GameMode::KNOCKOUT, [](GameContext& c) { c.ko.suddenDeathMatchNumber = 1; }, 9},
        {"knockout, eighth match", GameMode::KNOCKOUT, [](GameContext& c) { c.ko.suddenDeathMatchNumber = 8; }, 2},
        {"world cup, first group match", GameMode::WORLDCUP, [](GameContext& c) { c.wc.wcMatchNumber = 0; }, 6},
        {"world cup final", GameMode::QUARTERFINAL,
         [](GameContext& c) {
             // Both counters count towards the row: the first group match plays row 6, and 3 and 2
             // here bring it down to 1.
             c.wc.wcMatchNumber = 3;
             c.wc.wcknockoutMatch = 2;
         },
         1},
        {"world map, country 3", GameMode::WORLDMAP, [](GameContext& c) { c.constants.selectedCountry = 3; }, 3},
        {"world map, country past the table", GameMode::WORLDMAP,
         [](GameContext& c) { c.constants.selectedCountry = 14; }, kUntouched},
        {"no competition", GameMode::NONE, [](GameContext&) {}, kUntouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VersusScreen s(c.mode);
        // Writes a known row first. When the mode or the progress has no row, opening must leave
        // these values as they are, and expectRow then still finds row 13.
        applyOpponentStrength(s.teams(), kUntouched);
        c.progress(s.ctx);
        s.ctx.controller.team2Name = "ARG";
        s.open();
        expectRow(s.teams(), c.row);
        EXPECT_EQ(s.ctx.controller.team2Name, "ARG") << "only the quick match draws its opponent";
        EXPECT_EQ(s.text("Rank"), "");
    }
}

TEST(VersusMenu, BarsShowTheWrittenStrengthAndThePlayersRecord) {
    VersusScreen s(GameMode::TOURNAMENT);
    s.ctx.constants.tournamentMatchNumber = 2;  // row 6: defence 5, accuracy 5, quickness 5.2
    s.store.setInt(keys::MatchedPlayed, 4);
    s.store.setInt(keys::MatchedWon, 3);
    s.open();
    // Defence 5 becomes 50%, ten percent a point, and the bar holds the same share from 0 to 1.
    EXPECT_EQ(s.text("OpponentDefenseLabel"), "50%");
    EXPECT_FLOAT_EQ(s.slider("OpponentDefenseTrack"), 0.5f);
    EXPECT_EQ(s.text("OpponentAccuracyLabel"), "50%");
    EXPECT_FLOAT_EQ(s.slider("OpponentAccuracyTrack"), 0.5f);
    EXPECT_EQ(s.text("OpponentQuicknessLabel"), "67%");  // 5.2 x 12.85 = 66.82
    // The bar keeps the unrounded 66.82 / 100, while the label above rounds to 67%.
    EXPECT_NEAR(s.slider("OpponentQuicknessTrack"), 0.6682f, 1e-4f);
    EXPECT_EQ(s.text("PlayerWinRatioLabel"), "75%");
    EXPECT_FLOAT_EQ(s.slider("PlayerWinRatioTrack"), 0.75f);

    // With no match played there is nothing to divide by, and the ratio must read as zero on both
    // the label and the bar.
    VersusScreen fresh;
    fresh.open();
    EXPECT_EQ(fresh.text("PlayerWinRatioLabel"), "0%") << "no match played yet";
    EXPECT_EQ(fresh.slider("PlayerWinRatioTrack"), 0.0f);
}

TEST(VersusMenu, EveryOpeningResetsTheDifficultyAndTheButtonsChooseIt) {
    VersusScreen s;
    // Starts from HARD, so that EASY after opening can only come from the reset.
    s.ctx.controller.difficultyState = D::HARD;
    s.open();
    EXPECT_EQ(s.ctx.controller.difficultyState, D::EASY);
    // HARD comes last as well as first, which leaves the second opening below something to reset.
    const std::pair<const char*, D> presses[] = {
        {"HardButton", D::HARD}, {"NormalButton", D::NORMAL}, {"EasyButton", D::EASY}, {"HardButton", D::HARD}};
    for (const auto& [button, chosen] : presses) {
        ASSERT_TRUE(s.click(button)) << button;
        EXPECT_EQ(s.ctx.controller.difficultyState, chosen) << button;
    }
    // The old screen has to be gone before the next one opens, hence the tick between destroying
    // and opening.
    s.world.destroy(*s.object("VersusMenu"));
    s.tick();
    s.open();
    EXPECT_EQ(s.ctx.controller.difficultyState, D::EASY) << "a second opening resets it again";
}

TEST(VersusMenu, ArrowsStoreTheMatchLengthWithinOneToFive) {
    VersusScreen s;
    // Stored before opening, because the screen takes its first value from the store.
    s.store.setInt(keys::GamePlayTimeCounter, 2);
    s.open();
    EXPECT_EQ(s.text("TimeValue"), "2");
    ASSERT_TRUE(s.click("LeftArrow"));
    EXPECT_EQ(s.store.getInt(keys::GamePlayTimeCounter, 0), 1);
    ASSERT_TRUE(s.click("LeftArrow"));
    EXPECT_EQ(s.text("TimeValue"), "1");
    EXPECT_EQ(s.store.getInt(keys::GamePlayTimeCounter, 0), 1) << "1 is the shortest";
    // From 1, four presses reach 5 and the last two must change nothing. The click itself still
    // succeeds at the limit.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(s.click("RightArrow"));
    EXPECT_EQ(s.text("TimeValue"), "5");
    EXPECT_EQ(s.store.getInt(keys::GamePlayTimeCounter, 0), 5) << "5 is the longest";

    // A label that does not read as a number changes nothing.
    s.object("TimeValue")->getComponent<engine::Label>()->text = "x";
    // The arrows step from the number in the label, so the unreadable text set above reaches them
    // even though the store still holds 5.
    engine::LogCapture log;
    ASSERT_TRUE(s.click("LeftArrow"));
    EXPECT_EQ(s.store.getInt(keys::GamePlayTimeCounter, 0), 5);
    EXPECT_TRUE(log.contains("not a number"));
}

TEST(VersusMenu, StartRecordsTheProvisionalWinnerAndLoadsTheMatchBehindTheLoadingOverlay) {
    VersusScreen s;
    s.ctx.constants.mySelectedTeam = "我方队";
    s.open();
    ASSERT_TRUE(s.click("StartMatchButton"));
    // The player's side is entered as the winner before a ball is played, and the menu state
    // already points at the match.
    EXPECT_EQ(s.ctx.controller.winningTeam, std::optional<std::string>("我方队"));
    EXPECT_TRUE(s.ctx.controller.winnerIsPlayer);
    EXPECT_EQ(s.ctx.menu.state, MenuState::HUD_MENU);
    // Comparing the whole list also shows that the host got this one call and no other.
    EXPECT_EQ(s.host.calls, std::vector<std::string>{"ShowAD"});
    EXPECT_NE(s.object("LoadingMenu"), nullptr);
    // The overlay is there right after the click, but the scene change needs further ticks, after
    // which the old screen is gone.
    s.tick(3);
    EXPECT_FALSE(s.isOpen());
    EXPECT_EQ(s.world.activeSceneName(), "Basket_Match");
}

TEST(VersusMenu, BackOpensTheCompetitionsOwnMenu) {
    // The null entry stands for a mode with no menu to return to. For it the world must end up
    // without a single root object.
    const std::pair<GameMode, const char*> cases[] = {
        {GameMode::QUICK_MATCH, "MainMenu"},
        {GameMode::KNOCKOUT, "SuddenDeathTournament"},
        {GameMode::WORLDMAP, "WorldMapMenu"},
        {GameMode::QUARTERFINAL, "wcKnockOuts"},
        {GameMode::TOURNAMENT, "TournamentLevelsMenu"},
        {GameMode::STORY, "SubStoryMenu"},
        {GameMode::WORLDCUP, "wcGroupStage"},
        {GameMode::TRAINING, nullptr},
    };
    for (const auto& [mode, opens] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        VersusScreen s(mode);
        s.open();
        ASSERT_TRUE(s.click("BackButton"));
        s.tick();
        EXPECT_FALSE(s.isOpen());
        if (opens)
            EXPECT_NE(s.object(opens), nullptr);
        else
            EXPECT_EQ(s.world.rootObjects().size(), 0u) << "a mode without a menu of its own only closes the screen";
    }
}

TEST(VersusMenu, LineUpShortcutOpensTheLineUpAndHidesTheHintForTheRestOfTheRun) {
    // The flag is static and outlives the worlds of the single tests, so it is cleared first in
    // case an earlier opening set it.
    VersusMenuListener::hasClickedHand = false;
    VersusScreen s;
    s.open();
    EXPECT_TRUE(s.object("Hand")->activeSelf());
    ASSERT_TRUE(s.click("TeamUpgradeButton"));
    s.tick();
    EXPECT_EQ(s.ctx.menu.state, MenuState::VERSUS_MENU);
    EXPECT_EQ(s.ctx.constants.managerAdvice, std::optional<std::string>("通过替换新球员来组成最佳五人的阵容"));
    EXPECT_NE(s.object("PlayerLineUpMenu"), nullptr);
    EXPECT_FALSE(s.isOpen());
    // Opened again in the same run: the click on the shortcut set the static flag, so the new
    // screen must hide the hint.
    s.open();
    EXPECT_FALSE(s.object("Hand")->activeSelf());
    // Cleared again, so that tests running later in the same process see the hint as new.
    VersusMenuListener::hasClickedHand = false;
}

TEST(VersusMenu, PercentagesRoundHalvesAwayFromZero) {
    // 64.5 lies exactly between two whole numbers and goes up to 65, while 64.49 goes down to 64.
    // A value that is not a number must read 0%, not print as text.
    EXPECT_EQ(percentText(64.5f), "65%");
    EXPECT_EQ(percentText(64.49f), "64%");
    EXPECT_EQ(percentText(0.0f), "0%");
    EXPECT_EQ(percentText(std::nanf("")), "0%");
}

}  // namespace
