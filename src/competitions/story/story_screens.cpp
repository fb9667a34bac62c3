/*
 * Gives callers one entry point that registers both story screens with the world.
 */
#include "competitions/story/story_screens.h"

#include "competitions/story/story_mode_menu.h"
#include "competitions/story/sub_story_menu.h"

void registerStoryScreens(engine::World& world) {
    registerStoryModeMenu(world);
    registerSubStoryMenu(world);
}
