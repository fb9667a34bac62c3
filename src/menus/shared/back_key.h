#pragma once
// The back key (Escape) on a menu screen: pressed this frame, and not while the player is typing
// a name in the header bar (there it only ends the edit).
namespace engine {
class World;
}

namespace menu_keys {

bool backKeyPressed(engine::World& world);

}  // namespace menu_keys
