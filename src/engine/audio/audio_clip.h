#pragma once
// A sound: mono float samples at a sample rate. Headless builds may carry no samples at all and
// only a length, which is all the playback bookkeeping needs.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    int sampleRate = 44100;
    std::vector<float> samples;  // mono; may be empty

    // A sample-less clip of the given length (headless sounds, tests).
    static std::shared_ptr<AudioClip> silent(std::string name, float lengthSeconds, int sampleRate = 44100);
    // A clip over the given samples; the length follows from the sample count (0 for a bad rate).
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples, int sampleRate);
};

}  // namespace engine
