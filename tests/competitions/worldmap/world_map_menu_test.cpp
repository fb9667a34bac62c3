// The world map screen on a fresh profile: only America is open, with its first country playable
// and the watch-video button on the second; a locked continent answers with the alert; an open
// country starts the pre-match screen against it; back goes from the countries to the continents
// and from there home.
#include <gtest/gtest.h>

#include "competitions/worldmap/world_map_menu.h"
#include "engine/ui/sprite.h"
#include "menus/screen_fixture.h"
#include "profile/keys.h"

namespace {

struct WorldMapScreen : screen_test::ScreenWorld {
    WorldMapScreen() {
        screen_test::standIn(world, "Menus/VersusMenu");
        screen_test::standIn(world, "SubMenus/AlertDialog");
        registerWorldMapMenu(world);
    }
    void open() {
        world.instantiate(kWorldMapMenuPath);
        tick(2);
    }
    // Shown means that find returns an object for the path. The object's look is not examined.
    bool shown(const std::string& path) { return world.find(path) != nullptr; }
};

TEST(WorldMapMenu, AFreshProfileHasOnlyAmericaAndItsFirstCountryOpen) {
    WorldMapScreen s;
    s.open();
    // A continent and its first country have separate keys, and both must be set before a country
    // there can be played.
    EXPECT_EQ(s.store.getInt("America"), 1);
    EXPECT_EQ(s.store.getInt("America_0"), 1);
    EXPECT_FALSE(s.shown("WorldMapMenu/continentParent/America/Lock"));
    for (const char* locked : {"Africa", "Oceania", "Asia", "Europe"})
        EXPECT_TRUE(s.shown(std::string("WorldMapMenu/continentParent/") + locked + "/Lock")) << locked;

    ASSERT_TRUE(s.click("Africa"));
    s.tick();
    EXPECT_NE(s.object("AlertDialog"), nullptr) << "a locked continent answers with the alert";
    EXPECT_FALSE(s.shown("WorldMapMenu/countryList"));

    ASSERT_TRUE(s.click("America"));
    s.tick();
    ASSERT_TRUE(s.shown("WorldMapMenu/countryList"));
    // Slots count from 0, so nine countries fill 0 to 8 and slot 9 must be missing.
    EXPECT_TRUE(s.shown("WorldMapMenu/countryList/8"));
    EXPECT_FALSE(s.shown("WorldMapMenu/countryList/9")) << "America has nine countries";
    EXPECT_FALSE(s.shown("WorldMapMenu/countryList/0/Lock"));
    EXPECT_TRUE(s.shown("WorldMapMenu/countryList/1/Lock"));
    EXPECT_TRUE(s.shown("WorldMapMenu/countryList/1/watchVideoButton"));
    // The index is static and so outlives any one screen. It names the slot that carries the video
    // button: with only slot 0 open, that is slot 1.
    EXPECT_EQ(WorldMapMenuListener::currentUnlockCountry, 1);

    // A locked country opens nothing.
    engine::GameObject* locked = s.world.find("WorldMapMenu/countryList/2");
    ASSERT_NE(locked, nullptr);
    s.ui.click(*locked);
    s.tick();
    EXPECT_EQ(s.object("VersusMenu"), nullptr);
    // The tap is still remembered, although it opens no screen: the country and its price of 50
    // coins are kept. A locked slot 2 is stored as 2, whereas the open slot 0 further down is
    // stored as 1.
    EXPECT_EQ(s.ctx.constants.selectedCountry, 2);
    EXPECT_EQ(s.ctx.constants.neededCoins, 50);

    // Back from the countries shows the continents again; the map stays.
    ASSERT_TRUE(s.click("backButton"));
    s.tick();
    EXPECT_TRUE(s.shown("WorldMapMenu/continentParent"));
    EXPECT_FALSE(s.shown("WorldMapMenu/countryList"));

    ASSERT_TRUE(s.click("America"));
    s.tick();
    // The button is looked up afresh because the earlier country list was gone after going back;
    // pointers into that list must not be used again.
    engine::GameObject* first = s.world.find("WorldMapMenu/countryList/0");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(s.ui.click(*first));
    s.tick();
    EXPECT_NE(s.object("VersusMenu"), nullptr);
    EXPECT_EQ(s.object("WorldMapMenu"), nullptr);
    EXPECT_EQ(s.ctx.controller.team2Name, "A队");
    // The same choice is kept in two ways: team2 counts from 0 and selectedCountry from 1, so the
    // first country gives 0 and 1.
    EXPECT_EQ(s.ctx.controller.team2, 0);
    EXPECT_EQ(s.ctx.constants.selectedCountry, 1);
}

TEST(WorldMapMenu, TheLastOpenContinentCarriesThePulseAndStarsShowPerCountry) {
    WorldMapScreen s;
    // The progress is written before the screen opens. With Africa_0 and Africa_1 open, slot 1 is
    // the highest open country and slot 2 the next to unlock.
    for (const char* key : {"Africa", "Africa_0", "Africa_1"}) s.store.setInt(key, 1);
    s.ctx.levelSelection.setStarsForCountry("Africa_0", 2);
    s.open();
    // A missing continent, a missing ContinentPulse and a disabled one all count as not pulsing,
    // so America passes whether its tween is absent or switched off.
    auto pulsing = [&s](const char* continent) {
        engine::GameObject* g = s.world.find(std::string("WorldMapMenu/continentParent/") + continent);
        auto* tween = g ? g->getComponent<ContinentPulse>() : nullptr;
        return tween && tween->enabled();
    };
    EXPECT_TRUE(pulsing("Africa"));
    EXPECT_FALSE(pulsing("America"));
    ASSERT_TRUE(s.click("Africa"));
    s.tick();
    // The video button sits on the first locked slot, the team pointer on the last open one.
    EXPECT_TRUE(s.shown("WorldMapMenu/countryList/2/watchVideoButton"));
    EXPECT_TRUE(s.shown("WorldMapMenu/countryList/1/teamPointer"));
    // A star object exists whether or not it was earned, so the sprite's red channel tells the two
    // apart: above 0.9 is lit. Slots count from 0 but stars from 1.
    auto starLit = [&s](int slot, int star) {
        engine::GameObject* g =
            s.world.find("WorldMapMenu/countryList/" + std::to_string(slot) + "/Stars/Star" + std::to_string(star));
        return g && g->getComponent<engine::Sprite>()->color.r > 0.9f;
    };
    EXPECT_TRUE(starLit(0, 1));
    EXPECT_TRUE(starLit(0, 2));
    EXPECT_FALSE(starLit(0, 3));
    // Slot 1 is open but has no stars stored, so being open alone must not light one.
    EXPECT_FALSE(starLit(1, 1));

    // The video's reward opens the country after the highest open one, at once on screen.
    WorldMapMenuListener::unlockCountry(s.world);
    s.tick();
    EXPECT_EQ(s.store.getInt("Africa_2"), 1);
    // The list is not reopened in between: the lock has to vanish from the screen already showing.
    EXPECT_FALSE(s.shown("WorldMapMenu/countryList/2/Lock"));
    EXPECT_EQ(s.ctx.constants.rewardCurrentState, GameConstants::AdRewardStates::Insufficient);
}

TEST(WorldMapMenu, BackFromTheContinentsGoesHome) {
    WorldMapScreen s;
    s.open();
    ASSERT_TRUE(s.click("backButton"));
    s.tick();
    // The country list was never opened here, so a single back leaves the map altogether, unlike
    // the back from the countries.
    EXPECT_NE(s.object("MainMenu"), nullptr);
    EXPECT_EQ(s.object("WorldMapMenu"), nullptr);
}

}  // namespace
