#pragma once
// The menu scene as the game builds it, headless, with hands: the UI event system presses
// buttons the way a person does, and a host that records the operations asked for (and can be
// told to refuse them).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/host_bridge.h"
#include "app/game_app.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object_search.h"
#include "engine/core/world.h"
#include "engine/host/host_activity.h"
#include "engine/host/recording_host.h"
#include "engine/input/input_state.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_event_system.h"
#include "menus/shared/menu_music_controller.h"
#include "menus/shared/screen_paths.h"
#include "profile/game_context.h"

namespace menu_test {

inline constexpr float kFrame = 1.0f / 60.0f;

using ToldHost = engine_test::RecordingHost;

// Presses a key at the start of the next frame, after the input state forgot last frame's edges.
class KeyFeeder : public engine::EngineSystem {
public:
    std::optional<engine::Key> next;
    void input(engine::World& w) override {
        auto* in = w.system<engine::InputState>();
        if (!in) return;
        if (next) {
            in->setKey(*next, true);
            released_ = next;
            next.reset();
        } else if (released_) {
            in->setKey(*released_, false);
            released_.reset();
        }
    }

private:
    std::optional<engine::Key> released_;
};

// The competition screens of later work are not in the game yet; plain objects named after them
// let the tests see where a handler leads.
inline void standInForScreensNotBuilt(engine::World& world) {
    for (const std::string& path : allScreenPaths()) {
        if (world.hasResource(path)) continue;
        const std::string name = path.substr(path.rfind('/') + 1);
        world.registerResource(path, [name](engine::World& w) -> engine::GameObject& { return w.createObject(name); });
    }
}

struct MenuScene {
    engine::SettingsStore store;
    engine::World world{5};
    GameContext ctx{store, world.random()};
    ToldHost host;
    HostBridge bridge{host};
    engine::UiEventSystem* ui = nullptr;
    KeyFeeder* keys = nullptr;

    // `standIns`: plain objects for the screens of later work (see standInForScreensNotBuilt).
    explicit MenuScene(bool standIns = true) {
        world.setService<GameContext>(&ctx);
        world.setService<HostBridge>(&bridge);
        addGameSystems(world);
        keys = &world.addSystem(std::make_unique<KeyFeeder>());
        ui = &world.addSystem(std::make_unique<engine::UiEventSystem>());
        registerGameContent(world);
        if (standIns) standInForScreensNotBuilt(world);
        // The settings reach the menu music as the game wires it.
        ctx.audio.playMenuMusic = [this] {
            if (auto* m = MenuMusicController::instance(world)) m->play();
        };
        ctx.audio.stopMenuMusic = [this] {
            if (auto* m = MenuMusicController::instance(world)) m->stop();
        };
    }
    // The scene goes first, while the context its components reach on destruction still exists.
    ~MenuScene() {
        for (engine::GameObject* g : world.rootObjects()) world.destroy(*g);
        world.tick(kFrame);
    }
    MenuScene(const MenuScene&) = delete;
    MenuScene& operator=(const MenuScene&) = delete;

    bool musicPlaying() {
        auto* m = MenuMusicController::instance(world);
        return m && m->gameObject().getComponent<engine::AudioSource>()->isPlaying();
    }
    void pressKey(engine::Key key) {
        keys->next = key;
        tick();
    }
    // The screens open under the menu scene's UI root.
    std::vector<std::string> openScreens() const {
        std::vector<std::string> names;
        if (engine::GameObject* root = world.find("UIRoot")) {
            for (engine::Transform* t : root->transform().children()) {
                if (!t->gameObject().destroying()) names.push_back(t->gameObject().name());
            }
        }
        return names;
    }
    // Loads the menu scene and lets its menu open.
    void enterMenuScene() {
        ControllerScript::LoadMenuScene(world);
        tick(3);
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.tick(kFrame);
    }
    // An object by name anywhere (active or not), the latest made when several share it.
    engine::GameObject* object(const std::string& name) const {
        const auto all = engine_test::objectsNamed(world, name);
        return all.empty() ? nullptr : all.back();
    }
    bool shown(const std::string& name) const {
        engine::GameObject* g = object(name);
        return g && g->activeInHierarchy();
    }
    int count(const std::string& name) const { return static_cast<int>(engine_test::objectsNamed(world, name).size()); }
    // Clicks the object as a person would, then lets the frame end (destruction, loads).
    bool click(const std::string& name) {
        engine::GameObject* g = object(name);
        if (!g || !ui->click(*g)) return false;
        tick();
        return true;
    }
    std::string text(const std::string& name) const {
        engine::GameObject* g = object(name);
        auto* l = g ? g->getComponent<engine::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    std::string sprite(const std::string& name) const {
        engine::GameObject* g = object(name);
        auto* s = g ? g->getComponent<engine::Sprite>() : nullptr;
        return s ? s->spriteName : "<no sprite>";
    }
    std::string handlerOf(const std::string& name) const {
        engine::GameObject* g = object(name);
        auto* b = g ? g->getComponent<engine::Button>() : nullptr;
        return b ? b->handlerName : "<no button>";
    }
    int coins() const { return ctx.constants.getCoins(); }
};

}  // namespace menu_test
