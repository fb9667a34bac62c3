/*
 * Mirrors the scene's colliders and rigidbodies into a Bullet world, steps it, writes simulated
 * poses back and reports contacts as enter and exit callbacks. Component settings are polled:
 * before a step or a usable ray cast the records are compared with the components, and a body
 * whose shape, layer or family changed is taken out of Bullet, marked dirty and rebuilt in the
 * same sync. A step runs sync, simulation, write-back and events in that order. Events are the
 * difference between the sorted pair lists of two steps, so callbacks run once the simulation is
 * over.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

// Contact points farther apart than this do not count as touching.
constexpr float kTouchDistance = 0.01f;
// A trigger pair that touches lets go beyond this: Bullet's contact breaking threshold.
constexpr float kLetGoDistance = 0.02f;
// Used for a ray of "infinite" length.
constexpr float kLongestRay = 1.0e6f;

// Friction is the mean of the two sides; a contact bounces as much as its bouncier side, so a
// lively ball bounces on a plain floor.
btScalar combinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar combinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    // Bullet's own rule multiplies the two sides: a ball of 0.8 on a floor of 0 would get 0 and
    // stop dead, where the larger side gives 0.8.
    return std::max(a->getRestitution(), b->getRestitution());
}

// Marker service: this world has already been told that it has no physics.
struct NoPhysicsNote {};
// Only the address matters: a world that holds it as a service has been warned.
NoPhysicsNote gNoPhysicsNote;

// The user pointer is set once, in rebuildBody, when the Bullet body is created. Records are held
// by unique_ptr, so their addresses stay the same while the list of bodies grows or shrinks.
const BodyRec* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<const BodyRec*>(o->getUserPointer()) : nullptr;
}

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bullet damping d scales velocity by (1 - d)^dt; drag asks for 1 / (1 + drag * dt) per step.
btScalar dampingFor(float drag, float dt) {
    // Written as negated comparisons so that NaN also ends here and means no damping.
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
    // Solving (1 - d)^dt = 1 / (1 + drag * dt) for d. With drag 1 and dt 0.02, 1.02^-50 is about
    // 0.372, so d is about 0.628, and 0.372^0.02 gives back 1 / 1.02, about 0.98 per step.
    const double d = 1.0 - std::pow(1.0 + double(drag) * dt, -1.0 / dt);
    return btScalar(std::clamp(d, 0.0, 1.0));
}

// Whether two convex shapes are within `reach` of each other. A distance query between their cores
// is enough: unlike a contact it never has to work out how deep one is inside the other.
bool within(const btCollisionObject& o0, const btCollisionObject& o1, float reach) {
    // The casts hold only for convex shapes; nearCallback checks isConvex on both sides before it
    // calls this.
    const auto* s0 = static_cast<const btConvexShape*>(o0.getCollisionShape());
    const auto* s1 = static_cast<const btConvexShape*>(o1.getCollisionShape());
    const btTransform& t0 = o0.getWorldTransform();
    const btTransform& t1 = o1.getWorldTransform();
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(s0, t0, s1, t1, t1.getOrigin() - t0.getOrigin(), r)) return true;  // cores overlap
    // The distance is between the shapes without their margins, so both margins come off. A Bullet
    // sphere is a point with its radius as margin: two of radius 0.5 with centres 1.005 apart
    // leave 0.005, which is within 0.01.
    return r.distance - s0->getMarginNonVirtual() - s1->getMarginNonVirtual() <= reach;
}

// A trigger only needs to know whether something overlaps it, never where: pairs of convex shapes
// with a trigger side get a distance query and no contact manifold; every other pair goes the usual way.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const BodyRec* b0 = bodyOf(o0);
    const BodyRec* b1 = bodyOf(o1);
    // Compounds, meshes and planes are not convex and take the default path. What passes here
    // therefore has a single collider on each side, which is what lets lonePair name the pair
    // later. A pair that already carries a collision algorithm also stays with Bullet's default
    // handling.
    if (!pair.m_algorithm && b0 && b1 && (b0->trigger || b1->trigger) && o0->getCollisionShape()->isConvex() &&
        o1->getCollisionShape()->isConvex()) {
        // The cast relies on this callback being installed only on Impl's own Dispatcher, whose
        // owner is set in the constructor.
        PhysicsWorld::Impl& world = *static_cast<PhysicsWorld::Impl::Dispatcher&>(dispatcher).owner;
        // A pair touching already holds on until it is as far apart as a contact point may drift
        // before Bullet drops it, as it did when it kept contact points: no flicker at the edge.
        const float reach = world.wereTouching(*b0, *b1) ? kLetGoDistance : kTouchDistance;
        // Only the body pair is noted during the step. The touching list still holds the previous
        // step's result here, which is what wereTouching needs; buildAndSendEvents replaces it
        // afterwards.
        if (dispatcher.needsCollision(o0, o1) && within(*o0, *o1, reach)) world.triggerOverlaps.emplace_back(b0, b1);
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// A step's pairs are few: an insertion sort beats std::stable_sort, which allocates a buffer.
template <class T, class Less>
void sortStably(std::vector<T>& v, Less less) {
    // Stability matters in both branches: the caller drops later entries with an equal key and
    // keeps the first one found.
    if (v.size() > 64) {
        std::stable_sort(v.begin(), v.end(), less);
        return;
    }
    for (size_t i = 1; i < v.size(); ++i) {
        // An element already in order stays where it is, so a sorted list costs one comparison for
        // each element.
        if (!less(v[i], v[i - 1])) continue;
        T moving = std::move(v[i]);
        size_t j = i;
        // The comparison is strict, so an element stops behind its equals and their order is kept.
        for (; j > 0 && less(moving, v[j - 1]); --j) v[j] = std::move(v[j - 1]);
        v[j] = std::move(moving);
    }
}

}  // namespace

// The marker is stored as a service of the world itself, so each world gets its own single
// warning, whichever caller comes first.
void physics_detail::warnNoPhysics(World& world, const char* what) {
    if (world.service<NoPhysicsNote>()) return;
    world.setService<NoPhysicsNote>(&gNoPhysicsNote);
    logWarning(std::string("Physics: ") + what +
               " in a world without a PhysicsWorld; physics stays off in this world (reported once)");
}

// Bullet asks this when two bounds begin to overlap and keeps the pair while they do. A change of
// layer rules, family or static state therefore needs the body removed and added again to be seen.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const BodyRec* a = bodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const BodyRec* b = bodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    // A null family means no rigidbody above, and two such bodies may still touch each other.
    if (a->family && a->family == b->family) return false;  // a player's bones never hit the player
    if (a->isStatic() && b->isStatic()) return false;
    // One row is enough because ignoreLayerCollision writes both rows. The shift stays in range
    // since body layers come from objectLayer, which yields 0..31.
    return (((*layers)[a->layer] >> b->layer) & 1u) != 0;
}

// ---------------------------------------------------------------- service

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
// Defined here because deleting Impl through its unique_ptr needs the complete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::of(World& world) { return world.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return toGlm(impl_->world.getGravity()); }
void PhysicsWorld::setGravity(const glm::vec3& g) {
    // A NaN or infinite gravity would pass into the velocities and from there into the poses
    // written back to the scene.
    if (!finite(g)) {
        logWarning("Physics: gravity must be finite; keeping the current gravity");
        return;
    }
    // Dynamic bodies that use gravity read this value again in applySettings before the next step.
    impl_->world.setGravity(toBt(g));
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        logWarning("Physics: ignoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                   ") names a layer outside 0..31; nothing changed");
        return;
    }
    Impl& m = *impl_;
    // Leaving early when the rule already stands avoids rebuilding every body on the two layers
    // for nothing.
    if (layerCollisionIgnored(a, b) == ignore) return;
    // The table is kept symmetric: ignoring 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
    auto set = [&](int row, int bit) {
        if (ignore)
            m.layers[row] &= ~(1u << bit);
        else
            m.layers[row] |= (1u << bit);
    };
    set(a, b);
    set(b, a);
    // Existing broadphase pairs were admitted under the old rule: re-add the bodies concerned.
    for (auto& body : m.bodies) {
        // The bodies leave Bullet now and come back at the next sync, when their pairs are
        // filtered afresh.
        if (body->layer == a || body->layer == b) m.invalidate(*body);
    }
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
    // Layers out of range are reported as not ignored, without a log line.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return ((impl_->layers[a] >> b) & 1u) == 0;
}

int PhysicsWorld::bodyCount() const {
    int n = 0;
    // Bodies with no usable shape, or waiting for a rebuild, are not in the Bullet world and do
    // not count.
    for (const auto& b : impl_->bodies) n += b->inWorld ? 1 : 0;
    return n;
}

int PhysicsWorld::touchingPairCount() const { return static_cast<int>(impl_->touching.size()); }

void PhysicsWorld::fixedStep(World&, float dt) {
    // A zero, negative, NaN or infinite step is skipped whole: no sync, no events, and dt is safe
    // to divide by below.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    Impl& m = *impl_;
    m.syncAll(dt);
    for (auto& b : m.bodies) {
        if (!b->inWorld) continue;
        if (b->isDynamic()) {
            // Taken before the step because the solver changes velocities on impact, and callbacks
            // should hear the speed at which the bodies met.
            b->velocityBefore = toGlm(b->bt->getLinearVelocity());
        } else if (b->isStatic()) {
            b->velocityBefore = glm::vec3(0.0f);
        } else {
            // Bullet derives a kinematic body's velocity from its move over the step.
            b->velocityBefore =
                toGlm(b->bt->getWorldTransform().getOrigin() - b->bt->getInterpolationWorldTransform().getOrigin()) /
                dt;
        }
    }
    m.stepping = true;
    m.triggerOverlaps.clear();
    m.world.stepSimulation(dt, 0);  // exactly one step of dt
    m.stepping = false;
    // Poses go back before the events, so a callback that reads a transform sees where the body
    // ended up.
    for (auto& b : m.bodies) m.writeBack(*b);
    // Bullet refreshes the bounds early in a step, before the bodies are moved, so they lag behind
    // the new poses until the next ray cast refreshes them.
    m.aabbsStale = true;
    // Runs last because callbacks may add or remove colliders and rigidbodies, which would upset
    // the loops over the bodies above.
    m.buildAndSendEvents();
}

// ---------------------------------------------------------------- ray casts

namespace {

// Collects either the nearest hit in best or, when all is set, every reported hit in hits. The
// fraction runs from 0 at the start of the ray to 1 at its end.
struct RayCallback : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object = nullptr;
        int child = -1;
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
    };
    std::uint32_t mask = kAllLayers;
    bool triggers = false;
    bool all = false;
    const Transform* ignored = nullptr;
    Hit best;
    std::vector<Hit> hits;

    // Called per broadphase proxy before any exact shape test, so a body refused here costs
    // nothing more and cannot block what lies behind it.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRec* b = bodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!b) return false;
        if (((mask >> b->layer) & 1u) == 0) return false;
        if (!triggers && b->trigger) return false;
        // A body's colliders all sit on its object (a rigidbody's own, or a follower's one).
        return !ignored || !b->object->transform().isChildOf(*ignored);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Hit h;
        h.object = r.m_collisionObject;
        // Inside a compound the child index arrives as the "triangle" index.
        h.child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        h.fraction = r.m_hitFraction;
        h.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;  // keep looking along the whole ray
        }
        // The returned fraction shortens the ray for the tests that follow, so each later hit is
        // nearer and may replace best.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = h;
        return r.m_hitFraction;
    }
};

// Checks the ray's arguments; false (with a log line) when they cannot make a ray.
bool validRay(const glm::vec3& origin, const glm::vec3& direction, float& maxDistance, glm::vec3& unit) {
    // A direction that is not finite gets length 0, so the single length test below refuses it
    // together with zero vectors.
    const float len = finite(direction) ? glm::length(direction) : 0.0f;
    if (!finite(origin) || !(len > 1e-8f) || std::isnan(maxDistance)) {
        logWarning("Physics: ray cast with an unusable origin, direction or length; it hits nothing");
        return false;
    }
    // A length of zero or less is an ordinary miss and is not logged.
    if (maxDistance <= 0.0f) return false;
    // An infinite length times a direction component of 0 would be NaN, so the end point needs a
    // finite length.
    if (maxDistance > kLongestRay) maxDistance = kLongestRay;
    unit = direction / len;
    return true;
}

}  // namespace

// The hit is written only when the call returns true; on a miss the caller's value is left alone.
bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           std::uint32_t layerMask, bool hitTriggers) {
    glm::vec3 unit;
    if (!validRay(origin, direction, maxDistance, unit)) return false;
    Impl& m = *impl_;
    // Brings in scene changes made since the last step, so an object moved a moment ago is hit
    // where it is now.
    m.syncForQuery();
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    const glm::vec3 to = origin + unit * maxDistance;
    m.world.rayTest(toBt(origin), toBt(to), cb);
    if (!cb.best.object) return false;
    const BodyRec* b = bodyOf(cb.best.object);
    ColliderRec* c = b ? m.colliderAt(*b, cb.best.child) : nullptr;
    if (!c) return false;
    // The ray's direction has unit length, so the fraction scales straight to distance: 0.25 of a
    // 40 unit ray is 10 units.
    hit.distance = float(cb.best.fraction) * maxDistance;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toGlm(cb.best.normal));
    hit.collider = c->collider;
    return true;
}

// Gathers every hit along the ray, keeps the nearest for each collider and sorts them by distance.
// Unusable arguments give an empty list.
std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, bool hitTriggers, const Transform* ignored) {
    std::vector<RaycastHit> out;
    glm::vec3 unit;
    if (!validRay(origin, direction, maxDistance, unit)) return out;
    Impl& m = *impl_;
    m.syncForQuery();
    RayCallback cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.all = true;
    cb.ignored = ignored;
    m.world.rayTest(toBt(origin), toBt(origin + unit * maxDistance), cb);
    // One hit per collider: its nearest.
    struct Nearest {
        RaycastHit hit;
        std::uint64_t serial;
    };
    std::vector<Nearest> nearest;
    for (const auto& h : cb.hits) {
        const BodyRec* b = bodyOf(h.object);
        ColliderRec* c = b ? m.colliderAt(*b, h.child) : nullptr;
        if (!c) continue;
        RaycastHit r;
        r.distance = float(h.fraction) * maxDistance;
        r.point = origin + unit * r.distance;
        r.normal = glm::normalize(toGlm(h.normal));
        r.collider = c->collider;
        // One collider can be reported several times, for instance a mesh once for each triangle
        // crossed. The list is short, so a linear search by serial does.
        auto it = std::find_if(nearest.begin(), nearest.end(), [&](const Nearest& n) { return n.serial == c->serial; });
        if (it == nearest.end())
            nearest.push_back({r, c->serial});
        else if (r.distance < it->hit.distance)
            it->hit = r;
    }
    std::sort(nearest.begin(), nearest.end(), [](const Nearest& x, const Nearest& y) {
        // Equal distances fall back to registration order, so the same scene gives the same order
        // each time.
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.serial < y.serial;
    });
    out.reserve(nearest.size());
    for (const Nearest& n : nearest) out.push_back(n.hit);
    return out;
}

// ---------------------------------------------------------------- world internals

PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : self(owner) {
    // Every layer starts out colliding with every layer, itself included.
    layers.fill(0xffffffffu);
    // The filter reads the live table through this pointer, so later edits need no copying.
    filter.layers = &layers;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0, btScalar(-9.81), 0));
    // Static bodies never move, so only active ones need new bounds each step.
    world.setForceUpdateAllAabbs(false);
    // These two hooks are global in Bullet, so the mixing rules apply to every Bullet world in the
    // process.
    gCalculateCombinedFrictionCallback = &combinedFriction;
    gCalculateCombinedRestitutionCallback = &combinedRestitution;
    // nearCallback follows this pointer without a check, so it must be set before the first step.
    dispatcher.owner = this;
    dispatcher.setNearCallback(&nearCallback);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& b : bodies) {
        // Bodies must leave the Bullet world before they are freed, because the world keeps bare
        // pointers to them.
        if (b->inWorld) world.removeRigidBody(b->bt.get());
        b->inWorld = false;
    }
    for (auto& r : colliders) {
        // The components can outlive this service; clearing their links keeps them from reaching
        // freed records.
        r->collider->physics_ = nullptr;
        r->collider->record_ = nullptr;
    }
    for (Rigidbody* rb : rigidbodies) {
        rb->physics_ = nullptr;
        rb->body_ = nullptr;
    }
    // Bodies go before collider records, since Bullet bodies and compounds point at shapes that
    // the records own.
    bodies.clear();
    colliders.clear();
}

// Only creates the record. The shape and the body come at the next sync, because built is still
// false and assignDirty is set.
void PhysicsWorld::Impl::addCollider(Collider& c) {
    auto rec = std::make_unique<ColliderRec>();
    rec->collider = &c;
    // Serials only rise and are not reused, so a stored pair key cannot match a collider
    // registered later.
    rec->serial = nextSerial++;
    c.record_ = rec.get();
    c.physics_ = &self;
    colliders.push_back(std::move(rec));
    assignDirty = true;
}

void PhysicsWorld::Impl::removeCollider(Collider& c) {
    auto* r = static_cast<ColliderRec*>(c.record_);
    c.record_ = nullptr;
    c.physics_ = nullptr;
    // A collider without a record has nothing more to undo.
    if (!r) return;
    // Must come before the record is erased: the body's lists and its Bullet shape still point
    // into it.
    detachCollider(*r);
    // Its pairs are simply forgotten: no exit events for a collider that left.
    std::erase_if(touching, [&](const PairState& s) { return s.key.a == r->serial || s.key.b == r->serial; });
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [&](const auto& p) { return p.get() == r; }),
                    colliders.end());
}

// The record starts without a Bullet body; rebuildBody makes one at the next sync. Both flags are
// set because colliders on the object now belong to this body and bodies below it may gain a new
// family.
void PhysicsWorld::Impl::addRigidbody(Rigidbody& rb) {
    auto body = std::make_unique<BodyRec>();
    body->object = &rb.gameObject();
    body->rigidbody = &rb;
    rb.body_ = body.get();
    rb.physics_ = &self;
    bodies.push_back(std::move(body));
    rigidbodies.push_back(&rb);
    assignDirty = true;
    familiesStale = true;
}

void PhysicsWorld::Impl::removeRigidbody(Rigidbody& rb) {
    auto* b = static_cast<BodyRec*>(rb.body_);
    rb.body_ = nullptr;
    rb.physics_ = nullptr;
    // Without this, a velocity set before the body was built would return if the rigidbody were
    // registered again.
    rb.pendingVelocity_ = glm::vec3(0.0f);
    rb.pendingAngularVelocity_ = glm::vec3(0.0f);
    if (b) destroyBody(*b);
    rigidbodies.erase(std::remove(rigidbodies.begin(), rigidbodies.end(), &rb), rigidbodies.end());
    assignDirty = true;  // its colliders become followers; bones below report elsewhere
    familiesStale = true;
}

// Takes the body out of Bullet and drops every reference to collider shapes, while the Bullet
// object itself stays with its velocity and pose. The next syncStructure rebuilds it. Calling it
// twice does no harm.
void PhysicsWorld::Impl::invalidate(BodyRec& b) {
    if (b.inWorld) {
        world.removeRigidBody(b.bt.get());
        b.inWorld = false;
    }
    if (b.compound) {
        // Children are removed from the back, so no other child has to change its index on the
        // way.
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    for (ColliderRec* r : b.children) r->childIndex = -1;
    b.children.clear();
    b.lone = nullptr;
    // The shape may be freed next, as when rebuildShape replaces it, so the body must not keep
    // pointing at it.
    if (b.bt) b.bt->setCollisionShape(&placeholder);
    b.dirty = true;
}

// Frees the record, so the reference passed in is dead on return. Its colliders are left without a
// body until assignColliders runs.
void PhysicsWorld::Impl::destroyBody(BodyRec& b) {
    invalidate(b);
    for (ColliderRec* r : b.colliders) r->body = nullptr;
    b.colliders.clear();
    if (b.rigidbody) b.rigidbody->body_ = nullptr;
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &b; }),
                 bodies.end());
}

void PhysicsWorld::Impl::detachCollider(ColliderRec& r) {
    BodyRec* b = r.body;
    if (!b) return;
    // The shape is taken out of Bullet before the collider leaves the list, so the body is rebuilt
    // from what remains.
    invalidate(*b);
    b->colliders.erase(std::remove(b->colliders.begin(), b->colliders.end(), &r), b->colliders.end());
    r.body = nullptr;
    r.childIndex = -1;
    // A follower exists only for its collider and goes with it; a rigidbody's body stays even when
    // it has none left.
    if (!b->rigidbody && b->colliders.empty()) destroyBody(*b);
}

int PhysicsWorld::Impl::objectLayer(const GameObject& g) const {
    const int l = g.layer();
    return (l >= 0 && l <= 31) ? l : 0;
}

// Walks from the object itself up to the root and returns the first rigidbody registered with this
// service. One that is not registered here is passed over and the search goes on upward.
const Rigidbody* PhysicsWorld::Impl::familyOf(const GameObject& g) const {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* rb = dynamic_cast<const Rigidbody*>(c.get());
            if (rb && rb->body_ && rb->physics_ == &self) return rb;
        }
    }
    return nullptr;
}

ColliderRec* PhysicsWorld::Impl::colliderAt(const BodyRec& b, int childIndex) const {
    if (!b.children.empty()) {
        if (childIndex >= 0 && childIndex < static_cast<int>(b.children.size())) return b.children[childIndex];
        // An index that names no child falls back to the first one, so a hit on a compound always
        // yields a collider.
        return b.children.front();
    }
    // The index is ignored for a lone collider: for a mesh it is a triangle number, not a child.
    return b.lone;
}

bool PhysicsWorld::Impl::lonePair(const BodyRec& b0, const BodyRec& b1, ColliderRec*& a, ColliderRec*& b) const {
    ColliderRec* c0 = colliderAt(b0, 0);
    ColliderRec* c1 = colliderAt(b1, 0);
    if (!c0 || !c1 || c0 == c1) return false;
    // Ordering by serial gives the pair the same key whichever way round Bullet reports the
    // bodies.
    a = c0->serial < c1->serial ? c0 : c1;
    b = a == c0 ? c1 : c0;
    return true;
}

bool PhysicsWorld::Impl::wereTouching(const BodyRec& b0, const BodyRec& b1) const {
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    if (!lonePair(b0, b1, a, b)) return false;
    const PairKey key{a->serial, b->serial};
    // Binary search depends on the touching list staying sorted by key, which buildAndSendEvents
    // ensures and removals keep.
    const auto it = std::lower_bound(touching.begin(), touching.end(), key,
                                     [](const PairState& s, const PairKey& k) { return s.key < k; });
    return it != touching.end() && it->key == key;
}

bool PhysicsWorld::Impl::registered(const Ref<Collider>& ref, std::uint64_t serial) const {
    const Collider* c = ref.get();
    if (!c || c->physics_ != &self || !c->record_) return false;
    // A collider that was removed and added again has a new serial, so events meant for its
    // earlier registration do not reach it.
    return static_cast<const ColliderRec*>(c->record_)->serial == serial;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::Impl::syncStructure() {
    for (auto& rp : colliders) {
        ColliderRec& r = *rp;
        const Collider& c = *r.collider;
        const Transform& t = c.transform();
        // Nothing moved the object since its scale was last compared: it is the same.
        bool sameScale = r.built && t.poseStamp() <= r.scaleReadAt;
        if (!sameScale) {
            r.scaleReadAt = Transform::poseStampNow();
            // The object may only have moved or turned. Comparing the scale itself avoids
            // rebuilding its shape for that.
            sameScale = r.built && t.lossyScale() == r.scale;
        }
        if (sameScale && c.shapeParams() == r.params && c.center == r.center && c.isTrigger == r.trigger) continue;
        // A collider not built yet needs no flag here, as addCollider has already set it.
        if (r.built && c.isTrigger != r.trigger) assignDirty = true;  // triggers get a body of their own
        rebuildShape(r);
    }
    if (assignDirty) assignColliders();
    // Looking for a family walks the ancestors and their components, so it is done only after the
    // hierarchy or the set of rigidbodies changed.
    const bool checkFamilies = familiesStale || familiesCheckedAt != Transform::hierarchyStampNow();
    for (auto& b : bodies) {
        // A dirty body reads its layer and family afresh in rebuildBody, so checking it here would
        // be wasted.
        if (b->dirty || !b->inWorld) continue;
        // Compares the layer after range checking: an object on layer 40 counts as 0 on both sides
        // and is not rebuilt at every sync.
        if (objectLayer(*b->object) != b->layer) {
            invalidate(*b);
            continue;
        }
        if (!checkFamilies) continue;
        const Rigidbody* family = b->rigidbody ? b->rigidbody : familyOf(*b->object);
        if (family != b->family) invalidate(*b);
    }
    familiesStale = false;
    familiesCheckedAt = Transform::hierarchyStampNow();
    for (size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i]->dirty) rebuildBody(*bodies[i]);
    }
}

void PhysicsWorld::Impl::rebuildShape(ColliderRec& r) {
    // Must come first: assigning the new shape below frees the old one, which Bullet may still be
    // using.
    if (r.body) invalidate(*r.body);
    const Collider& c = *r.collider;
    r.params = c.shapeParams();
    r.scale = c.transform().lossyScale();
    r.center = c.center;
    r.trigger = c.isTrigger;
    // Scaled but not rotated: a centre of (0, 1, 0) at scale (2, 3, 2) gives (0, 3, 0). The
    // object's rotation is applied when the body is placed.
    r.offset = c.center * r.scale;
    r.shape = c.makeShape(r.scale);
    // Set even when makeShape returned nullptr, so a collider with unusable settings is tried
    // again only after one of them changes.
    r.built = true;
}

// A solid collider joins the first registered rigidbody on its own object. Triggers, static-only
// shapes and colliders without such a rigidbody each get a follower body of their own.
void PhysicsWorld::Impl::assignColliders() {
    assignDirty = false;
    for (auto& rp : colliders) {
        ColliderRec& r = *rp;
        Collider& c = *r.collider;
        BodyRec* want = nullptr;
        if (c.canBeDynamic() && !c.isTrigger) {
            for (const auto& comp : c.gameObject().components()) {
                auto* rb = dynamic_cast<Rigidbody*>(comp.get());
                if (rb && rb->body_ && rb->physics_ == &self) {
                    want = static_cast<BodyRec*>(rb->body_);
                    break;
                }
            }
        }
        if (want) {
            // Leaving a settled collider alone matters, as moving it would rebuild the whole body.
            if (r.body == want) continue;
            detachCollider(r);
            want->colliders.push_back(&r);
            r.body = want;
            invalidate(*want);
        } else {
            if (r.body && !r.body->rigidbody) continue;  // already its own follower
            // Does nothing for a new collider; otherwise it takes the collider off its rigidbody,
            // which is then rebuilt without it.
            detachCollider(r);
            auto body = std::make_unique<BodyRec>();
            body->object = &c.gameObject();
            body->colliders.push_back(&r);
            r.body = body.get();
            bodies.push_back(std::move(body));
        }
    }
}

// The offset turns with the object but is already scaled. An unrotated object at (1, 0, 0) with
// offset (0, 3, 0) puts the body at (1, 3, 0).
btTransform PhysicsWorld::Impl::targetTransform(const BodyRec& b) const {
    const Transform& t = b.object->transform();
    const glm::quat q = t.rotation();
    return btTransform(toBt(q), toBt(t.position() + q * b.offset));
}

// Brings a dirty record back into Bullet: picks the shape, sets the body's role as static,
// kinematic or dynamic, places it, adds it to the world and applies its settings.
void PhysicsWorld::Impl::rebuildBody(BodyRec& b) {
    b.dirty = false;
    // Both are read before the code below overwrites them; they decide which velocity the body
    // starts with.
    const bool wasKinematic = b.kinematic;
    const bool fresh = !b.bt;
    GameObject& g = *b.object;
    b.layer = objectLayer(g);
    if (g.layer() != b.layer) {
        if (!(b.warned & 8))
            logWarning("Physics: object \"" + g.name() + "\" has layer " + std::to_string(g.layer()) +
                       " outside 0..31; it collides as layer 0");
        b.warned |= 8;
    }
    b.family = b.rigidbody ? b.rigidbody : familyOf(g);

    if (b.compound) {
        while (b.compound->getNumChildShapes() > 0)
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    }
    b.children.clear();
    b.lone = nullptr;
    b.offset = glm::vec3(0.0f);
    std::vector<ColliderRec*> usable;
    for (ColliderRec* r : b.colliders) {
        r->childIndex = -1;
        // A collider whose settings made no shape stays listed but takes no part until its shape
        // is rebuilt.
        if (r->shape) usable.push_back(r);
    }
    // assignColliders keeps triggers off rigidbodies and gives a follower one collider, so the
    // first one speaks for the whole body.
    b.trigger = !b.rigidbody && !usable.empty() && usable.front()->trigger;

    btCollisionShape* shape = nullptr;
    if (usable.size() == 1) {
        // A lone shape is used as is (continuous collision needs a convex body shape); its centre
        // becomes the body's offset from the object.
        b.lone = usable.front();
        b.lone->childIndex = 0;
        b.offset = b.lone->offset;
        shape = b.lone->shape.get();
    } else if (b.rigidbody) {
        // This also covers a rigidbody with no usable collider: its compound stays empty, but the
        // body is still simulated and can fall.
        if (!b.compound) b.compound = std::make_unique<btCompoundShape>();
        for (ColliderRec* r : usable) {
            r->childIndex = b.compound->getNumChildShapes();
            b.compound->addChildShape(btTransform(btQuaternion::getIdentity(), toBt(r->offset)), r->shape.get());
            b.children.push_back(r);
        }
        shape = b.compound.get();
    }
    // Only a follower whose collider has no shape gets here. It stays out of Bullet, and
    // invalidate makes it dirty again when the shape is rebuilt.
    if (!shape) {
        b.dirty = false;  // nothing to simulate until its collider changes
        return;
    }

    if (fresh) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        b.bt = std::make_unique<btRigidBody>(info);
        b.bt->setUserPointer(&b);
    } else {
        b.bt->setCollisionShape(shape);
    }
    btRigidBody& body = *b.bt;
    int flags =
        body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
    b.kinematic = b.rigidbody ? b.rigidbody->isKinematic() : b.moving;
    // Forces applySettings to work out the inertia again, which depends on the new shape even when
    // the mass is the same.
    b.appliedMass = -1.0f;
    if (b.isStatic()) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.forceActivationState(ACTIVE_TAG);
    } else if (b.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        // A kinematic body must not fall asleep: only active bodies get new bounds each step, and
        // it may be moved at any time.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setMassProps(1, btVector3(1, 1, 1));  // real mass and inertia follow in applySettings
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    }
    if (b.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Written after setMassProps, because Bullet marks a body of zero mass as static, which would
    // be wrong for a kinematic one.
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();

    b.ccdRadius = 0.0f;
    if (shape->isConvex()) {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 half = (mx - mn) * btScalar(0.5);
        // Based on the thinnest half extent: a box of 1 by 2 by 0.5 gives 0.25 * 0.9 = 0.225.
        // Compounds, meshes and planes keep 0, which leaves continuous collision off.
        b.ccdRadius = float(std::min({half.x(), half.y(), half.z()})) * 0.9f;
    }

    const btTransform target = targetTransform(b);
    body.setWorldTransform(target);
    // A kinematic body keeps its previous pose as the start of its move, so that it moves (and
    // pushes) rather than jumps; anything else is simply placed.
    if (!b.hasPose || !b.kinematic || b.isStatic()) body.setInterpolationWorldTransform(target);
    b.hasPose = true;
    b.lastPos = g.transform().position();
    b.lastRot = g.transform().rotation();

    if (b.isDynamic()) {
        // A new body takes the velocity stored while there was no Bullet body to hold it. One
        // rebuilt while dynamic keeps the velocity its Bullet object already has.
        if (fresh) {
            body.setLinearVelocity(toBt(b.rigidbody->pendingVelocity_));
            body.setAngularVelocity(toBt(b.rigidbody->pendingAngularVelocity_));
        } else if (wasKinematic) {
            // Released from kinematic control: it starts at rest, the game gives it its velocity.
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        b.rigidbody->pendingVelocity_ = glm::vec3(0.0f);
        b.rigidbody->pendingAngularVelocity_ = glm::vec3(0.0f);
    }
    // Shape, flags, pose and user pointer must be settled by now: Bullet sorts the body by its
    // flags and computes its bounds on adding it, and the pair filter reads its record.
    world.addRigidBody(&body, 1, -1);  // pairs are chosen by the filter callback, not by groups
    b.inWorld = true;
    // Comes after inWorld is set, since applySettings skips bodies outside the world. A rebuild
    // for a ray cast has no step length of its own, so the last one serves.
    applySettings(b, lastDt);
}

void PhysicsWorld::Impl::applySettings(BodyRec& b, float dt) {
    if (!b.inWorld) return;
    btRigidBody& body = *b.bt;
    // Bullet keeps one friction and one bounciness for each body, so the first collider of a
    // compound sets them for all of its parts.
    const ColliderRec* first = b.lone ? b.lone : (b.children.empty() ? nullptr : b.children.front());
    if (first) {
        const Collider& c = *first->collider;
        body.setFriction(std::isfinite(c.friction) ? std::max(0.0f, c.friction) : 0.0f);
        body.setRestitution(std::isfinite(c.bounciness) ? std::clamp(c.bounciness, 0.0f, 1.0f) : 0.0f);
    }
    if (!b.isDynamic()) return;
    Rigidbody& rb = *b.rigidbody;
    // Logs a bad setting once, until it is fixed; the line is only built when it is logged.
    auto warnOnce = [&](std::uint8_t bit, bool bad, const char* name, float value, const char* fallback) {
        if (!bad) {
            // Clearing the bit once the value is good again lets a later mistake be logged anew.
            b.warned &= std::uint8_t(~bit);
            return;
        }
        if (b.warned & bit) return;
        b.warned |= bit;
        logWarning("Physics: rigidbody on \"" + b.object->name() + "\": " + name + " " + std::to_string(value) +
                   " is not usable; using " + fallback);
    };
    const bool badMass = !(rb.mass > 0.0f) || !std::isfinite(rb.mass);
    warnOnce(1, badMass, "mass", rb.mass, "1");
    const float mass = badMass ? 1.0f : rb.mass;
    // Inertia is worked out only when the mass changed or the body was rebuilt, not at every step.
    if (mass != b.appliedMass) {
        btVector3 inertia(0, 0, 0);
        body.getCollisionShape()->calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();
        b.appliedMass = mass;
    }
    if (rb.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        // The flag keeps Bullet from handing the world's gravity to this body again.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // The negated test catches NaN as well as negative values; dampingFor turns both into 0.
    warnOnce(2, !(rb.drag >= 0.0f), "drag", rb.drag, "0");
    warnOnce(4, !(rb.angularDrag >= 0.0f), "angularDrag", rb.angularDrag, "0");
    // The power function is costly, so its result is kept until drag, angular drag or dt changes.
    if (rb.drag != b.dampedFor[0] || rb.angularDrag != b.dampedFor[1] || dt != b.dampedFor[2]) {
        b.damping[0] = dampingFor(rb.drag, dt);
        b.damping[1] = dampingFor(rb.angularDrag, dt);
        b.dampedFor = {rb.drag, rb.angularDrag, dt};
    }
    body.setDamping(b.damping[0], b.damping[1]);
    if (rb.freezeRotation) {
        body.setAngularFactor(0);
        // A zero angular factor blocks new spin only, so spin the body already has is cleared too.
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setAngularFactor(1);
    }
    if (rb.continuousCollision() && b.ccdRadius > 0.0f) {
        // Bullet sweeps the body only when it moves farther than this in one step. A sphere of
        // radius 0.5 has a threshold of 0.45, so at dt 0.02 sweeping starts above 22.5 units per
        // second.
        body.setCcdMotionThreshold(b.ccdRadius);
        body.setCcdSweptSphereRadius(b.ccdRadius);
    } else {
        // A threshold of 0 turns the sweep off in Bullet.
        body.setCcdMotionThreshold(0);
    }
}

void PhysicsWorld::Impl::syncPose(BodyRec& b) {
    if (!b.inWorld) return;
    const Transform& t = b.object->transform();
    // Nothing moved it since its pose was last read: the comparison below would find it equal.
    if (b.hasPose && t.poseStamp() <= b.poseReadAt) return;
    b.poseReadAt = Transform::poseStampNow();
    const glm::vec3 p = t.position();
    const glm::quat q = t.rotation();
    // The stamp also rises when writeBack sets the transform. The exact comparison tells that
    // apart from a move by game code, which would otherwise teleport and wake the body.
    if (b.hasPose && p == b.lastPos && q == b.lastRot) return;
    const btTransform target(toBt(q), toBt(p + q * b.offset));
    btRigidBody& body = *b.bt;
    if (b.isDynamic()) {
        // Game code moved a simulated body: teleport it, keeping its velocity.
        body.setWorldTransform(target);
        body.setInterpolationWorldTransform(target);
        // A sleeping body would otherwise hang in its new place without falling.
        body.activate(true);
    } else {
        if (b.isStatic()) {
            // A collider without a rigidbody that moves (a bone, a scripted object) becomes a
            // kinematic follower from now on.
            b.moving = true;
            b.kinematic = true;
            // Removed and added again so that its pairs are filtered anew: as a static body it was
            // refused every pair with another static one.
            world.removeRigidBody(&body);
            body.setCollisionFlags((body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            body.forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(&body, 1, -1);
        }
        // The interpolation transform is left at the old pose on purpose, since the difference is
        // the body's velocity: 0.1 units in a step of 0.02 makes 5 units per second.
        body.setWorldTransform(target);
    }
    // Static bodies are not refreshed by the step, and a ray cast may follow without one, so the
    // bounds are updated here.
    world.updateSingleAabb(&body);
    b.hasPose = true;
    b.lastPos = p;
    b.lastRot = q;
}

void PhysicsWorld::Impl::syncAll(float dt) {
    // Set before the structure is synced, because a rebuilt body applies its damping with it.
    lastDt = dt;
    syncStructure();
    for (auto& b : bodies) {
        syncPose(*b);
        applySettings(*b, dt);
    }
}

void PhysicsWorld::Impl::syncForQuery() {
    // Settings such as mass and drag cannot change what a ray hits, so they are left for the next
    // step.
    syncStructure();
    for (auto& b : bodies) syncPose(*b);
    // Refreshing all bounds is put off until the first query after a step, so steps without ray
    // casts do not pay for it.
    if (aabbsStale) {
        world.updateAabbs();
        aabbsStale = false;
    }
}

void PhysicsWorld::Impl::writeBack(BodyRec& b) {
    // Sleeping bodies have not moved. Kinematic and static ones take their pose from the scene, so
    // writing it back would go the wrong way.
    if (!b.inWorld || !b.isDynamic() || !b.bt->isActive()) return;
    const btTransform& bt = b.bt->getWorldTransform();
    const glm::quat q = toGlm(bt.getRotation());
    Transform& t = b.object->transform();
    t.setRotation(q);
    // Undoes targetTransform: a body at (1, 3, 0) with offset (0, 3, 0) and no rotation puts the
    // object back at (1, 0, 0).
    t.setPosition(toGlm(bt.getOrigin()) - q * b.offset);
    // Read back from the transform rather than copied from Bullet: under a parent the stored value
    // can differ by rounding, and syncPose compares exactly.
    b.lastPos = t.position();
    b.lastRot = t.rotation();
}

// ---------------------------------------------------------------- events

void PhysicsWorld::Impl::buildAndSendEvents() {
    std::vector<PairState>& now = touchingNow;
    now.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const BodyRec* b0 = bodyOf(m->getBody0());
        const BodyRec* b1 = bodyOf(m->getBody1());
        if (!b0 || !b1) continue;
        // Starts as (0, 0), which matches no real pair since serials begin at 1.
        PairKey last;  // of this manifold's previous point: the first point of a pair describes it
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            ColliderRec* c0 = colliderAt(*b0, pt.m_index0);
            ColliderRec* c1 = colliderAt(*b1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool c0IsA = c0->serial < c1->serial;
            ColliderRec* a = c0IsA ? c0 : c1;
            ColliderRec* b = c0IsA ? c1 : c0;
            // Keys name colliders, not bodies, so one manifold between compounds can yield several
            // pairs.
            const PairKey key{a->serial, b->serial};
            if (key == last) continue;
            last = key;
            PairState& s = now.emplace_back();
            s.key = key;
            s.a = Ref<Collider>(a->collider);
            s.b = Ref<Collider>(b->collider);
            s.trigger = a->trigger || b->trigger;
            s.point = (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 toward body 0.
            const glm::vec3 n = toGlm(pt.m_normalWorldOnB);
            // The normal must point toward a, so it is flipped when a is Bullet's body 1.
            s.normalForA = c0IsA ? n : -n;
            s.velocityOfA = a->body ? a->body->velocityBefore : glm::vec3(0.0f);
            s.velocityOfB = b->body ? b->body->velocityBefore : glm::vec3(0.0f);
        }
    }
    for (const auto& [b0, b1] : triggerOverlaps) {
        ColliderRec* a = nullptr;
        ColliderRec* b = nullptr;
        if (!lonePair(*b0, *b1, a, b)) continue;
        // Point, normal and velocities stay zero here, as trigger callbacks are handed only the
        // other collider.
        PairState& s = now.emplace_back();
        s.key = {a->serial, b->serial};
        s.a = Ref<Collider>(a->collider);
        s.b = Ref<Collider>(b->collider);
        s.trigger = true;
    }
    triggerOverlaps.clear();
    // One entry a pair, in key order; of a pair met in several manifolds the first one seen counts.
    const auto byKey = [](const PairState& x, const PairState& y) { return x.key < y.key; };
    sortStably(now, byKey);
    now.erase(
        std::unique(now.begin(), now.end(), [](const PairState& x, const PairState& y) { return x.key == y.key; }),
        now.end());

    // Events hold copies of the pairs, since a callback that removes a collider edits the touching
    // list while they are being sent.
    struct Event {
        bool enter;
        PairState s;
    };
    std::vector<Event> events;
    // Both lists are sorted: exits in key order, then enters in key order.
    for (auto it = now.begin(); const PairState& s : touching) {
        it = std::lower_bound(it, now.end(), s, byKey);
        // If 1-2 and 1-3 touched before and 1-3 and 2-3 touch now, this yields the exit of 1-2 and
        // the loop below the enter of 2-3. An exit carries the contact data of the last step in
        // which the pair touched.
        if (it == now.end() || it->key != s.key) events.push_back({false, s});
    }
    for (auto it = touching.begin(); const PairState& s : now) {
        it = std::lower_bound(it, touching.end(), s, byKey);
        if (it == touching.end() || it->key != s.key) events.push_back({true, s});
    }
    // Swapped before any callback runs, so callbacks see the new pairs and a removed collider is
    // forgotten from the right list. The old list's memory is used again next step.
    touching.swap(now);

    // An object already marked for destruction takes no part; one destroyed by a callback stops
    // hearing from then on, while the other side still hears of the contact.
    auto doomed = [](const Ref<Collider>& c) { return !c || c->gameObject().destroying(); };
    for (Event& e : events) {
        // Emptying one reference makes registered fail below, which silences both sides. It is
        // done for all events first, so destruction begun by a callback does not count here.
        if (doomed(e.s.a) || doomed(e.s.b)) e.s.a.reset();
    }
    for (const Event& e : events) {
        // Each pair is told twice, first from a's side and then from b's, with the normal and
        // relative velocity turned to suit the listener.
        for (int side = 0; side < 2; ++side) {
            if (!registered(e.s.a, e.s.key.a) || !registered(e.s.b, e.s.key.b)) break;
            Collider& me = side == 0 ? *e.s.a : *e.s.b;
            Collider& other = side == 0 ? *e.s.b : *e.s.a;
            Collision col;
            col.collider = &other;
            col.gameObject = &other.gameObject();
            col.rigidbody = other.attachedRigidbody();
            col.point = e.s.point;
            // The normal points from the other collider toward the one being told.
            col.normal = side == 0 ? e.s.normalForA : -e.s.normalForA;
            // This is the other side's velocity less the listener's own: if a rests and b moves at
            // 3 along x, a hears +3 and b hears -3.
            col.relativeVelocity = side == 0 ? e.s.velocityOfB - e.s.velocityOfA : e.s.velocityOfA - e.s.velocityOfB;
            // The collider's own object hears first, then the object of its rigidbody when that is
            // a different one, so no object hears the same side twice.
            Ref<GameObject> targets[2] = {Ref<GameObject>(&me.gameObject()), {}};
            if (Rigidbody* rb = me.attachedRigidbody(); rb && &rb->gameObject() != &me.gameObject())
                targets[1] = Ref<GameObject>(&rb->gameObject());
            for (const auto& target : targets) {
                GameObject* g = target.get();
                // Checked for each target, since a callback on the first may have destroyed or
                // deactivated the second.
                if (!g || g->destroying() || !g->activeInHierarchy()) continue;
                // Index loop over the components present now: a callback may add more.
                const size_t count = g->components().size();
                for (size_t i = 0; i < count && i < g->components().size(); ++i) {
                    // A callback may have taken either collider out of the world, or destroyed this object.
                    if (!registered(e.s.a, e.s.key.a) || !registered(e.s.b, e.s.key.b)) break;
                    // Tested before each component, because the previous callback may have
                    // destroyed the object whose list is being walked.
                    if (!target.alive() || g->destroying()) break;
                    Component* c = g->components()[i].get();
                    if (e.s.trigger) {
                        if (e.enter)
                            c->OnTriggerEnter(other);
                        else
                            c->OnTriggerExit(other);
                    } else {
                        if (e.enter)
                            c->OnCollisionEnter(col);
                        else
                            c->OnCollisionExit(col);
                    }
                }
            }
        }
    }
}

}  // namespace engine
