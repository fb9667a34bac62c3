#pragma once
// The squad and achievement screens' own icons, drawn in code: "IconCross" (an achievement not
// earned yet) and the shield of the player's own team. "alert", "battery" and "IconTick" come
// with the menu icons (menu_sprites.h).
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

const std::vector<std::string>& squadSpriteNames();
void registerSquadSprites(engine::SpriteAtlas& atlas);
