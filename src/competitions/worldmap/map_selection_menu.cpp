/*
 * Shows six map buttons in a grid and passes the chosen one on to the country screen through
 * selectedMapNumber. Buttons count from 1 while the stored map numbers count from 0, so the code
 * converts between them at each crossing. Locks are set once in Start, from the highest map opened
 * so far.
 */
#include "competitions/worldmap/map_selection_menu.h"

#include <string>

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
// In the order of the stored map numbers: entry 0 is the caption of button 1.
const char* const kMapNames[] = {"北美", "南美", "非洲", "大洋洲", "亚洲", "欧洲"};
}

void MapSelectionMenuListener::Start() {
    const int highest = GameContext::of(world()).levelSelection.highestUnlockedMap();
    for (int n = 1; n <= kMaps; ++n) {
        engine::Transform* button = transform().find("Maps/" + std::to_string(n));
        if (!button) continue;
        // A highest map of 0 opens button 1 alone; 2 opens buttons 1 to 3.
        const bool open = n - 1 <= highest;
        // The disabled collider is what keeps a locked map shut: mapButtonClicked checks the range
        // of the number but not the lock.
        if (auto* c = button->gameObject().getComponent<engine::UiCollider>()) c->setEnabled(open);
        if (engine::Transform* lock = button->find("Lock")) lock->gameObject().SetActive(!open);
    }
}

void MapSelectionMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void MapSelectionMenuListener::mapButtonClicked(int number) {
    if (number < 1 || number > kMaps) return;
    GameContext::of(world()).levelSelection.selectedMapNumber = number - 1;
    screens::switchTo(gameObject(), "Menus/CountrySelectionMenu");
}

void MapSelectionMenuListener::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

GameObject& buildMapSelectionMenu(engine::World& w) {
    GameObject& root = w.createObject("MapSelectionMenu");
    auto& listener = root.addComponent<MapSelectionMenuListener>();
    map_widgets::screenTitle(w, root, "选择地图");
    GameObject& maps = ui_kit::uiObject(w, "Maps", &root, {0.0f, -20.0f});
    engine::Ref<MapSelectionMenuListener> ref(&listener);
    for (int n = 1; n <= MapSelectionMenuListener::kMaps; ++n) {
        const int i = n - 1;
        // Three columns at x -460, 0 and 460, in two rows. Button 5 has i = 4, so it sits in the
        // middle of the lower row at (0, -170).
        const glm::vec2 at{(static_cast<float>(i % 3) - 1.0f) * 460.0f, i < 3 ? 150.0f : -170.0f};
        // The object's name is the bare number, because Start looks it up as "Maps/1" to "Maps/6".
        engine::Button& b = ui_kit::textButton(
            w, maps, std::to_string(n), at, {420.0f, 260.0f}, kMapNames[i], {0.13f, 0.36f, 0.75f, 1.0f},
            "mapButtonClicked",
            [ref, n] {
                if (auto* l = ref.get()) l->mapButtonClicked(n);
            },
            56);
        map_widgets::lockOver(w, b.gameObject(), {160.0f, 90.0f}, 64.0f);
    }
    map_widgets::backButton(w, root, ui_kit::call(listener, &MapSelectionMenuListener::backButtonClicked));
    return root;
}

void registerMapSelectionMenu(engine::World& world) {
    world.registerResource(kMapSelectionMenuPath, buildMapSelectionMenu);
}
