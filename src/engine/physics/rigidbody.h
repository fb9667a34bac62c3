#pragma once
// A simulated body. The colliders on the same object make its shape (one compound body); colliders
// on child objects without a rigidbody of their own follow their objects and report their contacts
// here as well.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode {
    Force,          // continuous force in newtons over the next step
    Impulse,        // instant change of momentum (velocity += impulse / mass)
    VelocityChange  // instant change of velocity, whatever the mass
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    // Plain settings, read at every step.
    float mass = 1.0f;
    bool useGravity = true;
    float drag = 0.0f;          // linear damping per second: v /= 1 + drag * dt
    float angularDrag = 0.05f;  // the same for spin
    bool freezeRotation = false;

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second around the world axes.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // A kinematic body is moved by its transform and pushes dynamic bodies; it feels no forces and
    // ignores velocity changes. Made dynamic again, it starts at rest.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool on);

    // Swept-sphere continuous collision, so a fast small body cannot pass through thin geometry.
    // Works for a body made of one collider (Bullet sweeps convex shapes only).
    void setContinuousCollision(bool on);
    bool continuousCollision() const { return continuousCollision_; }

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);

    // World position and rotation of the body (its object's transform after the last step).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Moves the body and its object there. A dynamic body keeps its velocity.
    void movePosition(const glm::vec3& worldPosition);
    void moveRotation(const glm::quat& worldRotation);

    bool sleeping() const;
    void wakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    void* body_ = nullptr;             // the physics world's record of this body
    bool kinematic_ = false;
    bool continuousCollision_ = false;
    // Kept while there is no simulated body yet, applied when it is made.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace engine
