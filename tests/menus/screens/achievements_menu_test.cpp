// The achievements screen: ticks and crosses from the stored flags, the level and the count,
// the coins achievement earned on opening, the win-ratio bar and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/audio_source.h"
#include "menus/menu_fixture.h"
#include "menus/screens/achievements_menu.h"
#include "profile/achievements.h"
#include "profile/keys.h"

namespace {

using Names = AchievementManager::AchievementNames;

// Opens the real achievements screen over a seeded profile and compares its labels, icons and bar
// with the stored data. Coins, matches played and matches won go into the store in the
// constructor, and tests add unlocked flags or the sound setting after that; all of it has to be
// there before open(), because the screen evaluates the profile as it opens. From then on a test
// advances frames and reads widgets by name, or asks the listener how far the bar has risen.
struct AchievementsScene : menu_test::MenuScene {
    explicit AchievementsScene(int coins = 0, int played = 0, int won = 0) {
        ctx.constants.updateCoins(coins);
        store.setInt(keys::MatchedPlayed, played);
        store.setInt(keys::MatchedWon, won);
    }
    // Opens the screen from the main menu, as the player does.
    void open() {
        enterMenuScene();
        EXPECT_TRUE(click("AchievementsButton"));
        // The click has already run one frame; this further one lets the new screen fill itself
        // in.
        tick();
    }
    AchievementsMenuListener* listener() {
        engine::GameObject* g = object("PlayerAchievementsMenu");
        return g ? g->getComponent<AchievementsMenuListener>() : nullptr;
    }
    float bar() {
        engine::GameObject* g = object("progressSlider");
        auto* b = g ? g->getComponent<engine::ProgressBar>() : nullptr;
        // -1 lies outside the bar's range, so a missing bar cannot pass for an empty one.
        return b ? b->value : -1.0f;
    }
    // Each call makes a new manager over the same store, so what one unlocks the next one sees;
    // nothing has to be kept between calls.
    AchievementManager achievements() { return AchievementManager(store); }
};

TEST(AchievementsMenu, FreshProfileShowsTenCrossesLevelOneAndNoneEarned) {
    AchievementsScene s;
    s.open();
    // The full list is compared, which also shows that the main menu has closed.
    EXPECT_EQ(s.openScreens(), (std::vector<std::string>{"PlayerAchievementsMenu"}));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.sprite("AchievementStatus" + std::to_string(i)), "IconCross") << i;
    EXPECT_EQ(s.text("achievementsLabel"), "0 of 10");
    EXPECT_EQ(s.text("levelLabel"), "1");
    EXPECT_EQ(s.text("totalMatchesPlayed"), "0");
    EXPECT_EQ(s.text("totalMatchesWon"), "0");
    EXPECT_EQ(s.text("percentageSliderLabel"), "0%");
    EXPECT_FALSE(s.shown("increaseLevel"));
}

TEST(AchievementsMenu, EachTickFollowsItsOwnFlag) {
    // Earned sets chosen so that a shifted or reversed index shows up.
    const std::vector<std::vector<int>> cases = {{0}, {9}, {2, 3, 4}, {1, 7, 8}};
    // A new scene per set keeps flags from one case out of the next. For {2, 3, 4}, an index off
    // by one would tick 3, 4 and 5, and a reversed one 5, 6 and 7.
    for (const std::vector<int>& earned : cases) {
        AchievementsScene s;
        for (int i : earned) s.achievements().UnlockAchievement(static_cast<Names>(i));
        s.open();
        for (int i = 0; i < 10; ++i) {
            const bool on = std::find(earned.begin(), earned.end(), i) != earned.end();
            EXPECT_EQ(s.sprite("AchievementStatus" + std::to_string(i)), on ? "IconTick" : "IconCross")
                << "achievement " << i << " of a set of " << earned.size();
        }
        EXPECT_EQ(s.text("achievementsLabel"), std::to_string(earned.size()) + " of 10");
        // The level starts at 1 and gains one per achievement: three earned give "3 of 10" and
        // level 4.
        EXPECT_EQ(s.text("levelLabel"), std::to_string(1 + earned.size()));
    }
}

TEST(AchievementsMenu, CoinsAchievementNeedsAThousandAndIsEarnedOnce) {
    struct Case {
        int coins;
        bool earned;
    };
    // 999 and 1000 sit on either side of the threshold, which shows that exactly 1000 is enough.
    for (const Case c : {Case{999, false}, Case{1000, true}, Case{1500, true}}) {
        SCOPED_TRACE(c.coins);
        AchievementsScene s(c.coins);
        s.open();
        EXPECT_EQ(s.achievements().IsAchievementUnlock(Names::EARN1000COINS), c.earned);
        EXPECT_EQ(s.sprite("AchievementStatus9"), c.earned ? "IconTick" : "IconCross");
        EXPECT_EQ(s.text("levelLabel"), c.earned ? "2" : "1");
        EXPECT_EQ(s.text("achievementsLabel"), c.earned ? "1 of 10" : "0 of 10");
        EXPECT_EQ(s.coins(), c.coins) << "earning costs nothing";

        // Back to the main menu and in again: nothing more is counted.
        ASSERT_TRUE(s.click("backButton"));
        // The coins still meet the threshold on this second opening, so the unlock condition holds
        // again; level and count must stay at 2 and 1.
        ASSERT_TRUE(s.click("AchievementsButton"));
        s.tick();
        EXPECT_EQ(s.achievements().getPlayerLevel(), c.earned ? 2 : 1);
        EXPECT_EQ(s.achievements().getTotalNumberOfAchievementsUnlocked(), c.earned ? 1 : 0);
    }
}

TEST(AchievementsMenu, AllTenEarnedShowsTheLevelUpHint) {
    AchievementsScene s;
    for (int i = 0; i < 10; ++i) s.achievements().UnlockAchievement(static_cast<Names>(i));
    s.open();
    EXPECT_TRUE(s.shown("increaseLevel"));
    EXPECT_EQ(s.text("increaseLevel"), "赢 5 场比赛以提高级别");
    EXPECT_EQ(s.text("achievementsLabel"), "10 of 10");
    EXPECT_EQ(s.text("levelLabel"), "11");
}

TEST(AchievementsMenu, WinRatioBarFillsHalfAPercentPerFrameAndStopsAtTheRatio) {
    struct Case {
        int played;
        int won;
        int steps;  // frames the bar rises
        const char* label;
    };
    // One step is 0.005, so 3 of 4 takes 0.75 / 0.005 = 150 steps. For 1 of 3, step 66 gives
    // 0.330, still short of 0.3333, and step 67 gives 0.335, whose 33.5% is shown as 33%. For 7 of
    // 2 the ratio 3.5 is held at 1, which is 200 steps.
    const Case cases[] = {
        {0, 0, 0, "0%"},                           // no match yet: no division by zero
        {4, 3, 150, "75%"},                        // the first step at or above 0.75
        {3, 1, 67, "33%"},                         // 33.33..% stops at 33.5
        {5, 5, 200, "100%"},                       // a full bar
        {6, 0, 0, "0%"},     {2, 7, 200, "100%"},  // a damaged record never runs past a full bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.won) + " of " + std::to_string(c.played));
        AchievementsScene s(0, c.played, c.won);
        s.open();
        EXPECT_EQ(s.text("totalMatchesPlayed"), std::to_string(c.played));
        EXPECT_EQ(s.text("totalMatchesWon"), std::to_string(c.won));
        // A full bar needs 200 frames, so 260 outlast every case, and a bar that failed to stop
        // would overshoot its step count.
        s.tick(260);
        ASSERT_NE(s.listener(), nullptr);
        EXPECT_EQ(s.listener()->sliderSteps(), c.steps);
        // The tolerance absorbs the rounding that builds up when a float is raised in small steps.
        EXPECT_NEAR(s.bar(), c.steps * 0.005f, 1e-5f);
        EXPECT_EQ(s.text("percentageSliderLabel"), c.label);
        EXPECT_EQ(s.object("PlayerAchievementsMenu")->getComponent<engine::AudioSource>(), nullptr)
            << "the ticking sound goes for good once the bar is full";
    }
}

TEST(AchievementsMenu, BarRisesOneStepPerFrameAndTicksOnlyWithSoundOn) {
    for (const int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        AchievementsScene s(0, 4, 3);
        s.store.setInt(keys::soundEnabled, sound);
        s.open();
        // Opening the screen has already run some frames, so the rise is measured from here and
        // not from zero. The target of 150 steps leaves ample room for ten more.
        const int before = s.listener()->sliderSteps();
        s.tick(10);
        EXPECT_EQ(s.listener()->sliderSteps(), before + 10);
        // Two steps make one percent and the half is dropped: 13 steps would read 6%.
        EXPECT_EQ(s.text("percentageSliderLabel"), std::to_string((before + 10) / 2) + "%");
        auto* source = s.object("PlayerAchievementsMenu")->getComponent<engine::AudioSource>();
        ASSERT_NE(source, nullptr) << "still filling";
        // With sound off the source still exists while the bar fills; it just does not play.
        EXPECT_EQ(source->isPlaying(), sound == 1);
    }
}

TEST(AchievementsMenu, BackOpensTheMainMenuAndHelpExplainsTheBar) {
    AchievementsScene s;
    s.open();
    EXPECT_EQ(s.handlerOf("backButton"), "backButtonClicked");
    EXPECT_EQ(s.handlerOf("progressBarHelpButton"), "progressBarHelpButton");
    ASSERT_TRUE(s.click("progressBarHelpButton"));
    s.tick();
    EXPECT_EQ(s.text("descriptionLabel"), AchievementsMenuListener::kProgressHelpText);
    // The help popup hides its close button, so OK is what dismisses it here.
    EXPECT_FALSE(s.shown("closeButton"));
    ASSERT_TRUE(s.click("okButton"));
    // Closing the help must leave the screen beneath it open.
    EXPECT_TRUE(s.shown("PlayerAchievementsMenu"));

    ASSERT_TRUE(s.click("backButton"));
    EXPECT_EQ(s.openScreens(), (std::vector<std::string>{"MainMenu"}));
}

}  // namespace
