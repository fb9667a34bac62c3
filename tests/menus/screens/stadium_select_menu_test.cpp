// The stadium screen on its two routes (the main menu's stadium button and the competition
// selection's quick match): where continue, back and the back key lead, what is stored, a damaged
// stored court, and the match that follows played on the chosen court in the chosen kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "match/presentation/scenery/ground_textures.h"
#include "menus/menu_fixture.h"
#include "menus/screens/stadium_select_menu.h"
#include "profile/keys.h"

namespace {

// The way the player came in. It decides where the stadium screen leads afterwards, so the tests
// run over both values.
enum class Route { MainMenu, QuickMatch };

// Walks to the stadium screen along the given route and checks that it opened. Each step goes
// through a real button, so the menu state and mode are those a player would have on arrival.
struct StadiumScene : menu_test::MenuScene {
    explicit StadiumScene(Route route) {
        enterMenuScene();
        if (route == Route::MainMenu) {
            EXPECT_TRUE(click("StadiumButton"));
        } else {
            EXPECT_TRUE(click("CareerButton"));
            tick();
            // The main menu has a button of the same name that opens VersusMenu. The selection
            // must therefore be open by now for this press to reach the stadiums.
            EXPECT_TRUE(click("QuickMatchButton"));
        }
        tick();
        EXPECT_TRUE(isOpen("StadiumSelectMenu"));
    }
    bool isOpen(const std::string& screen) const {
        const auto open = openScreens();
        return std::find(open.begin(), open.end(), screen) != open.end();
    }
    // The courts whose card stands out from the others (the mark of the chosen one).
    std::vector<int> marked() const {
        // Finds the mark by comparison, without knowing its colour: a court counts as marked when
        // no other card has its exact colour. Cards coloured A, A, B give court 2, and three equal
        // cards give none. With only two courts this could not work, as two different cards would
        // both count.
        std::vector<glm::vec4> colours;
        for (int n = 0; n < stadiums::kStadiumCount; ++n)
            colours.push_back(object("Stadium" + std::to_string(n))->getComponent<engine::Sprite>()->color);
        std::vector<int> out;
        for (int n = 0; n < stadiums::kStadiumCount; ++n)
            if (std::count(colours.begin(), colours.end(), colours[static_cast<size_t>(n)]) == 1) out.push_back(n);
        return out;
    }
};

TEST(StadiumSelectMenu, ContinueBackAndTheBackKeyLeadWhereTheRouteCameFrom) {
    enum class Press { Continue, Back, BackKey };
    struct Case {
        const char* what;
        Route route;
        Press press;
        const char* opens;
        MenuState state;
        // On the quick match route the mode stays QUICK_MATCH even after going back, so leaving
        // the stadiums does not clear it.
        GameMode mode;
    };
    const Case cases[] = {
        {"quick match, continue", Route::QuickMatch, Press::Continue, "VersusMenu", MenuState::VERSUS_MENU,
         GameMode::QUICK_MATCH},
        {"quick match, back", Route::QuickMatch, Press::Back, "SelectionMenu", MenuState::SELECTION_MENU,
         GameMode::QUICK_MATCH},
        {"quick match, back key", Route::QuickMatch, Press::BackKey, "SelectionMenu", MenuState::SELECTION_MENU,
         GameMode::QUICK_MATCH},
        {"main menu, continue", Route::MainMenu, Press::Continue, "MainMenu", MenuState::MAIN_MENU, GameMode::NONE},
        {"main menu, back", Route::MainMenu, Press::Back, "MainMenu", MenuState::MAIN_MENU, GameMode::NONE},
        {"main menu, back key", Route::MainMenu, Press::BackKey, "MainMenu", MenuState::MAIN_MENU, GameMode::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StadiumScene s(c.route);
        switch (c.press) {
            case Press::Continue: ASSERT_TRUE(s.click("continueButton")); break;
            case Press::Back: ASSERT_TRUE(s.click("backButton")); break;
            case Press::BackKey: s.pressKey(engine::Key::Escape); break;
        }
        // Gives the screen that has just opened a frame of its own. This matters for the back key,
        // because the main menu and the selection both quit on Escape and must not react to the
        // same press.
        s.tick();
        EXPECT_TRUE(s.isOpen(c.opens));
        EXPECT_FALSE(s.isOpen("StadiumSelectMenu"));
        EXPECT_EQ(s.ctx.menu.state, c.state);
        EXPECT_EQ(s.ctx.menu.previousState, MenuState::STADIUM_SELECTION_MENU);
        EXPECT_EQ(s.ctx.modes.mode, c.mode);
        EXPECT_FALSE(s.world.quitRequested()) << "the key that closed the stadiums does not also quit";
    }
}

TEST(StadiumSelectMenu, ContinueStoresTheMarkedCourtAndBackKeepsTheStoredOne) {
    for (Route route : {Route::MainMenu, Route::QuickMatch}) {
        SCOPED_TRACE(route == Route::MainMenu ? "main menu" : "quick match");
        StadiumScene s(route);
        EXPECT_EQ(s.marked(), std::vector<int>{0}) << "a new profile plays on the city courts";
        ASSERT_TRUE(s.click("Stadium2"));
        EXPECT_EQ(s.marked(), std::vector<int>{2});
        EXPECT_EQ(s.text("stadiumName"), "夜光球场");
        // Asks whether the key exists, so even writing the default court would be noticed.
        EXPECT_FALSE(s.store.hasKey(keys::SelectedStadium)) << "a mark alone stores nothing";
        ASSERT_TRUE(s.click("continueButton"));
        EXPECT_EQ(s.store.getInt(keys::SelectedStadium, -1), 2);
        // The store must have no unsaved changes right after the press, so continue has to save it
        // as well as set the value.
        EXPECT_FALSE(s.store.dirty()) << "saved at once, not only at an orderly exit";
    }
    StadiumScene s(Route::MainMenu);
    // Written while the screen is already open, so it has no effect on the current marks. The test
    // leaves and comes back to have it read.
    s.store.setInt(keys::SelectedStadium, 1);
    ASSERT_TRUE(s.click("backButton"));
    s.tick();
    ASSERT_TRUE(s.click("StadiumButton"));
    s.tick();
    EXPECT_EQ(s.marked(), std::vector<int>{1}) << "the screen opens on the stored court";
    ASSERT_TRUE(s.click("Stadium2"));
    ASSERT_TRUE(s.click("backButton"));
    // Court 2 was marked and then left by the back button, so the stored 1 must survive.
    EXPECT_EQ(s.store.getInt(keys::SelectedStadium, -1), 1);
}

TEST(StadiumSelectMenu, AStoredCourtTheGameDoesNotKnowOpensOnTheCityCourtsAndContinueRepairsIt) {
    // The known courts are 0 to 2. 3 is the first number past the end, -1 lies below the start,
    // and 77 is far outside.
    for (int stored : {3, -1, 77}) {
        SCOPED_TRACE(stored);
        engine::LogCapture log;
        menu_test::MenuScene s;
        s.store.setInt(keys::SelectedStadium, stored);
        s.enterMenuScene();
        ASSERT_TRUE(s.click("StadiumButton"));
        s.tick();
        EXPECT_TRUE(log.contains("is not a court of this game"));
        EXPECT_EQ(s.text("stadiumName"), "城市球场");
        ASSERT_TRUE(s.click("continueButton"));
        // The number must be replaced in the store, not just corrected on the screen. The fallback
        // of -1 ensures that 0 was really written.
        EXPECT_EQ(s.store.getInt(keys::SelectedStadium, -1), 0);
    }
}

// Gives a readable text when the material is missing. No expected path equals it, so the check
// fails with a clear message and a null material is never dereferenced.
std::string textureOf(engine::World& w, const char* material) {
    engine::MaterialRef m = findSceneMaterial(w, material);
    return m ? m->mainTexture : "<no such material>";
}

TEST(StadiumSelectMenu, TheQuickMatchThatFollowsIsPlayedOnTheChosenCourtInTheChosenKit) {
    StadiumScene s(Route::MainMenu);
    // The scene starts on the stadium screen, while the kits are reached from the main menu, so
    // the test first goes back.
    ASSERT_TRUE(s.click("backButton"));
    s.tick();
    ASSERT_TRUE(s.click("KitButton"));
    s.tick();
    // Picks kit 7 and, further on, court 1. Both choices have to last through several screens and
    // the scene change into the match.
    ASSERT_TRUE(s.click("Kit7"));
    ASSERT_TRUE(s.click("backButton"));
    s.tick();
    ASSERT_TRUE(s.click("CareerButton"));
    s.tick();
    ASSERT_TRUE(s.click("QuickMatchButton"));
    s.tick();
    ASSERT_TRUE(s.click("Stadium1"));
    ASSERT_TRUE(s.click("continueButton"));
    s.tick();
    ASSERT_TRUE(s.click("StartMatchButton"));
    s.tick(5);
    // The materials belong to the match scene, so the test stops here if five frames were not
    // enough to load it.
    ASSERT_EQ(s.world.activeSceneName(), "Basket_Match");
    EXPECT_EQ(textureOf(s.world, "HomeUniform"), "Textures/Uniform/7");
    // The floor's path carries the number of the court, but the background's does not: court 1
    // goes with texture 5.
    EXPECT_EQ(textureOf(s.world, "Background"), "Textures/5");
    EXPECT_EQ(textureOf(s.world, "CourtFloor"), "Textures/stadium_1");
}

}  // namespace
