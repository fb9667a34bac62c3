#include "competitions/competition_screens.h"

#include "competitions/results/half_time_menu_listener.h"
#include "competitions/results/lost_menu.h"
#include "competitions/results/match_end_menu_quick.h"
#include "competitions/results/skip_menu_listener.h"
#include "competitions/results/summary_menu.h"
#include "competitions/setup/versus_menu.h"
#include "competitions/results/victory_menu.h"

void registerCompetitionScreens(engine::World& world) {
    registerVersusMenu(world);
    registerSummaryMenu(world);
    registerMatchEndMenuQuick(world);
    registerVictoryMenu(world);
    registerLostMenu(world);
    registerHalfTimeMenu(world);
    registerSkipButton(world);
}
