#pragma once
// A sound emitter on a scene object: one main clip (optionally looping) plus one-shots.
// Time runs on real (unscaled) time by default, so menus over a paused game keep their sound;
// set useScaledTime to follow the game clock instead. A non-looping clip stops when its time
// passes the clip length. Needs an AudioSystem in the world to advance and be heard.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;  // 0..1; values outside are clamped when sent
    bool playOnAwake = false;
    bool mute = false;
    bool useScaledTime = false;

    // Plays the main clip from the start (from the paused time after Pause). No clip: a log
    // line and nothing plays.
    void Play();
    // Stops the main clip and the one-shots; time goes back to 0.
    void Stop();
    // Holds the main clip at its time; Play resumes it.
    void Pause();
    // Main clip or a one-shot is sounding (a paused source is not playing).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Plays `oneShotClip` over the main clip without touching it. Null clip: a log line.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1.0f);
    // Seconds into the main clip.
    float time() const { return time_; }
    int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

    AudioSourceId id() const { return id_; }
    // The volume the backend hears: clamped volume, or 0 when muted.
    float effectiveVolume() const;

    void Awake() override;
    void OnEnable() override;
    // playOnAwake starts the clip here: fields are set after the component is added.
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float remaining = 0.0f;
    };
    AudioSystem* system() const;
    void advance(float dt);
    void warnNoSystem();

    AudioSourceId id_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::vector<OneShot> oneShots_;
    float sentVolume_ = -1.0f;  // last volume told to the backend
    bool warnedNoSystem_ = false;
};

// Advances every enabled AudioSource in the animate phase and forwards to the backend.
class AudioSystem : public EngineSystem {
public:
    // Null backend when none is given.
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // The game's sound setting: everything silent while muted (sources keep their bookkeeping).
    void setMuted(bool muted);
    bool muted() const { return muted_; }
    AudioBackend& backend() { return *backend_; }
    void setBackend(std::unique_ptr<AudioBackend> backend);
    size_t sourceCount() const { return sources_.size(); }

    void animate(World& world, float dt) override;
    // The old scene's sounds are let go by the backend.
    void sceneLoaded(World& world) override;

private:
    friend class AudioSource;
    // Gives the source its id on first use and tracks it while enabled.
    void attach(AudioSource& s);
    void detach(AudioSource& s);

    std::unique_ptr<AudioBackend> backend_;
    bool muted_ = false;
    AudioSourceId nextId_ = 1;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace engine
