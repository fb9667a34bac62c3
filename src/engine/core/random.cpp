/*
 * Expands one seed into two state words and steps them for each 32-bit draw; the ranges scale a
 * single draw.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    s_[0] = splitmix64(x);
    s_[1] = splitmix64(x);
    // An all-zero state maps to itself, so every draw would be 0.
    if (s_[0] == 0 && s_[1] == 0) s_[1] = 1;
}

// xorshift128+: small, fast and the same on every platform (std distributions are not).
std::uint32_t Random::nextU32() {
    std::uint64_t s1 = s_[0];
    const std::uint64_t s0 = s_[1];
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((s_[1] + s0) >> 32);
}

int Random::Range(int min, int maxExclusive) {
    // An empty range returns before drawing, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Scales without modulo: for span 6, draw 0x80000000 gives 3 and the largest draw gives 5.
    const std::uint64_t scaled = (static_cast<std::uint64_t>(nextU32()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(scaled));
}

// 24 bits fit a float exactly; the top result is 16777215/16777216.
float Random::value01() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    // Written negated so that a NaN bound also returns min.
    if (!(max > min)) return min;
    // Inclusive of both ends, as the game's float draws are.
    const float t = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

}  // namespace engine
