/*
 * Supplies repeatable noise, colour arithmetic and pixel blending, with no state between calls.
 * valueNoise builds on hash01, and blendPixel on mix; colour results computed in floats are
 * rounded through toByte. Changing a hash constant changes the pictures drawn from it.
 */
#include "content/texture_paint.h"

#include <algorithm>
#include <cmath>

namespace texture_paint {

float hash01(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic makes the wrap-around well defined, negative coordinates included.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so the largest result stays below 1.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000);
}

float valueNoise(float x, float y, std::uint32_t seed) {
    // floor, unlike a plain cast, keeps cells continuous below zero: -0.25 falls in cell -1 at
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    // Eases the fraction so the slope is zero at cell borders and no creases show.
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const float a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const float c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    return glm::mix(glm::mix(a, b, tx), glm::mix(c, d, tx), ty);
}

std::uint32_t hashString(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Read as unsigned, bytes above 127 hash alike whether or not char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

namespace {
// Clamping precedes the half added for rounding, so 255 cannot wrap to 0.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }
}  // namespace

Rgba8 rgb(int r, int g, int b, int a) {
    return Rgba8(static_cast<std::uint8_t>(std::clamp(r, 0, 255)), static_cast<std::uint8_t>(std::clamp(g, 0, 255)),
                 static_cast<std::uint8_t>(std::clamp(b, 0, 255)), static_cast<std::uint8_t>(std::clamp(a, 0, 255)));
}

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const glm::vec4 m = glm::mix(glm::vec4(a), glm::vec4(b), t);
    return Rgba8(toByte(m.r), toByte(m.g), toByte(m.b), toByte(m.a));
}

Rgba8 shade(Rgba8 c, float f) { return Rgba8(toByte(c.r * f), toByte(c.g * f), toByte(c.b * f), c.a); }

Rgba8 fromHsv(float hue, float s, float v) {
    // The second fmod brings negative hues into range: -30 becomes 330.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
    const float c = v * s;
    // The middle channel rises and falls between primaries: hue 30 at full saturation and value
    // gives x = 0.5, so (255, 128, 0).
    const float x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f));
    const float m = v - c;
    glm::vec3 p;
    if (hue < 60)
        p = {c, x, 0};
    else if (hue < 120)
        p = {x, c, 0};
    else if (hue < 180)
        p = {0, c, x};
    else if (hue < 240)
        p = {0, x, c};
    else if (hue < 300)
        p = {x, 0, c};
    else
        p = {c, 0, x};
    p = (p + m) * 255.0f;
    return Rgba8(toByte(p.r), toByte(p.g), toByte(p.b), 255);
}

void blendPixel(engine::Image& image, int x, int y, Rgba8 colour, float coverage) {
    const float a = std::clamp(coverage, 0.0f, 1.0f) * (colour.a / 255.0f);
    // Positions off the image are dropped before the pixel is read, so callers may draw across the
    // edges.
    if (a <= 0.0f || x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    const Rgba8 under = image.pixel(x, y);
    // Alpha is already in a, so the colour goes in opaque to avoid counting it twice.
    Rgba8 out = mix(under, Rgba8(colour.r, colour.g, colour.b, 255), a);
    out.a = toByte(under.a + (255.0f - under.a) * a);
    image.setPixel(x, y, out);
}

float strokeCoverage(float distance, float halfWidth, float pixelSize) {
    // A size of zero or less gives a hard edge instead of a division by zero.
    if (pixelSize <= 0.0f) return distance <= halfWidth ? 1.0f : 0.0f;
    return std::clamp((halfWidth - distance) / pixelSize + 0.5f, 0.0f, 1.0f);
}

}  // namespace texture_paint
