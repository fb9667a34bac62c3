/*
 * Ties collider components to the PhysicsWorld and builds their Bullet shapes from their own sizes
 * and the object's scale. OnEnable registers a collider; disabling, destroying or deleting it
 * removes it again, each only while physics_ is set. makeShape returns null after a warning when
 * the sizes cannot be used, and callers must cope with that. shapeParams packs the values a shape
 * depends on, with a version number standing in for a mesh's triangles.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_internal.h"

namespace engine {

using namespace physics_detail;

namespace {

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// NaN, infinity, zero and negative values all fail.
bool usable(float v) { return std::isfinite(v) && v > 0.0f; }

void logUnusable(const Collider& c, const char* kind, const std::string& what) {
    logWarning(std::string("Physics: ") + kind + " on \"" + c.gameObject().name() + "\": " + what +
               "; the collider takes no part until it is fixed");
}

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape : public btBvhTriangleMeshShape {
public:
    // Bullet's mesh shape keeps a pointer to the triangles rather than a copy, so they must live
    // as long as the shape. The base class is initialised before mesh_, so mesh.get() is read
    // before the move empties it.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

// ---------------------------------------------------------------- base

Collider::~Collider() {
    if (physics_) physics_->impl_->removeCollider(*this);
}

void Collider::OnEnable() {
    // Already registered, so enabling again must not add it twice.
    if (physics_) return;
    PhysicsWorld* pw = PhysicsWorld::of(world());
    if (!pw) {
        warnNoPhysics(world(), ("a collider on \"" + gameObject().name() + "\"").c_str());
        return;
    }
    pw->impl_->addCollider(*this);
}

void Collider::OnDisable() {
    if (physics_) physics_->impl_->removeCollider(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->impl_->removeCollider(*this);
}

// Starts at the collider's own object and climbs through the parents, so the nearest body wins. An
// inactive or disabled body is passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (rb && rb->isActiveAndEnabled()) return rb;
        }
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    btVector3 mn, mx;
    const auto* r = static_cast<const ColliderRec*>(record_);
    // The simulated pose is used only if the body is in the world and the shape is really part of
    // it, either as its lone shape or as a child with a valid index.
    if (r && r->body && r->body->inWorld && r->shape && (r->body->lone == r || r->childIndex >= 0)) {
        btTransform t = r->body->bt->getWorldTransform();
        // A child shape sits at an offset within the body, so that is added; a lone shape uses the
        // body's transform as it is.
        if (r->body->lone != r) t = t * btTransform(btQuaternion::getIdentity(), toBt(r->offset));
        r->shape->getAabb(t, mn, mx);
        return {toGlm(mn), toGlm(mx)};
    }
    // Not simulated (yet): where the shape would be now.
    const glm::vec3 scale = transform().lossyScale();
    const glm::vec3 pos = transform().position();
    const glm::quat rot = transform().rotation();
    auto shape = makeShape(scale);
    // With no usable shape the bounds shrink to the object's position.
    if (!shape) return {pos, pos};
    // The centre is scaled first and then rotated: a centre of (0, 1, 0) at scale 2 lies 2 units
    // along the object's own up axis.
    shape->getAabb(btTransform(toBt(rot), toBt(pos + rot * (center * scale))), mn, mx);
    return {toGlm(mn), toGlm(mx)};
}

// ---------------------------------------------------------------- shapes

Collider::ShapeParams SphereCollider::shapeParams() const { return {glm::vec3(radius, 0.0f, 0.0f), 0}; }

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(const glm::vec3& s) const {
    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale (1, 2, -3) gives
    // 1.5.
    const float r = radius * std::max(std::fabs(s.x), maxAbs(s.y, s.z));
    if (!usable(r)) {
        logUnusable(*this, "SphereCollider", "radius " + std::to_string(radius) + " at this scale is not usable");
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

Collider::ShapeParams CapsuleCollider::shapeParams() const { return {glm::vec3(radius, height, 0.0f), 0}; }

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(const glm::vec3& s) const {
    const float r = radius * maxAbs(s.x, s.z);
    const float h = height * std::fabs(s.y);
    if (!usable(r) || !std::isfinite(h)) {
        logUnusable(*this, "CapsuleCollider",
                    "radius " + std::to_string(radius) + ", height " + std::to_string(height) +
                        " at this scale are not usable");
        return nullptr;
    }
    // A height below the diameter leaves a sphere, as the caps alone already reach that far.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
}

Collider::ShapeParams BoxCollider::shapeParams() const { return {size, 0}; }

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(const glm::vec3& s) const {
    // Bullet takes half extents, and abs lets mirrored scales through. A box flat on one or two
    // axes is accepted; only one with no extent at all is refused.
    const glm::vec3 half = glm::abs(size * s) * 0.5f;
    if (!std::isfinite(half.x) || !std::isfinite(half.y) || !std::isfinite(half.z) ||
        half.x + half.y + half.z <= 0.0f) {
        logUnusable(*this, "BoxCollider", "its size at this scale is not usable");
        return nullptr;
    }
    return std::make_unique<btBoxShape>(toBt(half));
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    std::vector<std::uint32_t> kept;
    kept.reserve(indices.size());
    size_t dropped = 0;
    // Rounds down to whole triangles: 8 indices give 6, and the last 2 are reported as trailing.
    const size_t whole = indices.size() / 3 * 3;
    for (size_t i = 0; i < whole; i += 3) {
        const bool inRange =
            indices[i] < vertices.size() && indices[i + 1] < vertices.size() && indices[i + 2] < vertices.size();
        // inRange is tested first so that no vertex is read past the end. One NaN or infinity
        // among the nine coordinates makes the sum non-finite, so a single check covers them all.
        const bool finiteVerts =
            inRange &&
            std::isfinite(vertices[indices[i]].x + vertices[indices[i]].y + vertices[indices[i]].z +
                          vertices[indices[i + 1]].x + vertices[indices[i + 1]].y + vertices[indices[i + 1]].z +
                          vertices[indices[i + 2]].x + vertices[indices[i + 2]].y + vertices[indices[i + 2]].z);
        if (!finiteVerts) {
            ++dropped;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (dropped || whole != indices.size()) {
        logWarning("Physics: MeshCollider: dropped " + std::to_string(dropped) +
                   " triangle(s) with bad indices or vertices and " + std::to_string(indices.size() - whole) +
                   " trailing index(es)");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    // Goes up on every call, so shapeParams differs even when the new mesh has as many triangles
    // as the old one.
    ++version_;
}

Collider::ShapeParams MeshCollider::shapeParams() const { return {glm::vec3(0.0f), version_}; }

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& s) const {
    if (indices_.empty()) {
        logUnusable(*this, "MeshCollider", "it has no triangles");
        return nullptr;
    }
    // Asks for 32-bit indices and three-component vertices. The scale is multiplied into the
    // vertices below, so another scale needs a new shape.
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        mesh->addTriangle(toBt(vertices_[indices_[i]] * s), toBt(vertices_[indices_[i + 1]] * s),
                          toBt(vertices_[indices_[i + 2]] * s));
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// An endless plane through the local origin facing local +Y; scale makes no difference to it.
std::unique_ptr<btCollisionShape> PlaneCollider::makeShape(const glm::vec3&) const {
    return std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
}

}  // namespace engine
