/*
 * Prepares a match scene in two passes, with the mode deciding how much happens. Awake changes
 * teams and strength before components start; Start then reports the mode and, for training only,
 * removes the clock and HUD parts. Both passes leave other modes' scenes as they are.
 */
#include "match/training/training_match_settings.h"

#include "ads/game_analytics_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/rules/scorer_time_hud.h"
#include "match/rules/team_management_script.h"
#include "profile/game_context.h"

namespace {

bool isTraining(engine::World& w) { return GameContext::of(w).modes.mode == GameMode::TRAINING; }

}  // namespace

std::string TrainingMatchSettings::modeName(GameMode mode) {
    // Indexed by the enum's numeric value, so the order must follow GameMode; index 12 gives
    // "TRAINING".
    static const char* const kNames[] = {"NONE",   "QUICK_MATCH", "KNOCKOUT",     "WORLDCUP",  "WORLDMAP",
                                         "LEAGUE", "MAP",         "QUARTERFINAL", "SEMIFINAL", "SUDDENDEATH",
                                         "FINAL",  "TOURNAMENT",  "TRAINING",     "STORY"};
    // The unsigned cast makes a negative mode large, so one comparison catches both ends and falls
    // back to "NONE".
    const auto i = static_cast<std::size_t>(mode);
    return i < std::size(kNames) ? kNames[i] : "NONE";
}

void TrainingMatchSettings::Awake() {
    engine::World& w = world();
    if (!isTraining(w)) return;
    GameContext& ctx = GameContext::of(w);
    const std::vector<engine::GameObject*> opponents = w.findGameObjectsWithTag("OponentTeam");
    for (engine::GameObject* o : opponents) o->SetActive(false);
    // The training strength depends on having found opponents above; a scene without them keeps
    // its current values.
    if (!opponents.empty()) TeamManagementScript::of(w).TrainingModeValues();
    // Only an empty selection is filled in, so a team already chosen is kept.
    if (ctx.constants.mySelectedTeam.empty()) ctx.constants.mySelectedTeam = "USA";
}

void TrainingMatchSettings::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    const std::string name = modeName(ctx.modes.mode);
    // A first-time player produces two events, this one and the general one after it.
    if (GameAnalyticsManager::isUserPlayingFirstTime(ctx.store))
        GameAnalyticsManager::SendCustomEvent("gameMode:firstTime:" + name);
    GameAnalyticsManager::SendCustomEvent("gameMode:" + name);
    if (!isTraining(w)) return;

    // No clock, no rounds: the clock stays stopped and out of sight, and so does the block
    // button (there is nobody to block).
    if (engine::GameObject* timer = w.findWithTag("Timer")) {
        // The flag is cleared on the component as well as hiding its object, so the clock is
        // stopped in its own state too.
        if (auto* clock = timer->getComponent<ScorerTimeHUD>()) clock->isTimeRunning = false;
        timer->SetActive(false);
    }
    for (const char* path : {"HUD/ScoreBoard", "HUD/RoundCounter"}) {
        if (engine::GameObject* g = w.find(path)) g->SetActive(false);
    }
    if (engine::GameObject* block = w.findWithTag("blockButton")) block->SetActive(false);
}
