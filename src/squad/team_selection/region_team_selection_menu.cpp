/*
 * Lets the player pick a team by region and leads on to the next screen. A region button's object
 * name selects the list that fills a fixed set of twelve entries, and an entry's object name gives
 * the team's number in that list. A tap on a team stores it through team_choice::storeChoice, then
 * delayed calls move the marker and leave the screen. The number of entries in use and the region
 * listed are kept in the listener, so that taps and the marker are checked against what is on
 * show.
 */
#include "squad/team_selection/region_team_selection_menu.h"

#include <string>

#include "content/map_sprites.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "menus/screens/header_menu.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "profile/team_catalogue.h"
#include "squad/team_selection/team_choice.h"

using engine::GameObject;

namespace {

struct RegionButton {
    const char* name;
    const char* caption;
};
// Each name is both the button's object name and the key given to catalogue::regionTeams, so it
// has to match the catalogue. The caption is only drawn and can change freely.
const RegionButton kRegions[] = {
    {"America", "美洲"}, {"Africa", "非洲"}, {"Asia", "亚洲"},      {"Oceania", "大洋洲"},
    {"Europe", "欧洲"},  {"League", "联赛"}, {"League2", "联赛二"},
};

void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

void RegionTeamSelectionMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    // Read on opening, because a tap on a team stores a choice and the answer would then be
    // different by the time the screen is left.
    firstChoice_ = !hasChosenOwnTeam(ctx.store);
    ctx.constants.loadMySelectedTeam();
    setActive(current.get(), false);
    setActive(currentContinentIndicator.get(), false);
    setActive(continentParent.get(), true);
    ctx.constants.selectedContinent = ctx.controller.myRegion.value_or("");
    engine::logInfo(ctx.controller.myRegion.value_or("null"));
    // The screen always opens on the European list.
    ctx.controller.myRegion = "Europe";
    listRegion(*ctx.controller.myRegion);
    invoke("setCurrentTeamIndicator", 0.01f, [this] { setCurrentTeamIndicator(); });
}

void RegionTeamSelectionMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

// Fills the entries from the front and hides the rest: eight teams give limit 8, so entries 0 to 7
// show and 8 to 11 are hidden. Teams past the twelfth are not listed. A region without a list
// gives limit 0, which hides every entry and keeps the empty result from being read.
void RegionTeamSelectionMenuListener::listRegion(const std::string& region) {
    listedRegion_ = region;
    const auto teams = catalogue::regionTeams(region);
    limit = teams ? std::min(static_cast<int>(teams->size()), kEntries) : 0;
    for (int i = 0; i < kEntries; ++i) {
        GameObject* entry = regions[static_cast<size_t>(i)].get();
        if (!entry) continue;
        entry->SetActive(i < limit);
        if (i < limit) map_widgets::showTeam(*entry, std::string((*teams)[static_cast<size_t>(i)]));
    }
}

void RegionTeamSelectionMenuListener::setCurrentTeamIndicator() {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.loadMySelectedTeam();
    // The marker sits on the player's team while that team's region is listed.
    GameObject* marker = current.get();
    const int index = ctx.controller.team1;
    // The team's index only means something in its own region's list, so both must agree; an unset
    // region equals none. An index at or past limit has no visible entry, and the marker is
    // hidden.
    const bool listed = ctx.controller.myRegion == listedRegion_ && index >= 0 && index < limit;
    if (marker && listed) {
        if (GameObject* entry = regions[static_cast<size_t>(index)].get()) {
            marker->transform().setParent(&entry->transform(), false);
            marker->transform().setLocalPosition(glm::vec3(0.0f, 95.0f, 0.0f));
        }
    }
    setActive(marker, listed);
    if (GameObject* header = world().findWithTag("HeaderMenu"))
        if (auto* bar = header->getComponent<HeaderBarListener>()) bar->Starter();
}

// The marker is hidden along with the old entries, since it may hang on one that is about to show
// another region's team. The next setCurrentTeamIndicator call decides whether it returns.
void RegionTeamSelectionMenuListener::SelectContinent(GameObject& continent) {
    for (auto& entry : regions) setActive(entry.get(), false);
    setActive(current.get(), false);
    GameObject* indicator = currentContinentIndicator.get();
    setActive(indicator, true);
    GameContext::of(world()).constants.selectedContinent = continent.name();
    setActive(countryList.get(), true);
    if (indicator) {
        indicator->transform().setParent(&continent.transform(), false);
        // The region buttons are 300 wide, so -150 puts the arrow on the left edge.
        indicator->transform().setLocalPosition(glm::vec3(-150.0f, 0.0f, 0.0f));
    }
    listRegion(continent.name());
}

void RegionTeamSelectionMenuListener::SelectCountry(GameObject& country) {
    // A name without a number becomes 0 and fails the range check, as does a number beyond the
    // teams now listed.
    const int n = map_widgets::numberIn(country.name()).value_or(0);
    if (n < 1 || n > limit) {
        engine::logWarning("RegionTeamSelectionMenu: entry \"" + country.name() + "\" is no team of the list");
        return;
    }
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.constants.selectedCountry = n;
    // Entry names count from 1 and the catalogue list from 0: entry "5" is stored as index 4,
    // while selectedCountry keeps the 5.
    team_choice::storeChoice(w, ctx.constants.selectedContinent, n - 1);
    invoke("setCurrentTeamIndicator", 0.1f, [this] { setCurrentTeamIndicator(); });
    // Leaving waits until 0.4 seconds after the marker update, so the player sees the tick on the
    // new team first.
    invoke("backButtonClicked", 0.5f, [this] { backButtonClicked(); });
}

void RegionTeamSelectionMenuListener::backButtonClicked() {
    // Drops the delayed calls still waiting, so pressing back in the half second after a tap does
    // not leave the screen a second time.
    cancelInvoke();
    MenuManagerState& menu = GameContext::of(world()).menu;
    // A first choice goes on to the kit and flag; otherwise the choice is made and the hub opens.
    const bool onToTeamScreen = firstChoice_ && hasChosenOwnTeam(GameContext::of(world()).store);
    menu.state = onToTeamScreen ? MenuState::TEAM_SELECTION_MENU : MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), onToTeamScreen ? team_choice::kTeamSelectMenuPath : team_choice::kMainMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = RegionTeamSelectionMenuListener;
const glm::vec2 kEntrySize{250.0f, 170.0f};

void addRegionButtons(engine::World& w, GameObject& root, L& listener) {
    GameObject& column = ui_kit::uiObject(w, "continentParent", &root, {-700.0f, -20.0f});
    listener.continentParent = &column;
    int i = 0;
    for (const RegionButton& r : kRegions) {
        GameObject& b = ui_kit::uiObject(w, r.name, &column, {0.0f, 300.0f - static_cast<float>(i++) * 100.0f});
        ui_kit::panel(b, {300.0f, 86.0f}, {0.13f, 0.36f, 0.75f, 1.0f});
        ui_kit::childLabel(w, "Caption", b, glm::vec2(0.0f), r.caption, 40);
        ui_kit::clickable(b, {300.0f, 86.0f})
            .bind("SelectContinent", map_widgets::callWith(listener, b, &L::SelectContinent));
    }
    GameObject& indicator = ui_kit::uiObject(w, "currentContinentIndicator", &column, glm::vec2(0.0f));
    ui_kit::addSprite(indicator, "HudArrow", {56.0f, 56.0f}, map_widgets::kGold);
    indicator.transform().setLocalEulerAngles({0.0f, 0.0f, 180.0f});  // points right, at the region
    listener.currentContinentIndicator = &indicator;
}

void addTeamList(engine::World& w, GameObject& root, L& listener) {
    GameObject& list = ui_kit::uiObject(w, "countryList", &root, {200.0f, -30.0f});
    ui_kit::panel(list, {1160.0f, 720.0f}, {0.04f, 0.06f, 0.12f, 0.7f});
    listener.countryList = &list;
    for (int i = 0; i < L::kEntries; ++i) {
        // Four entries to a row: i = 5 is column 1, row 1, so x = (1 - 1.5) * 280 = -140 and y =
        // 230 - 230 = 0, under the name "6".
        const glm::vec2 at{(static_cast<float>(i % 4) - 1.5f) * 280.0f, 230.0f - static_cast<float>(i / 4) * 230.0f};
        map_widgets::FlagButton b = map_widgets::flagButton(w, list, std::to_string(i + 1), at, kEntrySize, "", "", {});
        // Bound after creation, because the action needs the entry object that flagButton returns.
        b.button->bind("SelectCountry", map_widgets::callWith(listener, *b.root, &L::SelectCountry));
        listener.regions[static_cast<size_t>(i)] = b.root;
    }
    GameObject& marker = ui_kit::uiObject(w, "current", &list, glm::vec2(0.0f));
    ui_kit::addSprite(marker, map_sprites::kTick, {56.0f, 56.0f}, ui_kit::kWhite);
    listener.current = &marker;
}

}  // namespace

GameObject& buildRegionTeamSelectionMenu(engine::World& w) {
    GameObject& root = w.createObject("RegionTeamSelectionMenu");
    auto& listener = root.addComponent<L>();
    map_widgets::screenTitle(w, root, "选择你的球队");
    addRegionButtons(w, root, listener);
    addTeamList(w, root, listener);
    map_widgets::backButton(w, root, ui_kit::call(listener, &L::backButtonClicked));
    return root;
}

void registerRegionTeamSelectionMenu(engine::World& world) {
    world.registerResource(team_choice::kRegionMenuPath, buildRegionTeamSelectionMenu);
}
