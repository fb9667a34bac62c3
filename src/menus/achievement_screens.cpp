/*
 * Ties each of three resource paths to the function that builds its object tree; register them
 * before anything opens a path.
 */
#include "menus/achievement_screens.h"

#include "engine/core/world.h"
#include "menus/dialogs/achievement_dialog.h"
#include "menus/dialogs/toast_dialog.h"
#include "menus/screens/achievements_menu.h"

void registerAchievementScreens(engine::World& world) {
    world.registerResource(kAchievementsMenuPath, buildAchievementsMenu);
    world.registerResource(kToastPath, buildToast);
    world.registerResource(kAchievementDialogPath, buildAchievementDialog);
}
