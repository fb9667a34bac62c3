#pragma once
// Shapes for the sprites drawn in code: anti-aliased discs, rings and rounded rectangles painted
// over what an image already holds, and any shape given by its signed distance.
#include <functional>

#include "engine/image/image.h"

namespace sprite_paint {

// Paints `c` over the pixel with `alpha` (0..1) coverage, keeping what is already there.
void paint(engine::Image& img, int x, int y, engine::Rgba8 c, float alpha);
// Fills the shape whose signed distance (negative inside, in pixels) `distance` gives.
void fillShape(engine::Image& img, engine::Rgba8 c, const std::function<float(float, float)>& distance);
void disc(engine::Image& img, float cx, float cy, float r, engine::Rgba8 c);
void ring(engine::Image& img, float cx, float cy, float r, float thickness, engine::Rgba8 c);
void roundedRect(engine::Image& img, float cx, float cy, float w, float h, float radius, engine::Rgba8 c);

}  // namespace sprite_paint
