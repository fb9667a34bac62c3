/*
 * Gathers the last match's result from two places: winner and draw from the controller, goals from
 * the match object on the main camera.
 */
#include "competitions/results/match_outcome.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "profile/game_context.h"

MatchOutcome lastMatchOutcome(engine::World& world, const GameContext& ctx) {
    MatchOutcome o;
    o.won = ctx.controller.winningTeam == ctx.constants.mySelectedTeam;
    o.draw = ctx.controller.matchDraw;
    engine::GameObject* cam = world.findWithTag("MainCamera");
    InGameState* game = cam ? cam->getComponent<InGameState>() : nullptr;
    // won and draw are already set here, so without a loaded match only the goals stay at their
    // defaults.
    if (!game) {
        engine::logWarning("Result screen: no match is loaded; the score reads 0-0");
        return o;
    }
    o.scoreLocal = game->score_local;
    o.scoreVisiting = game->score_visiting;
    return o;
}

std::string scoreText(const MatchOutcome& outcome) {
    return std::to_string(outcome.scoreLocal) + "-" + std::to_string(outcome.scoreVisiting);
}
