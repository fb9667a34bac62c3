/*
 * Shows the result of a knockout match and records it once. Start pauses the game, fills in the
 * teams, score and coins, and then, for the first opening after a match only, applies the result
 * to the series and opens the victory screen if that completed it. The buttons either return to
 * the ladder or, after a confirm dialog, buy a replay. Every way out by a button has to set the
 * time scale back to 1, because Start set it to 0.
 */
#include "competitions/knockout/knockout_match_end_menu.h"

#include "competitions/knockout/knockout_rules.h"
#include "competitions/results/match_outcome.h"
#include "competitions/results/victory_menu.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/toast_dialog.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"

using engine::GameObject;

void KnockoutMatchEndMenuManager::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(0.0f);
    const MatchOutcome outcome = lastMatchOutcome(w, ctx);
    // The rules decide what counts as won, so a draw takes the winning branch below without a test
    // of its own here.
    isPlayerWonMatch = knockout::countsAsWon(outcome);
    result_screen::showMatch(*this, ctx.constants.mySelectedTeam, ctx.controller.team2Name, scoreText(outcome));

    if (!isPlayerWonMatch) {
        removeButtons();
        ToastDialogManager::open(w, "Oops.. Knocked Out.");
        // Only the count-up on the label; the series and its coins are changed by applyMatchResult
        // further down. That is why this part may run again when the screen is reopened.
        result_screen::countCoinsTo(coinsEarn.get(), GameConstants::coinsEarnKnockoutLose);
    } else {
        result_screen::bounceCaption(nextMatchButton.get());
        if (GameObject* b = nextMatchButton.get()) b->SetActive(true);
        result_screen::countCoinsTo(coinsEarn.get(), koGameConstants::coinsToWinSuddenDeathMatch);
    }
    // A second opening for the same match shows it again and changes nothing.
    if (!rewards::firstTimeForThisMatch(ctx, rewards::ResultStep::Score)) return;
    const knockout::ResultEffect effect = knockout::applyMatchResult(ctx, outcome);
    // With the series complete there is no next match and no replay, so both buttons go before the
    // victory screen opens on top.
    if (effect.seriesComplete) {
        removeButtons();
        menu_services::sendAnalyticsEvent("knockoutWin");
        screens::open(w, kVictoryMenuPath);
    }
}

// Leaves the quit button as the way back to the ladder. Each reference is checked first, so a
// button that is already gone is skipped.
void KnockoutMatchEndMenuManager::removeButtons() {
    if (GameObject* b = nextMatchButton.get()) world().destroy(*b);
    if (GameObject* b = restartMatchButton.get()) world().destroy(*b);
}

// The confirm event belongs to the dialog's fields, not to this screen, so a handler left behind
// could be called on a destroyed manager.
void KnockoutMatchEndMenuManager::OnDestroy() {
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

// The result was recorded when the screen opened; both buttons only lead back to the ladder.
void KnockoutMatchEndMenuManager::nextMatchButtonClicked() { backToLadder(); }
void KnockoutMatchEndMenuManager::QuitMatchButtonClicked() { backToLadder(); }

void KnockoutMatchEndMenuManager::backToLadder() {
    engine::World& w = world();
    // Undoes the pause from Start before the menu scene loads; the state set next tells that scene
    // to show the knockout.
    w.setTimeScale(1.0f);
    GameContext::of(w).menu.state = MenuState::KNOCKOUT_MENU;
    ControllerScript::LoadMenuScene(w);
}

void KnockoutMatchEndMenuManager::restartButtonClicked() {
    engine::World& w = world();
    w.setTimeScale(1.0f);
    isRestartButtonClicked = true;
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    // Drops any handler from an earlier press first. Otherwise pressing restart twice could leave
    // two, and one confirm would try to buy the replay twice.
    confirm.unsubscribe(*this);
    confirm.subscribe(*this, ui_kit::call(*this, &KnockoutMatchEndMenuManager::AlertDialogConfirmButtonClicked));
    AlertDialogManager::open(w, "restart match?", true);
}

void KnockoutMatchEndMenuManager::AlertDialogConfirmButtonClicked() { restartMatchForCoins(); }

void KnockoutMatchEndMenuManager::restartMatchForCoins() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Too few coins: nothing happens, and the offer stays for another try.
    if (!knockout::buyReplay(ctx)) {
        engine::logInfo("MatchEndMenu_Knockout: too few coins to restart the match");
        return;
    }
    // Reached only once the replay is paid for; dropping the handler here keeps a further confirm
    // from paying again.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    ControllerScript::LoadGamePlayScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildMatchEndMenuKnockout(engine::World& w) {
    // Uses the layout shared by the result screens, and names restartMatchButton as the field for
    // the replay button, the same one removeButtons destroys.
    return result_screen::buildMatchResult<KnockoutMatchEndMenuManager>(
        w, "MatchEndMenu_Knockout", "淘汰赛", "RestartMatchButton", "退出",
        &KnockoutMatchEndMenuManager::restartMatchButton);
}

void registerMatchEndMenuKnockout(engine::World& world) {
    world.registerResource(kMatchEndMenuKnockoutPath, buildMatchEndMenuKnockout);
}
