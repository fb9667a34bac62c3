#pragma once
// The tweening library the game calls: move, scale, rotate, colour or fade an object to a value,
// or from a value back to where it is now, e.g.
//     engine::Tween::scaleFrom(label, glm::vec3(0.5f, 0.5f, 0.0f),
//                              {.time = 0.5f, .ease = "easeOutBounce", .ignoreTimeScale = true});
// Tweens belong to their object: they pause while it is inactive and die with it (their
// onComplete never runs then). The world needs a TweenSystem; without one a tween jumps to its
// end value at once, with a log line, and its onComplete is dropped.
//
// Starting a tween of a kind replaces the object's running tween of that kind, unless the two are
// the same request (same values and settings): then the running one simply goes on, so code
// that re-issues a tween every frame does not keep restarting it.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>

namespace engine {

class GameObject;

enum class LoopType {
    None,      // once, then onComplete
    Loop,      // start to end, again and again
    PingPong,  // start to end and back, each leg taking `time`, without end
};

enum class TweenKind { Position, Scale, Rotation, Color, Alpha };

struct TweenArgs {
    float time = 1.0f;   // seconds for one run (one leg of a ping-pong); <= 0 ends at once
    float delay = 0.0f;  // seconds before it starts moving
    std::string ease = "easeOutExpo";
    LoopType loopType = LoopType::None;
    bool ignoreTimeScale = false;  // run on real time, also while the game is paused
    bool isLocal = false;          // move / rotate: local position or rotation instead of world
    // Once, when a LoopType::None tween reaches its end (looping tweens never complete).
    std::function<void()> onComplete{};
};

// Names one started tween; 0 names none.
using TweenId = std::uint64_t;

struct Tween {
    // Position: world, or local with isLocal.
    static TweenId moveTo(GameObject& object, glm::vec3 position, const TweenArgs& args = {});
    static TweenId moveFrom(GameObject& object, glm::vec3 position, const TweenArgs& args = {});
    // Local scale.
    static TweenId scaleTo(GameObject& object, glm::vec3 scale, const TweenArgs& args = {});
    static TweenId scaleFrom(GameObject& object, glm::vec3 scale, const TweenArgs& args = {});
    // Euler angles in degrees; each angle takes the short way round.
    static TweenId rotateTo(GameObject& object, glm::vec3 eulerDegrees, const TweenArgs& args = {});
    static TweenId rotateFrom(GameObject& object, glm::vec3 eulerDegrees, const TweenArgs& args = {});
    // The tint of the object's Tintable components (none: a log line, no tween).
    static TweenId colorTo(GameObject& object, glm::vec4 rgba, const TweenArgs& args = {});
    static TweenId colorFrom(GameObject& object, glm::vec4 rgba, const TweenArgs& args = {});
    // Only the tint's alpha.
    static TweenId alphaTo(GameObject& object, float alpha, const TweenArgs& args = {});
    static TweenId alphaFrom(GameObject& object, float alpha, const TweenArgs& args = {});

    // Removes the object's tweens (of one kind) where they are; no onComplete runs.
    static void stop(GameObject& object);
    static void stop(GameObject& object, TweenKind kind);
    static bool isTweening(GameObject& object);
};

}  // namespace engine
