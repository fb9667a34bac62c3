#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. Read through World::time().
struct Time {
    float deltaTime = 0.0f;          // scaled, capped frame time
    float unscaledDeltaTime = 0.0f;  // real frame time, capped
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;          // scaled time since start
    double unscaledTime = 0.0;  // real time since start
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
