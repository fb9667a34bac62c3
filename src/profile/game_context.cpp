#include "profile/game_context.h"

// The parts only keep the back-reference here; none reads another during construction.
GameContext::GameContext(engine::SettingsStore& store_, engine::Random& random_)
    : store(store_), random(random_), controller(*this), constants(*this), modes(*this) {}
