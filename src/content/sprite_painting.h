#pragma once
// Anti-aliased shapes painted into images: the UI icons made in code are built from these.
#include "engine/image/image.h"

namespace sprite_painting {

using engine::Image;
using engine::Rgba8;

// Coverage of a pixel by a shape edge `d` pixels away (negative inside): one pixel of smoothing.
float coverage(float d);
// Paints `c` over the pixel with `alpha` (0..1) coverage, keeping what is already there.
void paint(Image& img, int x, int y, Rgba8 c, float alpha);
// Signed distance from (px, py) to a rounded rectangle centred at (cx, cy).
float roundedRectDistance(float px, float py, float cx, float cy, float halfW, float halfH, float radius);

template <class Distance>
void fillShape(Image& img, Rgba8 c, Distance distance) {
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) paint(img, x, y, c, coverage(distance(x + 0.5f, y + 0.5f)));
    }
}

void disc(Image& img, float cx, float cy, float r, Rgba8 c);
void ring(Image& img, float cx, float cy, float r, float thickness, Rgba8 c);
void roundedRect(Image& img, float cx, float cy, float w, float h, float radius, Rgba8 c);
// A stroke of `thickness` from (ax, ay) to (bx, by) with round ends.
void segment(Image& img, float ax, float ay, float bx, float by, float thickness, Rgba8 c);

}  // namespace sprite_painting
