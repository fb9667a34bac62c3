#include "content/trophy_sprites.h"

#include <algorithm>
#include <cmath>

#include "content/sprite_painting.h"
#include "engine/image/image.h"
#include "engine/ui/sprite_atlas.h"

namespace {

using engine::Image;
using engine::Rgba8;
using sprite_painting::fillShape;
using sprite_painting::ring;
using sprite_painting::roundedRect;

constexpr float kPi = 3.14159265f;
const Rgba8 kGold{250, 200, 40, 255};
const Rgba8 kDarkGold{190, 130, 20, 255};
const Rgba8 kShine{255, 244, 190, 255};

// Signed distance to a convex polygon given counter-clockwise (image y down: clockwise on screen).
template <std::size_t N>
float polygonDistance(float x, float y, const float (&px)[N], const float (&py)[N]) {
    float inside = -1e9f;
    float outside = 0.0f;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t j = (i + 1) % N;
        const float ex = px[j] - px[i], ey = py[j] - py[i];
        const float len = std::hypot(ex, ey);
        const float d = ((x - px[i]) * ey - (y - py[i]) * ex) / len;  // > 0 outside this edge
        inside = std::max(inside, d);
        outside = std::max(outside, d);
    }
    return inside < 0.0f ? inside : outside;
}

// The cup's bowl: a wide top narrowing to the stem, as a trapezoid with a round bottom.
float bowlDistance(float x, float y) {
    const float px[] = {22, 106, 90, 38};
    const float py[] = {14, 14, 66, 66};
    const float trapezoid = polygonDistance(x, y, px, py);
    const float bottom = std::hypot(x - 64, (y - 60) * 1.25f) - 28;
    return std::min(trapezoid, bottom);
}

Image trophyImage() {
    Image img(128, 128);
    ring(img, 24, 38, 15, 7, kDarkGold);  // handles
    ring(img, 104, 38, 15, 7, kDarkGold);
    fillShape(img, kGold, bowlDistance);
    fillShape(img, kShine, [](float x, float y) { return std::hypot((x - 46) * 2.2f, y - 36) - 16; });
    roundedRect(img, 64, 92, 14, 24, 3, kDarkGold);   // stem
    roundedRect(img, 64, 106, 52, 10, 3, kGold);      // collar
    roundedRect(img, 64, 117, 72, 14, 4, kDarkGold);  // base
    return img;
}

// A five-pointed star filling the image: the outline along each ray from the centre is the
// straight edge from a notch (at `inner`) to the next point (at `outer`).
Image starImage() {
    constexpr int kSize = 64;
    Image img(kSize, kSize);
    const float c = kSize / 2.0f, outer = 30.0f, inner = 12.0f;
    const float half = kPi / 5.0f;  // from a notch to the next point
    const float nx = inner, ny = 0.0f;
    const float ex = outer * std::cos(half) - nx, ey = outer * std::sin(half) - ny;
    fillShape(img, kShine, [=](float x, float y) {
        const float dx = x - c, dy = y - c;
        const float r = std::hypot(dx, dy);
        // The angle from the nearest notch, folded into 0 .. half; the top is a point.
        float a = std::atan2(dx, -dy);
        a = std::fabs(std::fmod(a + 20.0f * kPi, 2.0f * half) - half);
        const float edge = (nx * ey - ny * ex) / (std::cos(a) * ey - std::sin(a) * ex);
        return (r - edge) * 0.8f;
    });
    return img;
}

// Soft rays from the centre, fading outwards.
Image raysImage() {
    constexpr int kSize = 256;
    Image img(kSize, kSize);
    const float c = kSize / 2.0f;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - c, dy = y + 0.5f - c;
            const float r = std::hypot(dx, dy) / c;
            if (r >= 1.0f) continue;
            const float beam = 0.5f + 0.5f * std::cos(12.0f * std::atan2(dy, dx));
            const float alpha = std::pow(beam, 3.0f) * (1.0f - r) * 0.8f + (1.0f - r) * (1.0f - r) * 0.3f;
            sprite_painting::paint(img, x, y, Rgba8(255, 236, 160, 255), std::min(alpha, 1.0f));
        }
    }
    return img;
}

}  // namespace

const std::vector<std::string>& trophySpriteNames() {
    using namespace trophy_sprites;
    static const std::vector<std::string> names = {kTrophy, kStar, kRays};
    return names;
}

void registerTrophySprites(engine::SpriteAtlas& atlas) {
    using namespace trophy_sprites;
    atlas.registerSprite(kTrophy, trophyImage);
    atlas.registerSprite(kStar, starImage);
    atlas.registerSprite(kRays, raysImage);
}
