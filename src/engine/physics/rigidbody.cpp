/*
 * Connects a game object's rigidbody settings and calls to its simulated Bullet body. Enabling
 * registers the component with its world's physics service; disabling, destroying or deleting it
 * unregisters it. Velocity, force and sleep calls first go through liveBody, which applies waiting
 * structural changes so that they act on an up-to-date body. While no body exists, velocities
 * collect in the pending fields. Position and rotation go through the object's transform instead,
 * and reach Bullet at the next sync.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// The simulated body, made now if changes are waiting; nullptr when there is none.
static BodyRec* liveBody(PhysicsWorld* physics, void* record) {
    auto* b = static_cast<BodyRec*>(record);
    if (!physics || !b) return nullptr;
    // Reading a velocity can therefore trigger a full structure sync. The body may still be out of
    // the world afterwards, so callers must handle nullptr.
    if (b->dirty || !b->inWorld) PhysicsWorld::Impl::of(*physics).syncStructure();
    return b->inWorld ? b : nullptr;
}

Rigidbody::~Rigidbody() {
    if (physics_) physics_->impl_->removeRigidbody(*this);
}

void Rigidbody::OnEnable() {
    // Already registered: a repeated enable must not add the body twice.
    if (physics_) return;
    PhysicsWorld* pw = PhysicsWorld::of(world());
    if (!pw) {
        warnNoPhysics(world(), ("a rigidbody on \"" + gameObject().name() + "\"").c_str());
        return;
    }
    pw->impl_->addRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->impl_->removeRigidbody(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->impl_->removeRigidbody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    BodyRec* b = liveBody(physics_, body_);
    return b ? toGlm(b->bt->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!finite(v)) {
        logWarning("Physics: rigidbody on \"" + gameObject().name() + "\": velocity must be finite; unchanged");
        return;
    }
    BodyRec* b = liveBody(physics_, body_);
    if (!b) {
        pendingVelocity_ = v;
        return;
    }
    if (!b->isDynamic()) return;  // a kinematic body's velocity comes from its moves
    b->bt->setLinearVelocity(toBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect. Setting zero lets a sleeping body sleep on.
    if (v != glm::vec3(0.0f)) b->bt->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    BodyRec* b = liveBody(physics_, body_);
    return b ? toGlm(b->bt->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!finite(w)) {
        logWarning("Physics: rigidbody on \"" + gameObject().name() + "\": angular velocity must be finite; unchanged");
        return;
    }
    BodyRec* b = liveBody(physics_, body_);
    if (!b) {
        pendingAngularVelocity_ = w;
        return;
    }
    if (!b->isDynamic()) return;
    b->bt->setAngularVelocity(toBt(w));
    if (w != glm::vec3(0.0f)) b->bt->activate(true);
}

void Rigidbody::setKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    // Without a record, the stored flag is enough.
    if (physics_ && body_) physics_->impl_->invalidate(*static_cast<BodyRec*>(body_));
}

void Rigidbody::setContinuousCollision(bool on) { continuousCollision_ = on; }

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (!finite(force)) {
        logWarning("Physics: rigidbody on \"" + gameObject().name() + "\": force must be finite; ignored");
        return;
    }
    BodyRec* b = liveBody(physics_, body_);
    if (!b) {
        // No body yet: instant changes wait for it; a continuous force has nothing to act on.
        const float m = mass > 0.0f && std::isfinite(mass) ? mass : 1.0f;
        // The mass is read now, so changing it later does not rescale this: impulse 4 at mass 2
        // adds 2 to the velocity. A zero, negative or non-finite mass counts as 1.
        if (mode == ForceMode::Impulse) pendingVelocity_ += force / m;
        if (mode == ForceMode::VelocityChange) pendingVelocity_ += force;
        return;
    }
    if (!b->isDynamic()) return;
    btRigidBody& body = *b->bt;
    switch (mode) {
        // Forces add up in Bullet until the step consumes them, and act through the centre of
        // mass, so they cause no spin.
        case ForceMode::Force: body.applyCentralForce(toBt(force)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(toBt(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + toBt(force)); break;
    }
    // A sleeping body is not integrated, so the push would be lost without waking it. Even a zero
    // force wakes it, unlike setVelocity with zero.
    body.activate(true);
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

// The next sync sees the transform moved: a dynamic body is teleported, a kinematic one follows.
void Rigidbody::movePosition(const glm::vec3& worldPosition) {
    if (!finite(worldPosition)) {
        logWarning("Physics: rigidbody on \"" + gameObject().name() + "\": position must be finite; unchanged");
        return;
    }
    transform().setPosition(worldPosition);
}

void Rigidbody::moveRotation(const glm::quat& worldRotation) {
    // One check on the sum is enough, since a NaN or infinity in any component makes it
    // non-finite. A near-zero quaternion has no direction to normalise.
    if (!std::isfinite(worldRotation.x + worldRotation.y + worldRotation.z + worldRotation.w) ||
        glm::length(worldRotation) < 1e-6f) {
        logWarning("Physics: rigidbody on \"" + gameObject().name() + "\": rotation is not usable; unchanged");
        return;
    }
    transform().setRotation(worldRotation);
}

bool Rigidbody::sleeping() const {
    BodyRec* b = liveBody(physics_, body_);
    // No body, or a kinematic one, reports as awake.
    return b && b->isDynamic() && !b->bt->isActive();
}

void Rigidbody::wakeUp() {
    if (BodyRec* b = liveBody(physics_, body_)) b->bt->activate(true);
}

}  // namespace engine
