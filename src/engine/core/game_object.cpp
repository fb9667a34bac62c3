/*
 * Holds an object's components and works out whether it is active in the hierarchy, which takes
 * its own flag and those of its ancestors. The answer is cached: hierarchyChanged clears it down
 * the subtree, then propagateActive calls OnEnable or OnDisable where it changed. A component gets
 * Awake once, when its object is first active, either in attach or in propagateActive.
 */
#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    world_.retagged(*this, old);
}

bool GameObject::computeActiveInHierarchy() const {
    const Transform* parent = transform_.parent();
    return active_ && (!parent || parent->gameObject().activeInHierarchy());
}

void GameObject::hierarchyChanged() {
    // Negative means not cached. Stopping here relies on no descendant holding a cached answer
    // below an uncached parent.
    if (activeCache_ < 0) return;
    activeCache_ = -1;
    for (Transform* child : transform_.children()) child->gameObject().hierarchyChanged();
}

void GameObject::SetActive(bool on) {
    if (active_ == on) return;
    // Read before the flag changes, as propagateActive compares the old answer with the new.
    const bool wasActive = activeInHierarchy();
    active_ = on;
    hierarchyChanged();
    propagateActive(wasActive);
}

// Calls OnEnable / OnDisable over the subtree whose effective activity changed.
void GameObject::propagateActive(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    if (wasActive == nowActive) return;
    for (const auto& c : components_) {
        if (nowActive && !c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        // Checked after Awake, which may have switched the component off.
        if (!c->enabled_) continue;
        if (nowActive)
            c->OnEnable();
        else
            c->OnDisable();
    }
    for (Transform* child : transform_.children()) {
        GameObject& g = child->gameObject();
        if (!g.active_) continue;  // its own flag keeps it inactive either way
        g.propagateActive(wasActive);
    }
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component& comp = *c;
    comp.owner_ = this;
    comp.addedFrame_ = world_.frameCount();
    components_.push_back(std::move(c));
    lookups_.clear();
    // Registered even on an inactive object, whose Awake waits until it becomes active.
    world_.registerComponent(comp);
    if (activeInHierarchy()) {
        comp.awoken_ = true;
        comp.Awake();
        if (comp.enabled_ && !destroying_) comp.OnEnable();
    }
}

// Every component with a handler for the message gets it; returns false when none has one.
bool GameObject::sendMessage(const std::string& message, const MessageArg& arg) {
    bool answered = false;
    // Index loop: a handler may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        auto it = c->handlers_.find(message);
        if (it == c->handlers_.end()) continue;
        auto handler = it->second;  // copy: the handler may replace itself
        handler(arg);
        answered = true;
    }
    return answered;
}

}  // namespace engine
