// The competition selection: the modes it opens, and the entry fees of the tournament and the
// world cup, which the world map shares (confirm with enough coins, the coins dialog when short,
// nothing charged twice).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "menus/menu_fixture.h"
#include "menus/screens/selection_menu.h"
#include "profile/keys.h"

namespace {

// Brings the player to the competition selection by the career button, with the given coins
// already stored when the menus open. The steps use EXPECT because the fatal ASSERT macros cannot
// be used in a constructor, so a failed click is reported and the test still goes on.
struct SelectionScene : menu_test::MenuScene {
    // `laterScreens`: stand-ins for the competition screens not in the game yet.
    explicit SelectionScene(int coins, bool laterScreens = true) : MenuScene(laterScreens) {
        store.setInt(keys::COINS_KEY, coins);
        enterMenuScene();
        EXPECT_TRUE(click("CareerButton"));
        tick();
    }
    // Takes a fresh list of the open screens on each call, so the answer is valid right after a
    // click and nothing has to be refreshed by the test.
    bool isOpen(const std::string& screen) const {
        const auto open = openScreens();
        return std::find(open.begin(), open.end(), screen) != open.end();
    }
};

// One paid mode: what its button costs, what its dialogs say and where it leads after payment. A
// null prize means that the confirm dialog must hide its prize line. The unlock key need not be
// unique, since two rows share one.
struct Fee {
    const char* button;
    int fee;
    const char* unlockKey;
    const char* itemName;
    const char* confirmText;
    const char* prize;
    GameMode mode;
    MenuState state;
    const char* opens;
};
const Fee kFees[] = {
    {"TournamentButton", 120, keys::TOURNAMENT, "比赛模式", "比赛报名费: \n120 金币", "200", GameMode::TOURNAMENT,
     MenuState::TOURNAMENT_MENU, "TournamentLevelsMenu"},
    {"WorldCupButton", 150, keys::WORLDCUP, "球赛模式", "世界杯报名费: \n150 金币", "250", GameMode::WORLDCUP,
     MenuState::WORLDCUP_MENU, "wcGroupStage"},
    // The world map shares the world cup's fee and key, and promises no prize.
    {"WorldMapButton", 150, keys::WORLDCUP, "世界地图", "世界地图报名费: \n150 金币", nullptr, GameMode::WORLDMAP,
     MenuState::SELECTION_MENU, "WorldMapMenu"},
};

TEST(SelectionMenu, ExactlyTheFeeConfirmsChargesItOnceAndOpensTheCompetition) {
    for (const Fee& f : kFees) {
        SCOPED_TRACE(f.button);
        // Holds exactly the fee, the lowest amount that still pays. With 120 coins the tournament
        // must ask for confirmation and leave 0, so a strict "more than" comparison would fail
        // here.
        SelectionScene s(f.fee);
        ASSERT_TRUE(s.click(f.button));
        s.tick();
        ASSERT_TRUE(s.shown("AlertDialog")) << "the coins dialog opens only below the fee";
        EXPECT_EQ(s.count("CoinsAlertDialog"), 0);
        EXPECT_EQ(s.text("descriptionLabel"), f.confirmText);
        EXPECT_EQ(s.shown("winningAmountWidget"), f.prize != nullptr);
        // The prize may be null, and comparing a string with a null character pointer is
        // undefined, so the text is read only for rows that promise one.
        if (f.prize) {
            EXPECT_EQ(s.text("totalWinningAmount"), f.prize);
        }
        EXPECT_EQ(s.coins(), f.fee) << "nothing is charged before the answer";

        // Starts after the question is open, so the message looked for below has to come from the
        // confirmation. It is the line that the header's updateTeam logs.
        engine::LogCapture log;
        ASSERT_TRUE(s.click("okButton"));
        EXPECT_EQ(s.coins(), 0);
        EXPECT_EQ(s.store.getInt(f.unlockKey, 0), 1);
        EXPECT_EQ(s.ctx.modes.mode, f.mode);
        EXPECT_EQ(s.ctx.menu.state, f.state);
        EXPECT_TRUE(s.isOpen(f.opens));
        EXPECT_FALSE(s.isOpen("SelectionMenu"));
        EXPECT_TRUE(log.contains("Team change successfully..."));
        // The confirm event must have no subscribers left once it has been answered. A handler
        // that stayed on would charge its fee again at the next confirmed question.
        EXPECT_EQ(s.ctx.alertDialog.AlertDialogConfirmButtonClicked.size(), 0);
        EXPECT_EQ(s.text("coinsLabel"), "0");
    }
}

TEST(SelectionMenu, TheTournamentFeeEarnsItsAchievementOnce) {
    SelectionScene s(120);
    ASSERT_TRUE(s.click("TournamentButton"));
    s.tick();
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(s.store.getInt(keys::UNLOCKTOURNAMENT, 0), 1);
}

// The achievement is announced over the ladder the fee opened; its button leaves the ladder for
// the achievements screen, so only one screen is open.
TEST(SelectionMenu, PayingTheTournamentFeeAnnouncesItsAchievementOverTheLadder) {
    for (const bool heldBefore : {false, true}) {
        SCOPED_TRACE(heldBefore ? "already held" : "new");
        SelectionScene s(120);
        // Set after the selection has opened and before the fee is paid, so the achievement has to
        // be looked up at payment and not when the screen opens.
        if (heldBefore) s.store.setInt(keys::UNLOCKTOURNAMENT, 1);
        ASSERT_TRUE(s.click("TournamentButton"));
        s.tick();
        ASSERT_TRUE(s.click("okButton"));
        EXPECT_TRUE(s.isOpen("TournamentLevelsMenu"));
        EXPECT_EQ(s.count("AchievementDialog"), heldBefore ? 0 : 1);
        // With the achievement already held there is no announcement and so no button to press.
        // The remaining steps apply to the new one only.
        if (heldBefore) continue;
        s.tick();
        ASSERT_TRUE(s.click("OpenAchievementMenuButton"));
        EXPECT_EQ(s.openScreens(), (std::vector<std::string>{"PlayerAchievementsMenu"}));
        // The previous state is the ladder's, which shows that the fee had already moved the
        // player there before the achievement's button was pressed.
        EXPECT_EQ(s.ctx.menu.previousState, MenuState::TOURNAMENT_MENU);
    }
}

TEST(SelectionMenu, ReachingTheKnockoutTheFirstTimeEarnsItsAchievement) {
    // No coins are needed, because the knockout has no fee.
    SelectionScene s(0);
    ASSERT_TRUE(s.click("KnockoutButton"));
    EXPECT_TRUE(s.isOpen("SuddenDeathTournament"));
    EXPECT_EQ(s.store.getInt(keys::UNLOCKKNOCKOUT, 0), 1);
    EXPECT_EQ(s.count("AchievementDialog"), 1);
    // The level is read with a fallback of 1, so 2 means that earning the achievement also raised
    // a new player by one level.
    EXPECT_EQ(s.store.getInt(keys::playerLevel, 1), 2);

    SelectionScene again(0);
    // The second scene has its own store, so the flag is set by hand to stand for an earlier visit
    // to the knockout.
    again.store.setInt(keys::UNLOCKKNOCKOUT, 1);
    ASSERT_TRUE(again.click("KnockoutButton"));
    EXPECT_EQ(again.count("AchievementDialog"), 0) << "earned once";
}

TEST(SelectionMenu, OneCoinShortOpensTheCoinsDialogAndChangesNothing) {
    for (const Fee& f : kFees) {
        SCOPED_TRACE(f.button);
        // One coin below the fee, for example 119 for the tournament. The shortage reported as
        // neededCoins is then 120 - 119 = 1, and each row gives the same result.
        SelectionScene s(f.fee - 1);
        ASSERT_TRUE(s.click(f.button));
        s.tick();
        EXPECT_TRUE(s.shown("CoinsAlertDialog"));
        EXPECT_EQ(s.count("AlertDialog"), 0);
        EXPECT_EQ(s.text("itemNameLabel"), f.itemName);
        EXPECT_EQ(s.text("itemCostLabel"), std::to_string(f.fee));
        EXPECT_EQ(s.ctx.constants.neededCoins, 1);
        EXPECT_EQ(s.coins(), f.fee - 1);
        EXPECT_FALSE(s.store.hasKey(f.unlockKey));
        EXPECT_TRUE(s.isOpen("SelectionMenu"));
        // Nothing may stay subscribed when the coins are short, or a later and unrelated
        // confirmation would start this purchase.
        EXPECT_EQ(s.ctx.alertDialog.AlertDialogConfirmButtonClicked.size(), 0);
    }
}

TEST(SelectionMenu, ClosingTheTournamentQuestionThenConfirmingTheWorldCupChargesOnlyTheWorldCup) {
    // 300 coins cover both fees, so the balance tells the cases apart: the world cup alone leaves
    // 150, while a tournament handler that survived the close would also charge 120 and leave 30.
    SelectionScene s(300);
    ASSERT_TRUE(s.click("TournamentButton"));
    s.tick();
    ASSERT_TRUE(s.click("closeButton"));
    ASSERT_TRUE(s.click("WorldCupButton"));
    s.tick();
    EXPECT_EQ(s.text("descriptionLabel"), "世界杯报名费: \n150 金币");
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(s.coins(), 150);
    EXPECT_FALSE(s.store.hasKey(keys::TOURNAMENT));
    EXPECT_EQ(s.store.getInt(keys::WORLDCUP, 0), 1);
    EXPECT_TRUE(s.isOpen("wcGroupStage"));
}

TEST(SelectionMenu, AfterTheCoinsDialogALaterQuestionShowsNoPrizeLine) {
    // 130 lies between the two fees: too little for the world cup at 150, so the coins dialog
    // opens first, and enough for the tournament at 120, so the confirm dialog opens next.
    SelectionScene s(130);
    ASSERT_TRUE(s.click("WorldCupButton"));
    s.tick();
    // The coins dialog's button is OKButton and the confirm dialog's is okButton. The names differ
    // only in case.
    ASSERT_TRUE(s.click("OKButton"));
    ASSERT_TRUE(s.click("TournamentButton"));
    s.tick();
    EXPECT_TRUE(s.shown("AlertDialog"));
    EXPECT_FALSE(s.shown("winningAmountWidget"));
}

TEST(SelectionMenu, AnUnlockedCompetitionOpensAtOnceAndShowsNoLock) {
    for (const Fee& f : kFees) {
        SCOPED_TRACE(f.button);
        // Without any coins, a fee that was still asked for would show up as the coins dialog.
        SelectionScene s(0);
        s.store.setInt(f.unlockKey, 1);
        // The lock goes on the next visit.
        ASSERT_TRUE(s.click("BackButton"));
        ASSERT_TRUE(s.click("CareerButton"));
        s.tick();
        // The lock's name is the button's name with Lock added, as in TournamentButtonLock. The
        // count has to be 0, so the object must be gone and not merely hidden.
        EXPECT_EQ(s.count(std::string(f.button) + "Lock"), 0);
        ASSERT_TRUE(s.click(f.button));
        s.tick();
        EXPECT_EQ(s.count("AlertDialog") + s.count("CoinsAlertDialog"), 0);
        EXPECT_TRUE(s.isOpen(f.opens));
        EXPECT_EQ(s.coins(), 0);
    }
}

TEST(SelectionMenu, TheOtherModesAndBack) {
    struct Case {
        const char* button;
        const char* handler;
        GameMode mode;
        MenuState state;
        // Given for each row because it is not the same for all: the knockout leaves MAIN_MENU as
        // the previous state, while the other two leave SELECTION_MENU.
        MenuState previous;
        const char* opens;
    };
    const Case cases[] = {
        {"QuickMatchButton", "OpenQucikGame", GameMode::QUICK_MATCH, MenuState::STADIUM_SELECTION_MENU,
         MenuState::SELECTION_MENU, "StadiumSelectMenu"},
        {"KnockoutButton", "OpenKnockout", GameMode::KNOCKOUT, MenuState::KNOCKOUT_MENU, MenuState::MAIN_MENU,
         "SuddenDeathTournament"},
        {"BackButton", "BackButtonClicked", GameMode::NONE, MenuState::MAIN_MENU, MenuState::SELECTION_MENU,
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SelectionScene s(1000);
        s.host.calls.clear();
        EXPECT_EQ(s.handlerOf(c.button), c.handler);
        ASSERT_TRUE(s.click(c.button));
        EXPECT_EQ(s.ctx.modes.mode, c.mode);
        EXPECT_EQ(s.ctx.menu.state, c.state);
        EXPECT_EQ(s.ctx.menu.previousState, c.previous);
        EXPECT_TRUE(s.isOpen(c.opens));
        EXPECT_FALSE(s.isOpen("SelectionMenu"));
        EXPECT_EQ(s.coins(), 1000) << "no fee here";
    }
}

TEST(SelectionMenu, TrainingNeedsNoAdAndTheBackKeyQuits) {
    {
        SelectionScene s(0);
        // Opening the selection by the career button has already asked the host for an ad. Without
        // this the list could not be empty below, whatever the training button does.
        s.host.calls.clear();
        ASSERT_TRUE(s.click("TrainingButton"));
        EXPECT_EQ(s.ctx.modes.mode, GameMode::TRAINING);
        EXPECT_TRUE(s.host.calls.empty());
        EXPECT_TRUE(s.world.sceneLoadPending());
    }
    SelectionScene s(0);
    // Escape quits from this screen, although its back button returns to the main menu.
    s.pressKey(engine::Key::Escape);
    EXPECT_TRUE(s.world.quitRequested());
}

}  // namespace
