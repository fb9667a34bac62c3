#pragma once
// Keyframed clips: per-bone local position and rotation curves, keyed by bone name, plus timed
// events that call a named message on the animated object. All our clips are built in code.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Transform;
class GameObject;

enum class WrapMode {
    Once,          // plays to the end, holds the last pose and stops
    Loop,          // wraps back to the start
    ClampForever,  // holds the last pose and keeps playing
};

struct PositionKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct RotationKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

// The part of a slerp between two neighbouring rotation keys that does not depend on the time:
// the far key turned to the short way round, and the angle between the keys and its sine. Kept
// with the keys it was made from, so a span that no longer matches its keys is not used.
struct RotationSpan {
    glm::quat from{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat to{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat shortTo{1.0f, 0.0f, 0.0f, 0.0f};
    bool linear = true;  // keys so close that slerp blends them linearly
    float angle = 0.0f;
    float sinAngle = 0.0f;
};

// The curves of one bone. Keys are kept sorted by time. Positions are optional (empty: the clip
// leaves the bone's position alone); rotations likewise.
struct BoneCurve {
    std::vector<PositionKey> positions;
    std::vector<RotationKey> rotations;
    // One per pair of neighbouring rotation keys, made by prepareRotations (the builder calls it).
    std::vector<RotationSpan> rotationSpans;

    bool hasPosition() const { return !positions.empty(); }
    bool hasRotation() const { return !rotations.empty(); }
    // Linear between keys, clamped to the first/last key outside them.
    glm::vec3 samplePosition(float t) const;
    // Slerp between keys, clamped to the first/last key outside them. Gives the same bits
    // whether or not the spans are prepared.
    glm::quat sampleRotation(float t) const;
    // Works out rotationSpans from the rotation keys.
    void prepareRotations();
};

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name, float length = 1.0f, WrapMode wrap = WrapMode::Once)
        : name(std::move(name)), length(length), wrapMode(wrap) {}

    std::string name;
    float length = 1.0f;  // seconds
    WrapMode wrapMode = WrapMode::Once;
    std::map<std::string, BoneCurve> curves;  // by bone name
    std::vector<AnimationEvent> events;       // kept sorted by time

    // ---- builder (each returns *this so keys can be chained)
    AnimationClip& rotationKey(const std::string& bone, float time, const glm::vec3& eulerDegrees);
    AnimationClip& rotationKey(const std::string& bone, float time, const glm::quat& rotation);
    AnimationClip& positionKey(const std::string& bone, float time, const glm::vec3& localPosition);
    AnimationClip& event(float time, std::string functionName, std::string stringParameter = {});
    // Grows the length to cover the latest key or event.
    AnimationClip& fitLength();

    const BoneCurve* curve(const std::string& bone) const;
};

// Depth-first search by name below (and including) root; nullptr when there is no such bone.
Transform* findBone(GameObject& root, const std::string& name);

}  // namespace engine
