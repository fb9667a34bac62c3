#include "profile/game_context.h"

#include "engine/core/log.h"

// The parts only keep the back-reference here; none reads another during construction.
GameContext::GameContext(engine::SettingsStore& store_, engine::Random& random_)
    : store(store_),
      random(random_),
      dataDir(store_.filePath().parent_path()),
      controller(*this),
      constants(*this),
      wc(*this),
      ko(*this),
      modes(*this),
      levelSelection(*this),
      story(*this) {
    levelSelection.Start();
}

namespace {
// Owns the stand-in context of a world that was given none.
class FallbackContext : public engine::EngineSystem {
public:
    explicit FallbackContext(engine::World& world) : context(store, world.random()) {}
    engine::SettingsStore store;
    GameContext context;
};
}  // namespace

GameContext& GameContext::of(engine::World& world) {
    if (auto* ctx = world.service<GameContext>()) return *ctx;
    engine::logError("No game context in this world; using in-memory defaults");
    auto& fallback = world.addSystem(std::make_unique<FallbackContext>(world));
    world.setService<GameContext>(&fallback.context);
    return fallback.context;
}
