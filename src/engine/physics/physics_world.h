#pragma once
// The physics service: one Bullet world per engine World, stepped once per fixed step.
//
// Each fixed step: colliders and rigidbodies added, removed or changed since the last step are
// applied; kinematic and rigidbody-less bodies are moved to their objects' transforms (and a dynamic
// body whose transform game code moved is teleported there); Bullet takes exactly one step of dt;
// dynamic bodies write their pose back to their transforms; then contact and trigger events are
// built from the contact manifolds (and the step's trigger distance queries, below) and delivered.
//
// Events: a collider pair "touches" while any manifold point between them is within 0.01 m. A pair
// of a trigger and a convex shape (sphere, capsule, box) keeps no contact points: it starts touching
// when the two shapes come within 0.01 m of each other, overlapping included, and lets go once they
// are more than 0.02 m apart, where Bullet would drop a contact point.
// Enter is sent when a pair starts touching, exit when it stops, to every component (enabled or
// not, so a script can switch itself on in response) of both colliders' objects, and of the
// nearest object above each that has a rigidbody. Within a step, exits go before enters, and of a
// pair the collider registered first hears first. A collider that is disabled, deactivated or
// destroyed leaves the world at once and its pairs are forgotten without exit events; events
// already queued that involve it are not delivered. Pairs involving an object already marked for
// destruction are not reported at all; an object destroyed by a callback hears nothing more.
// Every pair is reported, kinematic and rigidbody-less ones included (players moved by code
// touching each other), except two colliders that have never moved.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine_system.h"

namespace engine {

class World;
class GameObject;
class Collider;
class Rigidbody;
class Transform;

// What one side of a contact learns about the other side.
struct Collision {
    Collider* collider = nullptr;      // the OTHER collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's attached rigidbody, or nullptr
    glm::vec3 point{0.0f};   // first contact point (midway between the two surfaces); on exit, the last one seen
    glm::vec3 normal{0.0f};  // unit normal pointing from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // other body's velocity minus this body's, taken before the step
};

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

inline constexpr std::uint32_t kAllLayers = 0xffffffffu;

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics service of `world`, or nullptr when it has none.
    static PhysicsWorld* of(World& world);

    void fixedStep(World& world, float dt) override;

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);

    // Colliders on layers a and b (0..31) stop colliding and reporting to each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layerCollisionIgnored(int a, int b) const;

    // Nearest hit along the ray within maxDistance, among colliders whose layer bit is in
    // layerMask. Trigger colliders are skipped unless hitTriggers. `direction` need not be unit.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = kAllLayers, bool hitTriggers = false);
    // Every hit (one per collider, its nearest point), nearest first. Colliders on `ignored` or
    // below it are not tested at all (a sensor's own object, which the ray starts inside).
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers, bool hitTriggers = false,
                                       const Transform* ignored = nullptr);

    // Bodies in the Bullet world after the last sync (for tests and diagnostics).
    int bodyCount() const;
    // Collider pairs touching after the last step.
    int touchingPairCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
