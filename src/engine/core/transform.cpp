/*
 * Stores local pose values and derives world values from them on demand, each getter filling its
 * own cache bit after asking the parent for the value it needs. World setters convert into the
 * parent's space and store a local value, so the local values stay the single source. Every local
 * write ends in changed(), which drops caches and takes a new stamp from a clock shared by all
 * transforms. Re-parenting also advances a second clock and tells the owning object.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {
// Grow on every pose change and every re-parenting of any transform; only compared, never reset.
std::uint64_t gPoseClock = 1;
std::uint64_t gHierarchyClock = 1;
}  // namespace

// The fresh stamp makes a new transform look changed to a reader that noted the clock earlier.
Transform::Transform(GameObject& owner) : owner_(owner), poseStamp_(++gPoseClock) {}

std::uint64_t Transform::poseStampNow() { return gPoseClock; }
std::uint64_t Transform::hierarchyStampNow() { return gHierarchyClock; }

void Transform::changed() {
    // Once a transform has no cached value, neither has anything below it (see valid_); its
    // stamp was taken when it lost them, after whoever last read its pose.
    if (valid_ == 0) return;
    valid_ = 0;
    poseStamp_ = ++gPoseClock;
    // The recursion stops by itself at children that hold no cached value.
    for (Transform* c : children_) c->changed();
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first: z, then x, then y.
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    // Inverse of fromEuler (y * x * z order); angles in [0, 360).
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] is row 1 of column 2 = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // Rounding can land just under a full turn: -0.0001 becomes 359.9999 and then 0.
        if (w >= 359.9995f) w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::setLocalEulerAngles(const glm::vec3& degrees) { assignLocal(localRotation_, fromEuler(degrees)); }
glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }

glm::mat4 Transform::localToWorldMatrix() const {
    if (!(valid_ & kMatrix)) {
        // A point is scaled first, then rotated, then moved.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        valid_ |= kMatrix;
    }
    return worldMatrix_;
}
glm::mat4 Transform::worldToLocalMatrix() const {
    if (!(valid_ & kInverse)) {
        // Going through localToWorldMatrix() sets kMatrix as well, here and up the chain.
        inverseMatrix_ = glm::inverse(localToWorldMatrix());
        valid_ |= kInverse;
    }
    return inverseMatrix_;
}

glm::vec3 Transform::position() const {
    if (!(valid_ & kPosition)) {
        // TransformPoint caches the parent's matrix, which keeps the rule that a cached child has
        // a cached parent; changed() relies on it to stop early.
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        valid_ |= kPosition;
    }
    return worldPosition_;
}
glm::quat Transform::rotation() const {
    if (!(valid_ & kRotation)) {
        worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
        valid_ |= kRotation;
    }
    return worldRotation_;
}
glm::vec3 Transform::lossyScale() const {
    if (!(valid_ & kScale)) {
        // A product per axis: parent (2, 1, 1) and local (3, 1, 1) give (6, 1, 1), whatever the
        // rotations.
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        valid_ |= kScale;
    }
    return worldScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    assignLocal(localPosition_, parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::setRotation(const glm::quat& q) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    assignLocal(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Uses rotation only; position and scale do not affect the result.
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at this position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 upHint = worldUp;
    // When dir is parallel to the up hint the cross product is close to zero and cannot be
    // normalised; looking straight up with the default hint uses +z instead.
    if (std::fabs(glm::dot(dir, glm::normalize(upHint))) > 0.9999f) upHint = glm::vec3(0, 0, 1);
    const glm::vec3 right = glm::normalize(glm::cross(upHint, dir));
    const glm::vec3 up = glm::cross(dir, right);
    glm::mat3 basis(right, up, dir);  // columns: x, y, z axes
    setRotation(glm::quat_cast(basis));
}

void Transform::Rotate(const glm::vec3& degrees) {
    // Multiplying on the right turns about the transform's own axes.
    assignLocal(localRotation_, glm::normalize(localRotation_ * fromEuler(degrees)));
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return;  // would make a cycle
    }
    // Read before parent_ changes, since afterwards these would answer for the new parent. Reading
    // also fills this transform's caches, so the changed() below cannot return early and does
    // reach the children.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    if (parent_) parent_->detachChild(this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    ++gHierarchyClock;
    changed();
    // Called once parent_ is set, as activity depends on the new parent chain.
    owner_.hierarchyChanged();
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 takes the world value to avoid dividing by zero.
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        changed();
    }
}

void Transform::detachChild(Transform* c) {
    children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Follows one name per level and commits to the first match: with two children named A, "A/B"
// searches only the first. An empty path gives null, and a trailing slash is ignored.
Transform* Transform::find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &ancestor) return true;
    }
    return false;
}

}  // namespace engine
