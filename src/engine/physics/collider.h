#pragma once
// Collider shapes. Sizes are in the object's local units and scale with its world (lossy) scale.
// Changes to the public settings take effect at the next physics step.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/bounds.h"
#include "engine/core/component.h"

class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;   // reports enter/exit, never pushes anything
    glm::vec3 center{0.0f};   // offset of the shape in the object's local space
    float bounciness = 0.0f;  // 0..1; a contact bounces with the larger of the two
    float friction = 0.6f;    // a contact uses the mean of the two

    // The rigidbody on this object, else the nearest one on an ancestor (the body this collider
    // reports to); nullptr when there is none.
    Rigidbody* attachedRigidbody() const;
    // World bounds of the shape as last placed in the physics world (or as it would be now when the
    // collider is not in a physics world).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // What the shape is made from, so the physics world can tell when to rebuild it.
    struct ShapeParams {
        glm::vec3 values{0.0f};
        std::uint64_t version = 0;
        bool operator==(const ShapeParams&) const = default;
    };
    virtual ShapeParams shapeParams() const = 0;
    // A Bullet shape for this collider at the given world scale (centre not applied); nullptr when the
    // settings cannot make a shape (the collider then takes no part, with a log line).
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const = 0;
    // Triangle meshes and planes are always static in Bullet: they never join a dynamic body.
    virtual bool canBeDynamic() const { return true; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;  // set while registered
    void* record_ = nullptr;           // the physics world's record of this collider
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    ShapeParams shapeParams() const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
};

// Upright capsule (axis Y). height is tip to tip and includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    ShapeParams shapeParams() const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};  // full edge lengths
    ShapeParams shapeParams() const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
};

// Static triangle mesh (rings, boards). Triangles are index triples into the vertices.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;
    // Triangles with an index out of range and a trailing partial triple are dropped with a log line.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }

    ShapeParams shapeParams() const override;
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
    bool canBeDynamic() const override { return false; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    std::uint64_t version_ = 0;
};

// Infinite static plane through the object's position; its normal is the object's up. Everything
// below it counts as inside, so nothing falls through a floor, however fast.
class PlaneCollider : public Collider {
public:
    ShapeParams shapeParams() const override { return {}; }
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& lossyScale) const override;
    bool canBeDynamic() const override { return false; }
};

}  // namespace engine
