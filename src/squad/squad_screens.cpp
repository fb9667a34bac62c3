/*
 * Hands one world to the line-up, cash and upgrade registrations in a single call.
 */
#include "squad/squad_screens.h"

#include "squad/cash_explode.h"
#include "squad/player_line_up_menu.h"
#include "squad/upgrades/team_upgradation_menu.h"

void registerSquadScreens(engine::World& world) {
    registerPlayerLineUpMenu(world);
    registerCashExplode(world);
    registerTeamUpgradationMenu(world);
}
