#pragma once
// Private to the physics service: the records that tie components to Bullet objects.
#include <array>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

class World;

namespace physics_detail {

// Bullet's default pools hold 4,096 contact manifolds and collision algorithms (3.6 MB, all of it
// touched at start-up). A match keeps a few hundred of each; past the pools Bullet falls back
// to the heap on its own.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

inline btVector3 toBt(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBt(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

// Logs that `world` has no physics service, once per world.
void warnNoPhysics(World& world, const char* what);

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    std::uint64_t serial = 0;  // registration order: names pairs and orders events
    BodyRec* body = nullptr;
    int childIndex = -1;  // inside a compound body
    std::unique_ptr<btCollisionShape> shape;
    // What the current shape was built from; a difference means a rebuild.
    bool built = false;
    Collider::ShapeParams params;
    glm::vec3 scale{1.0f};
    std::uint64_t scaleReadAt = 0;  // Transform::poseStampNow() when `scale` was last compared with the object's
    glm::vec3 center{0.0f};
    bool trigger = false;
    glm::vec3 offset{0.0f};  // centre in the body's frame, already scaled
};

struct BodyRec {
    GameObject* object = nullptr;    // the object whose transform places the body
    Rigidbody* rigidbody = nullptr;  // set for rigidbody bodies; followers have none
    std::vector<ColliderRec*> colliders;
    std::vector<ColliderRec*> children;  // compound child index -> collider (empty when not compound)
    ColliderRec* lone = nullptr;         // the one collider of a body without a compound
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> bt;
    bool inWorld = false;
    bool dirty = true;
    bool moving = false;     // follower that has moved once: kinematic from then on
    bool kinematic = false;  // as added to Bullet
    bool trigger = false;
    const Rigidbody* family = nullptr;  // bodies of one rigidbody never touch each other
    int layer = 0;
    glm::vec3 offset{0.0f};  // body origin in the object's frame (scaled centre of a lone collider)
    bool hasPose = false;
    std::uint64_t poseReadAt = 0;  // Transform::poseStampNow() when the object's pose was last read
    glm::vec3 lastPos{0.0f};       // object pose last applied to or written from the body
    glm::quat lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 velocityBefore{0.0f};
    float appliedMass = -1.0f;
    std::array<float, 3> dampedFor{-1.0f, -1.0f, 0.0f};  // drag, angular drag and dt that `damping` was worked out for
    std::array<btScalar, 2> damping{0, 0};
    float ccdRadius = 0.0f;   // swept sphere that fits inside the shape (convex shapes only)
    std::uint8_t warned = 0;  // bad settings already logged (bits: mass, drag, angular drag, layer)

    bool isDynamic() const { return rigidbody && !kinematic; }
    bool isStatic() const { return !rigidbody && !moving; }
};

struct PairKey {
    std::uint64_t a = 0, b = 0;  // collider serials, a < b
    auto operator<=>(const PairKey&) const = default;
};

struct PairState {
    PairKey key;
    Ref<Collider> a, b;
    bool trigger = false;
    glm::vec3 point{0.0f};
    glm::vec3 normalForA{0.0f};  // from b toward a
    glm::vec3 velocityOfA{0.0f};
    glm::vec3 velocityOfB{0.0f};
};

// Decides which broadphase pairs exist: layers, one rigidbody's own parts, static against static.
struct PairFilter : btOverlapFilterCallback {
    const std::array<std::uint32_t, 32>* layers = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using ColliderRec = physics_detail::ColliderRec;
    using BodyRec = physics_detail::BodyRec;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& self;
    static Impl& of(PhysicsWorld& p) { return *p.impl_; }

    // Knows its owner, so that the near callback can note the trigger overlaps it finds.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        Impl* owner = nullptr;
    };

    btDefaultCollisionConfiguration config{physics_detail::poolSizes()};
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape placeholder;  // stands in while a body waits for its rebuild
    physics_detail::PairFilter filter;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // registration order
    std::vector<std::unique_ptr<BodyRec>> bodies;         // creation order
    std::vector<Rigidbody*> rigidbodies;                  // registration order
    std::array<std::uint32_t, 32> layers;                 // bit b of row a: a and b collide
    std::vector<physics_detail::PairState> touching;      // sorted by key, one entry a pair
    std::vector<physics_detail::PairState> touchingNow;   // scratch of buildAndSendEvents, kept for its capacity
    // Body pairs with a trigger side found within touching distance in this step's narrowphase;
    // such pairs keep no manifold (see nearCallback in physics_world.cpp).
    std::vector<std::pair<const BodyRec*, const BodyRec*>> triggerOverlaps;
    std::uint64_t nextSerial = 1;
    bool assignDirty = false;
    // Families (the rigidbody above each body) change only with the hierarchy or the rigidbodies.
    bool familiesStale = true;
    std::uint64_t familiesCheckedAt = 0;  // Transform::hierarchyStampNow() then
    bool aabbsStale = false;
    bool stepping = false;
    float lastDt = 0.02f;

    // ---- structure
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addRigidbody(Rigidbody& rb);
    void removeRigidbody(Rigidbody& rb);
    void invalidate(BodyRec& b);
    void destroyBody(BodyRec& b);
    void detachCollider(ColliderRec& r);
    // Applies every pending change: shapes, assignment of colliders to bodies, rebuilt bodies.
    void syncStructure();
    // Structure, then settings and poses from the scene, as before a step.
    void syncAll(float dt);
    // Structure and poses only: what a ray cast needs to see the scene as it is now.
    void syncForQuery();
    void rebuildShape(ColliderRec& r);
    void assignColliders();
    void rebuildBody(BodyRec& b);
    void applySettings(BodyRec& b, float dt);
    void syncPose(BodyRec& b);
    void writeBack(BodyRec& b);
    btTransform targetTransform(const BodyRec& b) const;
    int objectLayer(const GameObject& g) const;
    const Rigidbody* familyOf(const GameObject& g) const;
    ColliderRec* colliderAt(const BodyRec& b, int childIndex) const;
    // The lone colliders of two bodies, the one registered first as `a`; false when one has none
    // or both are the same.
    bool lonePair(const BodyRec& b0, const BodyRec& b1, ColliderRec*& a, ColliderRec*& b) const;
    // Whether the lone colliders of two bodies touched after the last step.
    bool wereTouching(const BodyRec& b0, const BodyRec& b1) const;
    bool registered(const Ref<Collider>& ref, std::uint64_t serial) const;

    // ---- events
    void buildAndSendEvents();
};

}  // namespace engine
