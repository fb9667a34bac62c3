/*
 * Paints basketball court floors pixel by pixel from a style and a layout measured in metres.
 * Floor points have their origin at the centre of the court, with x across it and the vector's y
 * along its length, the world's z. paintCourtFloor first colours every pixel by zone and surface,
 * then measures the distance to the strokes from courtStrokes, gathers their cover in a buffer and
 * blends the line colour over the floor in one last pass. The style tables at the end of the
 * helpers are bound to texture paths by registerCourtTextures.
 */
#include "content/court_textures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"

namespace court_textures {

namespace {

using engine::Rgba8;
using texture_paint::rgb;
// The distance given for points beside an arc's open part, too far away for a line of finite width
// to reach.
constexpr float kNone = std::numeric_limits<float>::infinity();

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    // t is the place along the segment nearest to p, and clamping it measures from an end when p
    // lies beyond it. From (0,0) to (4,0) the point (7,4) gives t = 1.75, clamped to 1, and a
    // distance of 5. The lower bound on the divisor covers a segment of zero length.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-9f), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

float circleDistance(glm::vec2 p, glm::vec2 centre, float radius) {
    return std::fabs(glm::length(p - centre) - radius);
}

// Distance to the part of a circle that lies toward the centre line from `centre` beyond
// `cutoff` (cosine of the angle from the court's long axis): the arcs of the three-point and
// no-charge lines. `towardCentre` is -1 at the +z end.
float arcDistance(glm::vec2 p, glm::vec2 centre, float radius, float towardCentre, float cutoff) {
    const glm::vec2 q = p - centre;
    const float len = glm::length(q);
    // At the centre there is no direction to test, and dividing by len would fail; the circle is
    // one radius away.
    if (len < 1e-6f) return radius;
    // The quotient is the cosine of the angle between q and the direction to the centre line. A
    // cutoff of 0 keeps the half circle that faces the centre line, and a larger one keeps a
    // narrower arc.
    if (q.y * towardCentre / len < cutoff) return kNone;
    return std::fabs(len - radius);
}

// One painted line: a straight piece, or a circle (or the part of it beyond `cutoff`, see
// arcDistance).
struct Stroke {
    // courtStrokes fills these fields by position, so their order must match its two helpers.
    bool straight = true;
    glm::vec2 a{0.0f}, b{0.0f};  // straight: the ends; circle: a = centre
    float radius = 0.0f;
    float towardCentre = 0.0f;  // 0: the whole circle
    float cutoff = 0.0f;

    float distance(glm::vec2 p) const {
        if (straight) return segmentDistance(p, a, b);
        if (towardCentre == 0.0f) return circleDistance(p, a, radius);
        return arcDistance(p, a, radius, towardCentre, cutoff);
    }
    // The floor area (metres) the stroke can touch.
    std::pair<glm::vec2, glm::vec2> extent(float pad) const {
        if (straight) return {glm::min(a, b) - pad, glm::max(a, b) + pad};
        // An arc gets the box of its whole circle. That is larger than needed but never cuts
        // anything off, and distance() rules out the extra pixels.
        return {a - (radius + pad), a + (radius + pad)};
    }
};

std::vector<Stroke> courtStrokes(const CourtLayout& l) {
    const float hw = 0.5f * l.courtWidth, hl = 0.5f * l.courtLength;
    std::vector<Stroke> out;
    auto line = [&out](glm::vec2 a, glm::vec2 b) { out.push_back({true, a, b}); };
    auto circle = [&out](glm::vec2 c, float r, float toward = 0.0f, float cutoff = 0.0f) {
        out.push_back({false, c, c, r, toward, cutoff});
    };
    line({-hw, -hl}, {hw, -hl});
    line({-hw, hl}, {hw, hl});
    line({-hw, -hl}, {-hw, hl});
    line({hw, -hl}, {hw, hl});
    line({-hw, 0.0f}, {hw, 0.0f});
    circle({0.0f, 0.0f}, l.circleRadius);
    // Both ends come from the same code: s is the sign of the end along the length, so -s points
    // from a ring back to the centre line.
    for (float s : {-1.0f, 1.0f}) {
        const float kw = 0.5f * l.keyWidth;
        const float base = s * hl, ft = s * (hl - l.keyLength);
        const glm::vec2 ring{0.0f, s * (hl - l.ringFromBaseLine)};
        line({-kw, base}, {-kw, ft});
        line({kw, base}, {kw, ft});
        line({-kw, ft}, {kw, ft});
        circle({0.0f, ft}, l.circleRadius);
        const float cornerX = hw - l.threePointSideGap;
        // How far from the ring, along the court, the three-point circle crosses the straight
        // corner line. With a radius of 5 and cornerX of 4 it is 3. If the corner line lies
        // outside the circle, the bound gives 0 instead of the root of a negative number.
        const float meet = std::sqrt(std::max(l.threePointRadius * l.threePointRadius - cornerX * cornerX, 0.0f));
        const float meetZ = ring.y - s * meet;
        line({-cornerX, base}, {-cornerX, meetZ});
        line({cornerX, base}, {cornerX, meetZ});
        // The cutoff is the cosine at that crossing, 3 / 5 = 0.6 in the same example, so the arc
        // ends exactly where the two straight pieces stop.
        circle(ring, l.threePointRadius, -s, meet / l.threePointRadius);
        circle(ring, l.noChargeRadius, -s, 0.0f);
    }
    return out;
}

bool inCourt(const CourtLayout& l, glm::vec2 p) {
    return std::fabs(p.x) <= 0.5f * l.courtWidth && std::fabs(p.y) <= 0.5f * l.courtLength;
}

bool inPaint(const CourtLayout& l, glm::vec2 p) {
    // The centre circle takes the same colour as the keys. The absolute values below test both
    // keys at once.
    if (glm::length(p) <= l.circleRadius) return true;
    const float hl = 0.5f * l.courtLength;
    return std::fabs(p.x) <= 0.5f * l.keyWidth && std::fabs(p.y) >= hl - l.keyLength && std::fabs(p.y) <= hl;
}

Rgba8 surfaceTexture(const FloorStyle& style, Rgba8 base, glm::vec2 p, int px, int py) {
    using namespace texture_paint;
    switch (style.surface) {
        case Surface::Wood: {
            // Planks 0.18 m wide along the long axis, each its own tone, with a faint grain.
            const int plank = static_cast<int>(std::floor(p.x / 0.18f));
            // Every plank is shifted along its length by its own amount up to 2.4 m. Without the
            // shift, the ends of all the pieces would line up across the court.
            const float offset = hash01(plank, 0, style.seed) * 2.4f;
            const int piece = static_cast<int>(std::floor((p.y + offset) / 2.4f));
            const float tone = 0.9f + 0.14f * hash01(plank, piece, style.seed + 7);
            // The noise changes quickly across the plank and slowly along it, which stretches the
            // grain in the direction of the wood.
            const float grain = 0.96f + 0.06f * valueNoise(p.x * 40.0f, p.y * 3.0f, style.seed + 3);
            const float seam = (std::fmod(p.x + 1000.0f, 0.18f) < 0.012f) ? 0.85f : 1.0f;
            return shade(base, tone * grain * seam);
        }
        case Surface::Asphalt: {
            // The grit is hashed from pixel numbers, so it changes from pixel to pixel at any
            // resolution, while the patches use metres and keep their size on the floor.
            const float grit = 0.88f + 0.2f * hash01(px, py, style.seed);
            const float patch = 0.93f + 0.1f * valueNoise(p.x * 0.6f, p.y * 0.6f, style.seed + 11);
            return shade(base, grit * patch);
        }
        case Surface::Tiles: {
            // Interlocking sports tiles of 0.3 m with dark joints.
            const float fx = std::fmod(p.x + 1000.0f, 0.3f), fz = std::fmod(p.y + 1000.0f, 0.3f);
            // fmod keeps the sign of its first argument. The 1000 m added above keep it positive
            // on the half of the floor with negative coordinates, where a negative remainder would
            // count as a joint everywhere.
            const bool joint = fx < 0.015f || fz < 0.015f;
            const float dots = (std::fmod(fx, 0.06f) < 0.02f && std::fmod(fz, 0.06f) < 0.02f) ? 0.94f : 1.0f;
            return shade(base, joint ? 0.7f : dots);
        }
    }
    // A surface value outside the switch keeps its plain colour.
    return base;
}

// Each row holds the surface, the colours of surround, court, paint and lines, and the seed of the
// pattern. The position sets the path: row 0 becomes "Textures/ground_1", and
// registerCourtTextures reads six rows.
const FloorStyle kGroundStyles[] = {
    {Surface::Wood, rgb(150, 92, 52), rgb(214, 164, 104), rgb(178, 64, 44), rgb(250, 250, 245), 11},
    {Surface::Asphalt, rgb(70, 112, 70), rgb(60, 96, 160), rgb(196, 72, 52), rgb(245, 245, 245), 12},
    {Surface::Tiles, rgb(46, 60, 110), rgb(224, 132, 60), rgb(40, 84, 150), rgb(250, 250, 250), 13},
    {Surface::Asphalt, rgb(90, 90, 96), rgb(118, 118, 124), rgb(150, 46, 46), rgb(250, 240, 120), 14},
    {Surface::Wood, rgb(120, 70, 40), rgb(232, 190, 130), rgb(40, 90, 170), rgb(30, 30, 30), 15},
    {Surface::Tiles, rgb(60, 110, 60), rgb(70, 150, 90), rgb(230, 220, 210), rgb(255, 255, 255), 16},
};
// Rows 0 to 4 become "Textures/g1" to "Textures/g5" in the same way.
const FloorStyle kBackdropFloorStyles[] = {
    {Surface::Asphalt, rgb(70, 70, 78), rgb(180, 70, 52), rgb(46, 96, 160), rgb(250, 250, 250), 21},
    {Surface::Wood, rgb(140, 86, 48), rgb(206, 150, 92), rgb(120, 40, 40), rgb(250, 250, 245), 22},
    {Surface::Tiles, rgb(56, 120, 64), rgb(80, 160, 96), rgb(40, 80, 140), rgb(255, 255, 255), 23},
    {Surface::Asphalt, rgb(40, 44, 60), rgb(56, 70, 120), rgb(200, 120, 40), rgb(240, 240, 250), 24},
    {Surface::Tiles, rgb(210, 190, 140), rgb(60, 130, 180), rgb(230, 120, 60), rgb(255, 255, 255), 25},
};
// The seaside court (sand round a blue court, orange keys) and the floodlit night court (dark
// asphalt, violet keys, bright yellow lines).
const FloorStyle kStadiumFloorStyles[kStadiumFloorCount] = {
    {Surface::Tiles, rgb(226, 200, 146), rgb(28, 118, 176), rgb(240, 128, 52), rgb(255, 255, 255), 31},
    {Surface::Asphalt, rgb(34, 36, 46), rgb(46, 50, 66), rgb(120, 44, 150), rgb(255, 214, 40), 32},
};

}  // namespace

engine::Image paintCourtFloor(const FloorStyle& style, const CourtLayout& l) {
    // Rounded to whole pixels and at least 1, so that a tiny layout still gives an image and the
    // divisions by w and h below stay valid.
    const int w = std::max(1, static_cast<int>(std::lround(l.floorWidth() * l.pixelsPerMetre)));
    const int h = std::max(1, static_cast<int>(std::lround(l.floorLength() * l.pixelsPerMetre)));
    engine::Image img(w, h);
    // Pixel centres in metres; row 0 is the +z end of the floor.
    auto metresX = [&](int x) {
        return ((static_cast<float>(x) + 0.5f) / static_cast<float>(w) - 0.5f) * l.floorWidth();
    };
    auto metresZ = [&](int y) {
        return (0.5f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h)) * l.floorLength();
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p{metresX(x), metresZ(y)};
            // The court test comes first, so the paint colour cannot appear outside the boundary
            // lines.
            const Rgba8 base = !inCourt(l, p) ? style.surround : inPaint(l, p) ? style.paint : style.court;
            img.setPixel(x, y, surfaceTexture(style, base, p, x, y));
        }
    }

    // Each line only visits the pixels it can touch; where lines meet the stronger cover wins.
    const float pixel = 1.0f / l.pixelsPerMetre;
    const float halfWidth = 0.5f * l.lineWidth;
    // Cover is collected before blending. If two strokes each cover a pixel by half, blending them
    // in turn would give 0.75 and a visible knot at the crossing; the maximum keeps 0.5.
    std::vector<float> cover(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0.0f);
    // These two undo metresX and metresZ, from metres back to a pixel. The results can lie outside
    // the image and are clamped below.
    auto column = [&](float mx) { return static_cast<int>(std::floor((mx / l.floorWidth() + 0.5f) * w)); };
    auto row = [&](float mz) { return static_cast<int>(std::floor((0.5f - mz / l.floorLength()) * h)); };
    for (const Stroke& stroke : courtStrokes(l)) {
        // The box is widened by half the line and two more pixels, so that the soft edge of a line
        // is not cut off.
        const auto [lo, hi] = stroke.extent(halfWidth + 2.0f * pixel);
        const int x0 = std::max(0, column(lo.x)), x1 = std::min(w - 1, column(hi.x));
        // Rows count down as z grows, so the high end of the box gives the first row and the low
        // end the last. A stroke wholly off the floor ends up with an empty range.
        const int y0 = std::max(0, row(hi.y)), y1 = std::min(h - 1, row(lo.y));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float c =
                    texture_paint::strokeCoverage(stroke.distance({metresX(x), metresZ(y)}), halfWidth, pixel);
                float& slot =
                    cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
                slot = std::max(slot, c);
            }
        }
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float c =
                cover[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
            // Pixels without a line keep the floor colour untouched.
            if (c > 0.0f) texture_paint::blendPixel(img, x, y, style.lines, c);
        }
    return img;
}

// These are the same paths that registerCourtTextures registers. The counts 6 and 5 stand in both
// functions and must change together.
std::vector<std::string> courtTexturePaths() {
    std::vector<std::string> out;
    for (int i = 1; i <= 6; ++i) out.push_back("Textures/ground_" + std::to_string(i));
    for (int i = 1; i <= 5; ++i) out.push_back("Textures/g" + std::to_string(i));
    for (int i = 1; i <= kStadiumFloorCount; ++i) out.push_back(stadiumFloorPath(i));
    return out;
}

std::string stadiumFloorPath(int stadium) { return "Textures/stadium_" + std::to_string(stadium); }

void registerCourtTextures(engine::TextureRegistry& registry) {
    for (int i = 0; i < 6; ++i) {
        // The painter holds its own copy of the style. Nothing is painted here; paintCourtFloor
        // runs when a painter is called, with the default layout.
        const FloorStyle style = kGroundStyles[i];
        registry.registerTexture("Textures/ground_" + std::to_string(i + 1),
                                 [style] { return paintCourtFloor(style); });
    }
    for (int i = 0; i < 5; ++i) {
        const FloorStyle style = kBackdropFloorStyles[i];
        registry.registerTexture("Textures/g" + std::to_string(i + 1), [style] { return paintCourtFloor(style); });
    }
    for (int i = 0; i < kStadiumFloorCount; ++i) {
        const FloorStyle style = kStadiumFloorStyles[i];
        // Table rows count from 0 and stadium numbers from 1, so row 0 is painted for
        // "Textures/stadium_1".
        registry.registerTexture(stadiumFloorPath(i + 1), [style] { return paintCourtFloor(style); });
    }
}

}  // namespace court_textures
