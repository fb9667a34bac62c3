// The confirm dialog, the not-enough-coins dialog and the tutorial pages over the menu scene:
// what they show, who hears their answers and how they close.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/coins_alert_dialog.h"
#include "menus/menu_fixture.h"
#include "menus/screens/tutorial_menu.h"
#include "profile/keys.h"

namespace {

using menu_test::MenuScene;

// A screen that listens to the dialog.
class Listener : public engine::Component {};

// Opens each dialog over the menu scene, answers it with clicks and reads back labels, menu state,
// coins, stored keys and subscriber lists. The alert dialog's answers go through events that
// belong to the world and not to one dialog, so a handler can outlive the dialog it was meant for;
// several cases check who is kept, dropped or skipped on each way of closing. The coins dialog
// works through the menu state and the coin balance instead, and the tutorial through its list of
// pages.
struct DialogScene : MenuScene {
    DialogScene() { enterMenuScene(); }
    Listener& listener(const std::string& name) { return world.createObject(name).addComponent<Listener>(); }
    AlertDialogFields& fields() { return AlertDialogManager::fields(world); }
    void openAlert(const std::string& text, bool closeButton, int prize = 0) {
        AlertDialogManager::open(world, text, closeButton, prize);
        // Lets the new dialog start, so that its labels and buttons are ready when the caller
        // reads or clicks them.
        tick();
    }
};

TEST(AlertDialog, OkRunsConfirmHandlersInOrderNeverTheCancelOnesAndCloses) {
    DialogScene s;
    std::vector<std::string> heard;
    Listener& a = s.listener("A");
    Listener& b = s.listener("B");
    s.fields().AlertDialogConfirmButtonClicked.subscribe(a, [&] { heard.push_back("a"); });
    s.fields().AlertDialogConfirmButtonClicked.subscribe(b, [&] { heard.push_back("b"); });
    s.fields().AlertDialogCancelButtonClicked.subscribe(a, [&] { heard.push_back("cancel"); });
    s.openAlert("你将失去所有的进步 ?", true);

    engine::LogCapture log;
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(log.contains("ok button taped on alertbox"));
    EXPECT_EQ(s.count("AlertDialog"), 0);
    // OK treats the two lists differently: the confirm handlers run and stay subscribed, while the
    // cancel handlers are removed without running. A screen that wants one answer only has to
    // unsubscribe itself.
    EXPECT_EQ(s.fields().AlertDialogConfirmButtonClicked.size(), 2) << "each subscriber removes its own";
    EXPECT_EQ(s.fields().AlertDialogCancelButtonClicked.size(), 0);
    EXPECT_TRUE(s.shown("MainMenu")) << "the screen below is untouched";
}

TEST(AlertDialog, ClosingDropsTheConfirmHandlersSoALaterOkDoesNotRunThem) {
    DialogScene s;
    int first = 0, second = 0, cancelled = 0;
    Listener& a = s.listener("A");
    s.fields().AlertDialogConfirmButtonClicked.subscribe(a, [&] { ++first; });
    s.fields().AlertDialogCancelButtonClicked.subscribe(a, [&] { ++cancelled; });
    s.openAlert("first", true);
    engine::LogCapture log;
    ASSERT_TRUE(s.click("closeButton"));
    EXPECT_TRUE(log.contains("cancel button click"));
    EXPECT_EQ(s.count("AlertDialog"), 0);

    // The same listener subscribes again. Had the first handler survived the close button, this OK
    // would run both and `first` would be 1.
    s.fields().AlertDialogConfirmButtonClicked.subscribe(a, [&] { ++second; });
    s.openAlert("second", true);
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cancelled, 0) << "the dialog never raises its cancel event";
}

// Shows two ways of no longer being told: B unsubscribes, while A is destroyed without doing so.
// The event must pass over A's handler and not call into an object that is gone.
TEST(AlertDialog, AnswersSkipASubscriberThatIsGoneAndUnsubscribeRemovesOnlyItsOwn) {
    DialogScene s;
    int a = 0, b = 0;
    Listener& la = s.listener("A");
    Listener& lb = s.listener("B");
    OnClickEvent& confirm = s.fields().AlertDialogConfirmButtonClicked;
    confirm.subscribe(la, [&] { ++a; });
    confirm.subscribe(lb, [&] { ++b; });
    confirm.unsubscribe(lb);
    EXPECT_FALSE(confirm.isSubscribed(lb));
    EXPECT_TRUE(confirm.isSubscribed(la));
    s.world.destroy(la.gameObject());
    // Completes the destruction before the dialog opens; `la` must not be used from here on.
    s.tick();
    s.openAlert("x", false);
    ASSERT_TRUE(s.click("okButton"));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

// All three cases pass a prize of 200, so only the menu state decides whether it shows. With the
// prize line the message sits at 88, without it at 27.
TEST(AlertDialog, PrizeLineOnlyOverTheCompetitionSelection) {
    struct Case {
        MenuState state;
        bool prizeShown;
        float messageY;
    };
    for (const Case c : {Case{MenuState::SELECTION_MENU, true, 88.0f}, Case{MenuState::SETTING_MENU, false, 27.0f},
                         Case{MenuState::INSUFFICIENT_COINS_MENU, false, 27.0f}}) {
        SCOPED_TRACE(menuStateName(c.state));
        DialogScene s;
        // Set before opening, because the dialog picks its layout from the state it is opened in.
        s.ctx.menu.state = c.state;
        s.openAlert("比赛报名费: \n120 金币", true, 200);
        EXPECT_EQ(s.shown("winningAmountWidget"), c.prizeShown);
        EXPECT_EQ(s.text("totalWinningAmount"), c.prizeShown ? "200" : "");
        EXPECT_EQ(s.text("descriptionLabel"), "比赛报名费: \n120 金币");
        EXPECT_FLOAT_EQ(s.object("descriptionLabel")->transform().localPosition().y, c.messageY);
    }
}

// With the time scale at zero, a panel that grew by scaled time would stay small. It must still be
// below full size early on and exactly 1 after 40 more ticks.
TEST(AlertDialog, WithoutCloseButtonOnlyOkRemainsAndThePanelGrowsInWhilePaused) {
    DialogScene s;
    s.world.setTimeScale(0.0f);
    s.openAlert("x", false);
    s.tick();
    EXPECT_EQ(s.count("closeButton"), 0);
    EXPECT_EQ(s.handlerOf("okButton"), "okButtonClicked");
    EXPECT_LT(s.object("alertBoxBody")->transform().localScale().x, 0.99f);
    s.tick(40);
    EXPECT_FLOAT_EQ(s.object("alertBoxBody")->transform().localScale().x, 1.0f);
}

// This way of closing neither runs the confirm handlers nor removes them, unlike the close button,
// which drops them. The one subscriber is still there afterwards.
TEST(AlertDialog, DestoryClosesWithoutAnyEvent) {
    DialogScene s;
    int heard = 0;
    s.fields().AlertDialogConfirmButtonClicked.subscribe(s.listener("A"), [&] { ++heard; });
    s.openAlert("x", true);
    s.object("AlertDialog")->getComponent<AlertDialogManager>()->destory();
    s.tick();
    EXPECT_EQ(s.count("AlertDialog"), 0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(s.fields().AlertDialogConfirmButtonClicked.size(), 1);
}

TEST(AlertDialog, ATapOnTheBackdropClosesItWithoutAnAnswerButNotATapOnItsBody) {
    DialogScene s;
    int heard = 0;
    s.fields().AlertDialogConfirmButtonClicked.subscribe(s.listener("A"), [&] { ++heard; });
    s.openAlert("x", true);
    // The hit area follows the panel's scale, so the taps wait until it has its full size.
    s.tick(40);  // grown in
    EXPECT_EQ(s.handlerOf("AlertDialog"), "destory");
    EXPECT_EQ(s.ui->hitTest(s.world, {0.0f, 60.0f})->name(), "alertBoxBody") << "the message keeps its taps";
    engine::GameObject* outside = s.ui->hitTest(s.world, {800.0f, -450.0f});
    ASSERT_NE(outside, nullptr);
    ASSERT_EQ(outside->name(), "AlertDialog");
    ASSERT_TRUE(s.ui->click(*outside));
    s.tick();
    EXPECT_EQ(s.count("AlertDialog"), 0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(s.fields().AlertDialogConfirmButtonClicked.size(), 1) << "no answer: nobody is told";

    // A question without a close button must be answered.
    s.openAlert("y", false);
    s.tick(40);
    engine::LogCapture log;
    // The tap still lands on something, but there is no handler behind it: click() returns false
    // and the dialog stays.
    EXPECT_FALSE(s.ui->click(*s.ui->hitTest(s.world, {800.0f, -450.0f})));
    s.tick();
    EXPECT_EQ(s.count("AlertDialog"), 1);
}

// ---------------------------------------------------------------------------------------------

struct CoinsScene : DialogScene {
    void openCoins(const std::string& item, int cost) {
        CoinsAlertMenuListener::open(world, item, cost);
        tick();
    }
};

TEST(CoinsAlertDialog, ShowsItemPriceAndTheMissingCoinsAndMarksTheState) {
    CoinsScene s;
    // One coin short of the price of 120, the smallest possible gap: 120 - 119 = 1 is the number
    // that must appear in the text.
    s.ctx.constants.updateCoins(119);
    s.ctx.menu.state = MenuState::SELECTION_MENU;
    s.openCoins("比赛模式", 120);
    EXPECT_EQ(s.ctx.constants.neededCoins, 1);
    EXPECT_EQ(s.ctx.menu.state, MenuState::INSUFFICIENT_COINS_MENU);
    EXPECT_EQ(s.text("itemNameLabel"), "比赛模式");
    EXPECT_EQ(s.text("itemCostLabel"), "120");
    EXPECT_EQ(s.text("descriptionLabel"), "1 需要更多的。\n看视频 或者\n快速模式赚取硬币.");
    EXPECT_EQ(s.coins(), 119) << "showing the dialog changes no coins";
}

TEST(CoinsAlertDialog, OkKeepsTheStateRecordsItAsPreviousAndCloses) {
    CoinsScene s;
    s.ctx.constants.updateCoins(0);
    s.openCoins("球赛模式", 150);
    engine::LogCapture log;
    ASSERT_TRUE(s.click("OKButton"));
    EXPECT_TRUE(log.contains("CURRENT STATE INSUFFICIENT_COINS_MENU  SELECTION_MENU"));
    EXPECT_FALSE(log.contains("destory selection menu "));
    EXPECT_EQ(s.ctx.menu.state, MenuState::INSUFFICIENT_COINS_MENU);
    // Opening has already set the state to INSUFFICIENT_COINS_MENU. OK saves the current state as
    // the previous one, so both end up the same and the screen the dialog was opened over is not
    // kept there.
    EXPECT_EQ(s.ctx.menu.previousState, MenuState::INSUFFICIENT_COINS_MENU);
    EXPECT_EQ(s.count("CoinsAlertDialog"), 0);

    s.openCoins("球赛模式", 150);
    ASSERT_TRUE(s.click("closeButton"));
    EXPECT_EQ(s.count("CoinsAlertDialog"), 0);
    // With the dialog gone, handlerOf answers with this text, which shows that no close button is
    // left behind.
    EXPECT_EQ(s.handlerOf("closeButton"), "<no button>");
}

TEST(CoinsAlertDialog, EachWatchedVideoPaysTwentyCoinsAndARefusedRequestStops) {
    CoinsScene s;
    s.ctx.constants.updateCoins(30);
    s.openCoins("比赛模式", 120);
    {
        engine::LogCapture log;
        ASSERT_TRUE(s.click("WatchVideoButton"));
        EXPECT_EQ(s.host.calls.back(), "Video");
        EXPECT_TRUE(log.contains("SHOWAD"));
        EXPECT_EQ(s.coins(), 30) << "the request alone pays nothing";
    }
    EXPECT_TRUE(s.shown("CoinsAlertDialog")) << "the dialog stays open";
    // The reward comes back as a message addressed by object name, so the dialog has to stay open
    // under that name to receive it. Two messages add 20 each: 30 + 20 + 20 = 70.
    ASSERT_TRUE(s.world.sendMessageTo("CoinsAlertDialog", "Video_CallBack", std::string("1")));
    ASSERT_TRUE(s.world.sendMessageTo("CoinsAlertDialog", "Video_CallBack", std::string("1")));
    EXPECT_EQ(s.coins(), 70);

    s.host.accepts = false;
    // A new capture, because the earlier one has already seen SHOWAD. The click still succeeds
    // when the host refuses; only the step after the request is left out.
    engine::LogCapture log;
    ASSERT_TRUE(s.click("WatchVideoButton"));
    EXPECT_FALSE(log.contains("SHOWAD"));
}

// ---------------------------------------------------------------------------------------------

TEST(TutorialMenu, NextWalksThePagesThenRecordsTheTutorialAndHides) {
    // With a single page the first press is also the last, so the ending must work without any
    // page change before it.
    for (const int pages : {1, 3}) {
        SCOPED_TRACE(pages);
        DialogScene s;
        s.world.instantiate(kTutorialMenuPath);
        auto* tutorial = s.object("TutorialMenu")->getComponent<TutorialManager>();
        // Trim to the case's page count before it starts.
        while (static_cast<int>(tutorial->arrayOfTutorialItems.size()) > pages) {
            // Destroying and removing go together: an entry left in the list would make the
            // tutorial step on to a page that no longer exists.
            s.world.destroy(*tutorial->arrayOfTutorialItems.back());
            tutorial->arrayOfTutorialItems.pop_back();
        }
        s.tick();
        for (int page = 1; page <= pages; ++page) {
            EXPECT_TRUE(s.shown("Page" + std::to_string(page)));
            for (int other = 1; other <= pages; ++other) {
                if (other != page) {
                    EXPECT_FALSE(s.shown("Page" + std::to_string(other)));
                }
            }
            // Checked before each press, the one on the last page included, so only leaving the
            // last page may record the tutorial as viewed.
            EXPECT_EQ(s.store.getInt(keys::ViewedTutorial, 0), 0);
            ASSERT_TRUE(s.click("nextButton"));
        }
        EXPECT_EQ(s.store.getInt(keys::ViewedTutorial, 0), 1);
        EXPECT_FALSE(s.shown("TutorialMenu"));
        EXPECT_NE(s.object("TutorialMenu"), nullptr) << "hidden, not destroyed";
    }
}

}  // namespace
