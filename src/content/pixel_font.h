#pragma once
// A tiny 5 x 7 block font (digits and capital Latin letters) for painting numbers on kits and
// initials on shields into textures made at start-up, with no font file needed.
#include <string_view>

#include "engine/image/image.h"

namespace pixel_font {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Whether the font has a glyph for `c` (0-9, A-Z; lower case is drawn as upper case).
bool hasGlyph(char c);
// Width in pixels of `text` at `scale` pixels a font dot, one dot between letters.
int textWidth(std::string_view text, int scale);
// Paints `text` with its top-left corner at (x, y); characters without a glyph leave a gap.
void drawText(engine::Image& image, std::string_view text, int x, int y, int scale, engine::Rgba8 colour);
// Paints `text` centred on (cx, cy).
void drawTextCentred(engine::Image& image, std::string_view text, int cx, int cy, int scale, engine::Rgba8 colour);

}  // namespace pixel_font
