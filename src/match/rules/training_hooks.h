#pragma once
// TrainingHooks: how the match rules reach the training tutorial. The tutorial's pop-ups belong
// to the training screens; the rules only ask which step the tutorial is at and tell it what the
// players just did (a pass caught, a basket, a player out of bounds). With no tutorial in the
// world nobody listens and the calls do nothing, so the rules still run headless on their own.
//
// The step lives here, for the whole run, as the tutorial's class-level state does.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

enum class TutorialState : std::int32_t {
    NO_OWNER = 0,
    PASS = 1,
    SHOOT = 2,
    SHOOT_PERFORMED = 3,
    DUNK = 4,
    CAMERA = 5,
    REPLAYS = 6,
    FINISHED = 7,
};

// What the tutorial hears from the rules. Registered with TrainingHooks::of(world).listen(*this).
class TrainingListener {
public:
    virtual void passPerformed() = 0;
    virtual void shootPerformed() = 0;
    virtual void dunkPerformed() = 0;
    // A court player touched the training boundary: the error label says so.
    virtual void playerOutOfBounds() = 0;
    virtual void resetTrainingErrors() = 0;

protected:
    ~TrainingListener() = default;
};

class TrainingHooks : public engine::EngineSystem {
public:
    static TrainingHooks& of(engine::World& world);

    TutorialState state = TutorialState::NO_OWNER;
    int cameraBtnCount = 0;  // camera presses counted by the HUD during training

    template <class T>
    void listen(T& listener) {
        alive_ = engine::Ref<engine::Component>(&listener);
        listener_ = &listener;
    }

    void passPerformed();
    void shootPerformed();
    void dunkPerformed();
    void playerOutOfBounds();
    void resetTrainingErrors();

private:
    TrainingListener* live();
    engine::Ref<engine::Component> alive_;  // reads empty once the tutorial is destroyed
    TrainingListener* listener_ = nullptr;  // the same object, used only while alive_ holds
};
