#pragma once
// Behaviour attached to a scene object. The world calls the callbacks in the frame order written
// in world.h; a component added during a frame first runs (Start, Update) next frame.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/handle.h"
#include "engine/core/message.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
struct Collision;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they were reached, so the world stops calling what is not overridden.
    virtual void Update() { notOverridden_ |= kUpdate; }
    virtual void FixedUpdate() { notOverridden_ |= kFixedUpdate; }
    virtual void LateUpdate() { notOverridden_ |= kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Named delayed calls on scaled time (or real time when `unscaled`), owned by this component.
    void invoke(const std::string& name, float seconds, std::function<void()> fn, bool unscaled = false);
    void invokeRepeating(const std::string& name, float first, float every, std::function<void()> fn,
                         bool unscaled = false);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Starts a timed sequence now: it runs until its first wait, then the world resumes it.
    void startRoutine(Routine routine, bool unscaled = false);
    void stopAllRoutines();

    // Names this component answers when a message is sent to its object (host answers,
    // animation events, SendMessage).
    void onMessage(const std::string& name, std::function<void(const MessageArg&)> handler);
    bool answers(const std::string& name) const { return handlers_.count(name) != 0; }

private:
    friend class GameObject;
    friend class World;
    enum : std::uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
    GameObject* owner_ = nullptr;
    std::uint8_t notOverridden_ = 0;  // per-frame callbacks found to be the empty defaults
    bool enabled_ = true;
    bool started_ = false;
    bool awoken_ = false;
    std::int64_t addedFrame_ = 0;
    std::map<std::string, std::function<void(const MessageArg&)>> handlers_;
};

}  // namespace engine
