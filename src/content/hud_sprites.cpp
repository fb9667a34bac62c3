/*
 * Paints simple shapes onto small images and hands the atlas the painting functions under their
 * sprite names, not finished images. The painters take no input from the game and share only the
 * colour white, so a sprite can be painted again at any time with the same result.
 */
#include "content/hud_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "content/sprite_paint.h"
#include "engine/ui/sprite_atlas.h"

namespace {

using engine::Image;
using engine::Rgba8;
using sprite_paint::disc;
using sprite_paint::fillShape;
using sprite_paint::ring;
using sprite_paint::roundedRect;

const Rgba8 kWhite{255, 255, 255, 255};

Image circleImage() {
    Image img(128, 128);
    disc(img, 64, 64, 62, kWhite);
    return img;
}

Image ringImage() {
    Image img(128, 128);
    ring(img, 64, 64, 58, 8, kWhite);
    return img;
}

Image panelImage() {
    Image img(64, 64);
    roundedRect(img, 32, 32, 64, 64, 20, kWhite);
    return img;
}

// A camera body with its lens cut out.
Image cameraImage() {
    Image img(96, 72);
    roundedRect(img, 48, 40, 84, 52, 10, kWhite);
    roundedRect(img, 34, 12, 28, 14, 4, kWhite);
    // The order matters: the white disc that follows leaves a black ring from radius 9 to 15.
    disc(img, 48, 40, 15, Rgba8(0, 0, 0, 255));
    disc(img, 48, 40, 9, kWhite);
    return img;
}

Image pauseImage() {
    Image img(64, 64);
    roundedRect(img, 22, 32, 14, 44, 3, kWhite);
    roundedRect(img, 42, 32, 14, 44, 3, kWhite);
    return img;
}

// A chevron pointing right.
Image arrowImage() {
    Image img(64, 64);
    fillShape(img, kWhite, [](float x, float y) {
        const float dy = std::fabs(y - 32.0f);
        // The last term cuts off the chevron's ends: at dy = 27.75 it adds 7, which cancels the -7
        // of the stroke's half width.
        return std::fabs((x - 14.0f) - dy * 0.9f - 8.0f) - 7.0f + std::max(dy - 26.0f, 0.0f) * 4.0f;
    });
    return img;
}

Image toggleImage(bool on) {
    Image img(160, 80);
    roundedRect(img, 80, 40, 156, 76, 38, on ? Rgba8(60, 190, 90, 255) : Rgba8(120, 120, 128, 255));
    // The knob shares its centre with the track's round end, 2 + 38 = 40 from the edge, so an even
    // gap of 8 surrounds it there.
    disc(img, on ? 120.0f : 40.0f, 40, 30, kWhite);
    return img;
}

}  // namespace

// Kept by hand beside the registrations below; a sprite added to one must be added to the other.
const std::vector<std::string>& hudSpriteNames() {
    static const std::vector<std::string> names = {"HudCircle", "HudRing",  "HudPanel", "HudCamera",
                                                   "HudPause",  "HudArrow", "BtnOn",    "BtnOff"};
    return names;
}

void registerHudSprites(engine::SpriteAtlas& atlas) {
    atlas.registerSprite("HudCircle", circleImage);
    atlas.registerSprite("HudRing", ringImage);
    // The 20 equals the corner radius in panelImage; change them together.
    atlas.registerSprite("HudPanel", panelImage, glm::vec4(20.0f));
    atlas.registerSprite("HudCamera", cameraImage);
    atlas.registerSprite("HudPause", pauseImage);
    atlas.registerSprite("HudArrow", arrowImage);
    atlas.registerSprite("BtnOn", [] { return toggleImage(true); });
    atlas.registerSprite("BtnOff", [] { return toggleImage(false); });
}
