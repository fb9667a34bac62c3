#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class World;
}

// The splash scene's only behaviour: after two seconds, the next scene in build order.
class Splash : public engine::Component {
public:
    static constexpr float kSplashSeconds = 2.0f;
    void Start() override;
    void LoadScene();
};

// The splash scene's one object: the title art full screen with the game's name over it.
engine::GameObject& buildSplash(engine::World& world);
