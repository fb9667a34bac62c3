// The level map and the screens built on it: a locked level does nothing, the confirmation mode
// waits for the play button, a reached level starts the pre-match screen with its number, a
// disabled listener hears nothing, and the country screen keeps one button per country.
#include <gtest/gtest.h>

#include "competitions/worldmap/level_map/levels_map.h"
#include "competitions/worldmap/map_menu.h"
#include "menus/screen_fixture.h"
#include "profile/level_map_progress.h"
#include "squad/team_selection/country_selection_menu.h"

namespace {

struct MapScreens : screen_test::ScreenWorld {
    MapScreens() {
        registerMapMenu(world);
        registerCountrySelectionMenu(world);
        for (const char* path : {"Menus/VersusMenu", "Menus/MapSelectionMenu"}) screen_test::standIn(world, path);
    }
    // The two ticks come before the lookup, whose result is dereferenced at once, so the map has
    // to exist by then. The reference is good only while the map screen lives: starting a level
    // removes MapMenu.
    LevelsMap& openMap() {
        world.instantiate(kMapMenuPath);
        tick(2);
        return *world.findObjectOfType<LevelsMap>();
    }
};

TEST(LevelMap, ALockedLevelDoesNothingAndTheConfirmationWaitsForPlay) {
    MapScreens s;
    LevelsMap& map = s.openMap();
    map.selectLevel(2);
    EXPECT_FALSE(map.confirmPanel.get()->activeSelf()) << "level 2 is locked on a fresh profile";

    map.selectLevel(1);
    EXPECT_TRUE(map.confirmPanel.get()->activeSelf());
    EXPECT_EQ(s.world.findObjectOfType<MapMenuListner>()->SelectedLevelNumber, 1);
    EXPECT_EQ(s.object("VersusMenu"), nullptr) << "nothing starts before the play button";
    map.confirmSelected();
    // The pre-match screen is looked for only after a tick, not straight after the call.
    s.tick();
    EXPECT_NE(s.object("VersusMenu"), nullptr);
    EXPECT_EQ(s.ctx.constants.MapLevelNo, 1);
    EXPECT_EQ(s.ctx.levelSelection.storyMatchFrom, LevelSelectionManager::StoryMatchFrom::LevelMap);
    EXPECT_EQ(s.world.find("MapMenu"), nullptr);
}

TEST(LevelMap, WithoutConfirmationALevelIsReachedAtOnceAndADisabledListenerHearsNothing) {
    MapScreens s;
    // Level 1 is completed before the map opens, which unlocks level 2. Without this, selecting
    // level 2 would do nothing whether or not the listener was enabled, and the first check would
    // prove nothing.
    level_map::completeLevel(s.store, 1, 2);
    LevelsMap& map = s.openMap();
    map.confirmation = false;
    auto* listener = s.world.findObjectOfType<MapMenuListner>();
    listener->setEnabled(false);
    map.selectLevel(2);
    s.tick();
    EXPECT_EQ(s.object("VersusMenu"), nullptr);
    // The same selection is repeated with only the listener changed, so the earlier silence can be
    // put down to its being disabled.
    listener->setEnabled(true);
    map.selectLevel(2);
    s.tick();
    EXPECT_NE(s.object("VersusMenu"), nullptr);
    EXPECT_EQ(s.ctx.constants.MapLevelNo, 2);
}

TEST(CountrySelectionMenu, AMapOfOneCountryKeepsOneButtonAndATapPlaysIt) {
    MapScreens s;
    // The map number is chosen before the menu is instantiated, because the buttons depend on it.
    s.ctx.levelSelection.selectedMapNumber = 3;  // "AUS" alone
    s.world.instantiate(kCountrySelectionMenuPath);
    s.tick(2);
    engine::GameObject* parent = s.world.find("CountrySelectionMenu/countryButtons");
    ASSERT_NE(parent, nullptr);
    // Counting the children also shows that no button of another country is left under the parent.
    ASSERT_EQ(parent->transform().children().size(), 1u);
    engine::GameObject* aus = s.world.find("CountrySelectionMenu/countryButtons/AUS");
    ASSERT_NE(aus, nullptr);
    ASSERT_TRUE(s.ui.click(*aus));
    s.tick(2);
    EXPECT_EQ(s.ctx.levelSelection.selectedOponentCountry, "AUS");
    EXPECT_EQ(s.ctx.controller.team2Name, "AUS") << "the match is against the country tapped";
    EXPECT_EQ(s.world.activeSceneName(), "Basket_Match");
}

}  // namespace
