#pragma once
// The match HUD's and the pause menu's sprites, drawn in code: white shapes that the widgets
// tint ("HudCircle", "HudRing", "HudPanel", "HudCamera", "HudPause", "HudArrow") and the two
// toggle states "BtnOn" / "BtnOff".
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

// The names registerHudSprites adds.
const std::vector<std::string>& hudSpriteNames();
// Registers every HUD sprite (a name already there is replaced).
void registerHudSprites(engine::SpriteAtlas& atlas);
