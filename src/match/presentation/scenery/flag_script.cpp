/*
 * Runs the same handover on creation and on each enable, so the last instance to run it holds
 * `share`.
 */
#include "match/presentation/scenery/flag_script.h"

#include "engine/core/world.h"
#include "profile/game_context.h"

void FlagScript::Awake() { handOver(); }

void FlagScript::OnEnable() { handOver(); }

void FlagScript::handOver() {
    share = this;
    GameContext& ctx = GameContext::of(world());
    ctx.controller.team1Name = ctx.constants.mySelectedTeam;
}
