#pragma once
// A fresh profile for one test: an in-memory store, a seeded random source and the shared state.
#include <cstdint>

#include "engine/core/random.h"
#include "engine/storage/settings_store.h"
#include "profile/game_context.h"

struct ProfileWorld {
    explicit ProfileWorld(std::uint64_t seed = 1) : random(seed) {}

    engine::SettingsStore store;
    engine::Random random;
    GameContext ctx{store, random};
};
