#pragma once
// A menu screen on its own, headless: a world with the game context, the UI event system to
// press its buttons as a person would, a recording host, and plain stand-ins for the screens and
// scenes it opens, so a test sees where a button leads.
#include <memory>
#include <string>
#include <vector>

#include "ads/host_bridge.h"
#include "engine/core/object_search.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_event_system.h"
#include "match/hud_fixture.h"
#include "profile/game_context.h"

namespace screen_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Registers a resource at `path` that makes an empty object named after its last part.
inline void standIn(engine::World& w, const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    w.registerResource(path, [name](engine::World& world) -> engine::GameObject& { return world.createObject(name); });
}

inline void standInScenes(engine::World& w) {
    for (const char* path :
         {"Menus/MainMenu", "Menus/SuddenDeathTournament", "Menus/WorldMapMenu", "Menus/TournamentLevelsMenu",
          "Menus/SubStoryMenu", "Menus/PlayerLineUpMenu", "Menus/HeaderMenu", "SubMenus/LoadingMenu",
          "SubMenus/RateUsDialog", "Menus/wcGroupStage", "Menus/wcKnockOuts"})
        standIn(w, path);
    w.registerScene("MainMenuScene", 1, [](engine::World& world) { world.createObject("MenuSceneMarker"); });
}

// Finds an object by name anywhere, active or not.
inline engine::GameObject* objectNamed(engine::World& w, const std::string& name) {
    return engine_test::firstNamed(w, name);
}

struct ScreenWorld {
    engine::SettingsStore store;
    engine::World world;
    GameContext ctx{store, world.random()};
    hud_test::RecordingHost host;
    HostBridge bridge{host};
    engine::UiEventSystem& ui;

    explicit ScreenWorld(std::uint64_t seed = 7)
        : world(seed), ui(world.addSystem(std::make_unique<engine::UiEventSystem>())) {
        world.setService<GameContext>(&ctx);
        world.setService<HostBridge>(&bridge);
        standInScenes(world);
        world.registerScene("Basket_Match", 2, [](engine::World& w) { w.createObject("MatchSceneMarker"); });
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    engine::GameObject* object(const std::string& name) { return objectNamed(world, name); }
    bool click(const std::string& name) {
        engine::GameObject* g = object(name);
        return g && ui.click(*g);
    }
    std::string text(const std::string& name) {
        engine::GameObject* g = object(name);
        auto* l = g ? g->getComponent<engine::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    float slider(const std::string& name) {
        engine::GameObject* g = object(name);
        auto* s = g ? g->getComponent<engine::Slider>() : nullptr;
        return s ? s->value() : -1.0f;
    }
};

}  // namespace screen_test
