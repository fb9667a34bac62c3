/*
 * Update waits until MainMenuScene is active with no scene load pending, opens the screen once and
 * then destroys its own object, which openScreenWhenMenuIsUp keeps across scene loads so that the
 * wait survives them.
 */
#include "app/screen_opener.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/controller_script.h"
#include "squad/player_line_up_menu.h"

void ScreenOpener::Update() {
    engine::World& w = world();
    if (w.activeSceneName() != "MainMenuScene" || w.sceneLoadPending()) return;
    engine::logInfo("Opening " + path);
    if (path == kPlayerLineUpMenuPath) {
        ControllerScript::lineUpMenuCalled(w);
    } else {
        engine::GameObject* ui = w.findWithTag("UI");
        // Without an object tagged "UI" the screen is created with no parent.
        w.instantiate(path, ui ? &ui->transform() : nullptr);
    }
    w.destroy(gameObject());
}

void openScreenWhenMenuIsUp(engine::World& world, const std::string& path) {
    engine::GameObject& g = world.createObject("ScreenOpener");
    g.addComponent<ScreenOpener>().path = path;
    world.dontDestroyOnLoad(g);
}
