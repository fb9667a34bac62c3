// The team upgrade screen: what it shows for each rating, each purchase and its refusals (for
// coins, with the not-enough-coins dialog and nothing charged, or at the cap), and its part in
// the menu guide.
#include <gtest/gtest.h>

#include "../menus/screen_fixture.h"
#include "match/rules/team_management_script.h"
#include "menus/shared/tutor_guide_menu_manager.h"
#include "profile/keys.h"
#include "squad/upgrades/team_upgradation_menu.h"
#include "squad/upgrades/team_upgrades.h"

using namespace screen_test;

namespace {

struct Upgrades : ScreenWorld {
    explicit Upgrades(int coins, const std::function<void(engine::SettingsStore&)>& profile = {}) {
        store.setInt(keys::COINS_KEY, coins);
        // An empty std::function converts to false, so a test that passes no profile gets a new
        // team's ratings.
        if (profile) profile(store);
        standIn(world, "SubMenus/CoinsAlertDialog");
        standIn(world, "Menus/VersusMenu");
        registerTeamUpgradationMenu(world);
        world.instantiate(kTeamUpgradationMenuPath);
        tick(2);
    }
    // The default of -1 keeps a missing key apart from a wallet that is really empty.
    int coins() { return store.getInt(keys::COINS_KEY, -1); }
    bool dialogOpen() { return world.find("CoinsAlertDialog") != nullptr; }
    // A widget that cannot be found counts as not buyable, the same as one that is switched off.
    bool buyable(const char* widget) { return object(widget) && object(widget)->activeSelf(); }
};

}  // namespace

TEST(TeamUpgradationMenu, ANewTeamShowsItsRatingsPricesAndNextSteps) {
    Upgrades u(500);
    EXPECT_EQ(u.text("AccuracyLabel"), "50%");
    EXPECT_EQ(u.text("QuicknessLabel"), "64%");  // 5 x 12.85
    EXPECT_EQ(u.text("DunksLabel"), "3");
    EXPECT_EQ(u.text("AccuracyUpgradeCost"), "50");
    EXPECT_EQ(u.text("QuicknessUpgradeCost"), "64");
    EXPECT_EQ(u.text("DunksUpgradeCost"), "60");
    EXPECT_FLOAT_EQ(u.slider("AccuracyBar"), 0.5f);
    EXPECT_FLOAT_EQ(u.slider("AccuracyNextLevel"), 0.55f);
    EXPECT_NEAR(u.slider("QuicknessBar"), 0.6425f, 1e-5f);
    EXPECT_NEAR(u.slider("QuicknessNextLevel"), 0.6925f, 1e-5f);
    for (const char* w : {"AccuracyBuyWidget", "QuicknessBuyWidget", "DunksBuyWidget"}) EXPECT_TRUE(u.buyable(w)) << w;
}

// For each rating one row is a single coin short and the other can pay, so the price limit itself
// is tested: 49 coins are refused for accuracy and 50 are enough. A purchase adds 5 to accuracy,
// 0.2 to quickness and 1 to dunks.
TEST(TeamUpgradationMenu, EachPurchaseChargesItsPriceAndRaisesItsRatingByOneStep) {
    struct Case {
        const char* button;
        int coins;
        bool bought;
        const char* item;
        int price;
        const char* key;
        float after;
    };
    const Case cases[] = {
        {"AddAccuracy", 49, false, "Gain Accuracy", 50, keys::Accuracy, 50.0f},
        {"AddAccuracy", 50, true, "", 50, keys::Accuracy, 55.0f},
        {"AddQuickness", 63, false, "Gain Quickness", 64, keys::Quickness, 5.0f},
        {"AddQuickness", 64, true, "", 64, keys::Quickness, 5.2f},
        {"AddDunks", 59, false, "Gain Dunks", 60, keys::MyDunks, 3.0f},
        {"AddDunks", 100, true, "", 60, keys::MyDunks, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.coins));
        // Each row gets a new world, so an earlier purchase cannot raise the price or the rating
        // of the next.
        Upgrades u(c.coins);
        ASSERT_TRUE(u.click(c.button));
        u.tick();
        TeamManagementScript& team = TeamManagementScript::of(u.world);
        // The rating is read back through the team script, the way a match would see it. The key
        // is wrapped in std::string so that the text is compared and not two pointers.
        const float now = std::string(c.key) == keys::MyDunks    ? static_cast<float>(team.getMyTeamDunks())
                          : std::string(c.key) == keys::Accuracy ? team.getMyTeamAccuracy()
                                                                 : team.getMyTeamQuickness();
        EXPECT_NEAR(now, c.after, 1e-4f);
        EXPECT_EQ(u.coins(), c.bought ? c.coins - c.price : c.coins) << "a refusal charges nothing";
        EXPECT_EQ(u.dialogOpen(), !c.bought);
        if (!c.bought) {
            // The dialog's item and price are checked after a refusal alone, since a successful
            // purchase never fills them in.
            EXPECT_EQ(u.ctx.coinsAlert.itemName, c.item);
            EXPECT_EQ(u.ctx.coinsAlert.itemCost, c.price);
        }
    }
}

TEST(TeamUpgradationMenu, CapsHideThePlusAndAPressAtTheCapNeitherChargesNorBlamesTheCoins) {
    // Quickness 6.9 (88 coins) can be bought once more, to 7.1; then it is at its cap.
    Upgrades u(1000, [](engine::SettingsStore& s) { s.setFloat(keys::Quickness, 6.9f); });
    EXPECT_EQ(u.text("QuicknessUpgradeCost"), "88");
    // The cap is checked against the rating before the purchase, so 6.9 may still be bought and
    // ends above 7, at 7.1. The price is 6.9 x 12.85 = 88.665, cut to 88, and 1000 - 88 = 912
    // coins remain.
    ASSERT_TRUE(u.click("AddQuickness"));
    u.tick();
    EXPECT_NEAR(TeamManagementScript::of(u.world).getMyTeamQuickness(), 7.1f, 1e-4f);
    EXPECT_EQ(u.coins(), 912);
    EXPECT_FALSE(u.buyable("QuicknessBuyWidget"));
    EXPECT_FLOAT_EQ(u.slider("QuicknessNextLevel"), 0.0f);
    // With the plus hidden, the purchase is called directly. AtCap must be a result of its own, or
    // a player with plenty of coins would be told that he lacks them.
    EXPECT_EQ(team_upgrades::buy(u.world, team_upgrades::Rating::Quickness), team_upgrades::Result::AtCap);
    EXPECT_EQ(u.coins(), 912);
    EXPECT_FALSE(u.dialogOpen());

    // Dunks from 3 to 11: eight purchases, the last at 10 for 200.
    Upgrades d(5000);
    // The loop adds up 20 x (3 + 4 + ... + 10) = 20 x 52 = 1040, so 5000 coins are ample and no
    // purchase can fail for want of money.
    int spent = 0;
    for (int dunks = 3; dunks <= 10; ++dunks) {
        ASSERT_TRUE(d.buyable("DunksBuyWidget")) << dunks;
        // The label is read again before each press, because every purchase raises the next price
        // by 20.
        EXPECT_EQ(d.text("DunksUpgradeCost"), std::to_string(dunks * 20));
        ASSERT_TRUE(d.click("AddDunks"));
        d.tick();
        spent += dunks * 20;
    }
    EXPECT_EQ(d.text("DunksLabel"), "11");
    EXPECT_EQ(d.coins(), 5000 - spent);
    EXPECT_FALSE(d.buyable("DunksBuyWidget"));

    // Accuracy 95 has nothing more to buy.
    Upgrades a(1000, [](engine::SettingsStore& s) { s.setFloat(keys::Accuracy, 95.0f); });
    EXPECT_FALSE(a.buyable("AccuracyBuyWidget"));
    EXPECT_FLOAT_EQ(a.slider("AccuracyNextLevel"), 0.0f);
}

TEST(TeamUpgradationMenu, UnboughtRatingsFollowTheSquadAndThePriceShownIsThePriceCharged) {
    // Only the squad's performance is stored, no bought rating. From 0.7 the screen derives
    // accuracy 70 and quickness 7; 7 x 12.85 = 89.95 is shown as 90%.
    Upgrades u(100, [](engine::SettingsStore& s) { s.setFloat(keys::Performance, 0.7f); });
    EXPECT_EQ(u.text("AccuracyLabel"), "70%");
    EXPECT_EQ(u.text("QuicknessLabel"), "90%");  // 7 x 12.85
    EXPECT_FALSE(u.buyable("QuicknessBuyWidget")) << "7 is the cap";

    // A fractional rating separates the two roundings: the label rounds 52.7 to 53, while the
    // price is cut to 52. The purchase must take the 52 shown as the cost, leaving 48.
    Upgrades odd(100, [](engine::SettingsStore& s) { s.setFloat(keys::Accuracy, 52.7f); });
    EXPECT_EQ(odd.text("AccuracyLabel"), "53%");
    EXPECT_EQ(odd.text("AccuracyUpgradeCost"), "52");
    ASSERT_TRUE(odd.click("AddAccuracy"));
    EXPECT_EQ(odd.coins(), 48);
}

TEST(TeamUpgradationMenu, OkGoesOnToThePreMatchScreen) {
    // Opened with no coins at all, so leaving cannot depend on buying something.
    Upgrades u(0);
    ASSERT_TRUE(u.click("Ok"));
    u.tick();
    EXPECT_EQ(u.ctx.menu.state, MenuState::VERSUS_MENU);
    EXPECT_TRUE(u.world.find("VersusMenu"));
    EXPECT_FALSE(u.world.find("TeamUpgradationMenu"));
}

TEST(TeamUpgradationMenu, GuidesAccuracyThenQuicknessThenOkEndsTheGuide) {
    // The stored HowToPlay makes the guide due. The 1000 coins cover both guided purchases, 50 for
    // accuracy and 64 for quickness, so no coins dialog interrupts the steps.
    Upgrades u(1000, [](engine::SettingsStore& s) { s.setInt(keys::HowToPlay, 1); });
    addTutorGuideIfDue(u.world);
    u.tick(2);
    TutorGuideMenuManager* guide = TutorGuideMenuManager::find(u.world);
    ASSERT_TRUE(guide);
    // As when the screen opens with the guide running.
    u.world.find("TeamUpgradationMenu")->getComponent<TeamUpgradationMenu>()->Start();
    u.tick(3);
    EXPECT_EQ(guide->state, TutorGuideState::ACCURACY);
    EXPECT_FALSE(u.click("AddQuickness")) << "only the step's control can be pressed";
    EXPECT_FALSE(u.click("Ok"));
    ASSERT_TRUE(u.click("AddAccuracy"));
    // The guide moves on some time after the press, not with it: after 30 frames it is still on
    // accuracy, and after 70 in all it has reached quickness. The two checks hold the delay
    // between those limits.
    u.tick(30);
    EXPECT_EQ(guide->state, TutorGuideState::ACCURACY);
    u.tick(40);
    EXPECT_EQ(guide->state, TutorGuideState::QUICKNESS);
    // The lock moves with the step. Accuracy, free a moment ago, is now refused and quickness is
    // allowed.
    EXPECT_FALSE(u.click("AddAccuracy"));
    ASSERT_TRUE(u.click("AddQuickness"));
    // The same 70 frames are enough for the second step to pass, after which Ok can be pressed.
    u.tick(70);
    EXPECT_EQ(guide->state, TutorGuideState::FINISHED);
    ASSERT_TRUE(u.click("Ok"));
    u.tick(2);
    // Leaving with Ok stores that the guide is done and removes it, so both the saved mark and the
    // missing object are checked.
    EXPECT_EQ(u.store.getInt(keys::TutorialGuide, 0), 1);
    EXPECT_FALSE(TutorGuideMenuManager::find(u.world));
    EXPECT_TRUE(u.world.find("VersusMenu"));
}
