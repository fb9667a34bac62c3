/*
 * Plays a component's tween through the world's TweenSystem and holds its id. Start makes the
 * first play and later enables the next ones, while disabling stops the tween. id_ is 0 while no
 * tween is held.
 */
#include "engine/tween/tween_components.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace engine {

void TweenComponent::play() {
    // An identical request would let the running tween simply go on, so without this stop a replay
    // would not begin again at `from`.
    stop();
    if (!isActiveAndEnabled()) return;
    TweenSystem* sys = world().system<TweenSystem>();
    if (!sys) {
        logWarning("Tween component on '" + gameObject().name() +
                   "': the world has no TweenSystem; showing its end value");
        writeTweenValue(gameObject(), kind(), local(), toValue());
        return;
    }
    TweenArgs args;
    args.time = duration;
    args.delay = delay;
    args.ease = ease;
    args.loopType = loopStyle;
    args.ignoreTimeScale = ignoreTimeScale;
    args.isLocal = local();
    Ref<TweenComponent> self(this);
    args.onComplete = [self] {
        TweenComponent* c = self.get();
        if (!c) return;
        // Cleared before onFinished runs, as that may call play(): clearing afterwards would lose
        // the new tween's id.
        c->id_ = 0;
        if (c->onFinished) c->onFinished();
    };
    id_ = sys->start(gameObject(), kind(), fromValue(), toValue(), args);
}

void TweenComponent::stop() {
    if (id_ == 0) return;
    if (TweenSystem* sys = world().system<TweenSystem>()) sys->stop(id_);
    id_ = 0;
}

bool TweenComponent::isPlaying() const {
    TweenSystem* sys = world().system<TweenSystem>();
    return sys && sys->isRunning(id_);
}

void TweenComponent::OnEnable() {
    // At addComponent the fields are not set yet: the first play waits for Start.
    if (started()) play();
}

void TweenComponent::Start() { play(); }

void TweenComponent::OnDisable() { stop(); }

}  // namespace engine
