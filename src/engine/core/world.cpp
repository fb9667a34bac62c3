/*
 * Owns the scene objects and drives them one frame at a time. tick() advances the clocks, runs
 * input, fixed steps, starts, updates, timers and routines, animation, late updates and tweens,
 * and after that frees what was destroyed, swaps the scene and renders. Destroying and loading are
 * therefore requests: they are queued during the frame, and the objects stay in memory until
 * applyDestruction() runs. objects_ owns everything, while the component lists and the tag index
 * hold raw pointers into it, so they are purged before an object is freed.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "engine/core/log.h"
#include "engine/platform/freed_memory.h"

namespace engine {

// Returns 0, 1, 2 and so on, a new number per call; the atomic keeps numbers distinct across
// threads.
std::size_t world_detail::nextTypeSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Both generators come from the one seed, but the XOR gives cosmetics a different stream, so
// cosmetic draws do not shift the play draws.
World::World(std::uint64_t seed) : random_(seed), cosmeticRandom_(seed ^ 0x5eedc0ffeeull) {}

World::~World() {
    // Suspended routine frames go first, while the objects their locals may refer to still exist.
    for (auto& r : routines_) {
        if (r.handle) r.handle.destroy();
    }
    routines_.clear();
    timers_.clear();
    // Children before parents is not needed: transforms only point at each other.
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            // OnDestroy runs for components that were awoken, and before any object is freed, so a
            // handler can still reach other objects.
            if (c->awoken_) c->OnDestroy();
        }
    }
    // These lists point at components owned by objects_, so they are emptied before it.
    for (auto* list : {&components_, &updateList_, &fixedUpdateList_, &lateUpdateList_, &unstarted_}) list->clear();
    tagged_.clear();
    objects_.clear();
}

// A component enters all the lists whether or not it overrides the callbacks; runUpdates() later
// drops it from those it has no use for.
void World::registerComponent(Component& c) {
    components_.push_back(&c);
    updateList_.push_back(&c);
    fixedUpdateList_.push_back(&c);
    lateUpdateList_.push_back(&c);
    unstarted_.push_back(&c);
}

// Removes matching components from all five lists and keeps the order of the rest. It must run
// before the components are freed, because the predicate may read them.
template <class Pred>
void World::forgetComponents(Pred dead) {
    for (auto* list : {&components_, &updateList_, &fixedUpdateList_, &lateUpdateList_, &unstarted_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
}

// ---------------------------------------------------------------- objects

GameObject& World::createObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    ref.serial_ = nextSerial_++;
    objects_.push_back(std::move(obj));
    // Serials grow, so appending keeps the tag list sorted by serial, which the binary search in
    // retagged() needs.
    tagged_[ref.tag_].push_back(&ref);
    // Passing false keeps the local values, so the new object sits at the parent's origin.
    if (parent) ref.transform().setParent(parent, false);
    return ref;
}

// Marks the whole subtree at once, so lookups skip it for the rest of the frame, but queues only
// the top object: destroyNow() collects the subtree again. A second call on a marked object does
// nothing.
void World::destroy(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroying_ = true;
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    pendingDestroy_.push_back(object.ref());
}

// Queued as a weak reference, so a component that is queued twice, or is gone by then, reads as
// null and is skipped.
void World::destroy(Component& component) { pendingComponentDestroy_.push_back(Ref<Component>(&component)); }

// The flag goes on the root because applySceneLoad() checks roots only; the whole tree around the
// object is kept.
void World::dontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().keepAcrossLoads_ = true; }

void World::retagged(GameObject& object, const std::string& oldTag) {
    if (object.serial_ == 0) return;  // not one of this world's objects
    if (auto it = tagged_.find(oldTag); it != tagged_.end()) std::erase(it->second, &object);
    std::vector<GameObject*>& list = tagged_[object.tag_];
    // Keeps creation order: an object with serial 5 joining serials 3, 7 and 9 goes before 7.
    auto at = std::lower_bound(list.begin(), list.end(), object.serial_,
                               [](const GameObject* g, std::int64_t serial) { return g->serial_ < serial; });
    list.insert(at, &object);
}

GameObject* World::findWithTag(const std::string& tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    // The list is in creation order, so the oldest active match wins.
    for (GameObject* o : it->second) {
        if (!o->destroying_ && o->activeInHierarchy()) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::findGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (GameObject* o : it->second) {
        if (!o->destroying_ && o->activeInHierarchy()) out.push_back(o);
    }
    return out;
}

// A plain name matches an object at any depth, in creation order. With a slash, the first part
// must name a root and the rest is followed from there.
GameObject* World::find(const std::string& nameOrPath) const {
    const size_t slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        for (const auto& o : objects_) {
            if (o->name_ == nameOrPath && !o->destroying_ && o->activeInHierarchy()) return o.get();
        }
        return nullptr;
    }
    const std::string rootName = nameOrPath.substr(0, slash);
    const std::string rest = nameOrPath.substr(slash + 1);
    for (const auto& o : objects_) {
        if (o->transform().parent() || o->name_ != rootName || o->destroying_) continue;
        if (Transform* t = o->transform().find(rest)) {
            GameObject& g = t->gameObject();
            // An inactive match does not end the search; another root of the same name may still
            // hold an active one.
            if (g.activeInHierarchy() && !g.destroying_) return &g;
        }
    }
    return nullptr;
}

std::vector<GameObject*> World::rootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->transform().parent()) out.push_back(o.get());
    }
    return out;
}

// Returns true only when the object was found and a handler answered; either failure leaves its
// own warning in the log.
bool World::sendMessageTo(const std::string& objectName, const std::string& message, const MessageArg& arg) {
    GameObject* target = find(objectName);
    if (!target) {
        logWarning("Message " + message + " for \"" + objectName + "\": no such object");
        return false;
    }
    if (!target->sendMessage(message, arg)) {
        logWarning("Message " + message + " for \"" + objectName + "\": nobody answers it");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- frame

void World::tick(float unscaledDeltaSeconds) {
    float dt = unscaledDeltaSeconds < 0 ? 0 : unscaledDeltaSeconds;
    // A long stall is cut to the maximum: with a cap of 1/3, a 2 second frame advances the clocks
    // by 1/3.
    dt = std::min(dt, time_.maximumDeltaTime);
    // Raised before any callback, so runStarts() and the routine deadlines compare against the
    // current frame number.
    ++time_.frameCount;
    time_.unscaledDeltaTime = dt;
    // Scaled after the cap, so at time scale 2 the game can advance by twice the maximum.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    for (auto& s : systems_) s->input(*this);
    // Fixed steps come before starts, so a component first started in this frame gets its first
    // FixedUpdate in a later one.
    runFixedSteps();
    runStarts();
    runUpdates(updateList_, &Component::Update, Component::kUpdate);
    runScheduled();
    for (auto& s : systems_) s->scheduled(*this);
    for (auto& s : systems_) s->animate(*this, time_.deltaTime);
    runUpdates(lateUpdateList_, &Component::LateUpdate, Component::kLateUpdate);
    for (auto& s : systems_) s->tweens(*this);
    // Freed here, after the update passes, because those walk raw pointers by index.
    applyDestruction();
    applySceneLoad();
    for (auto& s : systems_) s->render(*this);
}

void World::runFixedSteps() {
    // Time left over carries to the next frame: 0.05 with a step of 0.02 runs two steps and leaves
    // 0.01.
    fixedAccumulator_ += time_.deltaTime;
    const float step = time_.fixedDeltaTime;
    // A small tolerance so 0.02 accumulated from float frame times still makes a step.
    while (fixedAccumulator_ + 1e-6f >= step && step > 0) {
        fixedAccumulator_ -= step;
        time_.inFixedStep = true;
        time_.fixedTime += step;
        runUpdates(fixedUpdateList_, &Component::FixedUpdate, Component::kFixedUpdate);
        for (auto& s : systems_) s->fixedStep(*this, step);
        time_.inFixedStep = false;
    }
    // The tolerance can take a step slightly early and leave a tiny negative remainder, which is
    // dropped.
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void World::runStarts() {
    // Index loop over a stable list: Start may add components (they wait for the next frame).
    const size_t n = unstarted_.size();
    bool anyStarted = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        // Inactive components stay in the list and start in the first frame that finds them active
        // and enabled; those added during this frame wait too.
        if (c->started_ || c->addedFrame_ >= time_.frameCount || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        anyStarted = true;
        c->Start();
    }
    // Erased after the loop, since removing entries inside it would shift the indices.
    if (anyStarted) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void World::runUpdates(std::vector<Component*>& list, void (Component::*callback)(), std::uint8_t bit) {
    // Components added meanwhile wait for the next frame; those found not to override the
    // callback leave the list after the pass, which keeps creation order for the rest.
    const size_t n = list.size();
    bool prune = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Components that have not started, or are inactive, are skipped but keep their place in
        // the list.
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        (c->*callback)();
        // Read after the call, so a bit set during the call counts in this same pass.
        if (c->notOverridden_ & bit) prune = true;
    }
    if (prune) std::erase_if(list, [bit](const Component* c) { return (c->notOverridden_ & bit) != 0; });
}

// Turns the wait stored in the promise into an absolute deadline, measured from the clock at this
// moment, and queues the entry.
void World::scheduleRoutine(RoutineEntry e) {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::Seconds: e.resumeAt = clock(e.unscaled) + w.seconds; break;
        case RoutineWait::Kind::RealtimeSeconds: e.resumeAt = time_.unscaledTime + w.seconds; break;
        // Zero or negative counts are treated as 1, so a routine is never due in the frame that
        // scheduled it.
        case RoutineWait::Kind::Frames: e.resumeFrame = time_.frameCount + std::max(1, w.frames); break;
        // Until lands here too, but routineReady() ignores its frame number and asks the
        // predicate.
        default: e.resumeFrame = time_.frameCount + 1; break;
    }
    routines_.push_back(e);
}

bool World::routineReady(const RoutineEntry& e) {
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        // The small allowance absorbs rounding in summed frame times, so a wait does not slip a
        // frame over a tiny shortfall.
        case RoutineWait::Kind::Seconds: return clock(e.unscaled) + 1e-5 >= e.resumeAt;
        case RoutineWait::Kind::RealtimeSeconds: return time_.unscaledTime + 1e-5 >= e.resumeAt;
        // An empty predicate counts as ready.
        case RoutineWait::Kind::Until: return !w.until || w.until();
        default: return time_.frameCount >= e.resumeFrame;
    }
}

void World::runScheduled() {
    // Delayed calls that exist now; ones added by these calls wait for the next frame.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer& t = timers_[i];
        if (t.cancelled || !t.owner.alive()) {
            t.cancelled = true;
            continue;
        }
        if (clock(t.unscaled) + 1e-5 < t.due) continue;
        // The next due time is counted from the last due time, not from now, so repeats do not
        // drift: due at 1.0 with a period of 0.5 and run at 1.1, it is next due at 1.5. A timer
        // runs at most once per frame even when it is behind.
        if (t.every > 0)
            t.due += t.every;
        else
            t.cancelled = true;
        auto fn = t.fn;  // the vector may grow while it runs
        fn();
    }
    // Removal waits until the loop ends so that its indices hold; timers added by the calls are
    // kept.
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled || !t.owner.alive(); }),
        timers_.end());

    const size_t routineCount = routines_.size();
    std::vector<RoutineEntry> resumed;
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineEntry& e = routines_[i];
        if (!e.handle) continue;
        // The owner died while the routine was waiting: its frame is destroyed without being
        // resumed.
        if (!e.owner.alive()) {
            e.handle.destroy();
            e.handle = {};
            continue;
        }
        if (!routineReady(e)) continue;
        Routine::Handle h = e.handle;
        // Emptied before resuming, which marks the old entry for removal below. The values needed
        // later are copied out because the resumed code may start routines and grow the vector,
        // leaving e dangling.
        e.handle = {};
        const bool unscaled = e.unscaled;
        const Ref<Component> owner = e.owner;
        h.resume();
        // A finished routine stays suspended at its final point, so its frame must be destroyed by
        // hand. The same goes for one whose owner died while it ran.
        if (h.done() || !owner.alive()) {
            h.destroy();
            continue;
        }
        resumed.push_back(RoutineEntry{owner, h, unscaled, 0, 0});
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.handle; }),
                    routines_.end());
    // Rescheduled after the pass, reading the new wait each routine stored when it suspended
    // again; the zeros above are placeholders for the deadline set there.
    for (auto& e : resumed) scheduleRoutine(e);
}

// ---------------------------------------------------------------- destruction

void World::applyDestruction() {
    for (auto& ref : pendingComponentDestroy_) {
        Component* c = ref.get();
        if (!c) continue;
        GameObject& owner = c->gameObject();
        // OnDisable comes before OnDestroy, and only for a component that was actually active.
        if (c->enabled_ && owner.activeInHierarchy() && c->awoken_) c->OnDisable();
        if (c->awoken_) c->OnDestroy();
        // The lists must let go of the pointer before the erase below frees the component.
        forgetComponents([c](Component* x) { return x == c; });
        auto& list = owner.components_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
        // Remembered getComponent answers may point at the freed component.
        owner.lookups_.clear();
    }
    pendingComponentDestroy_.clear();
    // Destroying may mark more objects (an OnDestroy that destroys another one): loop until done.
    while (!pendingDestroy_.empty()) {
        // Moving the batch out lets OnDestroy queue more objects without disturbing the loop over
        // this one.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& ref : batch) {
            // An object queued separately and already freed along with its parent reads as null
            // here.
            if (GameObject* g = ref.get()) destroyNow(*g);
        }
    }
}

// Works in stages: collect the subtree, run the callbacks while all of it is still in memory,
// remove the pointers others hold to it, then free it.
void World::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
    }
    for (GameObject* g : subtree) {
        g->destroying_ = true;
        // Read once before the callbacks, so an OnDisable that changes activity does not alter
        // which of this object's components are notified.
        const bool active = g->activeInHierarchy();
        for (auto& c : g->components_) {
            if (active && c->enabled_ && c->awoken_) c->OnDisable();
        }
        for (auto& c : g->components_) {
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Only the top object has a parent that survives; links inside the subtree vanish with it.
    if (Transform* p = object.transform().parent()) p->detachChild(&object.transform());
    std::unordered_set<const GameObject*> dead(subtree.begin(), subtree.end());
    // The predicate asks each component for its object, so this must come before objects_ is
    // erased.
    forgetComponents([&](Component* c) { return dead.count(&c->gameObject()) != 0; });
    for (const GameObject* g : subtree) {
        if (auto it = tagged_.find(g->tag_); it != tagged_.end()) std::erase(it->second, g);
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<GameObject>& o) { return dead.count(o.get()) != 0; }),
                   objects_.end());
}

// ---------------------------------------------------------------- scenes

void World::registerScene(const std::string& name, int buildIndex, SceneBuilder builder) {
    scenes_[name] = SceneInfo{buildIndex, std::move(builder)};
}

bool World::loadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        logError("Scene \"" + name + "\" is not registered; staying in \"" + activeScene_ + "\"");
        return false;
    }
    // Only recorded here; applySceneLoad() does the work at the end of a tick. A later request
    // replaces an earlier one.
    pendingScene_ = PendingScene{name, 0};
    return true;
}

bool World::loadScene(int buildIndex) {
    for (const auto& [name, info] : scenes_) {
        if (info.index == buildIndex) return loadScene(name);
    }
    logError("No scene has build index " + std::to_string(buildIndex));
    return false;
}

bool World::loadSceneAsync(const std::string& name) {
    if (!loadScene(name)) return false;
    // One extra pass: asked for during frame 10, the load counts down at the end of that frame,
    // which still renders the old scene, and happens at the end of frame 11.
    pendingScene_->framesToWait = 1;
    // The screens closed before the load was asked for left freed memory in the heap; it goes
    // back now, before the frame that shows the loading overlay paints its picture next to the
    // whole old scene (that frame was a session's highest point).
    returnFreedMemory();
    return true;
}

int World::activeSceneIndex() const {
    // Gives -1 while the active scene's name is not registered, as before the first load.
    auto it = scenes_.find(activeScene_);
    return it == scenes_.end() ? -1 : it->second.index;
}

void World::applySceneLoad() {
    if (!pendingScene_) return;
    if (pendingScene_->framesToWait > 0) {
        --pendingScene_->framesToWait;
        return;
    }
    // Copied because reset() destroys the stored name. Resetting before the builder runs means a
    // load requested by the builder is kept for the next tick.
    const std::string name = pendingScene_->name;
    pendingScene_.reset();
    for (GameObject* root : rootObjects()) {
        if (!root->keepAcrossLoads_) destroy(*root);
    }
    // Applied at once, so the old objects are gone before the builder creates new ones and name or
    // tag lookups cannot mix the two scenes.
    applyDestruction();
    activeScene_ = name;
    ++sceneLoads_;
    logInfo("Scene \"" + name + "\" loaded");
    scenes_[name].builder(*this);
    // Systems hear of the load once the builder has finished, so they see the new scene's objects.
    for (auto& s : systems_) s->sceneLoaded(*this);
    // The old scene's objects, meshes and textures are gone: their memory goes back too.
    returnFreedMemory();
}

// ---------------------------------------------------------------- resources

void World::registerResource(const std::string& path, ResourceBuilder builder) {
    resources_[path] = std::move(builder);
}

std::vector<std::string> World::resourcePaths() const {
    std::vector<std::string> out;
    for (const auto& [path, b] : resources_) out.push_back(path);
    return out;
}

// Runs the builder registered for the path and attaches the result under parent, keeping its local
// values. An unknown path logs an error and gives an empty reference, so callers should test it.
Ref<GameObject> World::instantiate(const std::string& path, Transform* parent) {
    auto it = resources_.find(path);
    if (it == resources_.end()) {
        logError("Resource \"" + path + "\" is unknown; nothing was created");
        return {};
    }
    GameObject& g = it->second(*this);
    if (parent) g.transform().setParent(parent, false);
    return g.ref();
}

}  // namespace engine
