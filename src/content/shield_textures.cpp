/*
 * Paints a shield for each known team name and registers it under a path made from that name. The
 * painter hashes the name for its colours, fills the shape given by shieldDistance, then draws the
 * name's letters, or a star if the font can draw none of them. registerShieldTextures takes its
 * names from shieldTeamNames and adds two paths that show the neutral shield.
 */
#include "content/shield_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "content/pixel_font.h"
#include "content/texture_paint.h"
#include "engine/render/texture_registry.h"
#include "profile/team_catalogue.h"

namespace shield_textures {

namespace {

using engine::Rgba8;
using texture_paint::rgb;

constexpr int kSize = 128;

// Inside the outline of a shield: straight sides, a curved point at the bottom. Coordinates
// in 0..1 from the top-left.
float shieldDistance(float u, float v) {
    // The half width stays 0.42 down to v = 0.55 and shrinks to 0 at v = 0.95; at v = 0.85 it is
    // 0.42 * sqrt(0.25) = 0.21. The max keeps the square root from a negative value further down.
    const float halfWidth = v < 0.55f ? 0.42f : 0.42f * std::sqrt(std::max(0.0f, 1.0f - (v - 0.55f) / 0.4f));
    const float side = halfWidth - std::fabs(u - 0.5f);
    const float top = v - 0.06f;
    return std::min(side, top);  // > 0 inside
}

void paintEmblem(engine::Image& img, Rgba8 colour) {
    // A five-pointed star: the radius swings between the inner and outer points with the angle.
    constexpr float kPi = std::numbers::pi_v<float>;
    constexpr float kSector = 2.0f * kPi / 5.0f;
    const glm::vec2 c(kSize * 0.5f, kSize * 0.45f);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - c;
            // The angle is measured from straight up, so one point of the star faces upwards.
            // Adding a full turn keeps it positive for fmod.
            const float a = std::atan2(p.x, -p.y) + 2.0f * kPi;
            const float t = std::fabs(std::fmod(a, kSector) / kSector - 0.5f) * 2.0f;  // 1 at a point, 0 between
            // The radius runs from 13 pixels between the points to 32 at a point.
            const float r = 13.0f + 19.0f * t;
            if (glm::length(p) < r) img.setPixel(x, y, colour);
        }
    }
}

engine::Image paint(std::string_view teamName, bool neutral) {
    const std::uint32_t h = texture_paint::hashString(teamName);
    const Rgba8 field = neutral ? rgb(120, 124, 132) : texture_paint::fromHsv(static_cast<float>(h % 360), 0.7f, 0.8f);
    // Dividing by 360 first takes a different part of the hash, so the border hue does not simply
    // follow the field hue.
    const Rgba8 border =
        neutral ? rgb(220, 220, 225) : texture_paint::fromHsv(static_cast<float>((h / 360) % 360), 0.3f, 0.98f);
    const Rgba8 band = texture_paint::shade(field, 0.75f);
    engine::Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Scaled to pixels, so the border width and the soft edge below are in pixels too.
            const float d = shieldDistance((x + 0.5f) / kSize, (y + 0.5f) / kSize) * kSize;
            if (d <= -0.5f) continue;
            // One bit of the hash decides whether the shield has a darker band, on rows 26 to 40.
            const bool inBand = ((h >> 8) & 1) ? (y > kSize * 0.2f && y < kSize * 0.32f) : false;
            Rgba8 c = d < 6.0f ? border : inBand ? band : field;
            // Fades the outline over one pixel: d = 0 gives about half alpha, and d = 0.5 or more
            // is opaque.
            c.a = static_cast<std::uint8_t>(255.0f * std::clamp(d + 0.5f, 0.0f, 1.0f));
            img.setPixel(x, y, c);
        }
    }
    const std::string initials = neutral ? std::string() : shieldInitials(teamName);
    if (initials.empty()) {
        paintEmblem(img, border);
    } else {
        const int scale = shieldTextScale(initials);
        // A dark copy one pixel right and down goes first, so the letters drawn next stand out
        // against it.
        pixel_font::drawTextCentred(img, initials, kSize / 2 + 1, kSize * 45 / 100 + 1, scale,
                                    texture_paint::shade(field, 0.4f));
        pixel_font::drawTextCentred(img, initials, kSize / 2, kSize * 45 / 100, scale, border);
    }
    return img;
}

}  // namespace

std::string shieldTexturePath(std::string_view teamName) { return "Textures/Shield_" + std::string(teamName); }

std::vector<std::string> shieldTeamNames() {
    // The set drops names found in more than one list and returns the rest sorted.
    std::set<std::string> names;
    for (const char* region : {"America", "Africa", "Asia", "Oceania", "Europe", "League", "League2"}) {
        if (auto teams = catalogue::regionTeams(region)) {
            for (std::string_view t : *teams) names.emplace(t);
        }
    }
    for (const std::string& t : catalogue::getArrayOfTeams()) names.insert(t);
    for (const std::string& t : catalogue::getArrayOfClubTeams()) names.insert(t);
    for (int continent = 0; continent <= 5; ++continent) {
        for (const std::string& t : catalogue::teamsForContinent(continent)) names.insert(t);
    }
    names.emplace(catalogue::ownTeamName);
    // The shields a side shows before its player picked one (see match/set_shield.h).
    names.emplace("Blue");
    names.emplace("Green");
    // The empty name has a neutral shield of its own in registerShieldTextures; left here, its
    // path would be registered twice.
    names.erase("");
    return {names.begin(), names.end()};
}

std::string shieldInitials(std::string_view teamName) {
    std::string out;
    for (char c : teamName) {
        // Works byte by byte and takes characters in order, not the first letter of each word.
        // Bytes without a glyph are dropped, so the result can be empty.
        if (pixel_font::hasGlyph(c)) out += c;
        if (out.size() == 6) break;
    }
    return out;
}

int shieldTextScale(std::string_view initials) {
    // Big letters for short names; a long name gets smaller type rather than being cut.
    int scale = 7;
    while (scale > 2 && pixel_font::textWidth(initials, scale) > kShieldTextWidth) --scale;
    // Scale 2 is the floor, returned even when the text is still wider than kShieldTextWidth.
    return scale;
}

// Never neutral: a name without drawable letters still gets its own colours, with the star on
// them.
engine::Image paintShield(std::string_view teamName) { return paint(teamName, false); }

void registerShieldTextures(engine::TextureRegistry& registry) {
    for (const std::string& name : shieldTeamNames())
        registry.registerTexture(shieldTexturePath(name), [name] { return paint(name, false); }, {false, true, false});
    // Both paths draw the same picture, because neutral fixes the colours and skips the letters.
    for (const std::string& path : {std::string(kDefaultShieldPath), shieldTexturePath("")})
        registry.registerTexture(path, [] { return paint("", true); }, {false, true, false});
}

}  // namespace shield_textures
