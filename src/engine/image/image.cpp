/*
 * Implements a bounded pixel buffer with drawing operations that work in place. The rectangle
 * operations first pass through clip, which trims the target and, for copies, moves the start in
 * the source by the same amount, so the row loops need no bounds checks. Filling a new image goes
 * the same way, through fill and fillRect. Width, height and the byte vector must change together,
 * because offsets are computed from the sizes alone.
 */
#include "engine/image/image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {

// Clips the rectangle (x, y, w, h) to [0, W) x [0, H); false when nothing is left.
bool clip(int W, int H, int& x, int& y, int& w, int& h, int* sx = nullptr, int* sy = nullptr) {
    // The part left of the target is cut off the width and skipped in the source: x = -3 with w =
    // 10 becomes x = 0, w = 7 and sx raised by 3.
    if (x < 0) {
        if (sx) *sx -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        if (sy) *sy -= y;
        h += y;
        y = 0;
    }
    w = std::min(w, W - x);
    h = std::min(h, H - y);
    return w > 0 && h > 0;
}

}  // namespace

Image::Image(int width, int height, Rgba8 fillColor) {
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
        logError("Image: refused size " + std::to_string(width) + "x" + std::to_string(height) + " (each side 0.." +
                 std::to_string(kMaxSide) + "); using an empty image");
        return;
    }
    // A single zero side leaves both sides 0, so a 0 x 5 image equals a default one.
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    fill(fillColor);
}

Rgba8 Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Rgba8(0, 0, 0, 0);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Rgba8(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Image::fill(Rgba8 c) { fillRect(0, 0, width_, height_, c); }

void Image::fillRect(int x, int y, int w, int h, Rgba8 c) {
    if (!clip(width_, height_, x, y, w, h)) return;
    const std::uint8_t px[4] = {c.r, c.g, c.b, c.a};
    for (int row = y; row < y + h; ++row) {
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(row) * width_ + x) * 4];
        for (int i = 0; i < w; ++i, p += 4) std::memcpy(p, px, 4);
    }
}

void Image::blit(const Image& src, int x, int y) {
    // Overlapping rows would be undefined behaviour for memcpy, so copying an image onto itself
    // does nothing.
    if (&src == this) return;
    int w = src.width_, h = src.height_, sx = 0, sy = 0;
    if (!clip(width_, height_, x, y, w, h, &sx, &sy)) return;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = &src.pixels_[(static_cast<std::size_t>(sy + row) * src.width_ + sx) * 4];
        std::uint8_t* d = &pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * 4];
        std::memcpy(d, s, static_cast<std::size_t>(w) * 4);
    }
}

void Image::blendBlit(const Image& src, int x, int y) {
    if (&src == this) return;
    int w = src.width_, h = src.height_, sx = 0, sy = 0;
    if (!clip(width_, height_, x, y, w, h, &sx, &sy)) return;
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* s = &src.pixels_[(static_cast<std::size_t>(sy + row) * src.width_ + sx) * 4];
        std::uint8_t* d = &pixels_[(static_cast<std::size_t>(y + row) * width_ + x) * 4];
        for (int i = 0; i < w; ++i, s += 4, d += 4) {
            const unsigned sa = s[3];
            if (sa == 0) continue;
            if (sa == 255) {
                std::memcpy(d, s, 4);
                continue;
            }
            // Straight (not premultiplied) alpha "over", rounded.
            const unsigned da = d[3];
            // Source 200 at alpha 128 over 100 at alpha 255: outA255 = 32640 + 32385 = 65025 and
            // num = 9766500, so the channel becomes 150 and the alpha 255.
            const unsigned outA255 = sa * 255 + da * (255 - sa);  // alpha * 255^2
            for (int k = 0; k < 3; ++k) {
                const unsigned num = s[k] * sa * 255 + d[k] * da * (255 - sa);
                d[k] = static_cast<std::uint8_t>(outA255 ? (num + outA255 / 2) / outA255 : 0);
            }
            d[3] = static_cast<std::uint8_t>((outA255 + 127) / 255);
        }
    }
}

void Image::tint(Rgba8 t) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // Adding 127 rounds to nearest: a tint of 255 keeps a channel as it is, while 100 tinted
        // by 128 gives 12927 / 255 = 50.
        for (int k = 0; k < 4; ++k) pixels_[i + k] = static_cast<std::uint8_t>((pixels_[i + k] * t[k] + 127) / 255);
    }
}

void Image::flipVertical() {
    const std::size_t stride = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // With an odd height the middle row stays; an empty image starts with bottom at -1 and swaps
    // nothing.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels_[top * stride];
        std::uint8_t* b = &pixels_[bottom * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace engine
