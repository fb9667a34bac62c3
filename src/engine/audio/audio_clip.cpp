/*
 * Makes the two kinds of clip: one with only a length, and one whose length is worked out from its
 * samples. Bad input is logged and yields a usable silent clip, never a null pointer.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::silent(std::string name, float lengthSeconds, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    // The isfinite test is needed for NaN, which would pass the < 0 check.
    if (!std::isfinite(lengthSeconds) || lengthSeconds < 0) {
        logWarning("AudioClip '" + clip->name + "': bad length, using 0");
        lengthSeconds = 0;
    }
    clip->length = lengthSeconds;
    clip->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int sampleRate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (sampleRate <= 0) {
        logWarning("AudioClip '" + clip->name + "': bad sample rate " + std::to_string(sampleRate) +
                   ", the clip is silent");
        clip->sampleRate = 44100;
        return clip;
    }
    clip->sampleRate = sampleRate;
    // 22050 samples at 44100 give 0.5 seconds.
    clip->length = static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine
