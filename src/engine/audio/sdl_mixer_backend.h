#pragma once
// The sound device: AudioBackend on SDL2_mixer (44.1 kHz, stereo, a buffer of about 23 ms, 32
// mixing channels, unless asked otherwise). Each source gets a channel for its main clip and one
// per one-shot; clips become mixer chunks in the device's format on first use and stay cached.
// Machines without a sound device get the silent NullAudioBackend from openAudioBackend(), with
// one log line: the game never stops for sound.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// What the mixer is asked to run at. The device may settle on another rate or speaker count;
// clips are converted to whatever it gives.
struct MixerFormat {
    int frequency = 44100;
    int speakers = 2;
};

class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 32;

    // Use open(); a backend is only made for a device that opened.
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // The device, or nullptr (with one log line saying why) when it cannot be opened.
    static std::unique_ptr<SdlMixerBackend> open(int channels = kChannels, MixerFormat format = {});

    void play(AudioSourceId source, const AudioClip& clip, bool loop, float volume, float startTime) override;
    void pause(AudioSourceId source) override;
    void stop(AudioSourceId source) override;
    void oneShot(AudioSourceId source, const AudioClip& clip, float volume) override;
    void setVolume(AudioSourceId source, float volume) override;
    void setMasterMute(bool muted) override;
    // Converted clips are kept for their next play; this drops the ones no channel plays or
    // holds paused (the menu's music once the match has begun).
    void releaseUnused() override;

    // Channels of the source that are sounding now (main clip and one-shots).
    int soundingChannels(AudioSourceId source) const;
    size_t cachedClips() const;
    int channelCount() const;

private:
    SdlMixerBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The SDL_mixer device when there is one, else a NullAudioBackend (one log line).
std::unique_ptr<AudioBackend> openAudioBackend();

}  // namespace engine
