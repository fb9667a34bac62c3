#include "engine/anim/animation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Enough wraps for any sane frame; beyond it a looping clip skips ahead without events so a
// tiny clip length cannot stall the frame.
constexpr int kMaxWrapsPerPass = 64;
}  // namespace

// ---------------------------------------------------------------- AnimationState

AnimationState::AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
    : name_(std::move(name)), clip_(std::move(clip)) {
    wrapMode = clip_->wrapMode;
}

void AnimationState::setTime(float t) {
    time_ = std::isfinite(t) && t > 0 ? t : 0.0f;
    fresh_ = false;
    ++epoch_;
}

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0 ? time_ / len : 0.0f;
}

void AnimationState::setNormalizedTime(float n) { setTime(n * length()); }

// ---------------------------------------------------------------- Animation

Animation::Animation() = default;
Animation::~Animation() = default;

std::string Animation::ownerName() const { return gameObject().name(); }

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, const std::string& name) {
    if (!clip) {
        logWarning("Animation on '" + ownerName() + "': addClip without a clip ignored");
        return;
    }
    const std::string key = name.empty() ? clip->name : name;
    if (AnimationState* existing = findState(key)) {
        // Replace the clip in place: states are never freed while the component lives, so a
        // pointer from state() (or an event handler mid-pass) stays valid.
        existing->clip_ = std::move(clip);
        existing->wrapMode = existing->clip_->wrapMode;
        existing->boundClip_ = nullptr;
        existing->time_ = std::min(existing->time_, existing->length());
        ++existing->epoch_;
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(key, std::move(clip)));
    stateNames_.push_back({nameHead(key), key.size(), states_.back().get()});
    if (stateNames_.size() * 2 > nameTable_.size()) {
        // Kept at most half full, so that a search meets an empty place soon.
        nameTable_.assign(std::max<size_t>(16, nameTable_.size() * 2), 0);
        for (size_t i = 0; i < stateNames_.size(); ++i) placeName(i);
    } else {
        placeName(stateNames_.size() - 1);
    }
}

size_t Animation::nameIndex(std::uint64_t head, std::size_t size) const {
    std::uint64_t h = (head ^ (std::uint64_t{size} << 56)) * 0x9e3779b97f4a7c15ull;
    return static_cast<size_t>(h >> 32) & (nameTable_.size() - 1);
}

void Animation::placeName(size_t i) {
    const StateName& n = stateNames_[i];
    size_t at = nameIndex(n.head, n.size);
    while (nameTable_[at] != 0) at = (at + 1) & (nameTable_.size() - 1);
    nameTable_[at] = static_cast<std::uint32_t>(i + 1);
}

std::uint64_t Animation::nameHead(std::string_view name) {
    // The first bytes, the first one lowest. A long name is one load; a short one is put together
    // in a register (copied through memory, the load would wait for the bytes to land).
    std::uint64_t head = 0;
    if (std::endian::native == std::endian::little && name.size() >= sizeof(head)) {
        std::memcpy(&head, name.data(), sizeof(head));
        return head;
    }
    const size_t n = std::min(name.size(), sizeof(head));
    for (size_t i = 0; i < n; ++i) head |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return head;
}

AnimationState* Animation::findState(std::string_view name) const {
    if (nameTable_.empty()) return nullptr;
    const std::uint64_t head = nameHead(name);
    // Names are unique (addClip replaces), so the one that fits is the answer.
    for (size_t at = nameIndex(head, name.size()); nameTable_[at] != 0; at = (at + 1) & (nameTable_.size() - 1)) {
        const StateName& n = stateNames_[nameTable_[at] - 1];
        // The head holds a name of up to its size whole; past that the rest is compared.
        if (n.head == head && n.size == name.size() &&
            (n.size <= sizeof(head) ||
             std::string_view(n.state->name_).substr(sizeof(head)) == name.substr(sizeof(head))))
            return n.state;
    }
    return nullptr;
}

AnimationState* Animation::state(const std::string& name) {
    AnimationState* s = findState(name);
    if (!s) logWarning("Animation on '" + ownerName() + "': no clip '" + name + "'");
    return s;
}

void Animation::startState(AnimationState& s) {
    // A clip that ran to its end starts over; one stopped or moved elsewhere resumes there.
    if (s.time_ >= s.length()) s.time_ = 0.0f;
    s.enabled = true;
    s.fresh_ = true;
    s.justFinished_ = false;
    ++s.epoch_;
}

void Animation::stopState(AnimationState& s) {
    s.enabled = false;
    s.time_ = 0.0f;
    s.weight = 0.0f;
    s.targetWeight_ = 0.0f;
    s.fadeRate_ = 0.0f;
    s.stopWhenFaded_ = false;
    s.fresh_ = false;
    s.justFinished_ = false;
    ++s.epoch_;
}

bool Animation::Play(const std::string& name) {
    AnimationState* s = findState(name);
    if (!s) {
        logWarning("Animation on '" + ownerName() + "': cannot play unknown clip '" + name + "'");
        return false;
    }
    for (const auto& other : states_) {
        if (other.get() != s && other->layer == s->layer && (other->enabled || other->justFinished_)) stopState(*other);
    }
    if (!s->enabled) startState(*s);
    s->weight = 1.0f;
    s->targetWeight_ = 1.0f;
    s->fadeRate_ = 0.0f;
    s->stopWhenFaded_ = false;
    return true;
}

bool Animation::CrossFade(const std::string& name, float fadeLength) {
    AnimationState* s = findState(name);
    if (!s) {
        logWarning("Animation on '" + ownerName() + "': cannot cross-fade to unknown clip '" + name + "'");
        return false;
    }
    if (!(fadeLength > 0)) return Play(name);
    if (!s->enabled) {
        startState(*s);
        s->weight = 0.0f;
    }
    // A fixed rate (the full range per fadeLength): game code cross-fades every frame, and a
    // rate taken from the remaining distance would then never arrive.
    const float rate = 1.0f / fadeLength;
    s->targetWeight_ = 1.0f;
    s->stopWhenFaded_ = false;
    s->fadeRate_ = s->weight < 1.0f ? rate : 0.0f;
    for (const auto& other : states_) {
        if (other.get() == s || other->layer != s->layer || !other->enabled) continue;
        other->targetWeight_ = 0.0f;
        other->stopWhenFaded_ = true;
        other->fadeRate_ = rate;
        if (other->weight <= 0.0f) stopState(*other);
    }
    return true;
}

void Animation::Stop() {
    for (const auto& s : states_) stopState(*s);
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = findState(name)) stopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = findState(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// ---------------------------------------------------------------- advancing

void Animation::advance(float scaledDt, float unscaledDt) {
    const float dt = std::max(0.0f, useUnscaledTime ? unscaledDt : scaledDt);

    // Fades first, so a clip faded out this pass neither fires events nor poses.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled || s.fadeRate_ <= 0.0f) continue;
        const float stepW = s.fadeRate_ * dt;
        if (s.weight < s.targetWeight_)
            s.weight = std::min(s.targetWeight_, s.weight + stepW);
        else
            s.weight = std::max(s.targetWeight_, s.weight - stepW);
        if (s.weight == s.targetWeight_) {
            s.fadeRate_ = 0.0f;
            if (s.targetWeight_ <= 0.0f && s.stopWhenFaded_) stopState(s);
        }
    }

    // Index loop: an event handler may add clips.
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (s.enabled) advanceState(s, dt);
    }

    const bool culled =
        cullingType == AnimationCulling::BasedOnRenderers && registeredWith_ && registeredWith_->headless();
    if (!culled) writePose(true);
    for (const auto& s : states_) {
        if (!s->justFinished_) continue;
        s->justFinished_ = false;
        s->weight = 0.0f;
    }
}

void Animation::advanceState(AnimationState& s, float dt) {
    const float step = dt * s.speed;
    if (step == 0.0f || !std::isfinite(step)) return;  // frozen: no time, no events
    const float len = s.length();
    // A handler that replaces the clip (addClip) moves the epoch, which ends this pass; fireEvents
    // holds the clip while handlers run.
    const std::uint64_t epoch = s.epoch_;

    if (step < 0.0f) {
        // Backwards play moves the time only; events fire going forward.
        float t = s.time_ + step;
        if (s.wrapMode == WrapMode::Loop && len > 0) {
            t = std::fmod(t, len);
            if (t < 0) t += len;
        } else if (t <= 0.0f) {
            t = 0.0f;
            if (s.wrapMode == WrapMode::Once) {
                s.time_ = t;
                s.enabled = false;
                s.justFinished_ = true;
                return;
            }
        }
        s.time_ = t;
        return;
    }

    bool inclusive = s.fresh_;
    s.fresh_ = false;
    float from = s.time_;
    float to = from + step;

    if (s.wrapMode == WrapMode::Loop) {
        if (len <= 0.0f) {
            s.time_ = 0.0f;
            return;
        }
        for (int wraps = 0;; ++wraps) {
            const float end = std::min(to, len);
            s.time_ = end;
            if (!fireEvents(s, from, end, inclusive) || s.epoch_ != epoch) return;
            if (to < len) {
                s.time_ = to;
                return;
            }
            to -= len;
            from = 0.0f;
            inclusive = true;
            if (wraps >= kMaxWrapsPerPass) {
                s.time_ = std::fmod(to, len);
                return;
            }
            s.time_ = 0.0f;
            if (to == 0.0f) {
                // Landed exactly on the loop point: the start-of-loop events belong to this pass.
                fireEvents(s, 0.0f, 0.0f, true);
                return;
            }
        }
    }

    // Once and ClampForever stop the time at the end.
    const float end = std::min(to, len);
    s.time_ = end;
    if (!fireEvents(s, from, end, inclusive) || s.epoch_ != epoch) return;
    if (to >= len && s.wrapMode == WrapMode::Once) {
        s.enabled = false;
        s.justFinished_ = true;  // posed at its last frame this pass, then dropped
    }
}

bool Animation::fireEvents(AnimationState& s, float from, float to, bool inclusiveFrom) {
    const std::uint64_t epoch = s.epoch_;
    // Collected first, in time order (ties in list order), so that the list may be unsorted.
    std::vector<const AnimationEvent*> due;
    for (const AnimationEvent& e : s.clip_->events) {
        if ((inclusiveFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(&e);
    }
    if (due.empty()) return true;
    // Held while handlers run: one may replace the clip with addClip. Only now, as copying a
    // shared pointer is not free and most passes cross no event.
    const std::shared_ptr<const AnimationClip> clip = s.clip_;
    std::stable_sort(due.begin(), due.end(),
                     [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    const Ref<Animation> self(this);
    for (const AnimationEvent* e : due) {
        const bool answered = gameObject().sendMessage(e->functionName, e->stringParameter);
        if (!answered &&
            std::find(silentEvents_.begin(), silentEvents_.end(), e->functionName) == silentEvents_.end()) {
            silentEvents_.push_back(e->functionName);
            logWarning("Animation on '" + ownerName() + "': event '" + e->functionName + "' of clip '" + s.name_ +
                       "' has no receiver");
        }
        // A handler played, stopped or moved this clip: the rest of this pass is void.
        if (!self.alive() || s.epoch_ != epoch || !s.enabled) return false;
    }
    return true;
}

// ---------------------------------------------------------------- pose

int Animation::slotFor(const std::string& bone) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        if (bones_[i].name == bone) return static_cast<int>(i);
    }
    BoneSlot slot;
    slot.name = bone;
    bones_.push_back(std::move(slot));
    return static_cast<int>(bones_.size()) - 1;
}

void Animation::bind(AnimationState& s) {
    if (s.boundClip_ == s.clip_.get()) return;
    s.slots_.clear();
    s.curves_.clear();
    for (const auto& [bone, curve] : s.clip_->curves) {
        s.slots_.push_back(slotFor(bone));
        s.curves_.push_back(&curve);
    }
    s.boundClip_ = s.clip_.get();
}

inline Transform* Animation::resolve(BoneSlot& slot) {
    if (GameObject* g = slot.object.get()) return &g->transform();
    return resolveAgain(slot);
}

Transform* Animation::resolveAgain(BoneSlot& slot) {
    Transform* t = findBone(gameObject(), slot.name);
    if (t) {
        slot.object = Ref<GameObject>(&t->gameObject());
        slot.missingLogged = false;
        return t;
    }
    if (!slot.missingLogged) {
        slot.missingLogged = true;
        logWarning("Animation on '" + ownerName() + "': no bone '" + slot.name + "'");
    }
    return nullptr;
}

void Animation::samplePose() { writePose(false); }

void Animation::writePose(bool includeFinished) {
    poseScratch_.clear();
    for (const auto& s : states_) {
        if ((s->enabled || (includeFinished && s->justFinished_)) && s->weight > 0.0f) poseScratch_.push_back(s.get());
    }
    if (poseScratch_.empty()) return;
    // Top layer first, equal layers in clip order. An insertion sort: a handful of clips, and no
    // buffer to allocate as std::stable_sort would on every pass.
    for (size_t i = 1; i < poseScratch_.size(); ++i) {
        AnimationState* s = poseScratch_[i];
        size_t j = i;
        for (; j > 0 && poseScratch_[j - 1]->layer < s->layer; --j) poseScratch_[j] = poseScratch_[j - 1];
        poseScratch_[j] = s;
    }
    for (AnimationState* s : poseScratch_) bind(*s);
    if (poseScratch_.size() == 1) {
        writeAlone(*poseScratch_.front());
        return;
    }
    for (BoneSlot& b : bones_) {
        b.positionWeight = b.rotationWeight = 0.0f;
        b.positionLeft = b.rotationLeft = 1.0f;
        b.positionLayer = b.rotationLayer = 0.0f;
        b.position = glm::vec3(0.0f);
        b.rotation = glm::quat(1, 0, 0, 0);
    }

    // Layer by layer from the top: a layer takes what weight it has (capped by what the layers
    // above left); weights within a layer share that in proportion.
    size_t first = 0;
    while (first < poseScratch_.size()) {
        size_t last = first;
        while (last < poseScratch_.size() && poseScratch_[last]->layer == poseScratch_[first]->layer) ++last;

        for (size_t k = first; k < last; ++k) {
            const AnimationState& s = *poseScratch_[k];
            for (size_t c = 0; c < s.curves_.size(); ++c) {
                const BoneCurve& curve = *s.curves_[c];
                BoneSlot& b = bones_[s.slots_[c]];
                if (curve.hasPosition()) b.positionLayer += s.weight;
                if (curve.hasRotation()) b.rotationLayer += s.weight;
            }
        }
        for (size_t k = first; k < last; ++k) {
            const AnimationState& s = *poseScratch_[k];
            const float t = s.time_;
            for (size_t c = 0; c < s.curves_.size(); ++c) {
                const BoneCurve& curve = *s.curves_[c];
                BoneSlot& b = bones_[s.slots_[c]];
                if (curve.hasPosition() && b.positionLeft > 0.0f) {
                    const float f = s.weight * std::min(b.positionLayer, b.positionLeft) / b.positionLayer;
                    b.position += f * curve.samplePosition(t);
                    b.positionWeight += f;
                }
                if (curve.hasRotation() && b.rotationLeft > 0.0f) {
                    const float f = s.weight * std::min(b.rotationLayer, b.rotationLeft) / b.rotationLayer;
                    const glm::quat q = curve.sampleRotation(t);
                    if (b.rotationWeight <= 0.0f)
                        b.rotation = q;
                    else
                        b.rotation = glm::slerp(b.rotation, q, f / (b.rotationWeight + f));
                    b.rotationWeight += f;
                }
            }
        }
        for (BoneSlot& b : bones_) {
            b.positionLeft -= std::min(b.positionLayer, b.positionLeft);
            b.rotationLeft -= std::min(b.rotationLayer, b.rotationLeft);
            b.positionLayer = b.rotationLayer = 0.0f;
        }
        first = last;
    }

    // Total weights below 1 are normalised: a clip fading in over nothing shows in full.
    for (BoneSlot& b : bones_) {
        if (b.positionWeight <= 0.0f && b.rotationWeight <= 0.0f) continue;
        Transform* t = resolve(b);
        if (!t) continue;
        if (b.positionWeight > 0.0f) t->setLocalPosition(b.position / b.positionWeight);
        if (b.rotationWeight > 0.0f) t->setLocalRotation(b.rotation);
    }
}

void Animation::writeAlone(const AnimationState& s) {
    // The blend below with one clip, its sums started from nothing and no layer above: the same
    // operations, without the passes over every bone. A clip names each bone once.
    const float w = s.weight;
    const float t = s.time_;
    for (size_t c = 0; c < s.curves_.size(); ++c) {
        const BoneCurve& curve = *s.curves_[c];
        glm::vec3 position(0.0f);
        float positionWeight = 0.0f;
        if (curve.hasPosition()) {
            const float layerSum = 0.0f + w;
            const float f = w * std::min(layerSum, 1.0f) / layerSum;
            position += f * curve.samplePosition(t);
            positionWeight += f;
        }
        glm::quat rotation(1, 0, 0, 0);
        float rotationWeight = 0.0f;
        if (curve.hasRotation()) {
            const float layerSum = 0.0f + w;
            const float f = w * std::min(layerSum, 1.0f) / layerSum;
            rotation = curve.sampleRotation(t);
            rotationWeight += f;
        }
        if (positionWeight <= 0.0f && rotationWeight <= 0.0f) continue;
        Transform* tr = resolve(bones_[s.slots_[c]]);
        if (!tr) continue;
        if (positionWeight > 0.0f) tr->setLocalPosition(position / positionWeight);
        if (rotationWeight > 0.0f) tr->setLocalRotation(rotation);
    }
}

// ---------------------------------------------------------------- lifecycle

void Animation::Awake() {}

void Animation::OnEnable() {
    AnimationSystem* sys = world().system<AnimationSystem>();
    if (!sys) {
        if (!warnedNoSystem_) {
            warnedNoSystem_ = true;
            logWarning("Animation on '" + ownerName() + "': the world has no AnimationSystem; clips will not advance");
        }
        return;
    }
    sys->add(*this);
    registeredWith_ = sys;
}

void Animation::Start() {
    if (playAutomatically && !defaultClip.empty() && !isPlaying()) Play(defaultClip);
}

void Animation::OnDisable() {
    if (registeredWith_) registeredWith_->remove(*this);
    registeredWith_ = nullptr;
}

void Animation::OnDestroy() { OnDisable(); }

// ---------------------------------------------------------------- AnimationSystem

void AnimationSystem::add(Animation& a) {
    const Ref<Animation> r(&a);
    if (std::find(animations_.begin(), animations_.end(), r) == animations_.end()) animations_.push_back(r);
}

void AnimationSystem::remove(Animation& a) {
    const Ref<Animation> r(&a);
    animations_.erase(std::remove(animations_.begin(), animations_.end(), r), animations_.end());
}

void AnimationSystem::animate(World& world, float dt) {
    const float unscaled = world.time().unscaledDeltaTime;
    // A copy: handlers may enable, disable or add animations while we go.
    scratch_ = animations_;
    for (const Ref<Animation>& r : scratch_) {
        Animation* a = r.get();
        if (a && a->isActiveAndEnabled()) a->advance(dt, unscaled);
    }
    animations_.erase(
        std::remove_if(animations_.begin(), animations_.end(), [](const Ref<Animation>& r) { return !r.alive(); }),
        animations_.end());
}

}  // namespace engine
