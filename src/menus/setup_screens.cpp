/*
 * Runs five menu registrations on the world it is given, so a caller needs just one call for the
 * group.
 */
#include "menus/setup_screens.h"

#include "menus/lost_menu.h"
#include "menus/match_end_menu_quick.h"
#include "menus/summary_menu.h"
#include "menus/versus_menu.h"
#include "menus/victory_menu.h"

void registerSetupScreens(engine::World& world) {
    registerVersusMenu(world);
    registerSummaryMenu(world);
    registerMatchEndMenuQuick(world);
    registerVictoryMenu(world);
    registerLostMenu(world);
}
