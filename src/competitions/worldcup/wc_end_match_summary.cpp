/*
 * Shows the result of a cup match and moves the cup on from it. Start freezes the game and shows
 * the score and coins; the first time for a match it also applies the result through
 * worldcup::applyMatchResult. The buttons then score a group match and return to a menu, lead to
 * the final's prize, or start a replay. The ResultStep marks keep paying and scoring to once per
 * match, and each button handler sets the time scale back to 1.
 */
#include "competitions/worldcup/wc_end_match_summary.h"

#include "competitions/results/match_outcome.h"
#include "competitions/results/victory_menu.h"
#include "competitions/worldcup/wc_dialogs.h"
#include "competitions/worldcup/worldcup_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/shared/screen_switch.h"
#include "profile/competition_rewards.h"
#include "profile/game_context.h"

using engine::GameObject;

void wcEndMatchSummary::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(0.0f);
    const MatchOutcome outcome = lastMatchOutcome(w, ctx);
    // Finished counts as a knockout round here, so if the screen starts again after the final was
    // counted, the coins shown are still those of a knockout match.
    const bool knockoutRound = worldcup::stageOf(ctx) != worldcup::Stage::Group;
    result_screen::showMatch(*this, ctx.constants.mySelectedTeam, ctx.controller.team2Name, scoreText(outcome));
    const int coins = worldcup::coinsFor(outcome, knockoutRound);
    result_screen::countCoinsTo(coinsEarn.get(), coins);
    if (rewards::firstTimeForThisMatch(ctx, rewards::ResultStep::Pay)) {
        isPlayerWonMatch = worldcup::applyMatchResult(ctx, outcome).won;
    } else {
        // The result was applied before, and applyMatchResult recorded the player's team as winner
        // exactly when the match counted as won, so the comparison gives the same answer without
        // paying twice.
        isPlayerWonMatch = ctx.controller.winningTeam == ctx.constants.mySelectedTeam;
    }
    if (isPlayerWonMatch) result_screen::bounceCaption(nextMatchButton.get());
}

void wcEndMatchSummary::assigntournamentPoints() {
    GameContext& ctx = GameContext::of(world());
    if (worldcup::stageOf(ctx) != worldcup::Stage::Group || ctx.wc.wcknockoutMatch != 0) return;
    if (!rewards::firstTimeForThisMatch(ctx, rewards::ResultStep::Score)) return;
    MatchOutcome outcome = lastMatchOutcome(world(), ctx);
    // The recorded winner decides who won. A group draw records the other team, but
    // scoreGroupMatch tests the draw first, so it still scores as one.
    outcome.won = ctx.controller.winningTeam == ctx.constants.mySelectedTeam;
    worldcup::scoreGroupMatch(ctx, outcome, world().random());
}

void wcEndMatchSummary::openFinalPrize() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.menu.state = MenuState::WORLDCUP_MENU;
    screens::open(w, worldcup::finalWon(ctx) ? kVictoryMenuPath : kWcFinalDialogPath);
    w.destroy(gameObject());
}

void wcEndMatchSummary::nextMatchButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);
    // Scoring comes before the save so that the stored cup has the new table and match number.
    assigntournamentPoints();
    ctx.wc.wcSavetournamentStaticVariablesValue();
    if (worldcup::stageOf(ctx) == worldcup::Stage::Finished) {
        openFinalPrize();
        return;
    }
    ctx.menu.state = MenuState::WORLDCUP_MENU;
    ControllerScript::LoadMenuScene(w);
}

void wcEndMatchSummary::QuitMatchButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);
    // No save is needed on this branch: applyMatchResult already saved the cup when it counted the
    // final.
    if (worldcup::stageOf(ctx) == worldcup::Stage::Finished) {
        openFinalPrize();
        return;
    }
    assigntournamentPoints();
    ctx.wc.wcSavetournamentStaticVariablesValue();
    ctx.menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(w);
}

void wcEndMatchSummary::restartButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    w.setTimeScale(1.0f);
    if (!isPlayerWonMatch) {
        screens::open(w, kWcLooseDialogPath);
        return;
    }
    // A won match replayed for free; a knockout round counted goes back first.
    if (ctx.wc.wcknockoutMatch > 0) {
        // Winning the final moves the count from 2 to 3 and arms the cup prize. Going back to 2
        // makes the stage Knockout again, and taking the prize without paying it leaves none owed
        // for the match being replayed. A group match has nothing to undo, as it is scored on
        // leaving.
        --ctx.wc.wcknockoutMatch;
        rewards::takeVictoryPrize(ctx, GameMode::QUARTERFINAL);
    }
    ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
    ctx.wc.wcSavetournamentStaticVariablesValue();
    ControllerScript::LoadGamePlayScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildMatchEndMenuWorldCup(engine::World& w) {
    return result_screen::buildMatchResult<wcEndMatchSummary>(w, "MatchEndMenu_WorldCup", "世界杯", "RestartButton",
                                                              "主菜单", &wcEndMatchSummary::restartButton);
}

void registerMatchEndMenuWorldCup(engine::World& world) {
    world.registerResource(kMatchEndMenuWorldCupPath, buildMatchEndMenuWorldCup);
}
