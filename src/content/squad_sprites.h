#pragma once
// The squad and achievement screens' icons, drawn in code: "alert" (a tired player), "battery"
// (a fresh one), "IconTick" / "IconCross" (an achievement earned or not), and the shield of the
// player's own team.
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

const std::vector<std::string>& squadSpriteNames();
void registerSquadSprites(engine::SpriteAtlas& atlas);
