#pragma once
// Position, rotation and scale of a scene object in a parent hierarchy.
// Axes: forward +z, right +x, up +y; a positive yaw turns +z toward +x. Angles in degrees.
//
// World values are cached: each is worked out from the parent's cached value with the same
// arithmetic as a walk up the chain would do, so caching changes no result. A change to a local
// value or the parent forgets the caches of the subtree.
#include <bit>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner);
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    // Setting the value a transform already has, bit for bit, is no change: its caches (and
    // those below it) stay, and so does its pose stamp. A held pose rewritten every frame by an
    // animation then costs nothing downstream.
    void setLocalPosition(const glm::vec3& p) { assignLocal(localPosition_, p); }
    void setLocalRotation(const glm::quat& q) { assignLocal(localRotation_, glm::normalize(q)); }
    void setLocalScale(const glm::vec3& s) { assignLocal(localScale_, s); }
    // Puts back a pose read earlier from localPosition() and localRotation(), bit for bit (no
    // renormalising), so that a pose taken away and restored leaves no trace (replays).
    void restoreLocal(const glm::vec3& position, const glm::quat& rotation) {
        const bool same = sameBits(localPosition_, position) && sameBits(localRotation_, rotation);
        localPosition_ = position;
        localRotation_ = rotation;
        if (!same) changed();
    }
    void setLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 localEulerAngles() const;

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& worldPosition);
    void setRotation(const glm::quat& worldRotation);
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Turns so that forward points at `target` (world), keeping `worldUp` up where possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    // Rotates by Euler degrees in local space (z, then x, then y).
    void Rotate(const glm::vec3& degrees);

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void setParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    // A direct child by name, or a path of names "A/B/C" below this transform (inactive included).
    Transform* find(std::string_view nameOrPath) const;
    bool isChildOf(const Transform& ancestor) const;

    // A stamp that grows whenever the world pose (position, rotation or scale) of this transform
    // may have changed, by its own change or an ancestor's. Compare with poseStampNow() taken when
    // the pose was last read: larger means read it again.
    std::uint64_t poseStamp() const { return poseStamp_; }
    static std::uint64_t poseStampNow();
    // Grows whenever any transform gets a new parent.
    static std::uint64_t hierarchyStampNow();

    // Euler helpers shared with the rest of the engine.
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);

private:
    friend class World;
    void detachChild(Transform* child);
    // The local values or the parent changed: forgets the world caches of this subtree.
    void changed();
    // Bits, not ==: 0 and -0 are equal yet give other results downstream. Compared a component
    // at a time, in registers: a value just worked out is not sent through memory to compare.
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        bool same = true;
        for (int i = 0; i < T::length(); ++i)
            same = same && std::bit_cast<std::uint32_t>(a[i]) == std::bit_cast<std::uint32_t>(b[i]);
        return same;
    }
    template <class T>
    void assignLocal(T& local, const T& value) {
        if (sameBits(local, value)) return;
        local = value;
        changed();
    }

    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kPosition = 4, kRotation = 8, kScale = 16 };

    // The fields read most (by every pose query, and for every collider and body before each
    // step and ray) come first and together; the matrices, read less, after them.
    GameObject& owner_;
    std::uint64_t poseStamp_ = 0;
    Transform* parent_ = nullptr;
    // Cached world values; a bit of valid_ says which are current. A cached value implies the
    // parent's value it was made from is cached too, so a subtree with no bit set has none below.
    mutable std::uint8_t valid_ = 0;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    std::vector<Transform*> children_;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 inverseMatrix_{1.0f};
};

}  // namespace engine
