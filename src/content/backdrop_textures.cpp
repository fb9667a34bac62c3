/*
 * Paints the match backgrounds in code as wide strips of 1024 by 256 pixels. paintBackdrop builds
 * each picture from back to front: a sky over the full height, then the scenery standing on the
 * row kHorizon, and last the ground below it. Later layers overwrite earlier ones, so the order of
 * the calls decides what hides what. Variety comes from hash and noise functions fed with a
 * position or item number and a fixed seed per layer.
 */
#include "content/backdrop_textures.h"

#include <algorithm>
#include <cmath>

#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"

namespace backdrop_textures {

namespace {

using engine::Image;
using engine::Rgba8;
using texture_paint::hash01;
using texture_paint::mix;
using texture_paint::rgb;

constexpr int kWidth = 1024;
constexpr int kHeight = 256;
constexpr int kHorizon = 212;  // the ground line, in rows from the top

void sky(Image& img, Rgba8 top, Rgba8 horizon) {
    for (int y = 0; y < kHeight; ++y) {
        // The exponent holds the top colour longer: halfway to the horizon t is about 0.41, not
        // 0.5. Below the horizon t passes 1, reaching about 1.27 in the last row, but ground()
        // covers those rows in every picture.
        const float t = std::pow(static_cast<float>(y) / kHorizon, 1.3f);
        img.fillRect(0, y, kWidth, 1, mix(top, horizon, t));
    }
}

void ground(Image& img, Rgba8 colour, std::uint32_t seed) {
    for (int y = kHorizon; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            img.setPixel(x, y, texture_paint::shade(colour, 0.85f + 0.2f * hash01(x, y, seed)));
}

// A row of buildings standing on the horizon; `lit` is the share of windows lit.
void skyline(Image& img, Rgba8 wall, Rgba8 window, float lit, int maxHeight, std::uint32_t seed) {
    int x = 0;
    // The loop ends when the row of buildings reaches the right edge; i only numbers the
    // buildings, so that each hash call gets a different input.
    for (int i = 0; x < kWidth; ++i) {
        const int w = 24 + static_cast<int>(hash01(i, 1, seed) * 48.0f);
        // A third of maxHeight is the floor and the hash adds up to two thirds more. For 170 that
        // is 56 rows plus up to 113.
        const int h = maxHeight / 3 + static_cast<int>(hash01(i, 2, seed) * (maxHeight * 2 / 3));
        const int top = kHorizon - h;
        const Rgba8 face = texture_paint::shade(wall, 0.8f + 0.35f * hash01(i, 3, seed));
        img.fillRect(x, top, w, h, face);
        // Windows are 4 by 5 pixels on a grid of 8 by 10. The limits keep a margin of bare wall at
        // the sides and above the ground.
        for (int wy = top + 6; wy + 5 < kHorizon - 4; wy += 10) {
            for (int wx = x + 4; wx + 4 < x + w - 2; wx += 8) {
                if (hash01(wx, wy, seed + 5) < lit) img.fillRect(wx, wy, 4, 5, window);
            }
        }
        // The gap of a few pixels lets the sky show between some neighbours.
        x += w + static_cast<int>(hash01(i, 4, seed) * 6.0f);
    }
}

void hills(Image& img, Rgba8 colour, int height, float frequency, std::uint32_t seed) {
    for (int x = 0; x < kWidth; ++x) {
        // The fixed second coordinate takes one slice through the noise, which gives a single
        // smooth outline. A lower frequency makes wider hills.
        const float n = texture_paint::valueNoise(x * frequency, 0.5f, seed);
        // The outline stays between 40 and 100 percent of the height for noise from 0 to 1: with
        // 70 the hills rise 28 to 70 rows.
        const int top = kHorizon - static_cast<int>(height * (0.4f + 0.6f * n));
        img.fillRect(x, top, 1, kHorizon - top, colour);
    }
}

void trees(Image& img, Rgba8 leaves, std::uint32_t seed) {
    for (int i = 0; i < 70; ++i) {
        const int cx = static_cast<int>(hash01(i, 0, seed) * kWidth);
        const int r = 8 + static_cast<int>(hash01(i, 1, seed) * 12.0f);
        // The crown's lowest row lies 6 rows above the horizon, which leaves a short piece of
        // trunk in view. The trunk starts at the crown's centre and is drawn first, so the leaves
        // cover its upper part.
        const int cy = kHorizon - r - 6;
        img.fillRect(cx - 2, cy, 4, kHorizon - cy, rgb(90, 60, 36));
        const Rgba8 c = texture_paint::shade(leaves, 0.8f + 0.3f * hash01(i, 2, seed));
        for (int dy = -r; dy <= r; ++dy) {
            // Half the width of the disc in this row, by Pythagoras: for r = 10 and dy = 6 it is
            // 8, so the row is 17 pixels wide.
            const int half = static_cast<int>(std::sqrt(static_cast<float>(r * r - dy * dy)));
            img.fillRect(cx - half, cy + dy, 2 * half + 1, 1, c);
        }
    }
}

// Tiered stands full of spectators in many shirt colours.
void crowd(Image& img, std::uint32_t seed) {
    const int top = 40;
    for (int y = top; y < kHorizon; ++y) {
        // Each tier is 14 rows high, its last row a dark edge, and the grey grows 4 lighter per
        // tier towards the ground.
        const int tier = (y - top) / 14;
        img.fillRect(0, y, kWidth, 1,
                     ((y - top) % 14 == 13) ? rgb(60, 60, 70) : rgb(90 + tier * 4, 90 + tier * 4, 104));
    }
    for (int y = top + 3; y < kHorizon - 10; y += 14) {
        // Alternate tiers start 5 pixels further right, half the seat spacing, so spectators do
        // not sit in straight columns.
        for (int x = (y / 14) % 2 * 5; x < kWidth; x += 10) {
            if (hash01(x, y, seed) < 0.2f) continue;  // an empty seat
            const Rgba8 shirt = texture_paint::fromHsv(hash01(x, y, seed + 1) * 360.0f, 0.7f, 0.85f);
            const Rgba8 skin = mix(rgb(240, 200, 160), rgb(110, 70, 40), hash01(x, y, seed + 2));
            // Head and shirt together fill 11 rows from the fourth row of the tier, so the shirt
            // ends on the tier's dark edge.
            img.fillRect(x, y + 4, 7, 7, shirt);
            img.fillRect(x + 2, y, 4, 4, skin);
        }
    }
    img.fillRect(0, top - 6, kWidth, 6, rgb(40, 40, 48));  // the roof edge
}

void stars(Image& img, std::uint32_t seed) {
    for (int i = 0; i < 400; ++i) {
        // The factor 0.7 keeps the stars in the upper part of the sky, above row 149. The skyline
        // is painted after them and hides those behind buildings.
        const int x = static_cast<int>(hash01(i, 0, seed) * kWidth),
                  y = static_cast<int>(hash01(i, 1, seed) * kHorizon * 0.7f);
        img.setPixel(x, y, mix(rgb(150, 160, 200), rgb(255, 255, 255), hash01(i, 2, seed)));
    }
}

void sea(Image& img, std::uint32_t seed) {
    const int seaTop = kHorizon - 40;
    for (int y = seaTop; y < kHorizon; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The noise runs much faster down the picture than across it, which draws the waves
            // out into flat streaks.
            const float wave = texture_paint::valueNoise(x * 0.08f, y * 0.6f, seed);
            // The light colour gains strength towards the shore: noise of 0.5 gives a mix of 0.1
            // at the top of the sea and 0.35 twenty rows lower.
            img.setPixel(x, y, mix(rgb(30, 110, 170), rgb(120, 200, 230), wave * (y - seaTop) / 40.0f + 0.1f));
        }
    }
}

}  // namespace

std::string backdropTexturePath(int number) { return "Textures/" + std::to_string(number); }

Image paintBackdrop(int number) {
    Image img(kWidth, kHeight);
    switch (number) {
        case 2:  // a stand full of spectators under a clear sky
            sky(img, rgb(70, 130, 210), rgb(190, 220, 245));
            crowd(img, 21);
            ground(img, rgb(70, 70, 80), 22);
            break;
        case 3:  // a park
            sky(img, rgb(80, 150, 230), rgb(210, 235, 250));
            // The taller, paler hills go first so that the lower, darker ones stand in front of
            // them.
            hills(img, rgb(110, 150, 110), 70, 0.01f, 31);
            hills(img, rgb(70, 130, 70), 40, 0.02f, 32);
            trees(img, rgb(50, 120, 50), 33);
            ground(img, rgb(80, 140, 70), 34);
            break;
        case 4:  // a city at night
            sky(img, rgb(8, 10, 30), rgb(40, 40, 80));
            stars(img, 41);
            skyline(img, rgb(24, 26, 40), rgb(255, 220, 120), 0.45f, 170, 42);
            ground(img, rgb(30, 30, 36), 43);
            break;
        case 5:  // the seaside
            sky(img, rgb(60, 150, 230), rgb(230, 240, 250));
            sea(img, 51);
            ground(img, rgb(230, 210, 160), 52);
            break;
        default:  // a city at dusk
            sky(img, rgb(60, 80, 150), rgb(250, 170, 110));
            skyline(img, rgb(70, 60, 90), rgb(255, 230, 150), 0.2f, 150, 11);
            ground(img, rgb(60, 60, 64), 12);
            break;
    }
    return img;
}

void registerBackdropTextures(engine::TextureRegistry& registry) {
    // Each painter captures its own copy of n, so it does not depend on the loop variable, which
    // is gone when the loop ends.
    for (int n = 1; n <= kBackdropCount; ++n)
        registry.registerTexture(backdropTexturePath(n), [n] { return paintBackdrop(n); });
}

}  // namespace backdrop_textures
