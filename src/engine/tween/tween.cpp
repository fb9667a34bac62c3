/*
 * Hands each tween call to the TweenSystem of the object's world and keeps no state of its own.
 * The calls that start a tween pack their value into a vec4 and go through run(), which tells a To
 * from a From and covers a world without a system. Stopping and querying ask the system directly.
 */
#include "engine/tween/tween.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {

namespace {

enum class Dir { To, From };

// Without a system the answer is 0, the id that names no tween, and the time, delay and ease in
// args play no part.
TweenId run(GameObject& object, TweenKind kind, Dir dir, glm::vec4 value, const TweenArgs& args) {
    if (TweenSystem* sys = object.world().system<TweenSystem>()) {
        return dir == Dir::To ? sys->startTo(object, kind, value, args) : sys->startFrom(object, kind, value, args);
    }
    // Nothing would ever move it: show where it was meant to end. The completion is dropped, as
    // running it here could recurse through a tween that restarts itself.
    logWarning("Tween on '" + object.name() + "': the world has no TweenSystem; the object jumps to the end value");
    // A From value is only the starting point: the object already stands at its end, so there is
    // nothing to write.
    if (dir == Dir::To) writeTweenValue(object, kind, args.isLocal, value);
    return 0;
}

glm::vec4 v4(glm::vec3 v) { return glm::vec4(v, 0.0f); }
// Alpha travels in x, not in w where a colour has it; AlphaTween packs its values the same way.
glm::vec4 alpha(float a) { return glm::vec4(a, 0.0f, 0.0f, 0.0f); }

}  // namespace

TweenId Tween::moveTo(GameObject& o, glm::vec3 p, const TweenArgs& a) {
    return run(o, TweenKind::Position, Dir::To, v4(p), a);
}
TweenId Tween::moveFrom(GameObject& o, glm::vec3 p, const TweenArgs& a) {
    return run(o, TweenKind::Position, Dir::From, v4(p), a);
}
TweenId Tween::scaleTo(GameObject& o, glm::vec3 s, const TweenArgs& a) {
    return run(o, TweenKind::Scale, Dir::To, v4(s), a);
}
TweenId Tween::scaleFrom(GameObject& o, glm::vec3 s, const TweenArgs& a) {
    return run(o, TweenKind::Scale, Dir::From, v4(s), a);
}
TweenId Tween::rotateTo(GameObject& o, glm::vec3 e, const TweenArgs& a) {
    return run(o, TweenKind::Rotation, Dir::To, v4(e), a);
}
TweenId Tween::rotateFrom(GameObject& o, glm::vec3 e, const TweenArgs& a) {
    return run(o, TweenKind::Rotation, Dir::From, v4(e), a);
}
TweenId Tween::colorTo(GameObject& o, glm::vec4 c, const TweenArgs& a) {
    return run(o, TweenKind::Color, Dir::To, c, a);
}
TweenId Tween::colorFrom(GameObject& o, glm::vec4 c, const TweenArgs& a) {
    return run(o, TweenKind::Color, Dir::From, c, a);
}
TweenId Tween::alphaTo(GameObject& o, float v, const TweenArgs& a) {
    return run(o, TweenKind::Alpha, Dir::To, alpha(v), a);
}
TweenId Tween::alphaFrom(GameObject& o, float v, const TweenArgs& a) {
    return run(o, TweenKind::Alpha, Dir::From, alpha(v), a);
}

// Without a system this does nothing, as no tween can be running.
void Tween::stop(GameObject& object) {
    if (TweenSystem* sys = object.world().system<TweenSystem>()) sys->stop(object);
}

void Tween::stop(GameObject& object, TweenKind kind) {
    if (TweenSystem* sys = object.world().system<TweenSystem>()) sys->stop(object, kind);
}

// A world without a system answers false.
bool Tween::isTweening(GameObject& object) {
    TweenSystem* sys = object.world().system<TweenSystem>();
    return sys && sys->count(object) > 0;
}

}  // namespace engine
