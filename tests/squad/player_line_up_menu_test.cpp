// The line-up screen after a match: the first squad, fatigue applied once, the team bar and the
// markers, swapping a starter for a substitute by clicks, the player card's paid buttons and the
// back button's way through the panels.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "profile/keys.h"
#include "squad/line_up_fixture.h"
#include "squad/player_line_up_manager.h"
#include "squad/player_skills_manager.h"
#include "squad/squad_rules.h"

namespace {

using line_up_test::LineUpWorld;

// The index serves as both shirt number and name, so a player can still be recognised after a
// swap: number 7 is "P7" wherever he stands. The skills go in the order aggression, dribbling,
// physical, ball control.
TeamManagement player(int i, float a, float d, float p, float b) {
    return TeamManagement(std::to_string(i), "P" + std::to_string(i), a, d, p, b);
}

// A saved squad: starters of the given skills, a bench of 70s.
void saveSquad(LineUpWorld& s, const std::vector<TeamManagement>& starters) {
    std::vector<TeamManagement> list = starters;
    // Numbering goes on from the starters given, so five starters are followed by P5 to P9. The
    // list always reaches the ten players a full squad has.
    for (int i = static_cast<int>(list.size()); i < 10; ++i) list.push_back(player(i, 70, 70, 70, 70));
    // A failed assertion here leaves this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_TRUE(PlayerListStorage::plistSave(s.ctx, list));
}

// A hidden object is not found either, so "<missing>" can mean a closed panel as well as a wrong
// path. An object that is found must carry a Label, because the component is used unchecked.
std::string label(LineUpWorld& s, const std::string& path) {
    engine::GameObject* g = s.object(path);
    return g ? g->getComponent<engine::Label>()->text : "<missing>";
}

TEST(PlayerLineUpMenu, FirstVisitCreatesTenPlayersTiresTheStartersOnceAndKeepsThem) {
    LineUpWorld s;
    s.openAfterMatch();
    // One frame after the hand-over the flag is already cleared. That is what keeps the fatigue
    // from being applied again on later frames or visits.
    EXPECT_FALSE(s.ctx.controller.isTeamTired);
    s.seconds(0.5f);

    // The starters were drawn and tired once (no skill above 54 is left), the bench is fresh.
    const auto kept = s.savedSquad();
    // savedSquad reads the file and then puts the list in memory back, so looking at the saved
    // squad does not disturb the screen. The starter limit comes from the draw: at most 59, less 5
    // for fatigue, is 54. The bench is drawn with a physical skill of at least 60.
    ASSERT_EQ(kept.size(), 10u);
    for (int i = 0; i < 5; ++i) EXPECT_LE(kept[static_cast<size_t>(i)].Dribling, 54.0f) << i;
    for (int i = 5; i < 10; ++i) EXPECT_GE(kept[static_cast<size_t>(i)].Physical, 60.0f) << i;
    s.world.destroy(*s.world.find("PlayerLineUpMenu"));
    s.tick();
    // This time the screen is opened without lineUpMenuCalled, so no match is waiting to be paid
    // for in fatigue. Any difference from the kept squad would mean a new draw or a second tiring.
    s.world.instantiate("Menus/PlayerLineUpMenu");
    s.seconds(0.5f);
    EXPECT_EQ(s.savedSquad(), kept);
    EXPECT_EQ(label(s, "LineUp/0/Name"), kept[0].PlayerName);
    // The bench labels can be read only while their panel is open, and clicking a starter opens
    // it.
    ASSERT_TRUE(s.click("LineUp/0"));
    EXPECT_EQ(label(s, "Substitutes/7/Number"), kept[7].ShirtNumber);
}

TEST(PlayerLineUpMenu, FatigueAfterAMatchLowersTheStartersAndTheTeamBarFollows) {
    LineUpWorld s;
    // Starter 0 mixes skills on both sides of the limit of 40: 42 becomes 37, 39 stays, 40 becomes
    // 35 and 55 becomes 50. His average is then 161 / 4 = 40.25. The three starters at 60 drop to
    // 55 each.
    saveSquad(s, {player(0, 42, 39, 40, 55), player(1, 80, 80, 80, 80), player(2, 60, 60, 60, 60),
                  player(3, 60, 60, 60, 60), player(4, 60, 60, 60, 60)});
    s.openAfterMatch();
    s.seconds(0.2f);
    const auto saved = s.savedSquad();
    EXPECT_EQ(saved[0], player(0, 37, 39, 35, 50));
    EXPECT_EQ(saved[1], player(1, 75, 75, 75, 75));
    // The bench did not play, so its 70s must come through the match unchanged.
    EXPECT_EQ(saved[5], player(5, 70, 70, 70, 70));
    // Mean of the starters' averages: (40.25 + 75 + 55 * 3) / 5 = 56.05.
    EXPECT_NEAR(s.ctx.constants.PLAYER_PERFORMANCE_VALUE, 0.5605f, 1e-4f);
    // The stored copy matters beyond this screen: the team upgrade screen takes its unbought
    // ratings from the same key.
    EXPECT_NEAR(s.store.getFloat(keys::Performance, 0.0f), 0.5605f, 1e-4f);
    EXPECT_EQ(label(s, "TeamSkills/AverageTeamSkills/Value"), "56%");
    EXPECT_EQ(label(s, "TeamManager/ManagerAdvice"), "你的队员们看起来累了,让我们换人吧");
}

TEST(PlayerLineUpMenu, MarkersShowOnTheFirstThreeTiredStartersOnly) {
    LineUpWorld s;
    // Starters 0, 2, 3 and 4 are all tired, one more than there are markers. Markers go by
    // position in the line-up, not by who is most tired, so starter 4 with his 49s goes without.
    saveSquad(s, {player(0, 40, 40, 40, 40), player(1, 80, 80, 80, 80), player(2, 45, 45, 45, 45),
                  player(3, 30, 30, 30, 30), player(4, 49, 49, 49, 49)});
    s.world.instantiate("Menus/PlayerLineUpMenu");  // no match just ended: no fatigue
    s.tick();
    EXPECT_TRUE(s.shown("LineUp/0/SubMarker"));
    EXPECT_FALSE(s.shown("LineUp/1/SubMarker"));
    EXPECT_TRUE(s.shown("LineUp/2/SubMarker"));
    EXPECT_TRUE(s.shown("LineUp/3/SubMarker"));
    EXPECT_FALSE(s.shown("LineUp/4/SubMarker"));
    // The status icon does not share the limit of three: starter 4 has no marker but still shows
    // the alert.
    EXPECT_EQ(s.object("LineUp/4/Status")->getComponent<engine::Sprite>()->spriteName, "alert");
    EXPECT_EQ(s.object("LineUp/1/Status")->getComponent<engine::Sprite>()->spriteName, "battery");
}

TEST(PlayerLineUpMenu, SwappingStarterTwoWithSubstituteSevenExchangesThoseTwoInTheFile) {
    LineUpWorld s;
    std::vector<TeamManagement> starters;
    for (int i = 0; i < 5; ++i) starters.push_back(player(i, 60, 60, 60, 60));
    saveSquad(s, starters);
    s.world.instantiate("Menus/PlayerLineUpMenu");
    s.tick();
    // The comparison starts from what is in the file rather than from the list given above, so the
    // test measures only what the swap changes.
    const auto before = s.savedSquad();

    ASSERT_TRUE(s.click("LineUp/2"));
    EXPECT_FALSE(s.shown("LineUp"));
    EXPECT_TRUE(s.shown("Substitutes"));
    ASSERT_TRUE(s.click("Substitutes/7"));
    EXPECT_TRUE(s.shown("PlayerSkills"));
    EXPECT_EQ(label(s, "PlayerSkills/Card/Name"), "P7");
    ASSERT_TRUE(s.click("PlayerSkills/SwapButton"));

    // The file is read straight after the click, before another frame runs. The swap must
    // therefore be saved at once and not when the panel closes.
    auto expected = before;
    std::swap(expected[2], expected[7]);
    EXPECT_EQ(s.savedSquad(), expected);
    // The return to the line-up is not immediate, so the test waits 61 frames before looking at
    // the panels.
    s.seconds(1.0f);
    EXPECT_TRUE(s.shown("LineUp"));
    EXPECT_FALSE(s.shown("PlayerSkills"));
    EXPECT_EQ(label(s, "LineUp/2/Name"), "P7");
    // Opening the bench again shows the other half of the exchange: P2 now sits in slot 7. It also
    // leaves a panel open for the back button to close.
    ASSERT_TRUE(s.click("LineUp/0"));
    EXPECT_EQ(label(s, "Substitutes/7/Name"), "P2");
    ASSERT_TRUE(s.click("BackButton"));
    EXPECT_TRUE(s.shown("TeamManager"));
    EXPECT_EQ(label(s, "TeamManager/ManagerAdvice"), "替换成功");
    ASSERT_TRUE(s.click("TeamManager/OkButton"));
    EXPECT_FALSE(s.shown("TeamManager"));
}

// One row gives the player and the wallet before the pack is asked for, and what both must be
// afterwards. coinsDialog tells a refusal for lack of coins from one where there is nothing to
// train.
struct PackCase {
    const char* what;
    int coins;
    TeamManagement before;
    TeamManagement after;
    int coinsAfter;
    bool coinsDialog;
};

// In the first row 88 becomes 98 and 90 becomes 100, while 95 and 91 are above 90 and stay; 50
// coins less 20 leaves 30. In the second row all skills are above 90, so nothing is charged. In
// the third, 15 coins do not reach 20.
TEST(PlayerLineUpMenu, SkillPackTrainsForTwentyCoinsOnlyWhenItCanAndAffordsIt) {
    const PackCase cases[] = {
        {"trains", 50, player(6, 95, 88, 90, 91), player(6, 95, 98, 100, 91), 30, false},
        {"nothing to train", 50, player(6, 91, 95, 100, 99), player(6, 91, 95, 100, 99), 50, false},
        {"short of coins", 15, player(6, 50, 50, 50, 50), player(6, 50, 50, 50, 50), 15, true},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.what);
        LineUpWorld s;
        std::vector<TeamManagement> list;
        // The tested player takes slot 6, on the bench, because the card is opened through the
        // Substitutes panel. The rest are plain 60s.
        for (int i = 0; i < 10; ++i) list.push_back(i == 6 ? c.before : player(i, 60, 60, 60, 60));
        ASSERT_TRUE(PlayerListStorage::plistSave(s.ctx, list));
        s.ctx.constants.updateCoins(c.coins);
        s.world.instantiate("Menus/PlayerLineUpMenu");
        s.tick();
        ASSERT_TRUE(s.click("LineUp/0"));
        ASSERT_TRUE(s.click("Substitutes/6"));
        // A player at the top gets no button; the pack is then asked for directly.
        EXPECT_EQ(s.shown("PlayerSkills/UpgradeButton"), !squad::fullyTrained(c.before));
        if (s.shown("PlayerSkills/UpgradeButton")) {
            ASSERT_TRUE(s.click("PlayerSkills/UpgradeButton"));
        } else {
            // Calling the method directly shows that the refusal is in the purchase itself and
            // does not depend on the button being hidden.
            s.world.find("PlayerLineUpMenu")->getComponent<PlayerSkillsManager>()->upgradePack();
        }
        s.tick();
        EXPECT_EQ(s.savedSquad()[6], c.after);
        EXPECT_EQ(s.ctx.constants.getCoins(), c.coinsAfter);
        EXPECT_EQ(s.world.find("CoinsAlertDialog") != nullptr, c.coinsDialog);
        if (c.coinsDialog) {
            EXPECT_EQ(s.ctx.coinsAlert.itemName, "球员技能");
            // The dialog shows the pack's price and works out the 5 coins missing from it.
            EXPECT_EQ(s.ctx.coinsAlert.itemCost, 20);
            EXPECT_EQ(s.ctx.constants.neededCoins, 5);
        }
    }
}

// Each press undoes one step: the card returns to the bench, the bench to the line-up, and the
// line-up leaves the screen. No squad is saved first, so the screen draws its own.
TEST(PlayerLineUpMenu, BackButtonWalksBackThroughThePanelsThenLeavesForTheVersusMenu) {
    LineUpWorld s;
    s.world.instantiate("Menus/PlayerLineUpMenu");
    s.tick();
    ASSERT_TRUE(s.click("LineUp/1"));
    ASSERT_TRUE(s.click("Substitutes/5"));
    ASSERT_TRUE(s.click("BackButton"));
    EXPECT_TRUE(s.shown("Substitutes"));
    EXPECT_FALSE(s.shown("PlayerSkills"));
    ASSERT_TRUE(s.click("BackButton"));
    EXPECT_TRUE(s.shown("LineUp"));
    EXPECT_FALSE(s.shown("Substitutes"));
    ASSERT_TRUE(s.click("BackButton"));
    s.tick();
    EXPECT_EQ(s.world.find("PlayerLineUpMenu"), nullptr);
    EXPECT_NE(s.world.find("VersusMenu"), nullptr);
}

TEST(PlayerLineUpMenu, ADamagedOrShortSquadFileStillGivesTenPlayers) {
    LineUpWorld s;
    ASSERT_TRUE(PlayerListStorage::plistSave(s.ctx, {player(0, 60, 60, 60, 60), player(1, 61, 61, 61, 61)}));
    // The capture has to exist before the screen is created, or the warning logged while loading
    // would be missed.
    engine::LogCapture log;
    s.world.instantiate("Menus/PlayerLineUpMenu");
    s.tick();
    const auto saved = s.savedSquad();
    // The size is asserted, not just expected, because the next check indexes the list. P1 must
    // come back as saved: the two good records are kept and eight are drawn to fill the gap.
    ASSERT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved[1], player(1, 61, 61, 61, 61));
    EXPECT_TRUE(log.contains("drawing the missing ones"));
}

}  // namespace
