#pragma once
// How menu screens replace each other. Full-screen menus and overlays hang under the menu
// scene's UI root (the object tagged "UI"); outside the menu scene (a dialog over the match)
// they are roots of their own.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

namespace screens {

// Instantiates the screen or overlay at `path` under the UI root. An unknown path gives an
// empty ref (the engine logs it).
engine::Ref<engine::GameObject> open(engine::World& world, const std::string& path);
// The screen switch: opens `path`, then destroys `current`, the calling screen's root. When
// `path` is unknown nothing else happens: `current` stays.
engine::Ref<engine::GameObject> switchTo(engine::GameObject& current, const std::string& path);

}  // namespace screens
