#pragma once
// The clip player on an animated object: clips by name, play / cross-fade / stop, per-clip speed,
// settable normalised time, layers and timed events. Clip time advances in the animate phase.
//
// Events: when a playing clip's time crosses an event time going forward (an event at 0 included
// when the clip starts from 0, and again on each loop), the object gets
// sendMessage(functionName, stringParameter), in time order, once per crossing. A clip at speed 0
// fires nothing. Setting time / normalizedTime jumps without firing the events it skips.
// Handlers may Play, Stop or destroy during an event; one that stops, restarts or moves the
// clip ends that clip's events for the pass. An event nobody answers is logged once per name.
//
// Wrap: Once stops in the pass its time reaches the length (posed at the last frame, which then
// holds); ClampForever stays playing at the end; Loop wraps.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {

class AnimationSystem;

// Whether an Animation poses its bones when nothing is drawn.
enum class AnimationCulling {
    AlwaysAnimate,  // every pass
    // Not in a headless world (AnimationSystem::setHeadless): the clips still advance and fire
    // their events, the bones keep their last pose. For rigs that only the picture looks at:
    // nothing the rules read (a collider, a ball point, a replay) may sit on such a rig.
    BasedOnRenderers,
};

// Playback state of one clip on one Animation component.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    float length() const { return clip_->length; }

    float speed = 1.0f;   // 0 freezes the clip (and its events)
    float weight = 0.0f;  // blend weight; Play sets 1, CrossFade moves it over the fade
    int layer = 0;        // a higher layer plays over lower ones for the bones it animates
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing

    float time() const { return time_; }
    // Jumps without firing the events in between.
    void setTime(float t);
    // time / length (0 for a zero-length clip).
    float normalizedTime() const;
    void setNormalizedTime(float n);

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    // Cross-fade: weight moves toward targetWeight_ at fadeRate_ per second; the clip stops
    // when a fade-out reaches 0.
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;
    bool stopWhenFaded_ = false;
    // The next advance also fires events exactly at the current time (a fresh start).
    bool fresh_ = false;
    // Reached its end this pass (Once): still posed once, then dropped.
    bool justFinished_ = false;
    // Bumped whenever the clip is started, stopped, moved or replaced, so event firing notices
    // what a handler did.
    std::uint64_t epoch_ = 0;
    // Bone slots of the Animation for each curve of clip_, in curve order.
    const AnimationClip* boundClip_ = nullptr;
    std::vector<int> slots_;
    std::vector<const BoneCurve*> curves_;  // clip_'s curves in the same order, for the pose pass
};

class Animation : public Component {
public:
    Animation();
    ~Animation() override;

    // Adds a clip under its own name or `name` when given. The same name again replaces the clip
    // and keeps the state (and pointers to it). A null clip is logged and ignored.
    void addClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = {});
    bool hasClip(std::string_view name) const { return findState(name) != nullptr; }
    int clipCount() const { return static_cast<int>(states_.size()); }

    // Plays the clip in its layer at full weight and stops the others of that layer. A clip that
    // is already playing keeps its time; a stopped one starts where its time is (0 after Stop or
    // after running to its end). Unknown clip: one log line, false.
    // Pose blending: within a layer clips share by weight; a layer takes at most what the layers
    // above left, per bone. Weights that add up to less than 1 are normalised.
    bool Play(const std::string& name);
    // Fades the clip in and the others of its layer out over fadeLength seconds (weights move by
    // 1 / fadeLength per second, so calling it every frame is fine); faded-out clips stop.
    // fadeLength <= 0 is Play.
    // False (and a log line) for an unknown clip.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    // Stopping rewinds the clip to 0; the bones keep the last pose written.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // nullptr (and a log line) for an unknown clip.
    AnimationState* state(const std::string& name);
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

    // Clip played on the first frame when playAutomatically is set (empty: none).
    std::string defaultClip;
    bool playAutomatically = false;
    // Advance on real time (menus while the game is paused).
    bool useUnscaledTime = false;
    AnimationCulling cullingType = AnimationCulling::AlwaysAnimate;

    // One animate pass: advances the clips, fires events, writes the pose (unless culled).
    // Called by the AnimationSystem; tests may call it directly.
    void advance(float scaledDt, float unscaledDt);
    // Writes the blended pose of the current clip times to the bones (no time advance).
    void samplePose();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BoneSlot {
        std::string name;
        Ref<GameObject> object;
        bool missingLogged = false;
        // Blend accumulators of one pose pass.
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f, rotationWeight = 0.0f;
        float positionLeft = 1.0f, rotationLeft = 1.0f;    // weight the lower layers may still take
        float positionLayer = 0.0f, rotationLayer = 0.0f;  // weight sum of the current layer
    };

    // Game code asks for clips by name many times a frame: the names are kept packed for a quick
    // compare (the first bytes and the length), hashed on those, the full compare only for the one
    // that fits.
    struct StateName {
        std::uint64_t head;
        std::size_t size;
        AnimationState* state;
    };
    static std::uint64_t nameHead(std::string_view name);
    AnimationState* findState(std::string_view name) const;
    void startState(AnimationState& s);
    void stopState(AnimationState& s);
    void advanceState(AnimationState& s, float dt);
    // Fires the events of [from, to] (or (from, to] unless inclusiveFrom). False when a handler
    // changed the state, which ends this state's pass.
    bool fireEvents(AnimationState& s, float from, float to, bool inclusiveFrom);
    void bind(AnimationState& s);
    int slotFor(const std::string& bone);
    Transform* resolve(BoneSlot& slot);
    Transform* resolveAgain(BoneSlot& slot);  // the slow half of resolve: a search, a log line
    void writePose(bool includeFinished);
    void writeAlone(const AnimationState& s);
    std::string ownerName() const;

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<StateName> stateNames_;  // states_ in the same order
    // Open addressing over stateNames_: index + 1 by the hash of head and size, 0 for empty.
    std::vector<std::uint32_t> nameTable_;
    size_t nameIndex(std::uint64_t head, std::size_t size) const;
    void placeName(size_t i);
    std::vector<BoneSlot> bones_;
    std::vector<AnimationState*> poseScratch_;
    std::vector<std::string> silentEvents_;  // events nobody answered (logged once each)
    AnimationSystem* registeredWith_ = nullptr;
    bool warnedNoSystem_ = false;
};

// Advances every enabled Animation component in the animate phase.
class AnimationSystem : public EngineSystem {
public:
    void animate(World& world, float dt) override;
    size_t animationCount() const { return animations_.size(); }
    // A world that draws nothing: rigs culled BasedOnRenderers are not posed.
    void setHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

private:
    friend class Animation;
    void add(Animation& a);
    void remove(Animation& a);
    std::vector<Ref<Animation>> animations_;
    std::vector<Ref<Animation>> scratch_;
    bool headless_ = false;
};

}  // namespace engine
