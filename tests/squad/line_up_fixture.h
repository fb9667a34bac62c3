#pragma once
// The game's content in a world with a fresh data directory and a pointer, so the line-up
// screen opens as after a match and its buttons are clicked the way a person clicks them.
#include <memory>
#include <string>

#include "app/game_app.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "engine/ui/ui_event_system.h"
#include "profile/game_context.h"
#include "profile/save_files.h"

namespace line_up_test {

inline constexpr float kFrame = 1.0f / 60.0f;

struct LineUpWorld {
    engine::testing::TempDir dir;
    engine::SettingsStore store;
    engine::World world{5};
    GameContext ctx{store, world.random()};
    engine::UiEventSystem* ui = nullptr;

    LineUpWorld() {
        ctx.dataDir = dir.path();
        world.setService<GameContext>(&ctx);
        addGameSystems(world);
        ui = &world.addSystem(std::make_unique<engine::UiEventSystem>());
        registerGameContent(world);
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    void seconds(float s) { tick(static_cast<int>(s * 60.0f) + 1); }
    // Hands over as the end of a match does and lets the screen start.
    void openAfterMatch() {
        ControllerScript::lineUpMenuCalled(world);
        tick();
    }
    engine::GameObject* object(const std::string& path) { return world.find("PlayerLineUpMenu/" + path); }
    bool click(const std::string& path) {
        engine::GameObject* g = object(path);
        return g && ui->click(*g);
    }
    bool shown(const std::string& path) { return object(path) != nullptr; }
    std::vector<TeamManagement> savedSquad() {
        std::vector<TeamManagement> before = ctx.constants.teamPlayerList;
        PlayerListStorage::plistLoad(ctx);
        std::vector<TeamManagement> saved = ctx.constants.teamPlayerList;
        ctx.constants.teamPlayerList = before;
        return saved;
    }
};

}  // namespace line_up_test
