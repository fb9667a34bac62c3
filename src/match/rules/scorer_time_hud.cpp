#include "match/rules/scorer_time_hud.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

void ScorerTimeHUD::Start() {
    GameContext& ctx = GameContext::of(world());
    timeFactor = ctx.controller.getGamePlayTimeFactor();
    if (timeFactor < 1 || timeFactor > 5) {
        // 6 would stop the clock for good and more would run it backwards: the match would
        // never end. Play the default length instead.
        engine::logWarning("ScorerTimeHUD: game-time setting " + std::to_string(timeFactor) +
                           " is outside 1..5; using 3");
        timeFactor = 3;
    }
    tempFactor = 80;
    if (ctx.modes.mode == GameMode::QUICK_MATCH) {
        tempFactor = static_cast<int>(TeamManagementScript::of(world()).NUMBER_OF_ROUNDS * 20.0f);
    }
    if (auto* camera = world().findWithTag("MainCamera")) inGame_ = camera->getComponent<InGameState>();
    if (!label) label = gameObject().getComponent<engine::Label>();
}

void ScorerTimeHUD::Update() {
    if (!isTimeRunning) return;
    if (InGameState* game = inGame_.get(); game && game->state == InGameState::GameState::PLAYING) {
        timeMatch += world().time().deltaTime * 0.2f * (TRANSFORM_TIME * static_cast<float>(6 - timeFactor));
    }
    refresh();
}

void ScorerTimeHUD::refresh() {
    const int n = static_cast<int>(timeMatch * 50.0f);
    minutes = n / 6000;
    seconds = (n % 6000) / 100;
    if (engine::Label* l = label.get()) l->text = timeLeftText();
}

std::string ScorerTimeHUD::timeLeftText() const {
    // The rules count minutes and seconds up; a match clock counts the time left down, so the
    // seconds borrow from the minutes (80:00, 79:59, ...). Extra time never shows below 00:00.
    const int left = std::max(0, tempFactor * 60 - (minutes * 60 + seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
    return text;
}
