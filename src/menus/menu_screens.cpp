#include "menus/menu_screens.h"

#include "menus/alert_dialog.h"
#include "menus/coins_alert_dialog.h"
#include "menus/header_menu.h"
#include "menus/main_menu.h"
#include "menus/rate_us_dialog.h"
#include "menus/selection_menu.h"
#include "menus/settings_menu.h"
#include "menus/stadium_select_menu.h"
#include "menus/team_kit_menu.h"
#include "menus/tutorial_menu.h"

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
