#pragma once
// Small painting helpers shared by the textures the game makes at start-up. Every "random"
// detail comes from a hash of the pixel position, so the pictures are the same on every run and
// drawing them never takes a number from the game's random sources.
#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

#include "engine/image/image.h"

namespace texture_paint {

using engine::Rgba8;

// A repeatable value in [0, 1) for integer coordinates and a seed.
float hash01(int x, int y, std::uint32_t seed);
// Smooth value noise in [0, 1) at a real position (cells of size 1).
float valueNoise(float x, float y, std::uint32_t seed);
// FNV-1a of a string, for colours made from names.
std::uint32_t hashString(std::string_view text);

Rgba8 rgb(int r, int g, int b, int a = 255);
Rgba8 mix(Rgba8 a, Rgba8 b, float t);
// Multiplies the colour channels (not alpha) by `f`, clamped.
Rgba8 shade(Rgba8 c, float f);
// Hue 0..360, saturation and value 0..1.
Rgba8 fromHsv(float hue, float saturation, float value);

// Composites `colour` over the pixel with `coverage` (0..1) of its alpha.
void blendPixel(engine::Image& image, int x, int y, Rgba8 colour, float coverage);
// Anti-aliased coverage of a stroke of half width `halfWidth` at distance `distance` (same units),
// for pixels `pixelSize` across.
float strokeCoverage(float distance, float halfWidth, float pixelSize);

}  // namespace texture_paint
