#include "engine/image/alpha_cover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

// An image whose alpha is `shape` at each pixel centre (white where it is not zero).
Image paint(int w, int h, const std::function<bool(float x, float y)>& shape) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shape(x + 0.5f, y + 0.5f)) image.setPixel(x, y, Rgba8(255, 255, 255, 200));
    return image;
}

bool insideConvex(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    float sign = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (std::abs(c) < 1e-4f) continue;  // on the edge's line
        if (sign == 0.0f) sign = c;
        if ((c > 0.0f) != (sign > 0.0f)) return false;
    }
    return true;
}

float coveredArea(const AlphaCover& cover, glm::vec2 size) {
    if (cover.whole) return size.x * size.y;
    float sum = 0.0f;
    for (const auto& poly : cover.pieces) {
        float twice = 0.0f;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            twice += a.x * b.y - a.y * b.x;
        }
        sum += std::abs(twice) / 2.0f;
    }
    return sum;
}

// Whether bilinear filtering at `u` (the region's pixel space) reads a pixel that is not fully
// transparent: its four taps are the pixels whose centres are less than a pixel away on each axis.
bool filterSeesSomething(const Image& image, glm::ivec4 region, glm::vec2 u) {
    const glm::vec2 at = u + glm::vec2(region.x, region.y);
    for (int y = static_cast<int>(std::floor(at.y - 1.0f)); y <= static_cast<int>(at.y + 1.0f); ++y)
        for (int x = static_cast<int>(std::floor(at.x - 1.0f)); x <= static_cast<int>(at.x + 1.0f); ++x) {
            const int cx = std::clamp(x, 0, image.width() - 1), cy = std::clamp(y, 0, image.height() - 1);
            if (std::abs(x + 0.5f - at.x) < 1.0f && std::abs(y + 0.5f - at.y) < 1.0f && image.pixel(cx, cy).a > 0)
                return true;
        }
    return false;
}

struct CoverCase {
    const char* name;
    Image image;
    glm::ivec4 region;
    float maxShare;  // the cover's area at most this share of the rectangle
    bool whole;
};

// The cover must take in every point the filter can make visible, and stay in the rectangle;
// it should also leave out what a ring or a disc does not show.
TEST(AlphaCover, CoversEverythingTheFilterCanShowAndLeavesTheRestOut) {
    auto ring = [](float x, float y) {
        const float d = std::hypot(x - 64.0f, y - 64.0f);
        return d <= 63.0f && d >= 53.0f;
    };
    auto disc = [](float x, float y) { return std::hypot(x - 64.0f, y - 64.0f) <= 63.0f; };
    // Two sprites side by side in an atlas: the filter at the left one's edge reads the right one.
    Image atlas =
        paint(64, 32, [](float x, float y) { return (x < 32.0f && std::hypot(x - 16, y - 16) < 6) || x >= 32.0f; });
    const CoverCase cases[] = {
        {"ring", paint(128, 128, ring), {0, 0, 128, 128}, 0.45f, false},
        {"disc", paint(128, 128, disc), {0, 0, 128, 128}, 0.90f, false},
        {"small dot in a large margin",
         paint(100, 60, [](float x, float y) { return std::hypot(x - 70, y - 20) < 5; }),
         {0, 0, 100, 60},
         0.05f,
         false},
        {"thin ring, not square",
         paint(90, 40,
               [](float x, float y) {
                   const float d = std::hypot((x - 45) / 44, (y - 20) / 19);
                   return d <= 1.0f && d >= 0.85f;
               }),
         {0, 0, 90, 40},
         0.75f,
         false},
        {"solid", Image(40, 30, Rgba8(10, 20, 30, 255)), {0, 0, 40, 30}, 1.0f, true},
        {"atlas neighbour", atlas, {0, 0, 32, 32}, 1.0f, false},
        {"region past the image", Image(16, 16), {8, 8, 16, 16}, 1.0f, true},
        {"larger than is worth a look", Image(300, 300), {0, 0, 300, 300}, 1.0f, true},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AlphaCover cover = alphaCoverOf(c.image, c.region);
        const glm::vec2 size(c.region.z, c.region.w);
        EXPECT_EQ(cover.whole, c.whole);
        EXPECT_LE(coveredArea(cover, size), c.maxShare * size.x * size.y + 1e-3f);
        for (const auto& poly : cover.pieces) {
            for (glm::vec2 p : poly) {
                EXPECT_GE(p.x, -1e-3f);
                EXPECT_GE(p.y, -1e-3f);
                EXPECT_LE(p.x, size.x + 1e-3f);
                EXPECT_LE(p.y, size.y + 1e-3f);
            }
        }
        if (cover.whole) continue;
        int missed = 0;
        for (float y = 0.05f; y < size.y; y += 0.25f) {
            for (float x = 0.05f; x < size.x; x += 0.25f) {
                if (!filterSeesSomething(c.image, c.region, {x, y})) continue;
                bool in = false;
                for (const auto& poly : cover.pieces) in = in || insideConvex(poly, {x, y});
                if (!in && ++missed <= 3) ADD_FAILURE() << "left out (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(missed, 0);
    }
}

TEST(AlphaCover, FullyTransparentRegionHasNothingToDraw) {
    const AlphaCover cover = alphaCoverOf(Image(32, 32), {0, 0, 32, 32});
    EXPECT_FALSE(cover.whole);
    EXPECT_TRUE(cover.pieces.empty());
}

}  // namespace
}  // namespace engine
