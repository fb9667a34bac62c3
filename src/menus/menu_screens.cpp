#include "menus/menu_screens.h"

#include "menus/alert_dialog.h"
#include "menus/coins_alert_dialog.h"
#include "menus/tutorial_menu.h"

void registerMenuScreens(engine::World& world) {
    registerAlertDialog(world);
    registerCoinsAlertDialog(world);
    registerTutorialMenu(world);
}
