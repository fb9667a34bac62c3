#include "content/title_art.h"

#include <algorithm>
#include <cmath>

#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"

namespace title_art {

namespace {

using engine::Image;
using engine::Rgba8;
using texture_paint::blendPixel;
using texture_paint::hash01;
using texture_paint::mix;
using texture_paint::rgb;
using texture_paint::shade;

constexpr int kHorizon = 318;  // the ground line, in rows from the top
// The court in perspective: the far base line and the near one, each as a centre and a half
// width in pixels.
constexpr float kFarY = 338.0f, kFarHalf = 230.0f;
constexpr float kNearY = 610.0f, kNearHalf = 700.0f;
constexpr float kCentreX = 480.0f;

void sky(Image& img) {
    const Rgba8 top = rgb(16, 20, 58), middle = rgb(120, 60, 110), low = rgb(250, 146, 72);
    for (int y = 0; y < kHorizon; ++y) {
        const float t = static_cast<float>(y) / kHorizon;
        const Rgba8 c = t < 0.6f ? mix(top, middle, t / 0.6f) : mix(middle, low, (t - 0.6f) / 0.4f);
        img.fillRect(0, y, kWidth, 1, c);
    }
    // A few early stars in the dark top.
    for (int i = 0; i < 90; ++i) {
        const int x = static_cast<int>(hash01(i, 1, 41) * kWidth);
        const int y = static_cast<int>(hash01(i, 2, 41) * kHorizon * 0.45f);
        blendPixel(img, x, y, rgb(255, 255, 235), 0.4f + 0.6f * hash01(i, 3, 41));
    }
    // The low sun's glow behind the towers.
    for (int y = 150; y < kHorizon; ++y) {
        for (int x = 560; x < 900; ++x) {
            const float d = std::hypot(static_cast<float>(x - 730), static_cast<float>(y - kHorizon + 10) * 1.6f);
            if (d < 170.0f) blendPixel(img, x, y, rgb(255, 214, 140), 0.55f * (1.0f - d / 170.0f));
        }
    }
}

// Two rows of towers: a pale far row and a dark near one with lit windows.
void skyline(Image& img) {
    for (int row = 0; row < 2; ++row) {
        const Rgba8 wall = row == 0 ? rgb(92, 62, 104) : rgb(34, 26, 52);
        const int maxHeight = row == 0 ? 120 : 160;
        int x = -10;
        for (int i = 0; x < kWidth; ++i) {
            const int w = 34 + static_cast<int>(hash01(i, 1, 7 + row) * 60.0f);
            const int h = maxHeight / 3 + static_cast<int>(hash01(i, 2, 7 + row) * (maxHeight * 2 / 3));
            const int top = kHorizon - h;
            img.fillRect(x, top, w, h, shade(wall, 0.85f + 0.3f * hash01(i, 3, 7 + row)));
            if (row == 1) {
                for (int wy = top + 8; wy + 6 < kHorizon - 6; wy += 12) {
                    for (int wx = x + 5; wx + 5 < x + w - 3; wx += 9) {
                        if (hash01(wx, wy, 19) < 0.35f) img.fillRect(wx, wy, 5, 6, rgb(255, 214, 120));
                    }
                }
            }
            x += w + static_cast<int>(hash01(i, 4, 7 + row) * 8.0f);
        }
    }
}

// Where a court point (across -1..1, depth 0 far .. 1 near) lands in the picture.
glm::vec2 courtPoint(float across, float depth) {
    // Rows close in on the far line: depth is mapped through a perspective divide.
    const float t = depth / (1.0f + 1.6f * (1.0f - depth));
    const float y = kFarY + (kNearY - kFarY) * t;
    const float half = kFarHalf + (kNearHalf - kFarHalf) * t;
    return {kCentreX + across * half, y};
}

float inverseDepth(float y) {
    const float t = std::clamp((y - kFarY) / (kNearY - kFarY), 0.0f, 1.0f);
    // Solves t = d / (1 + 1.6 (1 - d)) for d.
    return t * 2.6f / (1.0f + 1.6f * t);
}

void court(Image& img) {
    // The tarmac round the court, then the court: blue, with an orange key at the far end.
    for (int y = kHorizon; y < kHeight; ++y) {
        const float fy = static_cast<float>(y) + 0.5f;
        const Rgba8 tarmac = shade(rgb(52, 54, 66), 0.7f + 0.4f * (fy - kHorizon) / (kHeight - kHorizon));
        img.fillRect(0, y, kWidth, 1, tarmac);
        if (fy < kFarY) continue;
        const float depth = inverseDepth(fy);
        const glm::vec2 left = courtPoint(-1.0f, depth), right = courtPoint(1.0f, depth);
        const glm::vec2 keyLeft = courtPoint(-0.33f, depth), keyRight = courtPoint(0.33f, depth);
        for (int x = std::max(0, static_cast<int>(left.x)); x < std::min(kWidth, static_cast<int>(right.x)); ++x) {
            const bool key = depth < 0.3f && x >= keyLeft.x && x < keyRight.x;
            const Rgba8 floor = key ? rgb(214, 110, 44) : rgb(36, 92, 168);
            img.setPixel(x, y, shade(floor, 0.92f + 0.12f * hash01(x, y, 3)));
        }
    }
    // The lines: outline, centre line, the key's edges and its arc, the centre circle.
    auto line = [&img](glm::vec2 a, glm::vec2 b, float width) {
        const int steps = static_cast<int>(glm::length(b - a)) * 2 + 1;
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = glm::mix(a, b, static_cast<float>(i) / static_cast<float>(steps));
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    blendPixel(img, static_cast<int>(p.x) + dx, static_cast<int>(p.y) + dy, rgb(240, 240, 236),
                               std::clamp(width - d, 0.0f, 1.0f));
                }
        }
    };
    auto courtLine = [&](float a0, float d0, float a1, float d1) {
        const float w = 1.0f + 2.0f * std::max(d0, d1);
        line(courtPoint(a0, d0), courtPoint(a1, d1), w);
    };
    courtLine(-1.0f, 0.0f, 1.0f, 0.0f);
    courtLine(-1.0f, 0.0f, -1.0f, 1.0f);
    courtLine(1.0f, 0.0f, 1.0f, 1.0f);
    courtLine(-1.0f, 0.62f, 1.0f, 0.62f);
    courtLine(-0.33f, 0.0f, -0.33f, 0.3f);
    courtLine(0.33f, 0.0f, 0.33f, 0.3f);
    courtLine(-0.33f, 0.3f, 0.33f, 0.3f);
    for (int i = 0; i < 48; ++i) {
        const float a0 = 3.14159f * i / 48.0f, a1 = 3.14159f * (i + 1) / 48.0f;
        // The three-point arc round the far ring, and the centre circle on the centre line.
        courtLine(0.75f * std::cos(a0), 0.42f * std::sin(a0), 0.75f * std::cos(a1), 0.42f * std::sin(a1));
        for (float s : {-1.0f, 1.0f}) {
            courtLine(0.22f * std::cos(a0), 0.62f + s * 0.09f * std::sin(a0), 0.22f * std::cos(a1),
                      0.62f + s * 0.09f * std::sin(a1));
        }
    }
}

void hoop(Image& img) {
    constexpr int kTop = 176;  // the board's top edge
    const int base = static_cast<int>(kFarY) - 14;
    img.fillRect(474, kTop + 46, 12, base - kTop - 46, rgb(60, 64, 76));  // the pole
    img.fillRect(462, kTop + 46, 36, 10, rgb(60, 64, 76));                // its arm
    img.fillRect(420, kTop, 120, 78, rgb(236, 238, 242));                 // the board
    img.fillRect(426, kTop + 6, 108, 66, rgb(214, 220, 230));
    img.fillRect(458, kTop + 36, 44, 32, rgb(236, 238, 242));
    for (int x = 458; x < 502; ++x) {
        img.fillRect(x, kTop + 36, 1, 3, rgb(220, 60, 40));
        img.fillRect(x, kTop + 65, 1, 3, rgb(220, 60, 40));
    }
    // The ring, orange, and a white net below it.
    const int ringY = kTop + 82;
    for (int i = 0; i < 360; ++i) {
        const float a = i * 3.14159f / 180.0f;
        const int x = 480 + static_cast<int>(24.0f * std::cos(a));
        const int y = ringY + static_cast<int>(6.0f * std::sin(a));
        img.fillRect(x - 1, y - 1, 3, 3, rgb(240, 110, 30));
    }
    for (int k = 0; k < 9; ++k) {
        const float x0 = 458.0f + k * 5.5f;
        for (int y = ringY + 4; y < ringY + 38; ++y) {
            const float x = x0 + (480.0f - x0) * 0.35f * (y - ringY - 4) / 34.0f;
            blendPixel(img, static_cast<int>(x), y, rgb(245, 245, 245), 0.8f);
        }
    }
}

void ball(Image& img) {
    const glm::vec2 c(800.0f, 452.0f);
    constexpr float r = 78.0f;
    for (int y = static_cast<int>(c.y - r) - 1; y <= static_cast<int>(c.y + r) + 1; ++y) {
        for (int x = static_cast<int>(c.x - r) - 1; x <= static_cast<int>(c.x + r) + 1; ++x) {
            const glm::vec2 p = (glm::vec2(x + 0.5f, y + 0.5f) - c) / r;
            const float d = glm::length(p);
            if (d > 1.02f) continue;
            // Lit from the sun at the upper right.
            const float light =
                0.55f +
                0.5f * std::max(0.0f, glm::dot(glm::normalize(glm::vec3(p, std::sqrt(std::max(0.0f, 1.0f - d * d)))),
                                               glm::normalize(glm::vec3(0.5f, -0.6f, 0.6f))));
            Rgba8 colour = shade(rgb(222, 104, 34), light * (0.93f + 0.1f * hash01(x, y, 9)));
            const float seam = std::min({std::fabs(p.x + 0.15f * p.y), std::fabs(p.y - 0.1f * p.x),
                                         std::fabs(glm::length(p - glm::vec2(-1.1f, 0.0f)) - 0.75f),
                                         std::fabs(glm::length(p - glm::vec2(1.1f, 0.0f)) - 0.75f)});
            if (seam < 0.035f) colour = rgb(30, 20, 18);
            blendPixel(img, x, y, colour, std::clamp((1.0f - d) * r, 0.0f, 1.0f));
        }
    }
}

void vignette(Image& img) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float u = (x + 0.5f) / kWidth - 0.5f, v = (y + 0.5f) / kHeight - 0.5f;
            const float k = std::clamp(1.15f - 1.1f * (u * u + v * v), 0.55f, 1.0f);
            img.setPixel(x, y, shade(img.pixel(x, y), k));
        }
    }
}

}  // namespace

engine::Image paintTitleArt() {
    Image img(kWidth, kHeight, rgb(0, 0, 0));
    sky(img);
    skyline(img);
    court(img);
    hoop(img);
    ball(img);
    vignette(img);
    return img;
}

void registerTitleArt(engine::TextureRegistry& registry) {
    // Shown full screen, so never smaller than itself in a window of 960 x 540 or more: smaller
    // copies would never be read, and would cost a third more memory and their making at every
    // upload (the loading overlay uploads it again at each match it opens).
    constexpr engine::TextureOptions kFullScreenPicture{true, true, false};
    registry.registerTexture(kTitleArtPath, paintTitleArt, kFullScreenPicture);
}

}  // namespace title_art
