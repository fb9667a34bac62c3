/*
 * Runs the world map in two views on one screen: the continents, and the countries of the one
 * chosen. Starter marks the open continents, SelectContinent fills the country slots, and
 * SelectCountry stores the opponent and goes to the pre-match screen. Object names carry data
 * here: a continent button is named by its unlock key and a country slot by its index.
 * selectedContinent and currentUnlockCountry link the views to the video reward, which opens the
 * next country and redraws the list.
 */
#include "competitions/worldmap/world_map_menu.h"

#include <cmath>
#include <map>
#include <string>

#include "ads/ad_manager.h"
#include "ads/game_analytics_manager.h"
#include "competitions/setup/versus_menu.h"
#include "competitions/worldmap/world_map_rules.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_collider.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "profile/team_catalogue.h"

using engine::GameObject;

namespace {

constexpr const char* kLockedContinentText = "win against all the team of current region to unlock me.";
constexpr const char* kMainMenuPath = "Menus/MainMenu";
constexpr float kPointerLeftOfLock = 70.0f;
const glm::vec2 kSlotSize{300.0f, 200.0f};
const glm::vec2 kLockInSlot{110.0f, 62.0f};

struct ContinentPlace {
    const char* name;
    const char* caption;
    glm::vec2 at;
};
// Where each continent sits on the drawn map, in the map's order.
const ContinentPlace kPlaces[] = {
    {"America", "美洲", {-560.0f, 80.0f}},    {"Africa", "非洲", {20.0f, -170.0f}},
    {"Oceania", "大洋洲", {600.0f, -250.0f}}, {"Asia", "亚洲", {500.0f, 140.0f}},
    {"Europe", "欧洲", {-20.0f, 200.0f}},
};
const glm::vec2 kContinentSize{300.0f, 150.0f};

// Accepts null, so callers can pass a handle's get() directly.
void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// The button object's name as a number; -1 (and a log line) when it is none.
int indexFromName(const GameObject& g) {
    // Slot names are zero-based indexes, so 0 is a valid country and -1 is free to mean none.
    const std::optional<int> n = map_widgets::numberIn(g.name());
    if (!n || *n < 0) {
        engine::logWarning("WorldMapMenu: button \"" + g.name() + "\" carries no country number");
        return -1;
    }
    return *n;
}

GameObject* parentOf(GameObject& g) {
    engine::Transform* p = g.transform().parent();
    return p ? &p->gameObject() : nullptr;
}

void setPulse(GameObject& continentButton, bool on) {
    if (auto* pulse = continentButton.getComponent<ContinentPulse>()) pulse->setEnabled(on);
}

}  // namespace

void ContinentPulse::Update() {
    // Unscaled time keeps the pulse going even when the game's time scale is zero.
    time_ += world().time().unscaledDeltaTime;
    // A cosine wave that starts at from: t is 0 at time 0, 1 after half a period, and 0 again
    // after a full one. With a period of 2, a time of 0.5 gives t = 0.5. period must not be zero.
    const float t = 0.5f - 0.5f * std::cos(time_ * 6.2831853f / period);
    if (auto* s = gameObject().getComponent<engine::Sprite>()) s->color = from + (to - from) * t;
}

// Puts the colour and the clock back, so a continent switched off in mid-pulse does not keep a
// blended colour and the next pulse starts from the beginning.
void ContinentPulse::OnDisable() {
    time_ = 0.0f;
    if (auto* s = gameObject().getComponent<engine::Sprite>()) s->color = from;
}

void WorldMapMenuListener::Start() { Starter(); }

void WorldMapMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void WorldMapMenuListener::Starter() {
    GameContext& ctx = GameContext::of(world());
    ctx.analytics.InitalCalls(ctx.store);
    world_map::openFirstCountry(ctx.constants);
    showContinentView();
    // Walks the continents in order and lets every open one take over the pulse and the pointer,
    // so the last open one keeps them. continentLocks has to be in the order of kContinents, as
    // the two are paired by index.
    for (size_t c = 0; c < world_map::kContinents.size(); ++c) {
        GameObject* lock = continentLocks[c].get();
        // The lock hangs directly under its continent button, so its parent is the button. An
        // empty lock handle therefore leaves the button untouched as well.
        GameObject* button = lock ? parentOf(*lock) : nullptr;
        const bool open = ctx.constants.isItemUnlocked(std::string(world_map::kContinents[c]));
        if (open) {
            setActive(lock, false);
            // Stops the pulse on all the continents first, since an earlier open one may have been
            // given it in a previous turn of the loop.
            for (auto& other : continentLocks)
                if (GameObject* o = other.get())
                    if (GameObject* b = parentOf(*o)) setPulse(*b, false);
            if (button) {
                setPulse(*button, true);
                if (GameObject* p = pointer.get())
                    p->transform().setLocalPosition(button->transform().localPosition() +
                                                    glm::vec3(0.0f, 120.0f, 0.0f));
            }
        } else if (button) {
            // Only the sprite is switched off here; the click stays bound, and SelectContinent
            // answers it with the alert for a locked continent.
            if (auto* s = button->getComponent<engine::Sprite>()) s->setEnabled(false);
        }
    }
}

void WorldMapMenuListener::showContinentView() {
    setActive(continentParent.get(), true);
    setActive(countryList.get(), false);
}

bool WorldMapMenuListener::countryViewShown() const {
    GameObject* list = countryList.get();
    return list && list->activeSelf();
}

void WorldMapMenuListener::SelectContinent(GameObject& continent) {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Shown again on each call because the loop below hides it once the last country of a
    // continent is open.
    setActive(watchVideoButtonSprite.get(), true);
    const std::string name = continent.name();
    if (!ctx.constants.isItemUnlocked(name)) {
        AlertDialogManager::open(w, kLockedContinentText, true);
        return;
    }
    setActive(continentParent.get(), false);
    ctx.constants.selectedContinent = name;
    setActive(countryList.get(), true);
    // Capped by the number of slots built, which keeps the indexes below inside regionTeams and
    // teamLocks.
    limit = std::min(world_map::countryCount(name), kCountrySlots);

    const auto teams = catalogue::regionTeams(name);
    for (int i = 0; i < limit; ++i) {
        GameObject* slot = regionTeams[static_cast<size_t>(i)].get();
        if (!slot) continue;
        slot->SetActive(true);
        map_widgets::showTeam(*slot, std::string((*teams)[static_cast<size_t>(i)]));
        if (engine::Transform* stars = slot->transform().find("Stars"))
            map_widgets::showStars(stars->gameObject(), world_map::starsOf(ctx, name, i));
    }
    // Each open country moves the pointer to itself and the video button to the slot after it, so
    // the last open one decides. With countries 0 to 2 open out of 5, the pointer ends on slot 2,
    // the video button on slot 3, and currentUnlockCountry is 3.
    for (int i = 0; i < limit; ++i) {
        GameObject* lock = teamLocks[static_cast<size_t>(i)].get();
        GameObject* slot = regionTeams[static_cast<size_t>(i)].get();
        const bool open = ctx.constants.isItemUnlocked(world_map::countryKey(name, i));
        if (slot) map_widgets::showPlayable(*slot, open);
        setActive(lock, !open);
        if (!open) continue;
        if (GameObject* p = teamPointer.get(); p && slot) {
            p->transform().setParent(&slot->transform(), false);
            // Left of where the lock would be: 110 - 70 = 40 across, at the lock's height of 62.
            p->transform().setLocalPosition(glm::vec3(kLockInSlot.x - kPointerLeftOfLock, kLockInSlot.y, 0.0f));
        }
        // One past this country, which is also the zero-based index of the next one to open;
        // unlockCountry uses it as such.
        currentUnlockCountry = i + 1;
        GameObject* video = watchVideoButtonSprite.get();
        if (i + 1 >= limit) {
            setActive(video, false);
        } else if (GameObject* next = regionTeams[static_cast<size_t>(i + 1)].get(); next && video) {
            video->transform().setParent(&next->transform(), false);
            video->transform().setLocalPosition(glm::vec3(0.0f, -20.0f, 0.0f));
        }
    }
}

void WorldMapMenuListener::SelectCountry(GameObject& country) {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    const int p = indexFromName(country);
    if (p < 0) return;
    // Set by SelectContinent, which must have run before a country can be chosen; together with
    // the index it forms the unlock key.
    const std::string continent = ctx.constants.selectedContinent;
    const std::string key = world_map::countryKey(continent, p);
    if (!ctx.constants.isItemUnlocked(key)) {
        // A locked country: nothing opens.
        ctx.constants.selectedCountry = p;
        ctx.constants.neededCoins = 50;
        return;
    }
    GameAnalyticsManager::SendCustomEvent("Continent:" + continent);
    GameAnalyticsManager::SendCustomEvent("LevelNumber", std::map<std::string, int>{{"level", p}});
    GameAnalyticsManager::SendCustomEvent("Country:" + key);
    ctx.controller.team2 = p;
    // Counts from 1, unlike team2 just above: slot 4 gives team2 = 4 and selectedCountry = 5.
    ctx.constants.selectedCountry = p + 1;
    ctx.controller.team2Name = ctx.controller.getTeamNameInt(p);
    screens::switchTo(gameObject(), kVersusMenuPath);
}

// Steps back one view at a time: from the countries to the continents, and from there to the main
// menu.
void WorldMapMenuListener::backButtonClicked() {
    if (!countryViewShown()) {
        GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
        screens::switchTo(gameObject(), kMainMenuPath);
        return;
    }
    // SelectContinent shows the slots it needs but hides none, so without this a continent with
    // fewer countries would still show slots left from a larger one.
    for (auto& slot : regionTeams) setActive(slot.get(), false);
    showContinentView();
}

void WorldMapMenuListener::watchVideoButton() {
    engine::World& w = world();
    GameContext::of(w).constants.rewardCurrentState = GameConstants::AdRewardStates::MapLevel;
    // The callback takes the world and not this listener, so the reward still works if the screen
    // has been closed by the time it runs.
    engine::World* wp = &w;
    ADManager::ShowAD(w, ADManager::ADName::AddMoneyVideo, [wp] { unlockCountry(*wp); });
}

void WorldMapMenuListener::unlockCountry(engine::World& world) {
    GameContext& ctx = GameContext::of(world);
    const std::string& continent = ctx.constants.selectedContinent;
    // currentUnlockCountry equals the count once the last country is open, and there is then no
    // key to unlock.
    if (currentUnlockCountry >= world_map::countryCount(continent)) {
        engine::logWarning("WorldMapMenu: no country after the last of " + continent + " to open");
    } else {
        ctx.constants.unlockItem(world_map::countryKey(continent, currentUnlockCountry));
    }
    ctx.constants.rewardCurrentState = GameConstants::AdRewardStates::Insufficient;
    // The open map shows the new country at once.
    if (auto* open = world.findObjectOfType<WorldMapMenuListener>()) {
        // Running SelectContinent again moves the pointer and the video button on by one: after
        // country 3 opens, currentUnlockCountry becomes 4. In the continent view there is nothing
        // to redraw.
        if (open->countryViewShown())
            if (GameObject* c = open->continentParent.get())
                if (engine::Transform* button = c->transform().find(continent))
                    open->SelectContinent(button->gameObject());
    }
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = WorldMapMenuListener;

void addContinents(engine::World& w, GameObject& root, L& listener) {
    GameObject& view = ui_kit::uiObject(w, "continentParent", &root, {0.0f, -40.0f});
    ui_kit::panel(view, {1600.0f, 760.0f}, {0.05f, 0.2f, 0.35f, 0.9f});
    listener.continentParent = &view;
    size_t c = 0;
    for (const ContinentPlace& place : kPlaces) {
        // The name must be the continent's unlock key, not the caption: SelectContinent reads it
        // back, and unlockCountry finds the button by it.
        GameObject& button = ui_kit::uiObject(w, place.name, &view, place.at);
        ui_kit::panel(button, kContinentSize, {0.15f, 0.5f, 0.3f, 1.0f});
        ui_kit::childLabel(w, "Caption", button, {0.0f, 10.0f}, place.caption, 48);
        ui_kit::clickable(button, kContinentSize)
            .bind("SelectContinent", map_widgets::callWith(listener, button, &L::SelectContinent));
        auto& pulse = button.addComponent<ContinentPulse>();
        // The same colour as the panel, so a pulse that is switched off leaves the button looking
        // as it was built.
        pulse.from = {0.15f, 0.5f, 0.3f, 1.0f};
        pulse.to = {0.95f, 0.75f, 0.2f, 1.0f};
        pulse.setEnabled(false);
        // Filled in the order of kPlaces, which therefore has to follow kContinents for Starter's
        // pairing to hold.
        listener.continentLocks[c++] = &map_widgets::lockOver(w, button, {110.0f, 40.0f});
    }
    GameObject& pointer = ui_kit::uiObject(w, "pointer", &view, glm::vec2(0.0f));
    ui_kit::addSprite(pointer, "HudArrow", {72.0f, 72.0f}, map_widgets::kGold);
    pointer.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});  // points down at the continent
    listener.pointer = &pointer;
}

void addCountries(engine::World& w, GameObject& root, L& listener) {
    GameObject& view = ui_kit::uiObject(w, "countryList", &root, {0.0f, -40.0f});
    listener.countryList = &view;
    for (int i = 0; i < L::kCountrySlots; ++i) {
        // Four columns at x -510, -170, 170 and 510, with rows 230 apart from the top down. Slot 5
        // is column 1 of row 1, at (-170, 0).
        const glm::vec2 at{(static_cast<float>(i % 4) - 1.5f) * 340.0f, 230.0f - static_cast<float>(i / 4) * 230.0f};
        map_widgets::FlagButton b = map_widgets::flagButton(w, view, std::to_string(i), at, kSlotSize, "", "", {});
        GameObject* slotObject = b.root;
        b.button->bind("SelectCountry", map_widgets::callWith(listener, *slotObject, &L::SelectCountry));
        map_widgets::starRow(w, *slotObject, {0.0f, -76.0f}, 30.0f);
        listener.teamLocks[static_cast<size_t>(i)] = &map_widgets::lockOver(w, *slotObject, kLockInSlot, 60.0f);
        listener.regionTeams[static_cast<size_t>(i)] = slotObject;
        // Slots stay hidden until SelectContinent shows as many as the continent has countries.
        slotObject->SetActive(false);
    }
    // Pointer and video button start under the list itself; SelectContinent hangs them under
    // slots, so they move and hide with those.
    GameObject& teamPointer = ui_kit::uiObject(w, "teamPointer", &view, glm::vec2(0.0f));
    ui_kit::addSprite(teamPointer, "HudArrow", {56.0f, 56.0f}, map_widgets::kGold);
    teamPointer.transform().setLocalEulerAngles({0.0f, 0.0f, 90.0f});
    listener.teamPointer = &teamPointer;
    engine::Button& video = ui_kit::textButton(w, view, "watchVideoButton", glm::vec2(0.0f), {220.0f, 70.0f},
                                               "看视频解锁", {0.85f, 0.3f, 0.2f, 1.0f}, "watchVideoButton",
                                               ui_kit::call(listener, &L::watchVideoButton), 30);
    listener.watchVideoButtonSprite = &video.gameObject();
}

}  // namespace

// Both views are left active here; the listener's Start hides the country list and shows the
// continents.
GameObject& buildWorldMapMenu(engine::World& w) {
    GameObject& root = w.createObject("WorldMapMenu");
    auto& listener = root.addComponent<L>();
    map_widgets::screenTitle(w, root, "世界地图");
    addContinents(w, root, listener);
    addCountries(w, root, listener);
    map_widgets::backButton(w, root, ui_kit::call(listener, &L::backButtonClicked));
    return root;
}

void registerWorldMapMenu(engine::World& world) { world.registerResource(kWorldMapMenuPath, buildWorldMapMenu); }
