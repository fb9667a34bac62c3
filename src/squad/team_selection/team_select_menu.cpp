/*
 * Shows the player's team and kit, and lets the player change either or go to a friendly match.
 * Kit changes from the numbered buttons and the arrows all end in showKit, which stores them at
 * once. A team change is confirmed in a dialog first; the answer comes back through an event
 * shared with other dialogs, so the listener has to take its handler off after use and when it is
 * destroyed. Back and next leave by the same route, while a confirmed change opens the main menu
 * itself. The layout functions at the end create the objects and fill the listener's handles,
 * which Start then uses.
 */
#include "squad/team_selection/team_select_menu.h"

#include "ads/game_analytics_manager.h"
#include "content/kit_textures.h"
#include "content/map_sprites.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "menus/shared/tutor_guide_hooks.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "squad/team_selection/friendly_match_menu.h"
#include "squad/team_selection/team_choice.h"

using engine::GameObject;

namespace {

constexpr const char* kFallbackTeam = "MVK";

// Gives 0 for a name without a number, which lies below the first kit, so the caller's range check
// refuses it.
int kitNumberOf(const GameObject& button) { return map_widgets::numberIn(button.name()).value_or(0); }

}  // namespace

void TeamSelectionMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    buttonIndex = ctx.constants.getMyUniform();
    // The null argument means no button was tapped: it hides the marker and shows the stored kit.
    // Through showKit it also writes that kit back and saves the store, so opening the screen
    // already replaces an invalid stored number.
    UniformButton(nullptr);
    ctx.constants.loadMySelectedTeam();
    // Taken before the fallback below, so it stays empty when no team was stored.
    prevSelectedTeam = ctx.constants.mySelectedTeam;
    arrayOfTeamLogo = ControllerScript::getArrayOfTeams();
    if (ctx.constants.mySelectedTeam.empty()) {
        ctx.constants.mySelectedTeam = kFallbackTeam;
        ctx.constants.saveMySelectedTeam(ctx.constants.selectedContinent, 1);
    }
    setTutorGuideState(world(), TutorGuideState::SELECT_COUNTRY);
    if (engine::Sprite* logo = team1Logo.get()) logo->spriteName = ctx.constants.mySelectedTeam;
    if (engine::Label* l = teamName.get()) l->text = ctx.controller.team1Name;
}

void TeamSelectionMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

// The dialog's events belong to the world's shared fields and can outlast this screen. Without
// this, an answer given after the screen has gone would still be sent to the destroyed listener.
void TeamSelectionMenuListener::OnDestroy() {
    engine::logInfo("Removed From Listener");
    AlertDialogFields& dialog = AlertDialogManager::fields(world());
    dialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    dialog.AlertDialogCancelButtonClicked.unsubscribe(*this);
}

// With a button, takes the kit number from its name and moves the marker onto it; a name outside 1
// to kKitCount changes nothing. With null, goes back to the stored kit and hides the marker.
void TeamSelectionMenuListener::UniformButton(GameObject* index) {
    GameObject* marker = current.get();
    if (index) {
        const int n = kitNumberOf(*index);
        if (n < 1 || n > kKitCount) {
            engine::logWarning("TeamSelectMenu: \"" + index->name() + "\" is no kit button");
            return;
        }
        buttonIndex = n;
        if (marker) {
            // The marker becomes a child of the tapped button, so a zero local position centres it
            // there wherever the button stands in the grid.
            marker->transform().setParent(&index->transform(), false);
            marker->transform().setLocalPosition(glm::vec3(0.0f));
            marker->SetActive(true);
        }
    } else {
        if (marker) marker->SetActive(false);
        buttonIndex = GameContext::of(world()).constants.getMyUniform();
    }
    showKit(buttonIndex);
}

// The arrows wrap around: up from kKitCount gives 1, and down from 1 gives kKitCount. showKit
// updates buttonIndex, so the next press starts from the kit now on show.
void TeamSelectionMenuListener::UniformUpButton() { showKit(buttonIndex >= kKitCount ? 1 : buttonIndex + 1); }

void TeamSelectionMenuListener::UniformDownButton() { showKit(buttonIndex <= 1 ? kKitCount : buttonIndex - 1); }

// The common end of every kit change: preview, number label, stored kit and buttonIndex are set
// together here so that they agree. A number out of range, which can come from the store, is
// replaced by 1 before anything uses it.
void TeamSelectionMenuListener::showKit(int number) {
    GameContext& ctx = GameContext::of(world());
    if (number < 1 || number > kKitCount) {
        engine::logWarning("TeamSelectMenu: stored kit " + std::to_string(number) + " is no kit; showing kit 1");
        number = 1;
    }
    buttonIndex = number;
    if (engine::UiTexture* t = myUniform.get()) t->texturePath = kit_textures::kitTexturePath(number);
    if (engine::Label* l = uniformNo.get()) l->text = std::to_string(number);
    ctx.constants.setMyUniformTexture(number);
    ctx.store.save();  // the kit shows in the next match even after a crash
}

// The flag's object name is the team code, which serves as sprite name, caption and shared team
// name alike. Only the shared field changes; nothing is written to the store here.
void TeamSelectionMenuListener::sliderFlagButtonClicked(GameObject& flag) {
    if (engine::Sprite* logo = team1Logo.get()) logo->spriteName = flag.name();
    if (engine::Label* l = teamName.get()) l->text = flag.name();
    GameContext::of(world()).constants.mySelectedTeam = flag.name();
}

// The menu state is set to MAIN_MENU on both routes, also when the team-building screen comes
// first.
void TeamSelectionMenuListener::leave() {
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    // A fresh profile meets its team manager before the hub.
    const bool intro = team_choice::introPending(GameContext::of(world()).store);
    screens::switchTo(gameObject(), intro ? team_choice::kBuildTeamMenuPath : team_choice::kMainMenuPath);
}

void TeamSelectionMenuListener::backButtonClicked() { leave(); }

void TeamSelectionMenuListener::nextButtonClicked() { leave(); }

// Changes nothing about the team yet; it only prepares for the answer and asks. The handler is
// subscribed before the dialog opens, so it is in place for any answer. Removing an earlier one
// first keeps a second press of the button from running the change twice.
void TeamSelectionMenuListener::changeTeamButtonClicked() {
    engine::World& w = world();
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    confirm.unsubscribe(*this);  // one answer per question
    confirm.subscribe(*this, ui_kit::call(*this, &TeamSelectionMenuListener::AlertDialogConfirmButtonClicked));
    AlertDialogManager::open(w, kChangeTeamText, true);
}

void TeamSelectionMenuListener::AlertDialogConfirmButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // The confirm event is shared by other questions, so the handler goes first; left in place, a
    // later dialog's confirmation would change the team again.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    // Keep the team the player chose on the region screen when it is of this region; a team of
    // another region starts from its second entry.
    const std::string region = ctx.constants.selectedContinent;
    // With "Asia" and index 5 stored, a selected "Asia" saves index 5 again, while a selected
    // "Europe" saves index 1. A store without a region counts as "America", and one without an
    // index as 7.
    const bool sameRegion = ctx.store.getString(keys::myRegion, "America") == region;
    ctx.constants.saveMySelectedTeam(region, sameRegion ? ctx.store.getInt(keys::mySelectedTeam, 7) : 1);
    ctx.store.save();
    map_sprites::refreshOwnTeamFlag(w);
    GameAnalyticsManager::SendCustomEvent("teamSelectionMenu:changeTeam:" + ctx.constants.mySelectedTeam);
    // The running competitions were the old team's.
    ctx.constants.KnockoutQuitAndResetStaticVariables();
    ctx.constants.tournamentQuitAndResetStaticVariables();
    ctx.wc.wcQuitAndResetStaticVariables(w);
    ctx.ko.SuddenDeathQuitAndResetStaticVariables();
    OpenSelectionMenu();
}

void TeamSelectionMenuListener::AlertDialogCancelButtonClicked() { OpenSelectionMenu(); }

// Opens the main menu directly, without the check for the introduction that leave makes.
void TeamSelectionMenuListener::OpenSelectionMenu() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    screens::open(w, team_choice::kMainMenuPath);
    team_choice::refreshHeader(w);
    // Has to come before the next line overwrites the state, or the previous state would be lost.
    ctx.menu.previousState = ctx.menu.state;
    ctx.menu.state = MenuState::MAIN_MENU;
    setTutorGuideState(w, TutorGuideState::QUICK_MATCH);
    // Destroying the screen comes last, because the steps above still work through this listener.
    w.destroy(gameObject());
}

void TeamSelectionMenuListener::friendlyMatchButtonClicked() {
    screens::switchTo(gameObject(), kFriendlyMatchMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = TeamSelectionMenuListener;

// Builds the team panel and the row of flags below it. The logo and the empty name are
// placeholders until Start fills them in.
void addTeamSide(engine::World& w, GameObject& root, L& listener) {
    GameObject& side = ui_kit::uiObject(w, "Team", &root, {-480.0f, 80.0f});
    ui_kit::panel(side, {760.0f, 480.0f});
    GameObject& logo = ui_kit::uiObject(w, "team1Logo", &side, {0.0f, 60.0f});
    listener.team1Logo = &ui_kit::addSprite(logo, "MyTeam", {330.0f, 210.0f}, ui_kit::kWhite);
    listener.teamName = &ui_kit::childLabel(w, "teamName", side, {0.0f, -110.0f}, "", 52, map_widgets::kGold);
    GameObject& flags = ui_kit::uiObject(w, "Flags", &root, {-480.0f, -280.0f});
    const std::vector<std::string> codes = ControllerScript::getArrayOfTeams();
    for (size_t i = 0; i < codes.size(); ++i) {
        // Six flags to a row, in two rows: i = 7 is column 1, so x = (1 - 2.5) * 125 = -187.5 and
        // y = -40. The grid holds twelve; a thirteenth code would land on the seventh.
        GameObject& f = ui_kit::uiObject(w, codes[i], &flags,
                                         {(static_cast<float>(i % 6) - 2.5f) * 125.0f, i < 6 ? 50.0f : -40.0f});
        ui_kit::addSprite(f, codes[i], {110.0f, 70.0f}, ui_kit::kWhite);
        ui_kit::clickable(f, {110.0f, 70.0f})
            .bind("sliderFlagButtonClicked", map_widgets::callWith(listener, f, &L::sliderFlagButtonClicked));
    }
}

void addKitSide(engine::World& w, GameObject& root, L& listener) {
    GameObject& side = ui_kit::uiObject(w, "Kit", &root, {430.0f, 20.0f});
    ui_kit::panel(side, {900.0f, 640.0f});
    GameObject& preview = ui_kit::uiObject(w, "myUniform", &side, {-250.0f, 60.0f});
    auto& t = preview.addComponent<engine::UiTexture>();
    // Kit 1 here and the "1" in the label below only stand until Start shows the stored kit.
    t.texturePath = kit_textures::kitTexturePath(1);
    t.size = {256.0f, 320.0f};
    listener.myUniform = &t;
    listener.uniformNo = &ui_kit::childLabel(w, "uniformNo", side, {-250.0f, -150.0f}, "1", 52, map_widgets::kGold);
    ui_kit::textButton(w, side, "UniformDownButton", {-380.0f, -150.0f}, {90.0f, 80.0f}, "<", {0.2f, 0.26f, 0.4f, 1.0f},
                       "UniformDownButton", ui_kit::call(listener, &L::UniformDownButton), 48);
    ui_kit::textButton(w, side, "UniformUpButton", {-120.0f, -150.0f}, {90.0f, 80.0f}, ">", {0.2f, 0.26f, 0.4f, 1.0f},
                       "UniformUpButton", ui_kit::call(listener, &L::UniformUpButton), 48);
    GameObject& kits = ui_kit::uiObject(w, "Kits", &side, {200.0f, 40.0f});
    engine::Ref<L> ref(&listener);
    for (int n = 1; n <= L::kKitCount; ++n) {
        const int i = n - 1;
        // The object's name is the kit number that UniformButton reads back. Three to a row: n = 5
        // gives i = 4, column 1 and row 1, so x = 0 and y = 180 - 120 = 60.
        GameObject& b = ui_kit::uiObject(
            w, std::to_string(n), &kits,
            {(static_cast<float>(i % 3) - 1.0f) * 130.0f, 180.0f - static_cast<float>(i / 3) * 120.0f});
        ui_kit::panel(b, {118.0f, 108.0f}, map_widgets::kSlotColour);
        auto& swatch = ui_kit::uiObject(w, "Swatch", &b, glm::vec2(0.0f)).addComponent<engine::UiTexture>();
        swatch.texturePath = kit_textures::kitTexturePath(n);
        swatch.size = {72.0f, 90.0f};
        engine::Ref<GameObject> self(&b);
        // UniformButton takes a pointer, so the button is passed through its own handle, and the
        // listener is tested before the call.
        ui_kit::clickable(b, {118.0f, 108.0f}).bind("UniformButton", [ref, self] {
            if (L* l = ref.get()) l->UniformButton(self.get());
        });
    }
    GameObject& marker = ui_kit::uiObject(w, "current", &kits, glm::vec2(0.0f));
    // Ten units larger than a kit button each way and mostly transparent, so it frames the chosen
    // kit and leaves the picture visible.
    ui_kit::panel(marker, {128.0f, 118.0f}, {1.0f, 0.8f, 0.25f, 0.35f});
    listener.current = &marker;
}

}  // namespace

GameObject& buildTeamSelectMenu(engine::World& w) {
    GameObject& root = w.createObject("TeamSelectMenu");
    // The listener is added before the two sides are built, because both write their sprites,
    // labels and markers into its handles.
    auto& listener = root.addComponent<L>();
    map_widgets::screenTitle(w, root, "我的球队");
    addTeamSide(w, root, listener);
    addKitSide(w, root, listener);
    const float y = -470.0f;
    ui_kit::textButton(w, root, "backButton", {-800.0f, y}, {240.0f, 90.0f}, "返回", dialog_layout::kCancelColour,
                       "backButtonClicked", ui_kit::call(listener, &L::backButtonClicked), 40);
    ui_kit::textButton(w, root, "changeTeamButton", {-300.0f, y}, {300.0f, 90.0f}, "确认换队",
                       {0.85f, 0.3f, 0.2f, 1.0f}, "changeTeamButtonClicked",
                       ui_kit::call(listener, &L::changeTeamButtonClicked), 40);
    ui_kit::textButton(w, root, "friendlyButton", {200.0f, y}, {300.0f, 90.0f}, "友谊赛", {0.2f, 0.45f, 0.85f, 1.0f},
                       "friendlyMatchButtonClicked", ui_kit::call(listener, &L::friendlyMatchButtonClicked), 40);
    ui_kit::textButton(w, root, "nextButton", {800.0f, y}, {240.0f, 90.0f}, "下一步", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(listener, &L::nextButtonClicked), 40);
    return root;
}

void registerTeamSelectMenu(engine::World& world) {
    world.registerResource(team_choice::kTeamSelectMenuPath, buildTeamSelectMenu);
}
