/*
 * Paints a kit as one image, with the shirt in the upper rows and the shorts below.
 * registerKitTextures gives the registry one painter per kit number; paintKit looks up the colours
 * and pattern, works out the row where the shirt ends and passes it to both paintShirt and
 * paintShorts. Later fills cover earlier ones, so the order of the drawing calls is part of the
 * design.
 */
#include "content/kit_textures.h"

#include <cmath>

#include "content/pixel_font.h"
#include "content/rig_part_meshes.h"
#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"

namespace kit_textures {

namespace {

using engine::Rgba8;
using texture_paint::rgb;

enum class Pattern { Plain, Band, Stripes, Sash };

struct Kit {
    KitColours colours;
    Pattern pattern;
};

// Twelve hues far apart, so that two kits never read alike on the court.
const Kit kKits[kKitCount] = {
    {{rgb(206, 32, 41), rgb(255, 255, 255)}, Pattern::Plain},    // red
    {{rgb(28, 76, 190), rgb(255, 214, 0)}, Pattern::Band},       // blue
    {{rgb(250, 210, 20), rgb(20, 60, 140)}, Pattern::Plain},     // yellow
    {{rgb(20, 140, 60), rgb(255, 255, 255)}, Pattern::Stripes},  // green
    {{rgb(240, 240, 236), rgb(200, 30, 40)}, Pattern::Sash},     // white
    {{rgb(26, 26, 30), rgb(240, 180, 20)}, Pattern::Plain},      // black
    {{rgb(246, 120, 20), rgb(20, 20, 20)}, Pattern::Band},       // orange
    {{rgb(110, 40, 160), rgb(250, 200, 40)}, Pattern::Plain},    // purple
    {{rgb(110, 190, 240), rgb(20, 40, 100)}, Pattern::Stripes},  // sky blue
    {{rgb(120, 20, 40), rgb(230, 190, 120)}, Pattern::Sash},     // maroon
    {{rgb(0, 140, 140), rgb(255, 255, 255)}, Pattern::Band},     // teal
    {{rgb(240, 100, 170), rgb(40, 20, 60)}, Pattern::Plain},     // pink
};

// Kit numbers start at 1 and the table at 0: 12 reads entry 11, while 0 or 13 falls back to entry
// 0.
const Kit& kit(int number) { return kKits[(number >= 1 && number <= kKitCount) ? number - 1 : 0]; }

constexpr int kWidth = 128;
constexpr int kHeight = 160;

// Works from the back to the front: base colour, pattern, trim, number. Moving the pattern later
// would hide the collar or the digits.
void paintShirt(engine::Image& img, const Kit& k, int number, int shirtRows) {
    const Rgba8 shirt = k.colours.shirt, trim = k.colours.trim;
    img.fillRect(0, 0, kWidth, shirtRows, shirt);
    switch (k.pattern) {
        case Pattern::Plain: break;
        case Pattern::Band: img.fillRect(0, shirtRows / 2 - 12, kWidth, 24, texture_paint::shade(shirt, 0.75f)); break;
        case Pattern::Stripes:
            // Stripes start at 8, 32, 56, 80 and 104, each 8 wide with 16 of plain shirt between
            // them.
            for (int x = 8; x < kWidth; x += 24)
                img.fillRect(x, 0, 8, shirtRows, texture_paint::mix(shirt, trim, 0.35f));
            break;
        case Pattern::Sash:
            for (int y = 0; y < shirtRows; ++y) {
                // The sash's centre moves from the left edge to the right as y goes down the
                // shirt; halfway down it is at 64, so the run covers 54 to 73. In the first row
                // the run starts at -10, outside the image.
                const int x = y * kWidth / shirtRows;
                img.fillRect(x - 10, y, 20, 1, texture_paint::mix(shirt, trim, 0.8f));
            }
            break;
    }
    // Collar and side panels in the trim colour.
    img.fillRect(0, 0, kWidth, 8, trim);
    img.fillRect(0, 0, 6, shirtRows, trim);
    img.fillRect(kWidth - 6, 0, 6, shirtRows, trim);
    // The number, with a thin outline so it reads on any pattern.
    const std::string text = std::to_string(number);
    // The collar takes the top 8 rows, so half of that is added to centre the number in the rest
    // of the shirt.
    const int cx = kWidth / 2, cy = shirtRows / 2 + 4;
    const Rgba8 outline = texture_paint::shade(shirt, 0.45f);
    // Nine copies, shifted by -2, 0 or 2 each way, form the outline. The trim-coloured number must
    // come after them, or they would cover it.
    for (int dx = -2; dx <= 2; dx += 2)
        for (int dy = -2; dy <= 2; dy += 2) pixel_font::drawTextCentred(img, text, cx + dx, cy + dy, 8, outline);
    pixel_font::drawTextCentred(img, text, cx, cy, 8, trim);
}

void paintShorts(engine::Image& img, const Kit& k, int top) {
    const Rgba8 shorts = texture_paint::shade(k.colours.shirt, 0.85f);
    img.fillRect(0, top, kWidth, kHeight - top, shorts);
    img.fillRect(0, top, kWidth, 5, k.colours.trim);          // waistband
    img.fillRect(0, top, 10, kHeight - top, k.colours.trim);  // side stripes
    img.fillRect(kWidth - 10, top, 10, kHeight - top, k.colours.trim);
}

}  // namespace

KitColours kitColours(int number) { return kit(number).colours; }

// Does not check the range: 13 gives a path that registerKitTextures never registers.
std::string kitTexturePath(int number) { return "Textures/Uniform/" + std::to_string(number); }

engine::Image paintKit(int number) {
    // kit() has the same fallback, but the number is also printed on the chest; without this line,
    // 13 would show kit 1's colours with "13" on them.
    if (number < 1 || number > kKitCount) number = 1;
    engine::Image img(kWidth, kHeight);
    // The shorts sit at the bottom of the texture (uvs count v from the bottom).
    const int shirtRows = static_cast<int>(std::lround(kHeight * (1.0f - rig_part_meshes::kShortsShare)));
    // Both painters get the same row, so shirt and shorts meet without a gap. A shorts share of
    // 0.3, for example, would give 112 shirt rows and 48 for the shorts.
    paintShirt(img, kit(number), number, shirtRows);
    paintShorts(img, kit(number), shirtRows);
    return img;
}

void registerKitTextures(engine::TextureRegistry& registry) {
    // The painter captures n by value because it may run after the loop has ended.
    for (int n = 1; n <= kKitCount; ++n) registry.registerTexture(kitTexturePath(n), [n] { return paintKit(n); });
}

}  // namespace kit_textures
