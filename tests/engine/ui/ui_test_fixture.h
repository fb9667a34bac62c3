#pragma once
// A headless world with input and the UI event system, and helpers that touch the screen at a
// point given in UI units, as a player's finger would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_event_system.h"

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

// Writes queued input during the next frame's input hook, after InputState forgot the last
// frame's edges and before the UI reads it: where a window's event pump writes.
class Feeder : public engine::EngineSystem {
public:
    std::vector<std::function<void(engine::InputState&)>> queued;
    engine::InputState* state = nullptr;
    void input(engine::World&) override {
        for (auto& f : queued) f(*state);
        queued.clear();
    }
};

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        input = &world.addSystem(std::make_unique<engine::InputState>());
        feeder = &world.addSystem(std::make_unique<Feeder>());
        feeder->state = input;
        events = &world.addSystem(std::make_unique<engine::UiEventSystem>());
        events->setScreenSize(1280, 720);
    }

    // An object with a sprite and a clickable box of `size` at UI point `at`.
    engine::GameObject& box(const std::string& name, glm::vec2 at, glm::vec2 size = {200, 100},
                            engine::Transform* parent = nullptr) {
        engine::GameObject& o = world.createObject(name, parent);
        o.transform().setPosition(glm::vec3(at, 0.0f));
        o.addComponent<engine::Sprite>().size = size;
        o.addComponent<engine::UiCollider>().size = size;
        return o;
    }
    // A button on `box` that records its clicks in `clicks`.
    engine::Button& button(engine::GameObject& o) {
        engine::Button& b = o.addComponent<engine::Button>();
        b.bind(o.name(), [this, name = o.name()] { clicks.push_back(name); });
        return b;
    }

    void touch(int id, glm::vec2 ui, engine::Touch::Phase phase) {
        input->setTouches({engine::Touch{id, events->space().toScreen(ui), phase}});
        world.tick(kFrame);
    }
    void noTouch() {
        input->setTouches({});
        world.tick(kFrame);
    }
    // Types text or holds / lets go of a key during the next frame.
    void type(const std::string& text) {
        feeder->queued.push_back([text](engine::InputState& in) { in.addTypedText(text); });
        world.tick(kFrame);
    }
    void key(engine::Key k) {
        feeder->queued.push_back([k](engine::InputState& in) { in.setKey(k, true); });
        world.tick(kFrame);
        feeder->queued.push_back([k](engine::InputState& in) { in.setKey(k, false); });
        world.tick(kFrame);
    }

    // Down and up at one point: a tap.
    void tap(glm::vec2 ui) {
        touch(1, ui, engine::Touch::Began);
        touch(1, ui, engine::Touch::Ended);
        noTouch();
    }

    engine::World world;
    engine::InputState* input = nullptr;
    Feeder* feeder = nullptr;
    engine::UiEventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

}  // namespace uitest
