#pragma once
// The real match scene with hands: an InputState, a feeder that writes this frame's pad buttons,
// focus and touches after the input state forgets last frame's edges, and the UI event system,
// so the HUD's buttons and stick are pressed the way a person presses them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object_search.h"
#include "engine/host/host_activity.h"
#include "engine/host/recording_host.h"
#include "engine/input/input_state.h"
#include "engine/ui/ui_event_system.h"
#include "match/presentation/hud/hudmanager_script.h"
#include "match_scene_fixture.h"

namespace hud_test {

using RecordingHost = engine_test::RecordingHost;

class Hands : public engine::EngineSystem {
public:
    std::function<void(engine::InputState&)> next;  // applied in the next frame's input hook
    void input(engine::World& w) override {
        if (!next) return;
        auto f = std::move(next);
        next = nullptr;
        if (auto* in = w.system<engine::InputState>()) f(*in);
    }
};

struct HudScene : match_scene_test::MatchScene {
    engine::InputState& input;
    Hands& hands;
    engine::UiEventSystem& ui;

    explicit HudScene(GameMode mode = GameMode::NONE)
        : MatchScene(7, mode),
          input(world.addSystem(std::make_unique<engine::InputState>())),
          hands(world.addSystem(std::make_unique<Hands>())),
          ui(world.addSystem(std::make_unique<engine::UiEventSystem>())) {}

    // Runs `f` on the input state at the start of the next frame, then plays that frame.
    void withHands(std::function<void(engine::InputState&)> f) {
        hands.next = std::move(f);
        tick();
    }
    // One touch through its phases at a point in UI units (the window is 1920 x 1080).
    void touch(engine::Touch::Phase phase, glm::vec2 ui, int id = 1) {
        const glm::vec2 screen{960.0f + ui.x, 540.0f - ui.y};
        withHands([=](engine::InputState& in) { in.setTouches({engine::Touch{id, screen, phase}}); });
    }
    void liftTouches() {
        withHands([](engine::InputState& in) { in.setTouches({}); });
    }

    HudmanagerScript& hud() { return *world.findWithTag("HUDManager")->getComponent<HudmanagerScript>(); }
    // An object by name, active or not, anywhere under the HUD or the stick.
    engine::GameObject* object(const std::string& name) { return engine_test::firstNamed(world, name); }
    bool shown(const std::string& name) {
        engine::GameObject* g = object(name);
        return g && g->activeInHierarchy();
    }
    std::string text(const std::string& name) {
        engine::GameObject* g = object(name);
        auto* l = g ? g->getComponent<engine::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    glm::vec2 uiPosition(const std::string& name) { return glm::vec2(object(name)->transform().position()); }
};

}  // namespace hud_test
