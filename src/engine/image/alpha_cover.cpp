#include "engine/image/alpha_cover.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Polygon = std::vector<glm::vec2>;

// A pixel that is not fully transparent reaches, through the filter, the samples less than one
// pixel from its centre along each axis; the slack keeps rounding on the safe side.
constexpr float kReach = 1.01f;
// A hole smaller than this (in pixels from the middle) is not worth its triangles.
constexpr float kMinHole = 4.0f;
// A cover this close to the whole rectangle is drawn as the rectangle.
constexpr float kWholeShare = 0.97f;
constexpr float kSqrtHalf = 0.70710678f;
// Regions of more pixels than this are drawn whole.
constexpr long kMaxLookedAt = 256L * 256L;

// The part of a convex polygon where dot(n, p) <= c (Sutherland-Hodgman, one edge).
Polygon keepBelow(const Polygon& poly, glm::vec2 n, float c) {
    Polygon out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float da = glm::dot(n, a) - c, db = glm::dot(n, b) - c;
        if (da <= 0.0f) out.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

float area(const Polygon& poly) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return std::abs(twice) * 0.5f;
}

// The regular octagon's norm: its edges face the axes and the diagonals.
float octagonNorm(glm::vec2 q) {
    const float x = std::abs(q.x), y = std::abs(q.y);
    return std::max({x, y, (x + y) * kSqrtHalf});
}

constexpr glm::vec2 kDiagonals[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};

// What the pixels that are not fully transparent reach, relative to the region's middle: how far
// along each diagonal (in units of x + y, signed per diagonal), and how near the middle in the
// octagon's norm.
struct Reach {
    bool any = false;
    float diagonal[4] = {-1e30f, -1e30f, -1e30f, -1e30f};
    float nearest = 1e30f;
};

// Each such pixel reaches the box of samples less than kReach from its centre on each axis.
// Pixels just outside the region count too: the filter reads them at its edges.
Reach reachOf(const Image& image, glm::ivec4 region, glm::vec2 middle) {
    Reach reach;
    const int x0 = std::max(region.x - 2, 0), x1 = std::min(region.x + region.z + 2, image.width());
    const int y0 = std::max(region.y - 2, 0), y1 = std::min(region.y + region.w + 2, image.height());
    const std::uint8_t* pixels = image.data();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (pixels[(static_cast<std::size_t>(y) * image.width() + x) * 4 + 3] == 0) continue;
            const glm::vec2 centre = glm::vec2(x - region.x, y - region.y) + 0.5f - middle;
            const glm::vec2 lo = centre - kReach, hi = centre + kReach;
            reach.any = true;
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 s = kDiagonals[k];
                reach.diagonal[k] =
                    std::max(reach.diagonal[k], std::max(s.x * lo.x, s.x * hi.x) + std::max(s.y * lo.y, s.y * hi.y));
            }
            // The box's point nearest the middle on both axes is its nearest in the norm too.
            reach.nearest = std::min(reach.nearest, octagonNorm(glm::clamp(glm::vec2(0.0f), lo, hi)));
        }
    }
    return reach;
}

}  // namespace

AlphaCover alphaCoverOf(const Image& image, glm::ivec4 region) {
    AlphaCover cover;
    // Samples outside the image read its edge pixels again: only regions inside it are cut. Large
    // ones (backgrounds, mostly opaque) are not worth the look at every pixel.
    if (image.empty() || region.z <= 0 || region.w <= 0 || region.x < 0 || region.y < 0 ||
        region.x + region.z > image.width() || region.y + region.w > image.height() ||
        static_cast<long>(region.z) * region.w > kMaxLookedAt) {
        cover.whole = true;
        return cover;
    }
    const glm::vec2 size(region.z, region.w), middle = size * 0.5f;
    const Reach reach = reachOf(image, region, middle);
    if (!reach.any) return cover;  // nothing to draw

    // The octagon around them: the rectangle cut along the four diagonals, each line as far out
    // as the farthest sample a visible pixel reaches. The hole, the largest regular octagon round
    // the middle that none reaches, stays inside it.
    Polygon outer = {{0.0f, 0.0f}, {size.x, 0.0f}, {size.x, size.y}, {0.0f, size.y}};
    float hole = std::min({middle.x, middle.y, reach.nearest});
    for (int k = 0; k < 4; ++k) {
        const glm::vec2 n = kDiagonals[k] * kSqrtHalf;
        outer = keepBelow(outer, n, reach.diagonal[k] * kSqrtHalf + glm::dot(n, middle));
        hole = std::min(hole, reach.diagonal[k] * kSqrtHalf);
    }

    if (hole < kMinHole) {
        if (area(outer) >= kWholeShare * size.x * size.y)
            cover.whole = true;
        else if (outer.size() >= 3)
            cover.pieces.push_back(std::move(outer));
        return cover;
    }
    // The octagon less the hole, as eight convex pieces: each the part of the octagon within one
    // edge's wedge of the hole (between the rays through that edge's ends), beyond that edge.
    constexpr float kStep = 0.78539816f;  // 45 degrees
    for (int k = 0; k < 8; ++k) {
        const float facing = kStep * static_cast<float>(k);
        const glm::vec2 n(std::cos(facing), std::sin(facing));
        const glm::vec2 from(std::cos(facing - kStep / 2), std::sin(facing - kStep / 2));
        const glm::vec2 to(std::cos(facing + kStep / 2), std::sin(facing + kStep / 2));
        Polygon piece = keepBelow(outer, glm::vec2(from.y, -from.x), glm::dot(glm::vec2(from.y, -from.x), middle));
        piece = keepBelow(piece, glm::vec2(-to.y, to.x), glm::dot(glm::vec2(-to.y, to.x), middle));
        piece = keepBelow(piece, -n, -hole + glm::dot(-n, middle));
        if (piece.size() >= 3 && area(piece) > 1e-3f) cover.pieces.push_back(std::move(piece));
    }
    return cover;
}

}  // namespace engine
