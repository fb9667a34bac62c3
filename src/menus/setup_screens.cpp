#include "menus/setup_screens.h"

#include "menus/match_end_menu_quick.h"
#include "menus/summary_menu.h"
#include "menus/versus_menu.h"

void registerSetupScreens(engine::World& world) {
    registerVersusMenu(world);
    registerSummaryMenu(world);
    registerMatchEndMenuQuick(world);
}
