#pragma once
// Pixels on the CPU: RGBA, 8 bits a channel, rows from the top. Textures made at run time
// (kits, floors, glyphs, thumbnails) are drawn into one of these and then uploaded.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

using Rgba8 = glm::u8vec4;

class Image {
public:
    // Larger sides are refused (log line, empty image): nothing the game draws needs more.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    // A negative or oversized side gives an empty image and a log line.
    Image(int width, int height, Rgba8 fill = Rgba8(0, 0, 0, 0));

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    // width * height * 4 bytes, top row first.
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }
    std::size_t byteSize() const { return pixels_.size(); }

    // Transparent black outside the image.
    Rgba8 pixel(int x, int y) const;
    // Ignored outside the image.
    void setPixel(int x, int y, Rgba8 c);
    void fill(Rgba8 c);
    // Clipped to the image.
    void fillRect(int x, int y, int w, int h, Rgba8 c);
    // Copies `src` with its top-left corner at (x, y), clipped; alpha is copied, not blended.
    void blit(const Image& src, int x, int y);
    // Composites `src` over this image with its alpha ("over"), clipped.
    void blendBlit(const Image& src, int x, int y);
    // Multiplies every pixel by `tint` (0..255 per channel).
    void tint(Rgba8 tint);
    void flipVertical();

    bool operator==(const Image&) const = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
