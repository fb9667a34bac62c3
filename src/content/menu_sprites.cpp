/*
 * Paints the menu icons and team flags from simple shapes and gives the atlas a painter function
 * for each name. Icon painters layer their shapes, so the order of calls within one decides what
 * covers what. Flags need no artwork: a hash of the team's name picks the stripe direction and the
 * colours. registerMenuSprites adds the icons first and the flags after, and a flag is skipped
 * when its name is already in the atlas.
 */
#include "content/menu_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/sprite_painting.h"
#include "engine/image/image.h"
#include "engine/ui/sprite_atlas.h"
#include "profile/team_catalogue.h"

namespace {

using engine::Image;
using engine::Rgba8;
using sprite_painting::disc;
using sprite_painting::fillShape;
using sprite_painting::ring;
using sprite_painting::roundedRect;

const Rgba8 kWhite{255, 255, 255, 255};
const Rgba8 kGold{250, 200, 40, 255};
const Rgba8 kDarkGold{190, 130, 20, 255};
const Rgba8 kGreen{60, 190, 90, 255};
const Rgba8 kOrange{245, 140, 30, 255};

// Distance from (x, y) to the segment a-b, minus half its thickness.
float segmentDistance(float x, float y, float ax, float ay, float bx, float by, float thickness) {
    const float dx = bx - ax, dy = by - ay;
    // t is the point's projection onto the segment, 0 at a and 1 at b; clamping it gives the
    // stroke round ends. The two end points must differ, or this divides zero by zero.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    // Negative inside the stroke: with thickness 8, a point 3 away from the centre line gives 3 -
    // 4 = -1.
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - thickness / 2;
}

// Joins two strokes that share the corner (28, 46); taking the smaller distance gives their union,
// painted as one shape. The coordinates suit a 64-pixel image at scale 1.
void tick(Image& img, float scale, Rgba8 c) {
    fillShape(img, c, [scale](float x, float y) {
        return std::min(segmentDistance(x, y, 18 * scale, 34 * scale, 28 * scale, 46 * scale, 9 * scale),
                        segmentDistance(x, y, 28 * scale, 46 * scale, 48 * scale, 20 * scale, 9 * scale));
    });
}

Image coinsImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kDarkGold);
    // The smaller disc leaves a 5-pixel rim of the darker gold showing.
    disc(img, 32, 32, 25, kGold);
    roundedRect(img, 32, 32, 10, 26, 3, kDarkGold);
    return img;
}

Image lockImage() {
    Image img(64, 64);
    ring(img, 32, 24, 13, 7, kWhite);
    // Painted after the ring so that the body hides its lower part and only the arch of the
    // shackle shows.
    roundedRect(img, 32, 42, 40, 30, 5, kWhite);
    disc(img, 32, 41, 4, Rgba8(0, 0, 0, 255));
    return img;
}

Image iconTickImage() {
    Image img(64, 64);
    tick(img, 1.0f, kWhite);
    return img;
}

Image tickButtonImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kGreen);
    tick(img, 1.0f, kWhite);
    return img;
}

// The name-edit button at rest: a pencil on a disc.
Image moreButtonImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kOrange);
    fillShape(img, kWhite, [](float x, float y) { return segmentDistance(x, y, 20, 44, 44, 20, 8); });
    return img;
}

Image alertImage() {
    Image img(64, 64);
    disc(img, 32, 32, 30, kOrange);
    roundedRect(img, 32, 26, 9, 26, 4, kWhite);
    disc(img, 32, 47, 5, kWhite);
    return img;
}

Image batteryImage() {
    Image img(96, 48);
    roundedRect(img, 44, 24, 80, 40, 6, kWhite);
    roundedRect(img, 44, 24, 70, 30, 3, Rgba8(0, 0, 0, 255));
    // Covers x 11 to 57 of a cavity that runs from 9 to 79, so the charge starts at the left and
    // reads as about two thirds full.
    roundedRect(img, 34, 24, 46, 22, 2, kGreen);
    roundedRect(img, 89, 24, 8, 16, 2, kWhite);
    return img;
}

Image settingsImage() {
    Image img(64, 64);
    for (int i = 0; i < 8; ++i) {
        // Eight teeth, 45 degrees apart. Each is a stroke from the centre; the disc painted
        // afterwards covers the inner parts.
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        fillShape(img, kWhite, [a](float x, float y) {
            return segmentDistance(x, y, 32, 32, 32 + 27 * std::cos(a), 32 + 27 * std::sin(a), 10);
        });
    }
    disc(img, 32, 32, 19, kWhite);
    disc(img, 32, 32, 8, Rgba8(0, 0, 0, 0));
    return img;
}

Image homeImage() {
    Image img(64, 64);
    fillShape(img, kWhite, [](float x, float y) {
        return std::min(segmentDistance(x, y, 8, 32, 32, 10, 8), segmentDistance(x, y, 32, 10, 56, 32, 8));
    });
    roundedRect(img, 32, 44, 32, 28, 3, kWhite);
    return img;
}

// A tricolour flag whose colours come from the team's name, the same on every run.
Image flagImage(const std::string& team) {
    std::uint32_t h = 2166136261u;
    // FNV-1a over the bytes of the name. Reading them as unsigned char keeps bytes above 127 from
    // being sign-extended, which would change the hash between platforms.
    for (unsigned char ch : team) h = (h ^ ch) * 16777619u;
    // Advances h on each call, so the three stripes get different draws from one sequence. Each
    // channel lands in 40..239, which avoids near-black and near-white.
    auto colour = [&h]() {
        h = h * 1103515245u + 12345u;
        return Rgba8(static_cast<std::uint8_t>(40 + (h >> 8) % 200), static_cast<std::uint8_t>(40 + (h >> 16) % 200),
                     static_cast<std::uint8_t>(40 + (h >> 24) % 200), 255);
    };
    Image img(96, 64);
    // Read before the first colour() call, while h is still the plain hash; moving it below would
    // turn some flags round.
    const bool vertical = (h & 1u) != 0;
    for (int stripe = 0; stripe < 3; ++stripe) {
        const Rgba8 c = colour();
        if (vertical)
            img.fillRect(stripe * 32, 0, 32, 64, c);
        else
            img.fillRect(0, stripe * 21 + (stripe == 2 ? 1 : 0), 96, 22, c);
    }
    return img;
}

}  // namespace

const std::vector<std::string>& menuIconNames() {
    using namespace menu_sprites;
    // Kept by hand: an icon added here also needs a registerSprite call in registerMenuSprites,
    // and the other way round.
    static const std::vector<std::string> names = {kCoins, kLock,    kTick,     kMore, kIconTick,
                                                   kAlert, kBattery, kSettings, kHome};
    return names;
}

void registerMenuSprites(engine::SpriteAtlas& atlas) {
    using namespace menu_sprites;
    atlas.registerSprite(kCoins, coinsImage);
    atlas.registerSprite(kLock, lockImage);
    atlas.registerSprite(kTick, tickButtonImage);
    atlas.registerSprite(kMore, moreButtonImage);
    atlas.registerSprite(kIconTick, iconTickImage);
    atlas.registerSprite(kAlert, alertImage);
    atlas.registerSprite(kBattery, batteryImage);
    atlas.registerSprite(kSettings, settingsImage);
    atlas.registerSprite(kHome, homeImage);
    std::vector<std::string> teams = catalogue::getArrayOfTeams();
    for (const std::string& club : catalogue::getArrayOfClubTeams()) teams.push_back(club);
    auto addRegion = [&teams](const auto& region) {
        // emplace_back builds the string explicitly, as a string_view does not convert to one by
        // itself.
        for (std::string_view name : region) teams.emplace_back(name);
    };
    addRegion(catalogue::AmericanTeams);
    addRegion(catalogue::OceanicTeams);
    addRegion(catalogue::AfricanTeams);
    addRegion(catalogue::EuropianTeams);
    addRegion(catalogue::LeagueTeams);
    addRegion(catalogue::League2Teams);
    addRegion(catalogue::AsianTeams);
    teams.push_back(kMyTeamFlag);
    for (const std::string& team : teams) {
        // The check makes a name found in several lists register once. The painter captures its
        // own copy of the name because the list is gone once this function returns.
        if (!atlas.has(team)) atlas.registerSprite(team, [team] { return flagImage(team); });
    }
}
