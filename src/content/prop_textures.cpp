/*
 * Paints the net and ball textures pixel by pixel and hands both painters to the registry under
 * their paths.
 */
#include "content/prop_textures.h"

#include <cmath>

#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"

namespace prop_textures {

engine::Image paintNet() {
    // One diamond of the mesh per 32 pixels; the net's uvs repeat it round the hoop.
    constexpr int kSize = 64;
    engine::Image img(kSize, kSize, engine::Rgba8(255, 255, 255, 0));
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // x + y and x - y each grow along one diagonal, and 16 - a is the distance to the
            // nearest multiple of 32. At x + y = 40 the remainder is 8, so a is 8 and the cord is
            // 8 away.
            const float a = std::fabs(std::fmod(static_cast<float>(x + y), 32.0f) - 16.0f);
            // x - y goes down to -63 and fmod keeps the sign, so kSize is added to stay positive.
            const float b = std::fabs(std::fmod(static_cast<float>(x - y + kSize), 32.0f) - 16.0f);
            const float d = std::min(16.0f - a, 16.0f - b);
            const float cover = texture_paint::strokeCoverage(d, 2.0f, 1.0f);
            img.setPixel(x, y, engine::Rgba8(255, 255, 255, static_cast<std::uint8_t>(255.0f * cover)));
        }
    }
    return img;
}

engine::Image paintBall() {
    constexpr int kW = 128, kH = 64;
    engine::Image img(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const float u = (x + 0.5f) / kW, v = (y + 0.5f) / kH;
            const float pebble = 0.9f + 0.12f * texture_paint::hash01(x, y, 5);
            engine::Rgba8 c = texture_paint::shade(texture_paint::rgb(214, 96, 30), pebble);
            // The equator, two meridians and two curved seams.
            const float du = std::min({std::fabs(u - 0.25f), std::fabs(u - 0.75f)}) * kW;
            const float dv = std::fabs(v - 0.5f) * kH;
            // Zero at u = 0.375 and 0.625 on the equator, and at 0.125 and 0.875 by the top and
            // bottom edges.
            const float curve =
                std::fabs(std::fabs(u - 0.5f) * 2.0f - 0.5f - 0.25f * std::cos(v * 6.2832f)) * kW * 0.5f;
            // Pixel centres lie half a pixel off the equator, so 1.2 darkens one row on each side
            // of it.
            if (std::min({du, dv, curve}) < 1.2f) c = texture_paint::rgb(25, 20, 18);
            img.setPixel(x, y, c);
        }
    }
    return img;
}

void registerPropTextures(engine::TextureRegistry& registry) {
    registry.registerTexture(kNetPath, paintNet);
    registry.registerTexture(kBallPath, paintBall);
}

}  // namespace prop_textures
