#include "content/hud_sprites.h"

#include <algorithm>
#include <cmath>

#include "engine/image/image.h"
#include "engine/ui/sprite_atlas.h"

namespace {

using engine::Image;
using engine::Rgba8;

const Rgba8 kWhite{255, 255, 255, 255};

// Coverage of a pixel by a shape edge `d` pixels away (negative inside): one pixel of smoothing.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Paints `c` over the pixel with `alpha` (0..1) coverage, keeping what is already there.
void paint(Image& img, int x, int y, Rgba8 c, float alpha) {
    if (alpha <= 0.0f) return;
    const Rgba8 under = img.pixel(x, y);
    const float a = alpha * static_cast<float>(c.a) / 255.0f;
    const float ua = static_cast<float>(under.a) / 255.0f;
    const float outA = a + ua * (1.0f - a);
    if (outA <= 0.0f) return;
    auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(std::lround((top * a + bottom * ua * (1.0f - a)) / outA));
    };
    img.setPixel(x, y, Rgba8(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b),
                             static_cast<std::uint8_t>(std::lround(outA * 255.0f))));
}

// Signed distance from (px, py) to a rounded rectangle centred at (cx, cy).
float roundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px - cx) - (halfW - radius);
    const float qy = std::fabs(py - cy) - (halfH - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

template <class Distance>
void fillShape(Image& img, Rgba8 c, Distance distance) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) paint(img, x, y, c, coverage(distance(x + 0.5f, y + 0.5f)));
    }
}

void disc(Image& img, float cx, float cy, float r, Rgba8 c) {
    fillShape(img, c, [&](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
}

void ring(Image& img, float cx, float cy, float r, float thickness, Rgba8 c) {
    fillShape(img, c, [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; });
}

void roundedRect(Image& img, float cx, float cy, float w, float h, float radius, Rgba8 c) {
    fillShape(img, c, [&](float x, float y) { return roundedRectDistance(x, y, cx, cy, w / 2, h / 2, radius); });
}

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
        return std::fabs((x - 14.0f) - dy * 0.9f - 8.0f) - 7.0f + std::max(dy - 26.0f, 0.0f) * 4.0f;
    });
    return img;
}

Image toggleImage(bool on) {
    Image img(160, 80);
    roundedRect(img, 80, 40, 156, 76, 38, on ? Rgba8(60, 190, 90, 255) : Rgba8(120, 120, 128, 255));
    disc(img, on ? 120.0f : 40.0f, 40, 30, kWhite);
    return img;
}

}  // namespace

const std::vector<std::string>& hudSpriteNames() {
    static const std::vector<std::string> names = {"HudCircle", "HudRing",  "HudPanel", "HudCamera",
                                                   "HudPause",  "HudArrow", "BtnOn",    "BtnOff"};
    return names;
}

void registerHudSprites(engine::SpriteAtlas& atlas) {
    atlas.registerSprite("HudCircle", circleImage);
    atlas.registerSprite("HudRing", ringImage);
    atlas.registerSprite("HudPanel", panelImage, glm::vec4(20.0f));
    atlas.registerSprite("HudCamera", cameraImage);
    atlas.registerSprite("HudPause", pauseImage);
    atlas.registerSprite("HudArrow", arrowImage);
    atlas.registerSprite("BtnOn", [] { return toggleImage(true); });
    atlas.registerSprite("BtnOff", [] { return toggleImage(false); });
}
