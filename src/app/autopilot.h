#pragma once
// The headless stand-in for a person holding the controls. It plays the human team with exactly
// what a person has: the stick axes and the keys (Space block, Z pass, C tap to shoot, C held for
// a dunk run-up), written into engine::InputState at the start of every frame. It reads the
// scene the way a person reads the screen, and never touches the match's own state.
//
// Add it as a system after the InputState, so its writes follow the state's frame reset. Its
// choices come from its own random source (seeded), so the game's draws are not disturbed.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/random.h"

namespace engine {
class InputState;
}
class InGameState;
class Sphere;
class Player;

class Autopilot : public engine::EngineSystem {
public:
    explicit Autopilot(std::uint64_t seed) : random_(seed) {}

    void input(engine::World& world) override;

    // What the human does with the ball next.
    enum class Plan { None, Shoot, Three, Dunk, Pass };
    Plan plan() const { return plan_; }

private:
    void playLive(engine::World& world, engine::InputState& in, InGameState& game, Sphere& ball);
    void attack(engine::World& world, engine::InputState& in, InGameState& game, Sphere& ball, Player& carrier);
    void throwIn(engine::InputState& in, InGameState& game, float dt);
    void choosePlan(InGameState& game);
    // Pushes the stick toward a world direction as seen from the main camera.
    void steer(engine::World& world, engine::InputState& in, const glm::vec3& direction);
    void tapKey(int& framesLeft, int frames) { framesLeft = frames; }

    engine::Random random_;
    Plan plan_ = Plan::None;
    engine::Ref<engine::GameObject> planFor_;  // the carrier the plan was made for
    float planRange_ = 0.0f;                   // shoot when this close to the ring point
    float holdTime_ = 0.0f;                    // how long the current carrier has had the ball
    float passAfter_ = 0.0f;
    float throwInWait_ = 0.0f;
    float throwInDelay_ = 0.5f;
    float blockCooldown_ = 0.0f;
    bool dunkHeld_ = false;
    int passFrames_ = 0;   // frames Z stays down
    int shootFrames_ = 0;  // 1: C down this frame, 0: C up
    bool cDown_ = false;
    int blockFrames_ = 0;  // Space down, then up (the release blocks)
};
