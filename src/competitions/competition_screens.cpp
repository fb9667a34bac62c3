/*
 * Gathers the register calls of the competition screens in one place, so that start-up code needs
 * a single call per world. The knockout registrations show the pattern: each stores a builder
 * function under a resource path, and no screen is built at this point.
 */
#include "competitions/competition_screens.h"

#include "competitions/knockout/knockout_levels_menu.h"
#include "competitions/knockout/knockout_match_end_menu.h"
#include "competitions/knockout/sudden_death_tournament.h"
#include "competitions/results/half_time_menu_listener.h"
#include "competitions/results/lost_menu.h"
#include "competitions/results/match_end_menu_quick.h"
#include "competitions/results/skip_menu_listener.h"
#include "competitions/results/summary_menu.h"
#include "competitions/results/victory_menu.h"
#include "competitions/setup/versus_menu.h"
#include "competitions/story/story_screens.h"
#include "competitions/tournament/tournament_levels_menu.h"
#include "competitions/tournament/tournament_match_end_menu.h"
#include "competitions/worldcup/wc_dialogs.h"
#include "competitions/worldcup/wc_end_match_summary.h"
#include "competitions/worldcup/wc_group_stage.h"
#include "competitions/worldcup/wc_knockout_stage.h"
#include "competitions/worldmap/worldmap_screens.h"

void registerCompetitionScreens(engine::World& world) {
    registerVersusMenu(world);
    registerSummaryMenu(world);
    registerMatchEndMenuQuick(world);
    registerVictoryMenu(world);
    registerLostMenu(world);
    registerStoryScreens(world);
    registerWorldMapScreens(world);
    registerTournamentLevelsMenu(world);
    registerMatchEndMenuTournament(world);
    registerSuddenDeathTournament(world);
    registerMatchEndMenuKnockout(world);
    registerKnockoutLevelsMenu(world);
    registerWcGroupStage(world);
    registerWcKnockOuts(world);
    registerMatchEndMenuWorldCup(world);
    registerWcDialogs(world);
    registerHalfTimeMenu(world);
    registerSkipButton(world);
}
