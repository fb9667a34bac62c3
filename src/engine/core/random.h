#pragma once
// The engine's random source. Every draw that can change play goes through one of these, so a
// seed replays a match; a second instance serves cosmetics so looks never change a replay.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Integer in [min, maxExclusive); answers min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max]; answers min when max <= min.
    float Range(float min, float max);
    // Float in [0, 1).
    float value01();
    std::uint32_t nextU32();

private:
    std::uint64_t seed_ = 1;
    std::uint64_t s_[2] = {0, 0};
};

}  // namespace engine
