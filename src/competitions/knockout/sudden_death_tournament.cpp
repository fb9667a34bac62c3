/*
 * Draws the series as a row of eight slots and lets the player go on, leave or start over.
 * buildSuddenDeathTournament creates the widgets and hands them to the script; Start then loads
 * the series from the profile and fills them through the rules in knockout. A click on the next
 * button leads to the versus screen while the run goes on, otherwise to a confirm dialog whose
 * handler resets the series and loads the menu scene.
 */
#include "competitions/knockout/sudden_death_tournament.h"

#include "competitions/knockout/knockout_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

constexpr int kSlots = 8;
const glm::vec4 kCurrentFrame{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

void setActive(const engine::Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

}  // namespace

// The order matters: the series number is loaded before prepareSeries derives the opponent from
// it, and ladderMessage and seriesWon read what prepareSeries has set. The vectors are indexed
// without a size check, which relies on the builder pushing kSlots entries into each.
void SuddenDeathTournamentScript::Start() {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.selectedContinent = "America";
    setActive(cup, false);
    ctx.controller.team1Name = ctx.constants.mySelectedTeam;
    ctx.ko.LoadSuddenDeathTournament();
    const int m = ctx.ko.suddenDeathMatchNumber;

    if (m < 9) {
        // Uncovers the beaten opponents and the current one: with m = 3, slots 0, 1 and 2 open and
        // slot 2 gets the pulsing frame below.
        for (int i = 0; i < m && i < kSlots; ++i) {
            setActive(locked[static_cast<std::size_t>(i)], false);
            if (engine::Sprite* f = flags[static_cast<std::size_t>(i)].get())
                engine::Tween::scaleFrom(f->gameObject(), glm::vec3(0.0f),
                                         {.time = 0.6f, .ease = "easeOutBounce", .ignoreTimeScale = true});
        }
        if (m >= 1) {
            if (engine::Sprite* f = flags[static_cast<std::size_t>(m - 1)].get()) {
                // child(0) relies on the builder creating the frame before anything else under the
                // flag.
                if (engine::Transform* frameT = f->gameObject().transform().child(0)) {
                    GameObject& frame = frameT->gameObject();
                    engine::Tween::scaleTo(frame, glm::vec3(1.08f, 1.08f, 1.0f),
                                           {.time = 0.6f,
                                            .ease = "None",
                                            .loopType = engine::LoopType::PingPong,
                                            .ignoreTimeScale = true});
                    if (auto* s = frame.getComponent<engine::Sprite>()) s->color = kCurrentFrame;
                }
            }
        }
    } else {
        // After the eighth win m is 9, so i runs up to 7: all slots open and none is framed as
        // current.
        for (int i = 0; i <= m - 2 && i < kSlots; ++i) setActive(locked[static_cast<std::size_t>(i)], false);
    }

    for (int i = 0; i < kSlots; ++i) {
        // Sprites and names are set for the locked slots too; the cover is a separate object lying
        // over the flag.
        const std::string team = knockout::slotTeam(ctx, i);
        if (engine::Sprite* f = flags[static_cast<std::size_t>(i)].get()) f->spriteName = team;
        if (engine::Label* l = playerNames[static_cast<std::size_t>(i)].get()) l->text = knockout::shortName(team);
    }
    knockout::prepareSeries(ctx);
    f3Name = ctx.controller.team2Name;
    if (engine::Label* l = message.get()) l->text = knockout::ladderMessage(ctx);
    if (knockout::seriesWon(ctx)) setActive(cup, true);
    // The current match is not beaten yet: m = 1 shows 0, m = 9 shows 8.
    if (engine::Label* l = totalKOTeamsLabel.get()) l->text = std::to_string(std::max(0, m - 1));
}

void SuddenDeathTournamentScript::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

// The dialog's event is kept outside this component, so a handler left on it would outlive the
// screen.
void SuddenDeathTournamentScript::OnDestroy() {
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

void SuddenDeathTournamentScript::nextButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    if (knockout::runGoesOn(ctx)) {
        screens::switchTo(gameObject(), "Menus/VersusMenu");
        return;
    }
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    // Clears a subscription from an earlier click, so that one confirmation runs the handler once.
    confirm.unsubscribe(*this);
    confirm.subscribe(*this, ui_kit::call(*this, &SuddenDeathTournamentScript::AlertDialogConfirmButtonClicked));
    AlertDialogManager::open(w, knockout::seriesWon(ctx) ? "当前的比赛将被重置?" : "比赛输了。重置当前数据?", true);
}

void SuddenDeathTournamentScript::AlertDialogConfirmButtonClicked() { restartSuddenDeathTournament(); }

void SuddenDeathTournamentScript::restartSuddenDeathTournament() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    // Done before the menu scene loads, so the menu finds the series already back at match 1.
    knockout::resetSeries(ctx);
    ctx.menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(w);
}

// Leaves the series untouched; Start loads it again when the screen is next opened.
void SuddenDeathTournamentScript::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildSuddenDeathTournament(engine::World& w) {
    using M = SuddenDeathTournamentScript;
    GameObject& root = w.createObject("SuddenDeathTournament");
    auto& m = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 350.0f}, "淘汰赛", 64, {1.0f, 0.8f, 0.25f, 1.0f});
    m.message = &ui_kit::childLabel(w, "Message", root, {0.0f, 280.0f}, "", 40);

    GameObject& ladder = ui_kit::uiObject(w, "Ladder", &root, {0.0f, 10.0f});
    ui_kit::panel(ladder, {1700.0f, 420.0f}, {0.04f, 0.06f, 0.12f, 0.75f});
    for (int i = 0; i < kSlots; ++i) {
        // Centres the row: slot 0 sits at -735 and slot 7 at -735 + 7 * 210 = 735.
        const float x = -735.0f + static_cast<float>(i) * 210.0f;
        GameObject& slot = ui_kit::uiObject(w, "Slot" + std::to_string(i), &ladder, {x, 40.0f});
        ui_kit::childLabel(w, "Number", slot, {0.0f, 140.0f}, std::to_string(i + 1), 36, {1.0f, 0.85f, 0.2f, 1.0f});
        GameObject& flag = ui_kit::uiObject(w, "Flag", &slot, glm::vec2(0.0f));
        // The frame is the flag's first child: it pulses round the current opponent.
        GameObject& frame = ui_kit::uiObject(w, "Frame", &flag, glm::vec2(0.0f));
        // Drawn under the flag, above the ladder's panel (a child's depth adds to its parent's).
        ui_kit::addSprite(frame, ui_kit::kPanelSprite, {188.0f, 132.0f}, {0.3f, 0.34f, 0.45f, 1.0f}).depth = -1;
        engine::Sprite& flagSprite = ui_kit::addSprite(flag, ui_kit::kPanelSprite, {170.0f, 112.0f}, ui_kit::kWhite);
        // With the flag at 2 the frame's -1 comes out at 1, and the cover's 3 lies above both.
        flagSprite.depth = 2;
        // flags, playerNames and locked grow together, so one index means the same slot in all
        // three.
        m.flags.push_back(&flagSprite);
        m.playerNames.push_back(&ui_kit::childLabel(w, "Name", slot, {0.0f, -110.0f}, "", 36));
        GameObject& cover = ui_kit::uiObject(w, "Locked", &slot, glm::vec2(0.0f));
        ui_kit::panel(cover, {190.0f, 134.0f}, {0.12f, 0.13f, 0.18f, 1.0f}).depth = 3;
        ui_kit::childLabel(w, "LockedMark", cover, glm::vec2(0.0f), "?", 64, {0.6f, 0.62f, 0.7f, 1.0f});
        m.locked.push_back(&cover);
    }
    GameObject& beaten = ui_kit::uiObject(w, "Beaten", &ladder, {0.0f, -160.0f});
    ui_kit::childLabel(w, "BeatenCaption", beaten, {-60.0f, 0.0f}, "已击败:", 40);
    m.totalKOTeamsLabel =
        &ui_kit::childLabel(w, "TotalKOTeams", beaten, {80.0f, 0.0f}, "0", 48, {1.0f, 0.85f, 0.2f, 1.0f});
    GameObject& cup = ui_kit::uiObject(w, "Cup", &root, {0.0f, -300.0f});
    ui_kit::addSprite(cup, "Trophy", {200.0f, 200.0f}, ui_kit::kWhite);
    // Start hides the cup and shows it again only for a won series.
    m.cup = &cup;

    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "backButtonClicked", ui_kit::call(m, &M::backButtonClicked));
    ui_kit::textButton(w, root, "NextButton", {760.0f, -420.0f}, {300.0f, 110.0f}, "下一场", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(m, &M::nextButtonClicked), 48);
    return root;
}

void registerSuddenDeathTournament(engine::World& world) {
    world.registerResource(kSuddenDeathTournamentPath, buildSuddenDeathTournament);
}
