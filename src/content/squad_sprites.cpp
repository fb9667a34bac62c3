#include "content/squad_sprites.h"

#include <string>

#include "content/sprite_painting.h"
#include "engine/ui/sprite_atlas.h"
#include "profile/team_catalogue.h"

namespace {

using namespace sprite_painting;

const Rgba8 kWhite{255, 255, 255, 255};
const Rgba8 kRed{226, 48, 48, 255};
const Rgba8 kAmber{245, 176, 30, 255};
const Rgba8 kNavy{24, 44, 110, 255};
const Rgba8 kGold{240, 196, 60, 255};

// A red disc with a white cross.
Image crossImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kRed);
    segment(img, 21, 21, 43, 43, 8, kWhite);
    segment(img, 43, 21, 21, 43, 8, kWhite);
    return img;
}

// A gold-rimmed shield with a ball.
Image shieldImage() {
    Image img(64, 64);
    roundedRect(img, 32, 26, 52, 40, 10, kGold);
    disc(img, 32, 40, 22, kGold);
    roundedRect(img, 32, 26, 44, 32, 7, kNavy);
    disc(img, 32, 40, 17, kNavy);
    disc(img, 32, 32, 11, kAmber);
    return img;
}

}  // namespace

const std::vector<std::string>& squadSpriteNames() {
    static const std::vector<std::string> names{"IconCross", std::string(catalogue::ownTeamName)};
    return names;
}

void registerSquadSprites(engine::SpriteAtlas& atlas) {
    atlas.registerSprite("IconCross", crossImage);
    // The team's own shield, unless the flags and shields already drew one.
    const std::string own(catalogue::ownTeamName);
    if (!atlas.has(own)) atlas.registerSprite(own, shieldImage);
}
