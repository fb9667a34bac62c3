/*
 * Gives components their link to the owner and the world, and their timers and routines. Those
 * live in the world's lists, each entry holding a Ref to its component, and a component finds its
 * own by comparing that owner. Cancelling only marks an entry or clears its owner; nothing is
 * erased from the lists here. Calls that reach the world need `owner_`, which GameObject::attach
 * sets, so they cannot be used in a constructor.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before the callbacks, so they see the new state. On an inactive object only the flag
    // changes.
    enabled_ = on;
    if (!owner_ || !owner_->activeInHierarchy()) return;
    if (on)
        OnEnable();
    else
        OnDisable();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->destroying() && owner_->activeInHierarchy();
}

void Component::invoke(const std::string& name, float seconds, std::function<void()> fn, bool unscaled) {
    World& w = world();
    World::Timer t;
    t.owner = Ref<Component>(this);
    t.name = name;
    // An absolute time on the chosen clock.
    t.due = w.clock(unscaled) + seconds;
    t.unscaled = unscaled;
    t.fn = std::move(fn);
    w.timers_.push_back(std::move(t));
}

void Component::invokeRepeating(const std::string& name, float first, float every, std::function<void()> fn,
                                bool unscaled) {
    invoke(name, first, std::move(fn), unscaled);
    // Relies on invoke having just put its timer last. An interval of zero or less becomes 0.0001
    // s.
    world().timers_.back().every = every > 0 ? every : 0.0001f;
}

void Component::cancelInvoke(const std::string& name) {
    for (auto& t : world().timers_) {
        if (t.owner.get() == this && t.name == name) t.cancelled = true;
    }
}

void Component::cancelInvoke() {
    for (auto& t : world().timers_) {
        if (t.owner.get() == this) t.cancelled = true;
    }
}

bool Component::isInvoking(const std::string& name) const {
    for (const auto& t : world().timers_) {
        if (t.owner.get() == this && t.name == name && !t.cancelled) return true;
    }
    return false;
}

void Component::startRoutine(Routine routine, bool unscaled) {
    if (!routine.valid()) return;
    World::RoutineEntry e;
    e.owner = Ref<Component>(this);
    e.handle = routine.release();
    e.unscaled = unscaled;
    // Runs at once up to its first wait, as a timed sequence does when started.
    e.handle.resume();
    // release() handed the coroutine over, so one that finished without waiting is destroyed here
    // and not scheduled.
    if (e.handle.done()) {
        e.handle.destroy();
        return;
    }
    world().scheduleRoutine(e);
}

void Component::stopAllRoutines() {
    for (auto& r : world().routines_) {
        if (r.owner.get() == this) r.owner.reset();  // destroyed at the next scheduling pass
    }
}

void Component::onMessage(const std::string& name, std::function<void(const MessageArg&)> handler) {
    // A second handler for the same name replaces the first.
    handlers_[name] = std::move(handler);
}

}  // namespace engine
