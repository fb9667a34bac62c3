/*
 * Holds the strength values of both sides in one object owned by a world system, and moves the
 * player's share of them to and from the profile store. Setters write only to the store, so a
 * PLAYER_ field keeps its old value until the matching getter runs. The quickness clamp works on
 * the fields alone, so it has to follow whatever loads them.
 */
#include "match/rules/team_management_script.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/core/world.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace {
// Keeps the instance alive for as long as the world runs (across scene loads).
class TeamManagementHolder : public engine::EngineSystem {
public:
    explicit TeamManagementHolder(GameContext& ctx) : teams(ctx) {}
    TeamManagementScript teams;
};
}  // namespace

TeamManagementScript& TeamManagementScript::of(engine::World& world) {
    if (auto* holder = world.system<TeamManagementHolder>()) return holder->teams;
    GameContext& ctx = GameContext::of(world);
    return world.addSystem(std::make_unique<TeamManagementHolder>(ctx)).teams;
}

void TeamManagementScript::TrainingModeValues() {
    // Set in memory only; a later getMyTeamAccuracy or getMyTeamQuickness replaces these with the
    // stored values.
    PLAYER_ACCURACY_VALUE = 90.0f;
    PLAYER_QUICKNESS_VALUE = 5.0f;
}

void TeamManagementScript::setMyTeamAccuracy(float value) {
    ctx_.store.setFloat(keys::Accuracy, value);
    ctx_.store.save();
}

float TeamManagementScript::getMyTeamAccuracy() {
    ctx_.constants.getPerformance();
    // The default applies only when nothing is stored: a performance of 0.5 gives accuracy 50 here
    // and, with the factor 10, quickness 5 below.
    PLAYER_ACCURACY_VALUE = ctx_.store.getFloat(keys::Accuracy, ctx_.constants.PLAYER_PERFORMANCE_VALUE * 100.0f);
    return PLAYER_ACCURACY_VALUE;
}

void TeamManagementScript::setMyTeamQuickness(float value) {
    ctx_.store.setFloat(keys::Quickness, value);
    ctx_.store.save();
}

float TeamManagementScript::getMyTeamQuickness() {
    ctx_.constants.getPerformance();
    PLAYER_QUICKNESS_VALUE = ctx_.store.getFloat(keys::Quickness, ctx_.constants.PLAYER_PERFORMANCE_VALUE * 10.0f);
    return PLAYER_QUICKNESS_VALUE;
}

void TeamManagementScript::setMyTeamDunks(int value) {
    ctx_.store.setInt(keys::MyDunks, value);
    ctx_.store.save();
}

int TeamManagementScript::getMyTeamDunks() {
    ctx_.constants.getPerformance();
    PLAYER_DUNKS = ctx_.store.getInt(keys::MyDunks, 3);
    return PLAYER_DUNKS;
}

void TeamManagementScript::clampQuicknessForMatch() {
    // NaN (a damaged store) would slip through std::clamp; play it as the slowest team.
    auto clampQ = [](float q) { return q == q ? std::clamp(q, 4.0f, 7.0f) : 4.0f; };
    // A quickness of 3.5 becomes 4 and 9 becomes 7. The strength table's values already lie
    // between 5 and 7, so they pass unchanged.
    PLAYER_QUICKNESS_VALUE = clampQ(PLAYER_QUICKNESS_VALUE);
    ENEMY_QUICKNESS_VALUE = clampQ(ENEMY_QUICKNESS_VALUE);
}
