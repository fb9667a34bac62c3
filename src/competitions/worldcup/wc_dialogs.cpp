/*
 * Puts up three overlay dialogs for a lost match, a failed cup and the final, and acts on their
 * two buttons. registerWcDialogs ties each path to a builder, and buildDialog makes the shared
 * body and wires the buttons. Start then writes the message into the empty label, and in the
 * final's dialog it also pays the prize. A button handler changes or saves the cup state in
 * GameContext first, loads a scene if the choice needs one, and destroys the dialog last.
 */
#include "competitions/worldcup/wc_dialogs.h"

#include "competitions/worldcup/worldcup_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"

using engine::GameObject;

void wcDialog::destory() { world().destroy(gameObject()); }

namespace {

// The label reference is checked, so a dialog without a label skips its text instead of failing.
void setMessage(wcDialog& d, const std::string& text) {
    if (engine::Label* l = d.messageLabel.get()) l->text = text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Replay for coins

void wcLooseAlert::Start() {
    setMessage(*this,
               "你输了比赛。你想重新开始匹配\n " + std::to_string(wcGameConstants::coinsToRestartwcMatch) + " 硬币");
}

void wcLooseAlert::okButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // buyReplay charges the coins, steps a counted knockout round back and saves. When it returns
    // false nothing was changed, so the dialog stays open with the new text and can still be
    // closed.
    if (!worldcup::buyReplay(ctx)) {
        setMessage(*this, "没有足够的金币重新开始比赛");
        return;
    }
    ctx.wc.wcLoadtournamentStaticVariablesValue();
    w.setTimeScale(1.0f);
    ControllerScript::LoadGamePlayScene(w);
    destory();
}

void wcLooseAlert::closeButtonClicked() {
    GameContext::of(world()).wc.wcSavetournamentStaticVariablesValue();
    destory();
}

// ---------------------------------------------------------------------------------------------
// Out of the cup

void wcLossMenuListener::Start() { setMessage(*this, "坏运气，你没能进入下一轮。重置世界杯 ?"); }

void wcLossMenuListener::okButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);
    // The reset goes back to the main menu (a scene load).
    ctx.wc.wcQuitAndResetStaticVariables(w);
    ctx.wc.wcLoadtournamentStaticVariablesValue();
    destory();
}

void wcLossMenuListener::closeButtonClicked() {
    GameContext::of(world()).wc.wcSavetournamentStaticVariablesValue();
    destory();
}

// ---------------------------------------------------------------------------------------------
// The final

void wcFinalDialogue::Start() {
    GameContext& ctx = GameContext::of(world());
    const bool won = worldcup::finalWon(ctx);
    const int prize = worldcup::finalPrize(ctx);
    setMessage(*this, won ? "祝贺你。你获得了2015年\n世界杯的优胜奖: " + std::to_string(prize) + " 金币"
                          : "坏运气。你失去了\n2015年世界杯亚军: " + std::to_string(prize) + " 金币");
    // Taking the prize also tells whether it was still due, so opening the dialog again shows the
    // same message but adds no coins. Only the prize that matches the result is taken.
    const bool due = won ? rewards::takeVictoryPrize(ctx, GameMode::QUARTERFINAL) : rewards::takeRunnerUpPrize(ctx);
    if (!due) {
        engine::logInfo("wcFinalDialog: the final's prize was paid already");
        return;
    }
    ctx.constants.AddCoins(prize);
}

void wcFinalDialogue::okButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Both ways out save the cup and load the menu scene. They differ in the menu state set before
    // the load: the world cup menu here, the main menu for the cross.
    ctx.wc.wcSavetournamentStaticVariablesValue();
    ctx.menu.state = MenuState::WORLDCUP_MENU;
    w.setTimeScale(1.0f);
    ControllerScript::LoadMenuScene(w);
    destory();
}

void wcFinalDialogue::closeButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.wc.wcSavetournamentStaticVariablesValue();
    ctx.menu.state = MenuState::MAIN_MENU;
    w.setTimeScale(1.0f);
    ControllerScript::LoadMenuScene(w);
    destory();
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// A template because wcDialog declares no button handlers: ui_kit::call needs the concrete D to
// bind okButtonClicked and closeButtonClicked.
template <class D>
GameObject& buildDialog(engine::World& w, const char* name, const char* okCaption) {
    GameObject& root = dialog_layout::dimmedRoot(w, name);
    auto& d = root.addComponent<D>();
    GameObject& body = dialog_layout::body(w, root, {900.0f, 520.0f});
    d.messageLabel = &ui_kit::childLabel(w, "Message", body, {0.0f, 60.0f}, "", 40);
    ui_kit::textButton(w, body, "OkButton", {0.0f, -170.0f}, {300.0f, 100.0f}, okCaption, dialog_layout::kConfirmColour,
                       "okButtonClicked", ui_kit::call(d, &D::okButtonClicked));
    dialog_layout::closeCross(w, body, {410.0f, 220.0f}, "closeButtonClicked", ui_kit::call(d, &D::closeButtonClicked));
    return root;
}

}  // namespace

void registerWcDialogs(engine::World& world) {
    world.registerResource(kWcLooseDialogPath, [](engine::World& w) -> GameObject& {
        return buildDialog<wcLooseAlert>(w, "wcLooseDialog", "重新比赛");
    });
    world.registerResource(kWcLossMenuPath, [](engine::World& w) -> GameObject& {
        return buildDialog<wcLossMenuListener>(w, "wcLossMenu", "重置");
    });
    world.registerResource(kWcFinalDialogPath, [](engine::World& w) -> GameObject& {
        return buildDialog<wcFinalDialogue>(w, "wcFinalDialog", "确定");
    });
}
