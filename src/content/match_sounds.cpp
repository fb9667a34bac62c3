/*
 * Makes the match's sounds from sine waves and noise, as float samples at one shared rate. Three
 * generators each fill a vector, makeAll wraps the results as audio clips under their names, and
 * clip() looks names up in that map. The whole map is built on the first call to clip() and then
 * kept, so later calls share the same clip objects.
 */
#include "content/match_sounds.h"

#include <cmath>
#include <map>
#include <numbers>
#include <vector>

#include "engine/core/log.h"

namespace {

constexpr int kRate = 22050;

// A fixed-seed noise source: the sounds are the same every run.
struct Noise {
    // Xorshift state. A seed must not be zero: zero maps to itself, and next() would then answer
    // -1 for ever.
    std::uint32_t s = 0x9e3779b9u;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Maps the 32-bit range onto -1..1: s = 2147483648 gives 0.
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> tone(float seconds, float freq, float warble, float level) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Rises over the first 25 ms (1/40 s) and falls over the last 50 ms (1/20 s), so neither
        // end starts or stops with a click.
        const float env = std::min(1.0f, t * 40.0f) * std::min(1.0f, (seconds - t) * 20.0f);
        const float f = freq + warble * std::sin(twoPi * 30.0f * t);
        out[i] = level * env * std::sin(twoPi * f * t);
    }
    return out;
}

// Low-passed noise swelling and fading: a crowd roar or cheer.
std::vector<float> crowd(float seconds, float smoothing, float level, bool swell, std::uint32_t seed) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    Noise n{seed};
    float y = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // One-pole low-pass: y moves only a fraction of the way to each new value, so a smaller
        // smoothing gives a duller, quieter roar.
        y += smoothing * (n.next() - y);
        // The swell is half a sine wave: silent at both ends, full at the middle. Without it the
        // level stays constant.
        const float env = swell ? std::sin(std::numbers::pi_v<float> * t / seconds) : 1.0f;
        out[i] = level * env * y;
    }
    return out;
}

std::vector<float> thump(float seconds, float freq, float level) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    Noise n;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Falls to about a third every 40 ms; after 0.25 s it is near 0.002.
        const float env = std::exp(-t * 25.0f);
        out[i] = level * env * (0.7f * std::sin(2.0f * std::numbers::pi_v<float> * freq * t) + 0.3f * n.next());
    }
    return out;
}

std::map<std::string, std::shared_ptr<const engine::AudioClip>> makeAll() {
    std::map<std::string, std::shared_ptr<const engine::AudioClip>> m;
    auto add = [&m](const std::string& name, std::vector<float> samples) {
        m[name] = engine::AudioClip::fromSamples(name, std::move(samples), kRate);
    };
    add("whistle", tone(0.6f, 2800.0f, 120.0f, 0.4f));
    add("crowd", crowd(3.0f, 0.08f, 0.25f, false, 11));
    add("crowd_quick", crowd(3.0f, 0.12f, 0.3f, false, 23));
    add("goal_1", crowd(1.5f, 0.2f, 0.5f, true, 31));
    add("goal_2", crowd(1.8f, 0.15f, 0.5f, true, 37));
    add("goal_3", crowd(1.2f, 0.25f, 0.5f, true, 41));
    add("tackle", thump(0.25f, 90.0f, 0.6f));
    add("board", thump(0.3f, 160.0f, 0.5f));
    return m;
}

}  // namespace

namespace match_sounds {

std::shared_ptr<const engine::AudioClip> clip(const std::string& name) {
    static const auto all = makeAll();
    auto it = all.find(name);
    if (it != all.end()) return it->second;
    engine::logWarning("Match sounds: no sound named '" + name + "'; using silence");
    // The miss is not stored, so each call with an unknown name logs again and makes a new clip.
    return engine::AudioClip::silent(name, 0.1f, kRate);
}

}  // namespace match_sounds
