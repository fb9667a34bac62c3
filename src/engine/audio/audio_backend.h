#pragma once
// Where the audio system sends what should be heard. The engine keeps all playback bookkeeping
// (times, looping, stops at the end) itself; a backend only mirrors the calls to a device.
// The default backend is silent; an SDL_mixer one plugs in here later.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace engine {

// Names one AudioSource for the backend for its whole life; never reused within a system.
using AudioSourceId = std::uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts (or restarts) the source's main clip from `startTime` seconds.
    virtual void play(AudioSourceId source, const AudioClip& clip, bool loop, float volume, float startTime) = 0;
    virtual void pause(AudioSourceId source) = 0;
    // Stops the main clip and any one-shots of the source.
    virtual void stop(AudioSourceId source) = 0;
    // A fire-and-forget sound mixed over whatever the source plays.
    virtual void oneShot(AudioSourceId source, const AudioClip& clip, float volume) = 0;
    // Effective volume of the source (0 when the source is muted).
    virtual void setVolume(AudioSourceId source, float volume) = 0;
    virtual void setMasterMute(bool muted) = 0;
    // Lets go of what the backend keeps of clips that nothing plays now (after a scene change;
    // a clip played again later is prepared again).
    virtual void releaseUnused() {}
};

class NullAudioBackend : public AudioBackend {
public:
    void play(AudioSourceId, const AudioClip&, bool, float, float) override {}
    void pause(AudioSourceId) override {}
    void stop(AudioSourceId) override {}
    void oneShot(AudioSourceId, const AudioClip&, float) override {}
    void setVolume(AudioSourceId, float) override {}
    void setMasterMute(bool) override {}
};

}  // namespace engine
