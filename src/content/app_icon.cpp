#include "content/app_icon.h"

#include <algorithm>
#include <cmath>

#include "content/sprite_painting.h"

namespace {

using engine::Image;
using engine::Rgba8;
using sprite_painting::fillShape;

const Rgba8 kTile{22, 38, 84, 255};
const Rgba8 kTileEdge{52, 86, 170, 255};
const Rgba8 kRim{220, 48, 40, 255};
const Rgba8 kLeather{236, 116, 32, 255};
const Rgba8 kShade{196, 82, 22, 255};
const Rgba8 kSeam{30, 20, 16, 255};

float circleDistance(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// The ball's seams: the two lines through its centre and two arcs that bow towards it, kept
// inside the ball.
float seamDistance(float x, float y, float cx, float cy, float r, float width) {
    const float vertical = std::fabs(x - cx);
    const float horizontal = std::fabs(y - cy);
    const float arcOffset = 1.25f * r, arcRadius = 0.95f * r;
    const float left = std::fabs(std::hypot(x - (cx - arcOffset), y - cy) - arcRadius);
    const float right = std::fabs(std::hypot(x - (cx + arcOffset), y - cy) - arcRadius);
    const float seam = std::min({vertical, horizontal, left, right}) - width / 2;
    return std::max(seam, circleDistance(x, y, cx, cy, r - width / 2));
}

}  // namespace

Image paintAppIcon(int size) {
    Image img(size, size);
    if (img.empty()) return img;
    const float s = static_cast<float>(size);
    const float stroke = std::max(1.0f, s * 0.035f);

    // The tile, with a lighter edge so it reads on dark panels too.
    sprite_painting::roundedRect(img, s / 2, s / 2, s, s, s * 0.2f, kTileEdge);
    sprite_painting::roundedRect(img, s / 2, s / 2, s - 2 * stroke, s - 2 * stroke, s * 0.2f - stroke, kTile);

    // The ball drops through the rim: the rim's back half is drawn before the ball, its front
    // half over it.
    const float cx = s * 0.5f, cy = s * 0.47f, r = s * 0.34f;
    const float rimY = cy + r * 0.45f, rimHalfW = s * 0.43f, rimHalfH = s * 0.08f;
    // Distance to the rim's ellipse, to first order: its implicit value over its gradient.
    auto rim = [&](float x, float y) {
        const float nx = (x - cx) / rimHalfW, ny = (y - rimY) / rimHalfH;
        const float d = std::sqrt(nx * nx + ny * ny);
        const float grad = std::hypot(nx / rimHalfW, ny / rimHalfH) / std::max(d, 1e-4f);
        return std::fabs(d - 1.0f) / std::max(grad, 1e-4f) - stroke * 0.9f;
    };
    fillShape(img, kRim, rim);
    sprite_painting::disc(img, cx, cy, r, kLeather);
    // A darker lower right gives the ball its roundness.
    fillShape(img, kShade, [&](float x, float y) {
        return std::max(circleDistance(x, y, cx, cy, r), -circleDistance(x, y, cx - r * 0.18f, cy - r * 0.18f, r));
    });
    fillShape(img, kSeam, [&](float x, float y) { return seamDistance(x, y, cx, cy, r, stroke); });
    sprite_painting::ring(img, cx, cy, r, stroke, kSeam);
    fillShape(img, kRim, [&](float x, float y) { return std::max(rim(x, y), rimY - y); });
    return img;
}
