/*
 * Lays out a grid of opponent buttons and, when the screen starts, fits them to the selected map.
 * Buttons with a country get its flag, lock state and stars, and the rest are destroyed. The
 * country code becomes the button object's name, and a tap reads it back from there, so the name
 * has to remain the bare code. The tap then puts the opponent and mode into the game context and
 * loads the match.
 */
#include "squad/team_selection/country_selection_menu.h"

#include <string>
#include <vector>

#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {
constexpr const char* kMapSelectionMenuPath = "Menus/MapSelectionMenu";
}

void CountrySelectionMenuListener::Start() {
    engine::World& w = world();
    LevelSelectionManager& maps = GameContext::of(w).levelSelection;
    // Codes and buttons are matched by position: child i shows code i, so the order in which the
    // layout creates the buttons decides which country stands where.
    const std::vector<std::string> codes = LevelSelectionManager::teamsForContinent(maps.selectedMapNumber);
    GameObject* parent = countryButtonsParent.get();
    if (!parent) return;
    const int highest = maps.highestUnlockedCountryForMap(maps.selectedMapNumber);
    // Copy: buttons without a country are destroyed on the way.
    const std::vector<engine::Transform*> children = parent->transform().children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& button = children[i]->gameObject();
        // Covers both a list shorter than the grid and an empty code within it; the buttons after
        // a gap keep their own positions.
        if (i >= codes.size() || codes[i].empty()) {
            w.destroy(button);
            continue;
        }
        engine::logInfo(codes[i]);
        map_widgets::showTeam(button, codes[i]);
        if (auto* b = button.getComponent<engine::Button>()) {
            // The flag is set for these states too, so that hovering or pressing does not swap it
            // for another picture.
            b->hoverSprite = codes[i];
            b->pressedSprite = codes[i];
        }
        button.setName(codes[i]);
        // With a highest index of 2, buttons 0 to 2 are open and those from 3 on are locked. The
        // lock picture and the collider both follow this value, so a button that shows a lock does
        // not take taps.
        const bool open = static_cast<int>(i) <= highest;
        if (engine::Transform* lock = button.transform().find("Lock")) lock->gameObject().SetActive(!open);
        if (auto* c = button.getComponent<engine::UiCollider>()) c->setEnabled(open);
        if (engine::Transform* stars = button.transform().find("Stars"))
            map_widgets::showStars(stars->gameObject(), maps.getStarsForCountry(codes[i]));
    }
}

void CountrySelectionMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void CountrySelectionMenuListener::backButtonClicked() { screens::switchTo(gameObject(), kMapSelectionMenuPath); }

void CountrySelectionMenuListener::countryFlagButtonClicked(GameObject&) {}

void CountrySelectionButtonListener::OnClick() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // The name is the country code given by Start, not the one from the layout.
    const std::string code = gameObject().name();
    ctx.levelSelection.selectedOponentCountry = code;
    engine::logInfo("--->>>> " + code);
    // The match is against the country tapped, and its result is recorded for the country screen.
    ctx.controller.team2Name = code;
    ctx.levelSelection.storyMatchFrom = LevelSelectionManager::StoryMatchFrom::CountryScreen;
    ctx.modes.mode = GameMode::STORY;  // the map path's mode (its button set it already)
    ctx.menu.state = MenuState::HUD_MENU;
    // Comes last, so that the opponent, the mode and the menu state are in place when the match
    // scene loads.
    ControllerScript::LoadGamePlayScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildCountrySelectionMenu(engine::World& w) {
    GameObject& root = w.createObject("CountrySelectionMenu");
    auto& listener = root.addComponent<CountrySelectionMenuListener>();
    map_widgets::screenTitle(w, root, "选择对手");
    GameObject& parent = ui_kit::uiObject(w, "countryButtons", &root, {0.0f, -20.0f});
    listener.countryButtonsParent = &parent;
    for (int i = 0; i < CountrySelectionMenuListener::kButtons; ++i) {
        // Five to a row, with the middle column at x = 0: button 0 lands at (-600, 230), and
        // button 7, in column 2 of row 1, at (0, 0).
        const glm::vec2 at{(static_cast<float>(i % 5) - 2.0f) * 300.0f, 230.0f - static_cast<float>(i / 5) * 230.0f};
        map_widgets::FlagButton b =
            map_widgets::flagButton(w, parent, "Country" + std::to_string(i), at, {260.0f, 200.0f}, "", "", {});
        auto& click = b.root->addComponent<CountrySelectionButtonListener>();
        b.button->bind("OnClick", ui_kit::call(click, &CountrySelectionButtonListener::OnClick));
        map_widgets::starRow(w, *b.root, {0.0f, -78.0f}, 28.0f);
        map_widgets::lockOver(w, *b.root, {95.0f, 62.0f}, 56.0f);
    }
    map_widgets::backButton(w, root, ui_kit::call(listener, &CountrySelectionMenuListener::backButtonClicked));
    return root;
}

void registerCountrySelectionMenu(engine::World& world) {
    world.registerResource(kCountrySelectionMenuPath, buildCountrySelectionMenu);
}
