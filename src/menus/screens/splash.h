#pragma once
#include "engine/core/component.h"

// The splash scene's only behaviour: after two seconds, the next scene in build order.
class Splash : public engine::Component {
public:
    static constexpr float kSplashSeconds = 2.0f;
    void Start() override;
    void LoadScene();
};
