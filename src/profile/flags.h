#pragma once
// Booleans live in the store as ints. A flag is set only when it holds exactly 1; any other
// value (a hand-edited 2, a -1) reads as false.
#include <string>

#include "engine/storage/settings_store.h"

inline bool isFlagSet(const engine::SettingsStore& store, const std::string& key, int defaultValue) {
    return store.getInt(key, defaultValue) == 1;
}
