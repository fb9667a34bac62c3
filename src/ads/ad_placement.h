#pragma once
// Asking the host for an ad at one of the game's placements ("PauseAD", "SwitchCameraAD", ...).
// The placement's name is the host operation. Fire-and-forget: a missing or failing host is
// ignored. The rewarded-video bookkeeping of the ad manager sits on top of this when it is built;
// placements that carry no reward need nothing more.
#include <string>

namespace engine {
class World;
}

// Logs the request and passes it to the host bridge of `world` (when the game has one).
void requestAdPlacement(engine::World& world, const std::string& placement);
