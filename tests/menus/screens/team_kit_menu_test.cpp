// The kit screen from the main menu: the kit worn is marked, a click dresses the team in another
// at once, back and the back key return to the main menu, and a damaged stored kit shows kit 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_texture.h"
#include "menus/menu_fixture.h"
#include "menus/screens/team_kit_menu.h"
#include "profile/keys.h"

namespace {

// Sets the order the tests rely on: a stored kit goes into the store before the menu scene is
// entered, so the screen finds it there on opening. Without an argument the key stays unset, as in
// a new profile. The tick after the click gives the kit screen time to open.
struct KitScene : menu_test::MenuScene {
    explicit KitScene(std::optional<int> storedKit = std::nullopt) {
        if (storedKit) store.setInt(keys::MyUniform, *storedKit);
        enterMenuScene();
        EXPECT_TRUE(click("KitButton"));
        tick();
    }
    bool isOpen(const std::string& screen) const {
        const auto open = openScreens();
        return std::find(open.begin(), open.end(), screen) != open.end();
    }
    // A missing object or component gives a text that no kit path equals, so the test fails with a
    // readable difference instead of a null access.
    std::string preview() const {
        engine::GameObject* g = object("uniformPreview");
        auto* t = g ? g->getComponent<engine::UiTexture>() : nullptr;
        return t ? t->texturePath : "<no picture>";
    }
    // The kits whose card stands out from the others (the mark of the kit worn).
    std::vector<int> marked() const {
        // The mark is found by comparison, not by a fixed colour: a card counts as marked when no
        // other card has its colour. With kit 5 worn, eleven cards share one colour and count 11
        // each, kit 5 counts 1, and the result is {5}. Two cards marked alike would count 2 each
        // and both drop out. Needs all twelve cards to exist, so call it only while the kit screen
        // is open.
        std::vector<glm::vec4> colours;
        for (int n = 1; n <= 12; ++n)
            colours.push_back(object("Kit" + std::to_string(n))->getComponent<engine::Sprite>()->color);
        std::vector<int> out;
        for (int n = 1; n <= 12; ++n)
            if (std::count(colours.begin(), colours.end(), colours[static_cast<size_t>(n - 1)]) == 1) out.push_back(n);
        return out;
    }
};

TEST(TeamKitMenu, ShowsTheKitWornAndEveryKitAsACard) {
    KitScene s(5);
    ASSERT_TRUE(s.isOpen("TeamKitMenu"));
    EXPECT_FALSE(s.isOpen("MainMenu"));
    EXPECT_EQ(s.marked(), std::vector<int>{5});
    EXPECT_EQ(s.preview(), "Textures/Uniform/5");
    EXPECT_EQ(s.text("uniformNo"), "球衣 5");
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        engine::GameObject* swatch = s.object("KitSwatch" + std::to_string(n));
        ASSERT_TRUE(swatch);
        EXPECT_EQ(swatch->getComponent<engine::UiTexture>()->texturePath, "Textures/Uniform/" + std::to_string(n));
        EXPECT_EQ(s.handlerOf("Kit" + std::to_string(n)), "UniformButton");
    }
}

TEST(TeamKitMenu, AClickDressesTheTeamAtOnceAndMovesTheMark) {
    KitScene s;
    EXPECT_EQ(s.marked(), std::vector<int>{1}) << "a new profile wears kit 1";
    // Ends on kit 1 so that the starting kit is also reached by a click, not only by default. Kit
    // 12 covers the last card.
    for (int n : {7, 12, 1}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(s.click("Kit" + std::to_string(n)));
        EXPECT_EQ(s.store.getInt(keys::MyUniform, -1), n);
        EXPECT_FALSE(s.store.dirty()) << "saved at once, not only at an orderly exit";
        EXPECT_EQ(s.ctx.constants.getMyUniform(), n);
        EXPECT_EQ(s.marked(), std::vector<int>{n});
        EXPECT_EQ(s.preview(), "Textures/Uniform/" + std::to_string(n));
        EXPECT_TRUE(s.isOpen("TeamKitMenu")) << "the screen stays for another pick";
    }
}

TEST(TeamKitMenu, BackAndTheBackKeyReturnToTheMainMenuKeepingThePick) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "back button");
        KitScene s;
        ASSERT_TRUE(s.click("Kit3"));
        // Any state but MAIN_MENU will do here; otherwise the state check below would pass even if
        // going back never set it.
        s.ctx.menu.state = MenuState::STADIUM_SELECTION_MENU;  // whatever came before
        if (byKey)
            s.pressKey(engine::Key::Escape);
        else
            ASSERT_TRUE(s.click("backButton"));
        s.tick();
        EXPECT_TRUE(s.isOpen("MainMenu"));
        EXPECT_FALSE(s.isOpen("TeamKitMenu"));
        EXPECT_EQ(s.ctx.menu.state, MenuState::MAIN_MENU);
        EXPECT_FALSE(s.world.quitRequested()) << "the key that closed the kits does not also quit";
        EXPECT_EQ(s.store.getInt(keys::MyUniform, -1), 3);
    }
}

TEST(TeamKitMenu, AStoredNumberThatIsNoKitShowsKitOneAndIsKeptUntilAPick) {
    // 0 and 13 lie just outside the range 1 to 12, and -4 is well below it.
    for (int stored : {0, 13, -4}) {
        SCOPED_TRACE(stored);
        // The capture must exist before the scene, because the constructor already opens the
        // screen that logs the message.
        engine::LogCapture log;
        KitScene s(stored);
        EXPECT_TRUE(log.contains("is no kit; showing kit 1"));
        EXPECT_EQ(s.marked(), std::vector<int>{1});
        EXPECT_EQ(s.preview(), "Textures/Uniform/1");
        // The default 99 is none of the stored numbers, so a key that had been removed would show
        // up here.
        EXPECT_EQ(s.store.getInt(keys::MyUniform, 99), stored);
        ASSERT_TRUE(s.click("Kit4"));
        EXPECT_EQ(s.store.getInt(keys::MyUniform, 99), 4);
    }
}

TEST(TeamKitMenu, ANumberOutsideTheKitsChangesNothing) {
    KitScene s(6);
    // Calls the handler directly, since the cards only go from 1 to 12 and no click could send 0
    // or 13.
    auto* menu = s.object("TeamKitMenu")->getComponent<TeamKitMenuListener>();
    engine::LogCapture log;
    for (int n : {0, 13}) menu->UniformButton(n);
    EXPECT_EQ(log.count("the kit is unchanged"), 2);
    EXPECT_EQ(s.store.getInt(keys::MyUniform, -1), 6);
    EXPECT_EQ(s.marked(), std::vector<int>{6});
}

}  // namespace
