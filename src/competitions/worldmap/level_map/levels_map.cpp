/*
 * Lays out the level markers with a dotted path between them and runs the choice of a level.
 * buildLevelsMap creates the objects and fills the marker list, which refresh then walks to show
 * the saved progress. A tap goes to selectLevel, which tells the "selected" listeners and then
 * either raises "reached" at once or leaves that to confirmSelected behind the confirm panel. Both
 * steps share selectedLevel.
 */
#include "competitions/worldmap/level_map/levels_map.h"

#include <algorithm>
#include <cmath>

#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/game_context.h"
#include "profile/level_map_progress.h"

using engine::GameObject;

namespace {
const glm::vec4 kOpenColour{0.95f, 0.55f, 0.1f, 1.0f};
const glm::vec4 kLockedColour{0.55f, 0.5f, 0.45f, 1.0f};
}  // namespace

void LevelsMap::Start() { refresh(); }

// Entries are appended without a check for duplicates, so an owner that subscribes twice is called
// twice.
void LevelsMap::subscribeLevelSelected(engine::Component& owner, Handler handler) {
    selected_.push_back({engine::Ref<engine::Component>(&owner), std::move(handler)});
}

void LevelsMap::subscribeLevelReached(engine::Component& owner, Handler handler) {
    reached_.push_back({engine::Ref<engine::Component>(&owner), std::move(handler)});
}

// Takes the owner out of both lists and, in the same pass, drops entries whose owner is already
// gone.
void LevelsMap::unsubscribe(const engine::Component& owner) {
    auto mine = [&owner](const Subscription& s) { return s.owner.get() == &owner || !s.owner; };
    std::erase_if(selected_, mine);
    std::erase_if(reached_, mine);
}

void LevelsMap::raise(std::vector<Subscription>& list, int level) {
    // A copy: a handler may destroy the map or unsubscribe.
    const std::vector<Subscription> now = list;
    // The owner is tested just before its call, so a listener destroyed by an earlier handler of
    // this round is skipped. One that only unsubscribed meanwhile is still in the copy and still
    // called.
    for (const Subscription& s : now)
        if (s.owner && s.handler) s.handler(level);
}

void LevelsMap::selectLevel(int level) {
    const engine::SettingsStore& store = GameContext::of(world()).store;
    if (!level_map::isOpen(store, level)) {
        engine::logInfo("Level map: level " + std::to_string(level) + " is locked");
        return;
    }
    // Stored before the listeners run, so a handler that reads the map sees the new level. While
    // the panel is up, a tap on another open marker replaces both level and caption.
    selectedLevel = level;
    raise(selected_, level);
    if (!confirmation) {
        raise(reached_, level);
        return;
    }
    if (GameObject* panel = confirmPanel.get()) {
        panel->SetActive(true);
        if (engine::Transform* l = panel->transform().find("Caption"))
            if (auto* label = l->gameObject().getComponent<engine::Label>())
                label->text = "第 " + std::to_string(level) + " 关";
    }
}

void LevelsMap::confirmSelected() {
    if (selectedLevel < 1) return;
    if (GameObject* panel = confirmPanel.get()) panel->SetActive(false);
    raise(reached_, selectedLevel);
}

void LevelsMap::refresh() {
    const engine::SettingsStore& store = GameContext::of(world()).store;
    // The position in the list gives the level: markers[0] is level 1. An empty handle is skipped
    // without shifting the rest.
    for (size_t i = 0; i < markers.size(); ++i) {
        GameObject* marker = markers[i].get();
        if (!marker) continue;
        const int level = static_cast<int>(i) + 1;
        const bool open = level_map::isOpen(store, level);
        if (engine::Transform* lock = marker->transform().find("Lock")) lock->gameObject().SetActive(!open);
        if (auto* disc = marker->getComponent<engine::Sprite>()) disc->color = open ? kOpenColour : kLockedColour;
        if (engine::Transform* stars = marker->transform().find("Stars"))
            map_widgets::showStars(stars->gameObject(), level_map::starsOf(store, level));
    }
}

namespace {

// A gentle S-curve across the screen, left to right, from the bottom to the top.
glm::vec2 markerPlace(int i, int count) {
    // t runs from 0 at the first marker to 1 at the last, so count must be at least 2. The first
    // marker lands at (-760, -250); at the last, sin(9) is about 0.41, giving about (760, 228).
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    return {-760.0f + t * 1520.0f, -250.0f + t * 420.0f + std::sin(t * 9.0f) * 140.0f};
}

}  // namespace

LevelsMap& buildLevelsMap(engine::World& w, GameObject& parent) {
    GameObject& mapObject = ui_kit::uiObject(w, "LevelsMap", &parent, glm::vec2(0.0f));
    auto& map = mapObject.addComponent<LevelsMap>();
    const int count = level_map::kLevelCount;
    // The path first, so the markers draw over it.
    for (int i = 0; i + 1 < count; ++i) {
        for (int d = 1; d < 4; ++d) {
            const glm::vec2 a = markerPlace(i, count), b = markerPlace(i + 1, count);
            // Dots sit at a quarter, a half and three quarters of the way, leaving the ends to the
            // markers.
            const glm::vec2 at = a + (b - a) * (static_cast<float>(d) / 4.0f);
            ui_kit::addSprite(ui_kit::uiObject(w, "Path" + std::to_string(i) + "_" + std::to_string(d), &mapObject, at),
                              "HudCircle", {18.0f, 18.0f}, {0.95f, 0.9f, 0.7f, 0.8f});
        }
    }
    // The click handlers hold this handle instead of the reference, so a tap after the map is gone
    // does nothing.
    engine::Ref<LevelsMap> ref(&map);
    for (int i = 0; i < count; ++i) {
        const int level = i + 1;
        GameObject& marker = ui_kit::uiObject(w, "Level" + std::to_string(level), &mapObject, markerPlace(i, count));
        ui_kit::addSprite(marker, "HudCircle", {110.0f, 110.0f}, kOpenColour);
        ui_kit::clickable(marker, {110.0f, 110.0f}).bind("selectLevel", [ref, level] {
            if (LevelsMap* m = ref.get()) m->selectLevel(level);
        });
        map_widgets::starRow(w, marker, {0.0f, -78.0f}, 30.0f);
        map_widgets::lockOver(w, marker, {40.0f, 40.0f}, 50.0f);
        map.markers.push_back(&marker);
    }
    GameObject& panel = ui_kit::uiObject(w, "ConfirmPanel", &mapObject, {0.0f, -380.0f});
    ui_kit::panel(panel, {560.0f, 120.0f}, {0.04f, 0.06f, 0.12f, 0.9f});
    // selectLevel finds this label by its name and writes the chosen level into it.
    ui_kit::childLabel(w, "Caption", panel, {-130.0f, 0.0f}, "", 44, map_widgets::kGold);
    ui_kit::textButton(w, panel, "PlayLevelButton", {150.0f, 0.0f}, {220.0f, 90.0f}, "开始", {0.15f, 0.62f, 0.3f, 1.0f},
                       "confirmSelected", ui_kit::call(map, &LevelsMap::confirmSelected), 40);
    panel.SetActive(false);
    map.confirmPanel = &panel;
    return map;
}
