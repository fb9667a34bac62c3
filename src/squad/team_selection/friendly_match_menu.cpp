/*
 * Builds the friendly match screen and answers its play and back buttons. The root carries a
 * two-sided team picker next to the listener, and a row of shields under each side feeds a chooser
 * of its own. Both team names live in the shared game context: Start fills them from the picker,
 * and the back button has to load the player's own team again. Play stores the shields, sets the
 * mode and then loads the match scene.
 */
#include "squad/team_selection/friendly_match_menu.h"

#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_texture.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "squad/team_selection/team_choice.h"
#include "squad/team_selection/team_selection_manager.h"

using engine::GameObject;

namespace {
// The shields on offer: the two plain ones, then a few clubs.
const char* const kShields[] = {"Blue", "Green", "RCK", "BUL", "LAK", "CLT"};
constexpr const char* kVisitingKey = "Visiting";
}  // namespace

void FriendlyMatchMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    auto* picker = gameObject().getComponent<TeamSelectionManager>();
    // Without a picker on this object, or with fewer than two teams, there is no pair to name, so
    // both shared names keep their earlier values.
    if (!picker || picker->arrayOfTeamLogo.size() < 2) return;
    // Both sides start on their first entries; the match is played as a quick match.
    ctx.constants.mySelectedTeam = picker->arrayOfTeamLogo[static_cast<size_t>(picker->indexOfTeam1)];
    ctx.controller.team2Name = picker->arrayOfTeamLogo[static_cast<size_t>(picker->indexOfTeam2)];
}

void FriendlyMatchMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void FriendlyMatchMenuListener::playButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Shields, mode and menu state are all written before the scene is requested, so the match
    // finds them in place. A side whose handle gives null is skipped.
    if (ChooseTeam* s = localSide.get()) s->storeSelected();
    if (ChooseTeam* s = visitingSide.get()) s->storeSelected();
    ctx.modes.mode = GameMode::QUICK_MATCH;
    ctx.menu.state = MenuState::HUD_MENU;
    engine::logInfo("FriendlyMatchMenu: " + ctx.constants.mySelectedTeam + " VS " + ctx.controller.team2Name);
    w.loadScene("Basket_Match");
}

void FriendlyMatchMenuListener::backButtonClicked() {
    // The picker named the player's side after a club until the team is loaded again.
    GameContext::of(world()).constants.loadMySelectedTeam();
    screens::switchTo(gameObject(), team_choice::kTeamSelectMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = FriendlyMatchMenuListener;

// Builds one half of the picker and hands its sprite and name label to the picker's fields for
// that side. The team number is 1 or 2; every test here takes anything but 1 as the second side.
void addSide(engine::World& w, GameObject& root, TeamSelectionManager& picker, int team, float x) {
    const std::string side = "Side" + std::to_string(team);
    GameObject& g = ui_kit::uiObject(w, side, &root, {x, 150.0f});
    ui_kit::panel(g, {640.0f, 380.0f});
    ui_kit::childLabel(w, "Caption", g, {0.0f, 150.0f}, team == 1 ? "我方" : "对手", 44, map_widgets::kGold);
    GameObject& logo = ui_kit::uiObject(w, "team" + std::to_string(team) + "Logo", &g, {0.0f, 0.0f});
    engine::Sprite& s = ui_kit::addSprite(logo, picker.arrayOfTeamLogo[static_cast<size_t>(team - 1)], {270.0f, 170.0f},
                                          ui_kit::kWhite);
    (team == 1 ? picker.team1Logo : picker.team2Logo) = &s;
    (team == 1 ? picker.team1Label : picker.team2Label) =
        &ui_kit::childLabel(w, "Name", g, {0.0f, -130.0f}, picker.arrayOfTeamLogo[static_cast<size_t>(team - 1)], 40);
    // The arrow actions keep a handle and test it at each press, so a press after the picker is
    // gone does nothing.
    engine::Ref<TeamSelectionManager> ref(&picker);
    ui_kit::textButton(
        w, g, "PreviousTeam", {-250.0f, 0.0f}, {90.0f, 120.0f}, "<", {0.2f, 0.26f, 0.4f, 1.0f}, "selectPreviousTeam",
        [ref, team] {
            if (auto* p = ref.get()) p->selectPreviousTeam(team);
        },
        56);
    ui_kit::textButton(
        w, g, "NextTeam", {250.0f, 0.0f}, {90.0f, 120.0f}, ">", {0.2f, 0.26f, 0.4f, 1.0f}, "selectNextTeam",
        [ref, team] {
            if (auto* p = ref.get()) p->selectNextTeam(team);
        },
        56);
}

ChooseTeam& addShields(engine::World& w, GameObject& root, const std::string& key, float x) {
    GameObject& row = ui_kit::uiObject(w, "Shields" + key, &root, {x, -230.0f});
    ui_kit::panel(row, {640.0f, 200.0f});
    auto& chooser = row.addComponent<ChooseTeam>();
    chooser.localOrVisit = key;
    engine::Ref<ChooseTeam> ref(&chooser);
    size_t i = 0;
    for (const char* shield : kShields) {
        // Six shields are centred on the row: i = 0 lands at (0 - 2.5) * 100 = -250 and i = 5 at
        // 250. Another shield in the list needs a new offset.
        GameObject& b = ui_kit::uiObject(w, shield, &row, {(static_cast<float>(i) - 2.5f) * 100.0f, 0.0f});
        auto& t = ui_kit::uiObject(w, "Picture", &b, glm::vec2(0.0f)).addComponent<engine::UiTexture>();
        t.texturePath = std::string("Textures/Shield_") + shield;
        t.size = {80.0f, 80.0f};
        engine::Sprite& frame = ui_kit::addSprite(b, ui_kit::kPanelSprite, {92.0f, 92.0f}, chooser.normalMaterial);
        chooser.shields.push_back({&frame, shield});
        // One entry is added to chooser.shields per button, in the same order, so the captured i
        // is also the position in that list: "BUL" passes 3.
        ui_kit::clickable(b, {92.0f, 92.0f}).bind("shieldPressed", [ref, i] {
            if (auto* c = ref.get()) c->shieldPressed(i);
        });
        ++i;
    }
    return chooser;
}

}  // namespace

GameObject& buildFriendlyMatchMenu(engine::World& w) {
    GameObject& root = w.createObject("FriendlyMatchMenu");
    ui_kit::panel(root, {1920.0f, 1080.0f}, {0.03f, 0.05f, 0.1f, 1.0f});
    auto& picker = root.addComponent<TeamSelectionManager>();
    // The list has to be filled before the addSide calls, which read entries 0 and 1 for the first
    // pictures and names.
    picker.arrayOfTeamLogo = ControllerScript::getArrayOfTeams();
    auto& listener = root.addComponent<L>();
    map_widgets::screenTitle(w, root, "友谊赛");
    addSide(w, root, picker, 1, -420.0f);
    addSide(w, root, picker, 2, 420.0f);
    listener.localSide = &addShields(w, root, "Local", -420.0f);
    listener.visitingSide = &addShields(w, root, kVisitingKey, 420.0f);
    engine::Button& play = ui_kit::textButton(w, root, "playbutton", {800.0f, -470.0f}, {240.0f, 90.0f}, "开始",
                                              {0.15f, 0.62f, 0.3f, 1.0f}, "playButtonClicked",
                                              ui_kit::call(listener, &L::playButtonClicked), 40);
    play.gameObject().setTag("playbutton");
    map_widgets::backButton(w, root, ui_kit::call(listener, &L::backButtonClicked));
    return root;
}

void registerFriendlyMatchMenu(engine::World& world) {
    world.registerResource(kFriendlyMatchMenuPath, buildFriendlyMatchMenu);
}
