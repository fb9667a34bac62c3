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
const Rgba8 kGreen{60, 190, 90, 255};
const Rgba8 kNavy{24, 44, 110, 255};
const Rgba8 kGold{240, 196, 60, 255};

// A red disc with a white exclamation mark.
Image alertImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kRed);
    roundedRect(img, 32, 25, 8, 26, 4, kWhite);
    disc(img, 32, 48, 4.5f, kWhite);
    return img;
}

// A full battery lying on its side.
Image batteryImage() {
    Image img(64, 64);
    roundedRect(img, 29, 32, 50, 30, 6, kWhite);
    roundedRect(img, 29, 32, 42, 22, 3, kNavy);
    roundedRect(img, 29, 32, 36, 16, 2, kGreen);
    roundedRect(img, 58, 32, 6, 12, 2, kWhite);
    return img;
}

Image tickImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kGreen);
    segment(img, 17, 33, 28, 44, 8, kWhite);
    segment(img, 28, 44, 47, 21, 8, kWhite);
    return img;
}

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
    static const std::vector<std::string> names{"alert", "battery", "IconTick", "IconCross",
                                                std::string(catalogue::ownTeamName)};
    return names;
}

void registerSquadSprites(engine::SpriteAtlas& atlas) {
    atlas.registerSprite("alert", alertImage);
    atlas.registerSprite("battery", batteryImage);
    atlas.registerSprite("IconTick", tickImage);
    atlas.registerSprite("IconCross", crossImage);
    // The team's own shield, unless the flags and shields already drew one.
    const std::string own(catalogue::ownTeamName);
    if (!atlas.has(own)) atlas.registerSprite(own, shieldImage);
}
