/*
 * Runs the registration of each menu screen and dialog in one call, so start-up code needs a
 * single entry point. No screen is built here: registerHeaderMenu, for one, stores a builder under
 * a path for a later instantiate.
 */
#include "menus/menu_screens.h"

#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/coins_alert_dialog.h"
#include "menus/dialogs/rate_us_dialog.h"
#include "menus/screens/header_menu.h"
#include "menus/screens/main_menu.h"
#include "menus/screens/selection_menu.h"
#include "menus/screens/settings_menu.h"
#include "menus/screens/stadium_select_menu.h"
#include "menus/screens/team_kit_menu.h"
#include "menus/screens/tutorial_menu.h"

void registerMenuScreens(engine::World& world) {
    registerAlertDialog(world);
    registerCoinsAlertDialog(world);
    registerTutorialMenu(world);
    registerRateUsDialog(world);
    registerMainMenu(world);
    registerHeaderMenu(world);
    registerSelectionMenu(world);
    registerSettingsMenu(world);
    registerTeamKitMenu(world);
    registerStadiumSelectMenu(world);
}
