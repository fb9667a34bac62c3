/*
 * Makes the three map screens available in one call by passing the world to each screen's own
 * registration.
 */
#include "competitions/worldmap/worldmap_screens.h"

#include "competitions/worldmap/map_menu.h"
#include "competitions/worldmap/map_selection_menu.h"
#include "competitions/worldmap/world_map_menu.h"

void registerWorldMapScreens(engine::World& world) {
    registerWorldMapMenu(world);
    registerMapMenu(world);
    registerMapSelectionMenu(world);
}
