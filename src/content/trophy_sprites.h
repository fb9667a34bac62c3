#pragma once
// The sprites of the competition end screens, drawn in code: a gold cup, a five-pointed star and
// a soft burst of rays to set behind them. White-ish highlights keep them tintable (the lost
// screen shows the cup greyed).
#include <string>
#include <vector>

namespace engine {
class SpriteAtlas;
}

namespace trophy_sprites {
inline constexpr const char* kTrophy = "Trophy";
inline constexpr const char* kStar = "Star";
inline constexpr const char* kRays = "Rays";
}  // namespace trophy_sprites

const std::vector<std::string>& trophySpriteNames();
void registerTrophySprites(engine::SpriteAtlas& atlas);
