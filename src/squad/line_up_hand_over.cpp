// ControllerScript::lineUpMenuCalled lives with the squad: it is the line-up screen's way in.
#include "engine/core/world.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"
#include "squad/player_line_up_menu.h"
#include "squad/squad_rules.h"

void ControllerScript::lineUpMenuCalled(engine::World& world) {
    GameContext& ctx = GameContext::of(world);
    ctx.controller.isTeamTired = true;
    ctx.constants.managerAdvice = squad::adviceAfterMatch(ctx.constants.winner, ctx.constants.totalConsecutiveLoses);
    if (!world.findWithTag("Header")) world.instantiate("Menus/HeaderMenu");
    world.instantiate(kPlayerLineUpMenuPath);
}
