/*
 * Presents the result of a tournament match and books it exactly once. Start stops game time,
 * shows score and coins, then keeps a copy of the standings and match number before the rules
 * apply the result. After the last match the next and restart buttons go and the victory or lost
 * screen opens on top; otherwise the player can go on, quit or buy a replay. The replay runs
 * through the shared alert dialog, whose confirm event calls back into this component and restores
 * the copy. Handlers that leave the screen set the time scale back to 1.
 */
#include "competitions/tournament/tournament_match_end_menu.h"

#include "competitions/results/lost_menu.h"
#include "competitions/results/match_outcome.h"
#include "competitions/results/victory_menu.h"
#include "competitions/tournament/tournament_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/coins_alert_dialog.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

void TournamentMatchEndMenuManager::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    GameConstants& c = ctx.constants;
    // Freezes the game behind the result; a new way out of this screen must restore the scale as
    // the button handlers do.
    w.setTimeScale(0.0f);
    const MatchOutcome outcome = lastMatchOutcome(w, ctx);
    isPlayerWonMatch = outcome.won;
    result_screen::showMatch(*this, c.mySelectedTeam, ctx.controller.team2Name, scoreText(outcome));
    result_screen::countCoinsTo(coinsEarn.get(), tournament::coinsFor(outcome));

    // A second opening for the same match shows it again and changes nothing.
    if (!rewards::firstTimeForThisMatch(ctx, rewards::ResultStep::Score)) {
        // No match number and no field means there is no tournament to continue, so the next and
        // restart buttons are removed here too. matchNumberBefore_ stays -1 on this path, which
        // later makes a replay impossible.
        if (c.tournamentMatchNumber == 0 && c.tournamentPlayingTeams.empty()) removeButtons();
        return;
    }
    // The copy must be taken before applyMatchResult, which changes points, row order and match
    // number, and on the last match resets the tournament.
    before_ = c.tournamentPlayingTeams;
    matchNumberBefore_ = c.tournamentMatchNumber;
    // Kept aside because applying the result raises the number; the event reports the match just
    // played, counted from 0.
    const int played = c.tournamentMatchNumber;
    const tournament::ResultEffect effect = tournament::applyMatchResult(ctx, outcome, w.random());
    if (effect.lastMatch) {
        menu_services::sendAnalyticsEvent("tournament:win");
        removeButtons();
        endTournament(effect.playerWon);
        return;
    }
    menu_services::sendAnalyticsEvent("tournament:matchesplay:" + std::to_string(played));
    result_screen::bounceCaption(nextMatchButton.get());
}

// Missing buttons are skipped, so the call does no harm when one is already gone.
void TournamentMatchEndMenuManager::removeButtons() {
    if (GameObject* b = nextMatchButton.get()) world().destroy(*b);
    if (GameObject* b = restartButton.get()) world().destroy(*b);
}

void TournamentMatchEndMenuManager::endTournament(bool playerWon) {
    // Over this screen: its quit button stays for afterwards.
    screens::open(world(), playerWon ? kVictoryMenuPath : kLostMenuPath);
}

// The event belongs to the dialog's shared fields and outlives this screen; without this, a later
// confirm would call into a destroyed component.
void TournamentMatchEndMenuManager::OnDestroy() {
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

void TournamentMatchEndMenuManager::nextMatchButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);
    ctx.menu.state = MenuState::TOURNAMENT_MENU;
    // Saves before the menu scene is loaded, because the standings screen reads its state back
    // when it starts.
    ctx.constants.SavetournamentStaticVariablesValue();
    ControllerScript::LoadMenuScene(w);
}

void TournamentMatchEndMenuManager::QuitMatchButtonClicked() {
    engine::World& w = world();
    w.setTimeScale(1.0f);
    GameContext::of(w).menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(w);
}

void TournamentMatchEndMenuManager::restartButtonClicked() {
    engine::World& w = world();
    w.setTimeScale(1.0f);
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    // Dropping an earlier subscription first keeps one handler however often restart is pressed,
    // so one confirm charges one price.
    confirm.unsubscribe(*this);
    confirm.subscribe(*this, ui_kit::call(*this, &TournamentMatchEndMenuManager::restartMatchForCoins));
    AlertDialogManager::open(w, std::to_string(GameConstants::coinsToRestartKnockoutMatch) + " coins will be deduct ",
                             true);
}

void TournamentMatchEndMenuManager::restartMatchForCoins() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    GameConstants& c = ctx.constants;
    // Unsubscribes before any check, so this handler is gone on the refused paths as well and a
    // later confirm of the dialog cannot trigger it.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    const int price = GameConstants::coinsToRestartKnockoutMatch;
    // Both refusals come before the first change: too few coins opens the coins dialog, and a
    // missing copy only logs. A balance equal to the price is enough.
    if (c.getCoins() < price) {
        CoinsAlertMenuListener::open(w, "重新比赛", price);
        return;
    }
    if (matchNumberBefore_ < 0) {
        engine::logWarning("MatchEndMenu_Tournament: no result of this screen to take back; no replay");
        return;
    }
    // The replay counts instead of this result: the table goes back to before it, the opponent
    // still marked as met, and both are saved with the price.
    c.tournamentPlayingTeams = before_;
    c.tournamentMatchNumber = matchNumberBefore_;
    ctx.store.setInt(keys::COINS_KEY, c.getCoins() - price);
    c.SavetournamentStaticVariablesValue();
    ControllerScript::LoadGamePlayScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildMatchEndMenuTournament(engine::World& w) {
    // The layout is shared with other result screens; the member pointer tells it which field
    // belongs to this screen's restart button.
    return result_screen::buildMatchResult<TournamentMatchEndMenuManager>(
        w, "MatchEndMenu_Tournament", "锦标赛", "RestartButton", "主菜单",
        &TournamentMatchEndMenuManager::restartButton);
}

void registerMatchEndMenuTournament(engine::World& world) {
    world.registerResource(kMatchEndMenuTournamentPath, buildMatchEndMenuTournament);
}
