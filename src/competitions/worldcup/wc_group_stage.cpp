/*
 * Runs the group stage screen: the tables behind four tabs, the way to the next match and two ways
 * to reset the cup. Start loads the stored cup, lets the rules create the teams if there are none,
 * and shows group A. Each tab goes through showGroup, which refills its table and refreshes the
 * qualifier names in GameContext that the knockout tables are built from. The next button saves
 * and then goes to a match, the knockout rounds or the loss menu, depending on the match number
 * and the table.
 */
#include "competitions/worldcup/wc_group_stage.h"

#include "competitions/worldcup/worldcup_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

constexpr const char* kResetCaption = "重置球赛";
constexpr const char* kResetAgain = "再次点击";
constexpr const char* kGroupNames[] = {"小组: A", "小组: B", "小组: C", "小组: D"};

}  // namespace

void wcGroupStage::Start() {
    GameContext& ctx = GameContext::of(world());
    resetCount = 0;
    if (engine::Label* l = resetCounter.get()) l->text = kResetCaption;
    ctx.constants.loadMySelectedTeam();
    ctx.controller.team1Name = ctx.constants.mySelectedTeam;
    ctx.modes.mode = GameMode::WORLDCUP;
    // The load must come before the title and prepareGroupStage: both read the match number, and
    // teams are created only if the loaded cup has none and no match was played.
    ctx.wc.wcLoadtournamentStaticVariablesValue();
    if (engine::Label* l = matchTitleLabel.get()) l->text = "匹配 # " + std::to_string(ctx.wc.wcMatchNumber);
    worldcup::prepareGroupStage(ctx);
    groupA();
    for (tournamentTeam& t : ctx.wc.wcPlayingTeams) {
        if (t.matchNumber == ctx.wc.wcMatchNumber) {
            t.playing = true;
            break;
        }
    }
}

void wcGroupStage::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void wcGroupStage::OnDestroy() {
    // backButtonClicked may have subscribed this component to the shared alert dialog; without
    // this the event would keep a handler for a destroyed screen.
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

void wcGroupStage::groupA() {
    GameContext::of(world()).constants.loadMySelectedTeam();
    showGroup(0);
}
void wcGroupStage::groupB() { showGroup(1); }
void wcGroupStage::groupC() { showGroup(2); }
void wcGroupStage::groupD() { showGroup(3); }

// The index runs from 0 to 3 for groups A to D, and the panel, row and name arrays must keep that
// same order.
void wcGroupStage::showGroup(int index) {
    GameContext& ctx = GameContext::of(world());
    engine::Ref<GameObject> panels[] = {gA, gB, gC, gD};
    std::vector<StandingsRow>* rows[] = {&wcGroupA, &wcGroupB, &wcGroupC, &wcGroupD};
    for (int g = 0; g < worldcup::kGroups; ++g)
        if (GameObject* p = panels[g].get()) p->SetActive(g == index);
    if (engine::Label* l = group.get()) l->text = kGroupNames[index];
    // The order holds indexes into wcPlayingTeams, not names: group C, index 2, covers teams 8 to
    // 11, sorted by points.
    const auto order = worldcup::groupOrder(ctx, index);
    standings_table::fill(*rows[index], ctx.wc.wcPlayingTeams, std::vector<int>(order.begin(), order.end()),
                          ctx.constants.mySelectedTeam, {1, 2, 3, 4});
    refreshQualifiers();
}

// Works out the names for all the groups, whichever tab is showing.
void wcGroupStage::refreshQualifiers() {
    GameContext& ctx = GameContext::of(world());
    ctx.wcQualifierNames = worldcup::qualifierNames(ctx);
}

void wcGroupStage::nextButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.wc.wcSavetournamentStaticVariablesValue();
    // Counting down makes group A the last one shown, so its panel is left active if the loss menu
    // opens over this screen.
    for (int g = worldcup::kGroups - 1; g >= 0; --g) showGroup(g);
    if (ctx.wc.wcMatchNumber >= wcGameConstants::wcTotalMatches) {
        if (worldcup::playerQualified(ctx)) {
            ctx.menu.state = MenuState::WCKNOCKOUTS;
            screens::switchTo(gameObject(), "Menus/wcKnockOuts");
        } else {
            screens::open(w, "SubMenus/wcLossMenu");
        }
        return;
    }
    // Draws the opponent and stores its name in the context, so it must run before the switch to
    // the versus menu.
    worldcup::nextGroupOpponent(ctx);
    ctx.modes.mode = GameMode::WORLDCUP;
    ctx.menu.state = MenuState::VERSUS_MENU;
    screens::switchTo(gameObject(), "Menus/VersusMenu");
}

void wcGroupStage::backButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Once the knockout rounds are all played, back offers a reset instead of leaving. Before that
    // it goes straight to the main menu.
    if (ctx.wc.wcknockoutMatch >= worldcup::kKnockoutRounds) {
        OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
        // Unsubscribing first keeps one subscription however often back is pressed; otherwise one
        // confirmation could run the reset several times.
        confirm.unsubscribe(*this);
        confirm.subscribe(*this, ui_kit::call(*this, &wcGroupStage::resetWorldCupAllSettings));
        AlertDialogManager::open(w, "reset the tournament? all changes will be lost.", true);
        return;
    }
    ctx.menu.state = MenuState::SELECTION_MENU;
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

void wcGroupStage::resetWorldCupAllSettings() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // The handler is dropped before the reset, so a later confirmation of the shared alert for
    // some other question does not wipe the cup.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    resetCount = 0;
    // The reset leaves for the main menu itself (a scene load).
    ctx.wc.wcQuitAndResetStaticVariables(w);
}

// The first tap sets resetCount to 1 and changes the caption; the second resets the cup. There is
// no timeout, so the button stays armed until it is tapped again or the screen starts anew.
void wcGroupStage::resetWorldCup() {
    if (resetCount == 0) {
        resetCount = 1;
        if (engine::Label* l = resetCounter.get()) l->text = kResetAgain;
        return;
    }
    resetCount = 0;
    if (engine::Label* l = resetCounter.get()) l->text = kResetCaption;
    GameContext::of(world()).wc.wcQuitAndResetStaticVariables(world());
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildWcGroupStage(engine::World& w) {
    using M = wcGroupStage;
    GameObject& root = w.createObject("wcGroupStage");
    auto& m = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 370.0f}, "世界杯", 60, {1.0f, 0.8f, 0.25f, 1.0f});
    m.matchTitleLabel = &ui_kit::childLabel(w, "MatchTitle", root, {-500.0f, 370.0f}, "", 40);
    m.group = &ui_kit::childLabel(w, "Group", root, {500.0f, 370.0f}, "", 44);

    // These member pointer arrays let one loop build the four tabs. Position g must mean the same
    // group in each of them.
    void (M::*tabs[])() = {&M::groupA, &M::groupB, &M::groupC, &M::groupD};
    const char* tabNames[] = {"groupA", "groupB", "groupC", "groupD"};
    engine::Ref<GameObject> M::*panels[] = {&M::gA, &M::gB, &M::gC, &M::gD};
    std::vector<StandingsRow> M::*rows[] = {&M::wcGroupA, &M::wcGroupB, &M::wcGroupC, &M::wcGroupD};
    for (int g = 0; g < worldcup::kGroups; ++g) {
        const std::string letter(1, static_cast<char>('A' + g));
        // The tabs sit 200 apart, at x -300, -100, 100 and 300.
        ui_kit::textButton(w, root, "Group" + letter + "Button", {-300.0f + static_cast<float>(g) * 200.0f, 200.0f},
                           {170.0f, 80.0f}, letter, {0.2f, 0.3f, 0.55f, 1.0f}, tabNames[g], ui_kit::call(m, tabs[g]));
        // The four panels share one position and would overlap; showGroup keeps a single one
        // active.
        GameObject& panel = ui_kit::uiObject(w, "g" + letter, &root, {0.0f, -60.0f});
        ui_kit::panel(panel, {1100.0f, 380.0f}, {0.04f, 0.06f, 0.12f, 0.75f});
        m.*(rows[g]) = standings_table::build(w, panel, 4, 90.0f, 70.0f);
        m.*(panels[g]) = &panel;
    }

    GameObject& reset =
        ui_kit::textButton(w, root, "ResetButton", {0.0f, -420.0f}, {300.0f, 96.0f}, kResetCaption,
                           {0.55f, 0.25f, 0.6f, 1.0f}, "resetWorldCup", ui_kit::call(m, &M::resetWorldCup))
            .gameObject();
    // The caption is taken from the button's first child. If there is none, resetCounter stays
    // unset and the caption changes are skipped, while the two taps still work.
    if (engine::Transform* caption = reset.transform().child(0))
        m.resetCounter = caption->gameObject().getComponent<engine::Label>();
    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "backButtonClicked", ui_kit::call(m, &M::backButtonClicked));
    ui_kit::textButton(w, root, "NextButton", {760.0f, -420.0f}, {300.0f, 110.0f}, "下一场", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(m, &M::nextButtonClicked), 48);
    return root;
}

void registerWcGroupStage(engine::World& world) { world.registerResource(kWcGroupStagePath, buildWcGroupStage); }
