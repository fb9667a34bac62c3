/*
 * Keeps the playback clock of each source and mirrors what happens to the audio backend. Attaching
 * gives a source its id and puts it on the system's list; animate then advances the listed sources
 * that are enabled, passes on volume changes and drops dead references. Clips and one-shots end by
 * their own length counted here, without asking the device.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// ---------------------------------------------------------------- AudioSource

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

AudioSystem* AudioSource::system() const { return world().system<AudioSystem>(); }

float AudioSource::effectiveVolume() const {
    // NaN has to be caught here, since std::clamp would hand it back unchanged.
    if (mute || !std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!clip) {
        logWarning("AudioSource on '" + gameObject().name() + "': Play without a clip");
        return;
    }
    // Play restarts, except that it resumes a paused clip.
    if (!paused_) time_ = 0.0f;
    playing_ = true;
    paused_ = false;
    AudioSystem* sys = system();
    if (!sys) {
        warnNoSystem();
        return;
    }
    // Must come before the backend call, because attach is what assigns id_.
    sys->attach(*this);
    sentVolume_ = effectiveVolume();
    sys->backend().play(id_, *clip, loop, sentVolume_, time_);
}

void AudioSource::Stop() {
    // Read before the state is cleared. It keeps a second Stop, such as OnDestroy after OnDisable,
    // from reaching the backend again.
    const bool wasSounding = playing_ || paused_ || !oneShots_.empty();
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
    oneShots_.clear();
    if (!wasSounding) return;
    // An id of 0 means the source was never attached, so the backend has not heard of it.
    if (AudioSystem* sys = system(); sys && id_ != 0) sys->backend().stop(id_);
}

void AudioSource::Pause() {
    // One-shots alone do not count as playing here, so a source with nothing else going is left as
    // it is.
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
    if (AudioSystem* sys = system(); sys && id_ != 0) sys->backend().pause(id_);
}

bool AudioSource::isPlaying() const { return playing_ || !oneShots_.empty(); }

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        logWarning("AudioSource on '" + gameObject().name() + "': PlayOneShot without a clip");
        return;
    }
    // Only the lower end is limited: a scale above 1 passes through and can lift the product above
    // 1.
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
    oneShots_.push_back(OneShot{oneShotClip, oneShotClip->length});
    AudioSystem* sys = system();
    if (!sys) {
        warnNoSystem();
        return;
    }
    sys->attach(*this);
    // The volume is fixed from the source's state at this moment: volume 0.5 with scale 0.5 sends
    // 0.25.
    sys->backend().oneShot(id_, *oneShotClip, effectiveVolume() * volumeScale);
}

void AudioSource::advance(float dt) {
    if (playing_ && clip) {
        time_ += dt;
        const float len = clip->length;
        if (time_ >= len) {
            if (loop && len > 0) {
                // Keeps the overshoot so loops don't drift: at length 2, time 1.9 plus a step of
                // 0.3 gives 2.2, which wraps to 0.2. It also copes with a step longer than the
                // whole clip.
                time_ = std::fmod(time_, len);
            } else if (loop) {
                time_ = 0.0f;  // an empty looping clip keeps "playing" silently
            } else {
                // The device runs out on its own; only the bookkeeping ends here.
                playing_ = false;
                time_ = 0.0f;
            }
        }
    } else if (playing_) {
        playing_ = false;  // the clip was taken away while playing
        time_ = 0.0f;
    }
    // Runs whatever the main clip does, so one-shots keep counting down while it is paused or
    // stopped.
    for (OneShot& s : oneShots_) s.remaining -= dt;
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.remaining <= 0; }),
        oneShots_.end());
}

void AudioSource::warnNoSystem() {
    if (warnedNoSystem_) return;
    warnedNoSystem_ = true;
    logWarning("AudioSource on '" + gameObject().name() + "': the world has no AudioSystem; nothing is heard");
}

void AudioSource::Awake() {}

void AudioSource::OnEnable() {
    if (AudioSystem* sys = system()) sys->attach(*this);
    // Re-enabling a source that starts by itself starts it again, as on its first frame.
    if (started() && playOnAwake && clip) Play();
}

void AudioSource::Start() {
    // The playing_ test spares a clip that was already started before the first frame, which a
    // second Play would rewind.
    if (playOnAwake && clip && !playing_) Play();
}

void AudioSource::OnDisable() {
    // A disabled source falls silent.
    Stop();
    // Detaching leaves id_ alone, so a source that is enabled again keeps its id.
    if (AudioSystem* sys = system()) sys->detach(*this);
}

void AudioSource::OnDestroy() {
    Stop();
    if (AudioSystem* sys = system()) sys->detach(*this);
}

// ---------------------------------------------------------------- AudioSystem

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    backend_->setMasterMute(muted_);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument becomes the silent backend, so backend_ can be used without null checks.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // Bring the new device up to date with what is sounding now.
    backend_->setMasterMute(muted_);
    for (const Ref<AudioSource>& r : sources_) {
        AudioSource* s = r.get();
        // Paused sources are skipped: their next Play sends the clip and the kept time to
        // whichever backend is current. One-shots under way are not sent again.
        if (!s || !s->playing_ || !s->clip) continue;
        s->sentVolume_ = s->effectiveVolume();
        backend_->play(s->id_, *s->clip, s->loop, s->sentVolume_, s->time_);
    }
}

void AudioSystem::attach(AudioSource& s) {
    if (s.id_ == 0) s.id_ = nextId_++;
    const Ref<AudioSource> r(&s);
    // The search keeps each source on the list once; a duplicate would advance its clock twice per
    // frame.
    if (std::find(sources_.begin(), sources_.end(), r) == sources_.end()) sources_.push_back(r);
}

void AudioSystem::detach(AudioSource& s) {
    const Ref<AudioSource> r(&s);
    sources_.erase(std::remove(sources_.begin(), sources_.end(), r), sources_.end());
}

void AudioSystem::sceneLoaded(World&) { backend_->releaseUnused(); }

void AudioSystem::animate(World& world, float dt) {
    const float unscaled = world.time().unscaledDeltaTime;
    for (const Ref<AudioSource>& r : sources_) {
        AudioSource* s = r.get();
        if (!s || !s->isActiveAndEnabled()) continue;
        // A negative step counts as 0, so time never runs backwards.
        s->advance(std::max(0.0f, s->useScaledTime ? dt : unscaled));
        if (s->playing_ || !s->oneShots_.empty()) {
            // Volume and mute are compared each frame, not reported when set. Muting a source at
            // 0.8 sends one 0, then nothing more until the value changes.
            const float v = s->effectiveVolume();
            if (v != s->sentVolume_) {
                s->sentVolume_ = v;
                backend_->setVolume(s->id_, v);
            }
        }
    }
    // Removal waits until the loop is done, as erasing inside it would invalidate the iteration.
    sources_.erase(
        std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r.alive(); }),
        sources_.end());
}

}  // namespace engine
