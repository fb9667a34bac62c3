#pragma once
// The sprites of the match set-up and result screens, drawn in code: a flag for every team of
// the catalogue and for the player's team (named after the team, as the screens ask for them),
// and the plain bar fill "SetupBar".
#include <string>

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine

inline constexpr const char* kSetupBarSprite = "SetupBar";

// The flag colours of `team`: three bands chosen from the name, so a team keeps its flag.
struct FlagBands {
    unsigned top, middle, bottom;  // 0xRRGGBB
    bool vertical;
};
FlagBands flagBandsFor(const std::string& team);
// The flag of `team` as the setup screens draw it.
engine::Image teamFlagImage(const std::string& team);

void registerSetupSprites(engine::SpriteAtlas& atlas);
