/*
 * Draws anti-aliased shapes by measuring how far each pixel's centre lies from the shape's edge.
 * disc, ring and roundedRect only supply that distance as a lambda; fillShape runs it over the
 * whole image and hands the resulting coverage to paint, which blends the colour in. Later shapes
 * therefore cover earlier ones.
 */
#include "content/sprite_paint.h"

#include <algorithm>
#include <cmath>

namespace sprite_paint {

using engine::Image;
using engine::Rgba8;

namespace {
// Coverage of a pixel by a shape edge `d` pixels away (negative inside): one pixel of smoothing.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// Signed distance from (px, py) to a rounded rectangle centred at (cx, cy).
float roundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    // Measures from a box inset by the radius, then takes the radius off. With half sizes 10 and 5
    // and radius 2, a point 13 right of the centre has qx 5 and qy -3, so it lies 3 outside.
    const float qx = std::fabs(px - cx) - (halfW - radius);
    const float qy = std::fabs(py - cy) - (halfH - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

}  // namespace

void paint(Image& img, int x, int y, Rgba8 c, float alpha) {
    if (alpha <= 0.0f) return;
    const Rgba8 under = img.pixel(x, y);
    const float a = alpha * static_cast<float>(c.a) / 255.0f;
    const float ua = static_cast<float>(under.a) / 255.0f;
    const float outA = a + ua * (1.0f - a);
    // Both layers are fully transparent here, and mix would divide by zero.
    if (outA <= 0.0f) return;
    auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        return static_cast<std::uint8_t>(std::lround((top * a + bottom * ua * (1.0f - a)) / outA));
    };
    img.setPixel(x, y, Rgba8(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b),
                             static_cast<std::uint8_t>(std::lround(outA * 255.0f))));
}

void fillShape(Image& img, Rgba8 c, const std::function<float(float, float)>& distance) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) paint(img, x, y, c, coverage(distance(x + 0.5f, y + 0.5f)));
    }
}

void disc(Image& img, float cx, float cy, float r, Rgba8 c) {
    fillShape(img, c, [&](float x, float y) { return std::hypot(x - cx, y - cy) - r; });
}

void ring(Image& img, float cx, float cy, float r, float thickness, Rgba8 c) {
    // r is the middle of the band: radius 10 with thickness 4 covers 8 to 12.
    fillShape(img, c, [&](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; });
}

void roundedRect(Image& img, float cx, float cy, float w, float h, float radius, Rgba8 c) {
    fillShape(img, c, [&](float x, float y) { return roundedRectDistance(x, y, cx, cy, w / 2, h / 2, radius); });
}

}  // namespace sprite_paint
