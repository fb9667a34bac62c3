/*
 * Looks up the match controller once in Start, then rewrites the label from its two scores in
 * every LateUpdate.
 */
#include "match/presentation/hud/score_hud.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/rules/in_game_state.h"

void ScoreHUD::Start() {
    if (!label) label = gameObject().getComponent<engine::Label>();
    if (engine::GameObject* cam = world().findWithTag("MainCamera")) inGame_ = cam->getComponent<InGameState>();
    if (!inGame_) engine::logWarning("ScoreHUD: no match controller on an object tagged MainCamera");
}

void ScoreHUD::LateUpdate() {
    engine::Label* l = label.get();
    const InGameState* game = inGame_.get();
    // Without a controller the label keeps the text it was built with; Start has already logged
    // the warning.
    if (!l || !game) return;
    l->text = scoreText(game->score_local, game->score_visiting);
}

std::string ScoreHUD::scoreText(int local, int visiting) {
    return std::to_string(local) + " - " + std::to_string(visiting);
}
