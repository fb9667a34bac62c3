#include "menus/menu_scenes.h"

#include "ads/native_timer.h"
#include "competitions/competition_screens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "menus/achievement_screens.h"
#include "menus/menu_screens.h"
#include "menus/screens/header_menu.h"
#include "menus/screens/loading_menu.h"
#include "menus/screens/splash.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/menu_music_controller.h"
#include "menus/shared/tutor_guide_menu_manager.h"
#include "squad/squad_screens.h"
#include "squad/team_selection/team_selection_screens.h"

namespace {

void buildSplashScene(engine::World& world) { buildSplash(world); }

void buildMainMenuScene(engine::World& world) {
    // The music controller must exist before the menu manager starts (it plays the music).
    engine::GameObject& music = world.createObject("MenuMusic");
    music.addComponent<engine::AudioSource>().loop = true;
    // Its tracks are made when it first plays: a later visit's controller destroys itself at
    // once, and with the sound off none are needed.
    music.addComponent<MenuMusicController>();
    // The timed ads run for the whole run; a timer made by a later visit removes itself.
    world.createObject("NativeTimer").addComponent<NativeTimer>();
    engine::GameObject& ui = world.createObject("UIRoot");
    ui.setTag("UI");
    world.instantiate(kHeaderMenuPath);
    world.createObject("MenuManager").addComponent<MenuManager>();
    addTutorGuideIfDue(world);
}

}  // namespace

void registerMenuScenes(engine::World& world) {
    world.registerScene("Splash", 0, buildSplashScene);
    world.registerScene("MainMenuScene", 1, buildMainMenuScene);
}

void registerScreenResources(engine::World& world) {
    // Screens not built yet are simply not registered: opening one logs the unknown path and
    // leaves the caller where it is (screens::switchTo).
    world.registerResource("SubMenus/LoadingMenu", buildLoadingMenu);
    registerSquadScreens(world);
    registerTeamSelectionScreens(world);
    registerCompetitionScreens(world);
    registerMenuScreens(world);
    registerAchievementScreens(world);
}
