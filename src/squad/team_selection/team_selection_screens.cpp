/*
 * Passes one world to the register function of each of the five team-choice screens, so a caller
 * needs a single call to make them all known to it.
 */
#include "squad/team_selection/team_selection_screens.h"

#include "squad/team_selection/build_team_menu.h"
#include "squad/team_selection/country_selection_menu.h"
#include "squad/team_selection/friendly_match_menu.h"
#include "squad/team_selection/region_team_selection_menu.h"
#include "squad/team_selection/team_select_menu.h"

void registerTeamSelectionScreens(engine::World& world) {
    registerRegionTeamSelectionMenu(world);
    registerTeamSelectMenu(world);
    registerBuildTeamMenu(world);
    registerFriendlyMatchMenu(world);
    registerCountrySelectionMenu(world);
}
