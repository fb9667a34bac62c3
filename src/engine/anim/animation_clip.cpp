/*
 * Builds keyframed clips in code and finds the bones they name. The key and event builders insert
 * in time order, which the sampling code needs for its binary search and its held end keys. A new
 * rotation key also rebuilds that bone's spans, so sampling can skip the acos. Length does not
 * follow the keys by itself: fitLength belongs after the last key or event.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// Inserts keeping time order; a key at an existing time replaces it so re-keying is harmless.
template <class Key>
void insertKey(std::vector<Key>& keys, Key key) {
    // Times are compared exactly. With keys at 0 and 1, a key at 1 overwrites the second, while
    // one at 0.5 goes between them.
    auto it = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float v) { return k.time < v; });
    if (it != keys.end() && it->time == key.time)
        *it = key;
    else
        keys.insert(it, key);
}

}  // namespace

void BoneCurve::prepareRotations() {
    rotationSpans.clear();
    // Written as i + 1 < size because size() - 1 would wrap round when there are no keys. Three
    // keys give two spans, and span i joins keys i and i + 1, the index sampleRotation looks up.
    for (size_t i = 0; i + 1 < rotations.size(); ++i) {
        RotationSpan s;
        s.from = rotations[i].value;
        s.to = rotations[i + 1].value;
        // As glm::slerp decides it.
        s.shortTo = s.to;
        float cosTheta = glm::dot(s.from, s.to);
        // q and -q are the same rotation, so a negative dot means the far key lies the long way
        // round. Only shortTo is flipped; s.to keeps the key's own bits, which sampleRotation
        // compares.
        if (cosTheta < 0.0f) {
            s.shortTo = -s.to;
            cosTheta = -cosTheta;
        }
        // Nearly equal keys have a sine close to 0, which sampling would divide by; such spans are
        // left to glm::slerp.
        s.linear = cosTheta > 1.0f - glm::epsilon<float>();
        if (!s.linear) {
            s.angle = glm::acos(cosTheta);
            s.sinAngle = glm::sin(s.angle);
        }
        rotationSpans.push_back(s);
    }
}

AnimationClip& AnimationClip::rotationKey(const std::string& bone, float time, const glm::vec3& eulerDegrees) {
    return rotationKey(bone, time, Transform::fromEuler(eulerDegrees));
}

AnimationClip& AnimationClip::rotationKey(const std::string& bone, float time, const glm::quat& rotation) {
    BoneCurve& c = curves[bone];
    insertKey(c.rotations, RotationKey{time, glm::normalize(rotation)});
    c.prepareRotations();
    return *this;
}

AnimationClip& AnimationClip::positionKey(const std::string& bone, float time, const glm::vec3& localPosition) {
    insertKey(curves[bone].positions, PositionKey{time, localPosition});
    return *this;
}

AnimationClip& AnimationClip::event(float time, std::string functionName, std::string stringParameter) {
    AnimationEvent e{time, std::move(functionName), std::move(stringParameter)};
    // After the events at the same time: equal times fire in the order they were added.
    auto it = std::upper_bound(events.begin(), events.end(), time,
                               [](float v, const AnimationEvent& k) { return v < k.time; });
    events.insert(it, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::fitLength() {
    // Starting from the current length means it never shrinks: with length 1, a last key at 0.4
    // leaves 1, and one at 2.5 gives 2.5.
    float end = length;
    for (const auto& [bone, c] : curves) {
        if (!c.positions.empty()) end = std::max(end, c.positions.back().time);
        if (!c.rotations.empty()) end = std::max(end, c.rotations.back().time);
    }
    if (!events.empty()) end = std::max(end, events.back().time);
    length = end;
    return *this;
}

const BoneCurve* AnimationClip::curve(const std::string& bone) const {
    auto it = curves.find(bone);
    return it == curves.end() ? nullptr : &it->second;
}

Transform* findBone(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root.transform();
    for (Transform* c : root.transform().children()) {
        if (Transform* t = findBone(c->gameObject(), name)) return t;
    }
    return nullptr;
}

}  // namespace engine
