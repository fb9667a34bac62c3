#pragma once
// Keyframed clips: per-bone local position and rotation curves, keyed by bone name, plus timed
// events that call a named message on the animated object. All our clips are built in code.
#include <algorithm>
#include <cstring>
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

// ---- sampling, here so that the pose pass inlines it: a quaternion handed back from a call
// comes back in two halves through memory, which costs more than the slerp around it.

namespace anim_detail {

// Where t falls among the keys (sorted, at least one): the end key that holds when t is at or
// outside the ends, else the key before t and how far t is on the way to the next.
template <class Key>
struct KeySpan {
    const Key* hold = nullptr;
    size_t before = 0;
    float u = 0.0f;
};

template <class Key>
KeySpan<Key> spanBetween(const std::vector<Key>& keys, float t);

// Held ends first, inline: a curve often sits before its first key or after its last.
template <class Key>
inline KeySpan<Key> spanAt(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return {&keys.front()};
    if (t >= keys.back().time) return {&keys.back()};
    return spanBetween(keys, t);
}

template <class Key>
KeySpan<Key> spanBetween(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const size_t i = it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
    const float span = keys[i + 1].time - keys[i].time;
    return {nullptr, i, span > 0 ? (t - keys[i].time) / span : 0.0f};
}

inline bool sameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof(glm::quat)) == 0; }

}  // namespace anim_detail

inline glm::vec3 BoneCurve::samplePosition(float t) const {
    if (positions.empty()) return glm::vec3(0.0f);
    const anim_detail::KeySpan<PositionKey> k = anim_detail::spanAt(positions, t);
    if (k.hold) return k.hold->value;
    return glm::mix(positions[k.before].value, positions[k.before + 1].value, k.u);
}

inline glm::quat BoneCurve::sampleRotation(float t) const {
    if (rotations.empty()) return glm::quat(1, 0, 0, 0);
    const anim_detail::KeySpan<RotationKey> k = anim_detail::spanAt(rotations, t);
    if (k.hold) return k.hold->value;
    const glm::quat& a = rotations[k.before].value;
    const glm::quat& b = rotations[k.before + 1].value;
    const float u = k.u;
    if (k.before < rotationSpans.size()) {
        const RotationSpan& s = rotationSpans[k.before];
        if (!s.linear && anim_detail::sameBits(s.from, a) && anim_detail::sameBits(s.to, b)) {
            // glm::slerp's own arithmetic, with the acos and the sine of the angle done once.
            return glm::normalize((glm::sin((1.0f - u) * s.angle) * a + glm::sin(u * s.angle) * s.shortTo) /
                                  s.sinAngle);
        }
    }
    // glm::slerp takes the short way round.
    return glm::normalize(glm::slerp(a, b, u));
}

}  // namespace engine
