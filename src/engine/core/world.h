#pragma once
// The running engine: scene objects, the frame loop, time, scheduling, randomness, scenes,
// resources by path, services and systems.
//
// Frame order (one call of tick):
//   1. input                      systems' input()
//   2. fixed steps                0.02 s each, paced by scaled time; none at time scale 0.
//                                 Each: FixedUpdate of started components, then systems'
//                                 fixedStep() (physics step and its contact callbacks)
//   3. Start                      components added before this frame that have not started
//   4. Update
//   5. delayed calls, routines    then systems' scheduled() (host answers)
//   6. animation                  systems' animate()
//   7. LateUpdate
//   8. tweens                     systems' tweens()
//   9. deferred destruction       Destroy() calls of this frame take effect here
//  10. scene loads                a pending load replaces the scene here
//  11. render                     systems' render()
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

namespace world_detail {
// A small number of its own for each type that World::system<T>() is asked for.
std::size_t nextTypeSlot();
template <class T>
std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
}
}  // namespace world_detail

class World {
public:
    explicit World(std::uint64_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- objects
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the subtree goes too.
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Keeps the object's root across scene loads.
    void dontDestroyOnLoad(GameObject& object);
    // First active object with the tag, in creation order; nullptr when none.
    GameObject* findWithTag(const std::string& tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag) const;
    // An active object by name, or by path "Root/Child/Grandchild".
    GameObject* find(const std::string& nameOrPath) const;
    template <class T>
    T* findObjectOfType() const {
        for (const auto& o : objects_) {
            if (o->destroying_ || !o->activeInHierarchy()) continue;
            if (auto c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    std::vector<GameObject*> rootObjects() const;
    size_t objectCount() const { return objects_.size(); }

    // Sends a named message to the active object called `objectName`. False (with a log line)
    // when there is no such object or nobody on it answers.
    bool sendMessageTo(const std::string& objectName, const std::string& message, const MessageArg& arg = {});

    // ---- frame and time
    void tick(float unscaledDeltaSeconds);
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    float timeScale() const { return time_.timeScale; }
    std::int64_t frameCount() const { return time_.frameCount; }
    Random& random() { return random_; }
    Random& cosmeticRandom() { return cosmeticRandom_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- scenes
    using SceneBuilder = std::function<void(World&)>;
    void registerScene(const std::string& name, int buildIndex, SceneBuilder builder);
    // Replaces the scene at the end of this frame. False (and a log line) for an unknown scene.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Like loadScene, but completes one frame later so that an overlay can show meanwhile.
    bool loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    int activeSceneIndex() const;
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // How many scene loads have completed (a reload of the same scene counts too).
    std::uint64_t sceneLoads() const { return sceneLoads_; }

    // ---- resources instantiated by path
    using ResourceBuilder = std::function<GameObject&(World&)>;
    void registerResource(const std::string& path, ResourceBuilder builder);
    bool hasResource(const std::string& path) const { return resources_.count(path) != 0; }
    std::vector<std::string> resourcePaths() const;
    // Builds the resource under `parent` (or at the root). Unknown path: a log line, empty ref.
    Ref<GameObject> instantiate(const std::string& path, Transform* parent = nullptr);

    // ---- services (not owned) and systems (owned)
    template <class T>
    void setService(T* service) {
        services_[std::type_index(typeid(T))] = service;
    }
    template <class T>
    T* service() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        foundSystems_.clear();
        return ref;
    }
    // The first system that is a T. Game code asks every frame (PhysicsWorld::of and the like), so
    // the answer of the search is kept until a system is added.
    template <class T>
    T* system() const {
        const std::size_t slot = world_detail::typeSlot<T>();
        if (slot < foundSystems_.size() && foundSystems_[slot].known)
            return static_cast<T*>(foundSystems_[slot].system);
        T* found = nullptr;
        for (const auto& s : systems_) {
            if (auto p = dynamic_cast<T*>(s.get())) {
                found = p;
                break;
            }
        }
        if (slot >= foundSystems_.size()) foundSystems_.resize(slot + 1);
        foundSystems_[slot] = {static_cast<void*>(found), true};
        return found;
    }

    // One live instance per type for run-long components: true when `c` is (now) the instance,
    // false when another live instance exists (the caller then destroys its own object).
    template <class T>
    bool claimSingleton(T& c) {
        Ref<Component>& slot = singletons_[std::type_index(typeid(T))];
        if (slot.alive() && slot.get() != &c) return false;
        slot = Ref<Component>(&c);
        return true;
    }
    template <class T>
    T* singleton() const {
        auto it = singletons_.find(std::type_index(typeid(T)));
        return it == singletons_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

private:
    friend class GameObject;
    friend class Component;
    struct Timer {
        Ref<Component> owner;
        std::string name;
        double due = 0;
        float every = 0;  // 0: once
        bool unscaled = false;
        bool cancelled = false;
        std::function<void()> fn;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        bool unscaled = false;
        double resumeAt = 0;
        std::int64_t resumeFrame = 0;
    };
    struct SceneInfo {
        int index = 0;
        SceneBuilder builder;
    };
    struct PendingScene {
        std::string name;
        int framesToWait = 0;
    };

    void registerComponent(Component& c);
    void retagged(GameObject& object, const std::string& oldTag);
    // Drops components from every list (they are being destroyed).
    template <class Pred>
    void forgetComponents(Pred dead);
    void runFixedSteps();
    void runStarts();
    void runUpdates(std::vector<Component*>& list, void (Component::*callback)(), std::uint8_t bit);
    void runScheduled();
    void scheduleRoutine(RoutineEntry entry);
    bool routineReady(const RoutineEntry& e);
    void applyDestruction();
    void destroyNow(GameObject& object);
    void applySceneLoad();
    double clock(bool unscaled) const { return unscaled ? time_.unscaledTime : time_.time; }

    Time time_;
    float fixedAccumulator_ = 0.0f;
    Random random_;
    Random cosmeticRandom_;
    bool quitRequested_ = false;
    std::int64_t nextSerial_ = 1;

    std::vector<std::unique_ptr<GameObject>> objects_;                  // creation order
    std::unordered_map<std::string, std::vector<GameObject*>> tagged_;  // by tag, creation order
    std::vector<Component*> components_;                                // creation order
    // The same, less those known to lack the callback, and those not started yet.
    std::vector<Component*> updateList_, fixedUpdateList_, lateUpdateList_;
    std::vector<Component*> unstarted_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;

    std::vector<Timer> timers_;
    std::vector<RoutineEntry> routines_;

    std::map<std::string, SceneInfo> scenes_;
    std::string activeScene_;
    std::optional<PendingScene> pendingScene_;
    std::uint64_t sceneLoads_ = 0;
    std::map<std::string, ResourceBuilder> resources_;

    std::map<std::type_index, void*> services_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct FoundSystem {
        void* system = nullptr;  // the T* found, or none
        bool known = false;
    };
    mutable std::vector<FoundSystem> foundSystems_;  // by world_detail::typeSlot<T>()
    std::map<std::type_index, Ref<Component>> singletons_;
};

}  // namespace engine
