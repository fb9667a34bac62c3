/*
 * Runs the level map screen: it listens to a LevelsMap and turns a reached level into a match. The
 * level number and the origin of the match are stored in the shared game context before the screen
 * changes, and recordMapProgress reads both after the match to mark the right level. Number labels
 * are separate components that take their text from the marker they hang under.
 */
#include "competitions/worldmap/map_menu.h"

#include <string>

#include "competitions/setup/versus_menu.h"
#include "competitions/worldmap/level_map/levels_map.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

// Does nothing while levelsMap is empty, as it is when the component is first added. LevelsMap
// keeps duplicates, so a second call without an OnDisable between would have each event handled
// twice.
void MapMenuListner::OnEnable() {
    LevelsMap* map = levelsMap.get();
    if (!map) return;
    map->subscribeLevelSelected(*this, [this](int level) { onLevelSelected(level); });
    map->subscribeLevelReached(*this, [this](int level) { onLevelReached(level); });
}

void MapMenuListner::OnDisable() {
    if (LevelsMap* map = levelsMap.get()) map->unsubscribe(*this);
}

void MapMenuListner::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

// Remembers the level only while it waits for the play button; without confirmation the level goes
// straight to onLevelReached.
void MapMenuListner::onLevelSelected(int level) {
    if (LevelsMap* map = levelsMap.get(); map && map->isConfirmationEnabled()) SelectedLevelNumber = level;
}

void MapMenuListner::onLevelReached(int level) {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.MapLevelNo = level;
    // Without this the result would be recorded for whichever screen started the last story match.
    ctx.levelSelection.storyMatchFrom = LevelSelectionManager::StoryMatchFrom::LevelMap;
    screens::switchTo(gameObject(), kVersusMenuPath);
}

void MapMenuListner::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

void MapMenuListner::worldButtonClicked() { screens::switchTo(gameObject(), "Menus/MapSelectionMenu"); }

void MapLevelNo::Start() {
    engine::Transform* marker = transform().parent();
    auto* label = gameObject().getComponent<engine::Label>();
    if (!marker || !label) return;
    label->depth = 3;
    std::string name = marker->gameObject().name();
    // Strips the prefix only at the start of the name: "Level12" leaves "12", which numberIn then
    // reads.
    if (name.rfind("Level", 0) == 0) name.erase(0, 5);
    const std::optional<int> number = map_widgets::numberIn(name);
    if (!number) {
        engine::logWarning("MapLevelNo: marker \"" + marker->gameObject().name() + "\" carries no level number");
        return;
    }
    const int n = *number;
    label->text = std::to_string(n);
    glm::vec3 p = transform().localPosition();
    // Small shifts to centre the digits: 10 moves left by 0.1, 1 moves right by 0.05, and 11 gets
    // both, ending 0.05 to the left.
    if (n > 9) p.x -= 0.1f;
    if (n == 1 || n == 11) p.x += 0.05f;
    transform().setLocalPosition(p);
}

// LevelsMap::refresh decides whether the lock shows, so the state is looked at each frame instead
// of once in Start, where the order of the two would matter.
void MapLevelNo::Update() {
    engine::Transform* marker = transform().parent();
    engine::Transform* lock = marker ? marker->find("Lock") : nullptr;
    if (lock && lock->gameObject().activeSelf())
        if (auto* label = gameObject().getComponent<engine::Label>()) label->color = kLockedColour;
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildMapMenu(engine::World& w) {
    GameObject& root = w.createObject("MapMenu");
    // The map's ground, below the header bar.
    ui_kit::panel(ui_kit::uiObject(w, "Ground", &root, {0.0f, -50.0f}), {1840.0f, 840.0f},
                  {0.18f, 0.42f, 0.25f, 0.95f});
    auto& listener = root.addComponent<MapMenuListner>();
    map_widgets::screenTitle(w, root, "关卡地图");
    LevelsMap& map = buildLevelsMap(w, root);
    for (const auto& marker : map.markers) {
        if (GameObject* m = marker.get()) {
            // Must be a direct child of the marker, since MapLevelNo reads the name and the lock
            // from its parent. The text stays empty until its Start.
            GameObject& number = ui_kit::uiObject(w, "Number", m, {0.0f, 4.0f});
            ui_kit::addLabel(number, "", 52);
            number.addComponent<MapLevelNo>();
        }
    }
    listener.levelsMap = &map;
    // Listening starts with the map in place (the listener was enabled before it existed).
    listener.OnEnable();
    map_widgets::backButton(w, root, ui_kit::call(listener, &MapMenuListner::backButtonClicked));
    ui_kit::textButton(w, root, "worldButton", {800.0f, -470.0f}, {240.0f, 90.0f}, "各国挑战",
                       {0.2f, 0.45f, 0.85f, 1.0f}, "worldButtonClicked",
                       ui_kit::call(listener, &MapMenuListner::worldButtonClicked), 36);
    return root;
}

void registerMapMenu(engine::World& world) { world.registerResource(kMapMenuPath, buildMapMenu); }
