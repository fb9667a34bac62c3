#pragma once
// "Effects/CashExplode": the coin burst of the line-up screen when coins are spent there (a
// player unlocked, a skill pack bought). Gold coins spring up and out of the button that was
// pressed, tumble down, fade and are gone in little more than a second. It lives in UI space and
// runs on real time, so it plays the same over the menus and over a finished match.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {
class World;
}

inline constexpr const char* kCashExplodePath = "Effects/CashExplode";

// On the burst's root: removes the whole burst after `lifetime` seconds of real time.
class CashExplode : public engine::Component {
public:
    static constexpr float kLifetime = 1.3f;
    static constexpr int kCoins = 16;
    static constexpr int kDepth = 60;  // above the line-up and the header bar, below dialogs
    float lifetime = kLifetime;

    void Start() override;
};

void registerCashExplode(engine::World& world);
