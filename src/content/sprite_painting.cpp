/*
 * Holds the blending and distance arithmetic behind the shapes, while the pixel loop, fillShape,
 * is a template in the header. Each shape passes it a lambda giving the signed distance at a pixel
 * centre; coverage and paint then turn that into a blended pixel.
 */
#include "content/sprite_painting.h"

#include <algorithm>
#include <cmath>

namespace sprite_painting {

// An edge through the pixel's centre (d = 0) gives 0.5; from half a pixel inside it is 1, from
// half a pixel outside 0.
float coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void paint(Image& img, int x, int y, Rgba8 c, float alpha) {
    if (alpha <= 0.0f) return;
    const Rgba8 under = img.pixel(x, y);
    const float a = alpha * static_cast<float>(c.a) / 255.0f;
    const float ua = static_cast<float>(under.a) / 255.0f;
    const float outA = a + ua * (1.0f - a);
    if (outA <= 0.0f) return;
    auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
        // Channels are stored without alpha multiplied in, hence the division: opaque red at half
        // coverage over an empty pixel stays full red, with alpha 128.
        return static_cast<std::uint8_t>(std::lround((top * a + bottom * ua * (1.0f - a)) / outA));
    };
    img.setPixel(x, y,
                 Rgba8(mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b),
                       static_cast<std::uint8_t>(std::lround(outA * 255.0f))));
}

float roundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::fabs(px - cx) - (halfW - radius);
    const float qy = std::fabs(py - cy) - (halfH - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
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

void segment(Image& img, float ax, float ay, float bx, float by, float thickness, Rgba8 c) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // The floor keeps a segment whose ends coincide from dividing by zero; it is drawn as a dot.
    const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
    fillShape(img, c, [&](float x, float y) {
        // Clamping t to the segment makes points past an end measure to that end, which rounds it.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f);
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) - thickness / 2;
    });
}

}  // namespace sprite_painting
