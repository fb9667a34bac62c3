/*
 * Synthesises the game's sounds and menu music as sample buffers and keeps them as named clips. A
 * typical generator fills a buffer sample by sample from sines and seeded noise, shapes it with
 * pluck or gate, and ends with normalise to set its loudness. The menu tunes are mixed from note
 * lists and drums in the same way. SoundBank renders its whole set once in its constructor, and
 * get then looks clips up by name. The functions in `sounds` render single clips without a bank.
 * Filters, noise and phases carry state from sample to sample, so samples must be produced in
 * order.
 */
#include "content/sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(sounds::kSampleRate);

// Our own noise source: the same numbers on every machine and every run.
class Noise {
public:
    // A state of 0 would stay 0 through every shift and xor, so a zero seed is replaced.
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float next() {  // -1..1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t s_;
};

// One-pole filters, enough to colour noise.
struct LowPass {
    float a = 0.0f;
    float y = 0.0f;
    // `a` is the share of the gap to the input that is closed at each sample; a higher cutoff
    // brings it nearer to 1 and lets quicker changes through.
    explicit LowPass(float cutoffHz) : a(1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate)) {}
    float operator()(float x) { return y += a * (x - y); }
};
// Returns what the low pass leaves out, so it must also be called exactly once per sample.
struct HighPass {
    LowPass low;
    explicit HighPass(float cutoffHz) : low(cutoffHz) {}
    float operator()(float x) { return x - low(x); }
};

std::vector<float> buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f); }
float timeAt(size_t i) { return static_cast<float>(i) / kRate; }

// Attack, then exponential decay with the given time constant.
float pluck(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    // With attack 0.002 and decay 0.05 the level is 1 at 0.002 s and about 0.37 at 0.052 s. It
    // never quite reaches 0.
    return std::exp(-(t - attack) / decay);
}

// Rises over `attack`, holds, and falls to 0 over `release` at the end of `length`.
float gate(float t, float length, float attack, float release) {
    if (t < 0 || t > length) return 0;
    float g = 1.0f;
    if (t < attack) g = t / attack;
    // Taking the smaller value keeps the curve right when attack and release overlap. For the
    // whistle at 0.705 s this is (0.75 - 0.705) / 0.09 = 0.5.
    if (t > length - release) g = std::min(g, (length - t) / release);
    return g;
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0.0f;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer is left alone, which also avoids dividing by zero.
    if (m <= 0.0f) return;
    const float k = peak / m;
    for (float& v : s) v *= k;
}

// Makes the end flow into the start: the last `overlap` seconds are faded over the first ones
// and cut off, so a looping source has no click at the seam.
void makeLoop(std::vector<float>& s, float overlap) {
    // Capped at half the buffer, so the faded tail never overlaps the start it is mixed into.
    const size_t n = std::min(s.size() / 2, static_cast<size_t>(overlap * kRate));
    if (n == 0) return;
    const size_t body = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(n);
        // At i = 0 the weight is 0, so the first sample becomes s[body], the one that used to
        // follow the new last sample. That is what makes the seam continuous.
        s[i] = s[i] * w + s[body + i] * (1.0f - w);
    }
    s.resize(body);
}

std::vector<float> whistle() {
    auto s = buffer(0.75f);
    Noise noise(11);
    HighPass breath(3000.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The pea in the whistle makes the pitch and the loudness warble.
        const float trill = std::sin(2.0f * kPi * 28.0f * t);
        // The pitch moves between 2780 and 3020 Hz, so the phase is summed step by step. Computing
        // it as frequency times t would make it jump whenever the frequency changes.
        phase += 2.0f * kPi * (2900.0f + 120.0f * trill) / kRate;
        const float tone = std::sin(phase) * (0.75f + 0.25f * trill);
        s[i] = (tone + 0.15f * breath(noise.next())) * gate(t, 0.75f, 0.015f, 0.09f);
    }
    normalise(s, 0.7f);
    return s;
}

// Many voices at once: noise shaped to the range of voices, with slow swells.
std::vector<float> crowd(float seconds, std::uint32_t seed, float excitement) {
    // The extra half second is used up by makeLoop, which leaves a clip of `seconds` length.
    auto s = buffer(seconds + 0.5f);
    Noise noise(seed);
    LowPass low1(1800.0f), low2(1800.0f);
    HighPass high(250.0f);
    float swell = 0.0f;
    float shout = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The swells change slowly: working them out every 16 samples is plenty.
        if (i % 16 == 0) {
            // At excitement 1 the swell ranges from 0.4 to 1. Its sines do not complete whole
            // turns in the loop (0.23 Hz over 4 s is 0.92 of one), so the crossfade has to hide
            // that step as well.
            swell = 0.7f + 0.18f * std::sin(2.0f * kPi * 0.23f * t + 0.4f) +
                    0.12f * excitement * std::sin(2.0f * kPi * 0.61f * t + 1.3f);
            // Shouts: short bright bursts scattered over the murmur.
            shout = excitement * std::max(0.0f, std::sin(2.0f * kPi * 1.7f * t) * std::sin(2.0f * kPi * 0.37f * t));
        }
        // Two equal low passes in a row cut the highs more steeply than one would.
        const float murmur = high(low2(low1(noise.next())));
        s[i] = murmur * swell * (1.0f + 0.8f * shout);
    }
    // Comes before normalise, because mixing the ends together can change the peak.
    makeLoop(s, 0.5f);
    normalise(s, 0.45f);
    return s;
}

std::vector<float> goalCheer(std::uint32_t seed, float pitch, float seconds) {
    auto s = buffer(seconds);
    Noise noise(seed);
    LowPass low1(2500.0f), low2(2500.0f);
    HighPass high(300.0f);
    float phases[5] = {0, 0, 0, 0, 0};
    // Slightly different pitches drift against each other, so the five sines sound like several
    // voices and not one.
    const float detune[5] = {0.97f, 0.99f, 1.0f, 1.013f, 1.031f};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // For a cheer of 2.2 s the level rises for 0.25 s, holds until 0.99 s and fades over the
        // last 1.21 s.
        const float env = gate(t, seconds, 0.25f, seconds * 0.55f);
        // A rising "hey" of a few voices over the roar.
        float voices = 0.0f;
        for (int v = 0; v < 5; ++v) {
            // The pitch climbs by a quarter in the first half second, for example from 220 to 275
            // Hz, and then stays.
            const float f = pitch * detune[v] * (1.0f + 0.25f * std::min(1.0f, t / 0.5f));
            phases[v] += 2.0f * kPi * f / kRate;
            // Second and third harmonics from the one sine: cos 2x = 1 - 2 sin^2 x, sin 3x = 3 sin x - 4 sin^3 x.
            const float sn = std::sin(phases[v]);
            const float s2 = sn * sn;
            voices += sn + 0.4f * (1.0f - 2.0f * s2) + 0.2f * (3.0f * sn - 4.0f * sn * s2);
        }
        const float roar = high(low2(low1(noise.next())));
        s[i] = (roar * 1.6f + voices * 0.05f) * env;
    }
    normalise(s, 0.8f);
    return s;
}

std::vector<float> ballBounce() {
    auto s = buffer(0.25f);
    Noise noise(23);
    LowPass low(1200.0f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The pitch drops as the ball's skin stops ringing.
        phase += 2.0f * kPi * (90.0f + 110.0f * std::exp(-t / 0.02f)) / kRate;
        // The tone starts at 200 Hz and sinks towards 90 Hz, while the noise dies within a few
        // hundredths of a second and gives only the slap of the contact.
        s[i] = std::sin(phase) * pluck(t, 0.002f, 0.05f) + 0.4f * low(noise.next()) * pluck(t, 0.001f, 0.008f);
    }
    normalise(s, 0.85f);
    return s;
}

// Struck-object sound: four fixed sines in Hz, each with its own decay in seconds, plus a short
// burst of noise for the impact. freqs and decays are matched by index, and later partials are
// quieter, with weights 1, 0.67, 0.5 and 0.4.
std::vector<float> partials(float seconds, std::uint32_t seed, const float (&freqs)[4], const float (&decays)[4],
                            float noiseAmount, float noiseDecay) {
    auto s = buffer(seconds);
    Noise noise(seed);
    LowPass low(2500.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        float v = 0.0f;
        for (int k = 0; k < 4; ++k)
            v += std::sin(2.0f * kPi * freqs[k] * t) * pluck(t, 0.001f, decays[k]) / (1.0f + k * 0.5f);
        s[i] = v + noiseAmount * low(noise.next()) * pluck(t, 0.001f, noiseDecay);
    }
    normalise(s, 0.8f);
    return s;
}

std::vector<float> boardHit() {
    // Higher partials die sooner, and the strong noise makes a dull knock with little ring.
    return partials(0.35f, 31, {118.0f, 236.0f, 410.0f, 690.0f}, {0.08f, 0.05f, 0.035f, 0.02f}, 1.2f, 0.015f);
}

std::vector<float> rimHit() {
    // Inharmonic partials with long tails: metal, not wood.
    return partials(0.7f, 37, {523.0f, 1247.0f, 2131.0f, 3371.0f}, {0.25f, 0.18f, 0.12f, 0.08f}, 0.5f, 0.006f);
}

std::vector<float> tackle() {
    auto s = buffer(0.3f);
    Noise noise(41);
    LowPass low1(600.0f), low2(600.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // Heavily muffled noise over a 72 Hz thud; both start within a few milliseconds and fade
        // together.
        s[i] = 1.5f * low2(low1(noise.next())) * pluck(t, 0.004f, 0.05f) +
               std::sin(2.0f * kPi * 72.0f * t) * pluck(t, 0.003f, 0.06f);
    }
    normalise(s, 0.85f);
    return s;
}

std::vector<float> swish() {
    auto s = buffer(0.45f);
    Noise noise(43);
    HighPass high(2200.0f);
    LowPass low(7000.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The net brushing past: a soft rise and a longer fall.
        const float env = t < 0.08f ? t / 0.08f : std::exp(-(t - 0.08f) / 0.09f);
        // The two filters leave mainly the band between 2200 and 7000 Hz.
        s[i] = low(high(noise.next())) * env;
    }
    normalise(s, 0.6f);
    return s;
}

std::vector<float> buttonClick() {
    auto s = buffer(0.06f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        // The octave above starts faster and fades sooner, so it sharpens only the very start of
        // the click.
        s[i] = std::sin(2.0f * kPi * 1800.0f * t) * pluck(t, 0.001f, 0.008f) +
               0.5f * std::sin(2.0f * kPi * 3600.0f * t) * pluck(t, 0.0005f, 0.003f);
    }
    normalise(s, 0.6f);
    return s;
}

// The first three odd harmonics of a square wave, from one sine (sin 3x and sin 5x are
// polynomials in sin x): a soft square without the cost of three sines.
float square(float phase) {
    // At the middle of the half wave sin x is 1, so the sum is 1 - 1/3 + 1/5, about 0.87.
    const float s = std::sin(phase);
    const float s2 = s * s;
    const float third = 3.0f * s - 4.0f * s * s2;
    const float fifth = s * (16.0f * s2 * s2 - 20.0f * s2 + 5.0f);
    return s + third / 3.0f + fifth / 5.0f;
}

// A triangle from the phase alone (cycles as a fraction), -1..1.
float triangleWave(float cycles) {
    const float f = cycles - std::floor(cycles);
    // Runs from 1 at 0 cycles through 0 at a quarter to -1 at a half, and back.
    return 4.0f * std::fabs(f - 0.5f) - 1.0f;
}

std::vector<float> coin() {
    auto s = buffer(0.4f);
    float phase = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = timeAt(i);
        const float f = t < 0.07f ? 987.77f : 1318.51f;  // B5 then E6
        // The phase carries on through the change of note, so the wave has no jump at 0.07 s.
        phase += 2.0f * kPi * f / kRate;
        s[i] = square(phase) * gate(t, 0.4f, 0.002f, 0.3f);
    }
    normalise(s, 0.55f);
    return s;
}

// Note 69 is 440 Hz and each 12 notes double it, so 72 is about 523 Hz.
float midiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Note {
    int pitch;  // MIDI; 0 is a rest
    float beats;
};

// Adds a line of notes starting at beat 0; each note fades out before the next begins.
void addLine(std::vector<float>& s, float bpm, const std::vector<Note>& notes, float level, bool triangle) {
    const float beat = 60.0f / bpm;
    float start = 0.0f;
    for (const Note& n : notes) {
        const float length = n.beats * beat;
        if (n.pitch > 0) {
            const float f = midiHz(n.pitch);
            const size_t a = static_cast<size_t>(start * kRate);
            // Limited to the buffer, so notes that run past the end are cut off and never written
            // outside it.
            const size_t b = std::min(s.size(), static_cast<size_t>((start + length) * kRate));
            for (size_t i = a; i < b; ++i) {
                const float t = static_cast<float>(i - a) / kRate;
                // A quarter turn and the minus sign make the triangle start at 0 and rise, as the
                // square does, so a note begins without a click.
                const float wave = triangle ? -triangleWave(f * t + 0.25f) : square(2.0f * kPi * f * t) * 0.6f;
                // Adds to what is there, so lines can be laid over each other. At 120 beats a
                // minute a two-beat note lasts 1 s and is silent from 0.95 s.
                s[i] += level * wave * gate(t, length * 0.95f, 0.01f, std::min(0.08f, length * 0.4f));
            }
        }
        // Also runs for a rest, which moves the line on without sound.
        start += length;
    }
}

void addDrums(std::vector<float>& s, float bpm, int beats, std::uint32_t seed) {
    const float beat = 60.0f / bpm;
    Noise noise(seed);
    HighPass hat(6000.0f);
    // k counts half beats: the hat plays on each, the kick on beats 0, 2, 4 and so on, and the
    // snare on the odd beats between.
    for (int k = 0; k < beats * 2; ++k) {
        const size_t a = static_cast<size_t>(k * beat / 2.0f * kRate);
        const bool kick = k % 4 == 0;
        const bool snare = k % 4 == 2;
        const float len = 0.15f;
        for (size_t i = a; i < std::min(s.size(), a + static_cast<size_t>(len * kRate)); ++i) {
            const float t = static_cast<float>(i - a) / kRate;
            float v = 0.25f * hat(noise.next()) * pluck(t, 0.001f, 0.015f);
            if (kick) v += std::sin(2.0f * kPi * (55.0f + 60.0f * std::exp(-t / 0.03f)) * t) * pluck(t, 0.002f, 0.08f);
            // Hat and snare draw from one noise source, so adding or removing a draw changes the
            // noise of everything after it.
            if (snare) v += 0.45f * noise.next() * pluck(t, 0.001f, 0.04f);
            s[i] += 0.35f * v;
        }
    }
}

// Two short menu loops of eight bars (120 and 132 beats a minute): melody, bass and drums.
std::vector<float> menuLoop(int variant) {
    const float bpm = variant == 1 ? 120.0f : 132.0f;
    const int beats = 32;
    // Melody and bass must each add up to these 32 beats. A shorter line leaves silence at the end
    // and a longer one is cut. The buffer lasts 16 s at 120 beats a minute and about 14.5 s at
    // 132.
    auto s = buffer(beats * 60.0f / bpm);
    std::vector<Note> melody;
    std::vector<Note> bass;
    if (variant == 1) {
        // C major, bouncy.
        melody = {{72, 1}, {76, 1}, {79, 1}, {76, 1}, {77, 1}, {81, 1}, {79, 2}, {76, 1}, {79, 1},
                  {84, 1}, {79, 1}, {77, 1}, {76, 1}, {74, 2}, {72, 1}, {76, 1}, {79, 1}, {81, 1},
                  {79, 1}, {77, 1}, {76, 2}, {74, 1}, {77, 1}, {76, 1}, {74, 1}, {72, 3}, {0, 1}};
        for (int root : {48, 53, 55, 48}) {
            // Alternates the root with the fifth above it, two beats each: 4 roots * 4 notes * 2
            // beats = 32.
            for (int k = 0; k < 4; ++k) bass.push_back({k % 2 ? root + 7 : root, 2});
        }
    } else {
        // A minor, driving.
        melody = {{69, 0.5f}, {72, 0.5f}, {76, 1}, {74, 0.5f}, {72, 0.5f}, {71, 1}, {72, 1}, {69, 3},
                  {67, 0.5f}, {71, 0.5f}, {74, 1}, {72, 0.5f}, {71, 0.5f}, {69, 1}, {71, 1}, {67, 3},
                  {69, 0.5f}, {72, 0.5f}, {76, 1}, {77, 0.5f}, {76, 0.5f}, {74, 1}, {72, 1}, {74, 3},
                  {76, 1},    {74, 1},    {72, 1}, {71, 1},    {69, 3},    {0, 1}};
        for (int root : {45, 43, 41, 40}) {
            // Alternates the root with its octave on single beats: 4 roots * 8 notes = 32 beats.
            for (int k = 0; k < 8; ++k) bass.push_back({k % 2 ? root + 12 : root, 1});
        }
    }
    addLine(s, bpm, melody, 0.35f, true);
    addLine(s, bpm, bass, 0.22f, false);
    addDrums(s, bpm, beats, 50u + static_cast<std::uint32_t>(variant));
    // Has to come last, since the added lines and drums have no fixed peak until all are mixed.
    normalise(s, 0.6f);
    return s;
}

}  // namespace

// Renders all the clips here, so creating a bank costs the whole synthesis and later lookups cost
// none of it.
SoundBank::SoundBank() {
    auto add = [this](const char* name, std::vector<float> samples) {
        clips_[name] = engine::AudioClip::fromSamples(name, std::move(samples), sounds::kSampleRate);
    };
    add(sounds::kWhistle, whistle());
    // The two crowds differ in seed and excitement; the higher value brings stronger swells and
    // louder shouts.
    add(sounds::kCrowdLoop, crowd(4.0f, 101, 0.3f));
    add(sounds::kCrowdQuickMatch, crowd(4.0f, 211, 1.0f));
    add(sounds::kGoalCheer1, goalCheer(301, 220.0f, 2.2f));
    add(sounds::kGoalCheer2, goalCheer(307, 262.0f, 2.6f));
    add(sounds::kGoalCheer3, goalCheer(311, 196.0f, 1.8f));
    add(sounds::kBallBounce, ballBounce());
    add(sounds::kBoardHit, boardHit());
    add(sounds::kRimHit, rimHit());
    add(sounds::kTackle, tackle());
    add(sounds::kSwish, swish());
    add(sounds::kButtonClick, buttonClick());
    add(sounds::kCoin, coin());
    add(sounds::kMenuMusic1, menuLoop(1));
    add(sounds::kMenuMusic2, menuLoop(2));
}

std::shared_ptr<const engine::AudioClip> SoundBank::get(const std::string& name) const {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    auto& missing = missing_[name];
    if (!missing) {
        engine::logWarning("Sounds: no sound named \"" + name + "\"; it plays silence");
        missing = engine::AudioClip::silent(name, 0.1f, sounds::kSampleRate);
    }
    return missing;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    return out;
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::goalCheers() const {
    return {get(sounds::kGoalCheer1), get(sounds::kGoalCheer2), get(sounds::kGoalCheer3)};
}

// Renders the tracks anew on each call, unlike SoundBank::menuMusic, which returns clips the bank
// already holds.
std::vector<std::shared_ptr<const engine::AudioClip>> sounds::makeMenuMusic() {
    std::vector<std::shared_ptr<const engine::AudioClip>> tracks;
    for (int i = 0; i < kMenuMusicTracks; ++i) tracks.push_back(makeMenuMusicTrack(i));
    return tracks;
}

std::shared_ptr<const engine::AudioClip> sounds::makeMenuMusicTrack(int index) {
    // Index 0 and below gives the first tune, and any higher index gives the second.
    if (index <= 0) return engine::AudioClip::fromSamples(kMenuMusic1, menuLoop(1), kSampleRate);
    return engine::AudioClip::fromSamples(kMenuMusic2, menuLoop(2), kSampleRate);
}

std::shared_ptr<const engine::AudioClip> sounds::makeCoin() {
    return engine::AudioClip::fromSamples(kCoin, coin(), kSampleRate);
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::menuMusic() const {
    return {get(sounds::kMenuMusic1), get(sounds::kMenuMusic2)};
}
