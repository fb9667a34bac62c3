#pragma once
// Runs the world's tweens in the tweens phase of the frame (after LateUpdate), on scaled time,
// or on real time for tweens that ignore the time scale. A tween first moves in the frame after
// the one that started it; from-tweens show their start value at once.
#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/handle.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

class TweenSystem : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;

    // Values use x, y, z for positions, scales and Euler angles, all four for colours and x for
    // alpha. An object without a Tintable cannot take a colour or alpha tween: a log line, 0.
    // From the current value to `to`.
    TweenId startTo(GameObject& object, TweenKind kind, glm::vec4 to, const TweenArgs& args);
    // Jumps to `from` now and goes back to the current value.
    TweenId startFrom(GameObject& object, TweenKind kind, glm::vec4 from, const TweenArgs& args);
    // Jumps to `from` now and goes to `to`.
    TweenId start(GameObject& object, TweenKind kind, glm::vec4 from, glm::vec4 to, const TweenArgs& args);

    void stop(TweenId id);
    void stop(GameObject& object);
    void stop(GameObject& object, TweenKind kind);
    bool isRunning(TweenId id) const;
    int count(const GameObject& object) const;
    size_t size() const;

    void tweens(World& world) override;

private:
    struct Entry;
    enum class Mode { To, From, FromTo };
    TweenId begin(GameObject& object, TweenKind kind, Mode mode, glm::vec4 from, glm::vec4 to, const TweenArgs& args);
    Entry* running(const GameObject& object, TweenKind kind) const;
    bool step(World& world, Entry& e);
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;  // started while the tweens were being stepped
    bool stepping_ = false;
    TweenId nextId_ = 1;
};

// Reads and writes the value a tween kind animates (see TweenSystem::start for the layout).
// Colour and alpha read the first Tintable component; false when the object has none.
bool readTweenValue(GameObject& object, TweenKind kind, bool isLocal, glm::vec4& out);
void writeTweenValue(GameObject& object, TweenKind kind, bool isLocal, glm::vec4 value);

}  // namespace engine
