// The textures the match looks up by path: all registered and really painted, kits that read
// apart, floors whose lines sit where the court's lines are, shields made from the team names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/court_textures.h"
#include "content/game_textures.h"
#include "content/kit_textures.h"
#include "content/pixel_font.h"
#include "content/rig_part_meshes.h"
#include "content/shield_textures.h"
#include "engine/core/log.h"
#include "engine/render/texture_registry.h"

using engine::Image;
using engine::Rgba8;

namespace {

// Built on first use and then shared by every test in the process. It is never deleted, so
// references to its images stay usable to the end. Tests must only read from it, since a change
// would show up in the others.
engine::TextureRegistry& registry() {
    static engine::TextureRegistry* r = [] {
        auto* reg = new engine::TextureRegistry();
        registerGameTextures(*reg);
        return reg;
    }();
    return *r;
}

// Gathers the court's own paths, pictures 1 to 5, uniforms 1 to 12, a few shields, the default
// shield, the bare shield prefix with no name after it, the net and the ball. A new path that the
// match looks up has to be added here to be covered.
std::vector<std::string> lookedUpPaths() {
    std::vector<std::string> paths = court_textures::courtTexturePaths();
    for (int i = 1; i <= 5; ++i) paths.push_back("Textures/" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) paths.push_back("Textures/Uniform/" + std::to_string(i));
    for (const char* team : {"BUL队", "我方队", "PNG队", "AR队", "USA", "GER", "MVK"})
        paths.push_back(shield_textures::shieldTexturePath(team));
    paths.push_back(shield_textures::kDefaultShieldPath);
    paths.push_back("Textures/Shield_");
    paths.push_back("Textures/Net");
    paths.push_back("Textures/Ball");
    return paths;
}

// Adds up the differences of the three channels and ignores alpha, so the result runs from 0 for
// equal colours to 765 for black against white.
int colourDistance(Rgba8 a, Rgba8 b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// The most common colour of a block of rows: the shirt's own colour, whatever is printed on it.
Rgba8 dominantColour(const Image& img, int rowFrom, int rowTo) {
    // Rows run from rowFrom up to but not including rowTo. At least one pixel must be counted,
    // because the best entry is dereferenced without a check.
    std::map<std::uint32_t, int> counts;
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 c = img.pixel(x, y);
            // Packs the channels into one key: red 255, green 128, blue 0 becomes 0xFF8000. Alpha
            // is left out, so pixels that differ only in transparency are counted together.
            ++counts[(c.r << 16) | (c.g << 8) | c.b];
        }
    // On a tie the first entry wins, and as the map is sorted by key that is the smallest packed
    // colour. The answer does not depend on the order in which pixels were met.
    auto best = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return Rgba8(best->first >> 16, (best->first >> 8) & 255, best->first & 255, 255);
}

}  // namespace

TEST(GameTextures, EveryPathTheMatchLooksUpIsPaintedWithoutFallingBack) {
    engine::LogCapture log;
    for (const std::string& path : lookedUpPaths()) {
        // Stops at the first unregistered path, since the checks below would say nothing useful
        // about it.
        ASSERT_TRUE(registry().has(path)) << path;
        const Image& img = registry().image(path);
        EXPECT_FALSE(img.empty()) << path;
        // Compares addresses, not pixels: it asks whether the registry handed out the shared
        // fallback itself.
        EXPECT_NE(&img, &engine::TextureRegistry::fallbackImage()) << path;
        std::set<std::uint32_t> colours;
        // Every third pixel in both directions is enough to find at least three colours in a
        // painted picture. Alpha is part of the key here, so a clear and a solid pixel of the same
        // colour count as two.
        for (int y = 0; y < img.height(); y += 3)
            for (int x = 0; x < img.width(); x += 3) {
                const Rgba8 c = img.pixel(x, y);
                colours.insert((c.r << 24) | (c.g << 16) | (c.b << 8) | c.a);
            }
        EXPECT_GT(colours.size(), 2u) << path << " is a flat colour";
    }
    // The message is built only when the check fails. The log then holds at least the matching
    // line, so front() has something to return.
    EXPECT_FALSE(log.contains("Textures:")) << log.lines().front();
}

TEST(GameTextures, EveryCatalogueTeamHasItsOwnShield) {
    const std::vector<std::string> names = shield_textures::shieldTeamNames();
    EXPECT_GT(names.size(), 60u);
    for (const std::string& name : names) EXPECT_TRUE(registry().has(shield_textures::shieldTexturePath(name))) << name;
    // Made from the name: two teams do not share one picture.
    EXPECT_NE(shield_textures::paintShield("BUL队"), shield_textures::paintShield("WAR队"));
    // Outside the outline the shield is see-through; its middle is solid.
    const Image s = shield_textures::paintShield("BUL队");
    EXPECT_EQ(s.pixel(1, s.height() - 2).a, 0);
    EXPECT_EQ(s.pixel(s.width() / 2, s.height() / 3).a, 255);
}

TEST(GameTextures, ShieldInitialsTakeTheDrawableLettersOfTheName) {
    // Characters the font cannot draw are dropped, digits and lower case are kept, and the result
    // stops at six letters: "abcdefgh" gives "abcdef", while "我方队" leaves nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"BUL队", "BUL"}, {"6ERS队", "6ERS"},     {"我方队", ""},     {"ASD队", "ASD"},
        {"", ""},         {"abcdefgh", "abcdef"}, {"Green", "Green"},
    };
    for (auto [name, initials] : cases) EXPECT_EQ(shield_textures::shieldInitials(name), initials) << name;
}

TEST(GameTextures, EveryShieldNameFitsAcrossItsShieldInTheLargestTypeThatFits) {
    // "Green" was once cut to "GREE": a longer name now takes smaller type instead.
    for (const std::string& name : shield_textures::shieldTeamNames()) {
        const std::string initials = shield_textures::shieldInitials(name);
        if (initials.empty()) continue;
        const int scale = shield_textures::shieldTextScale(initials);
        EXPECT_LE(pixel_font::textWidth(initials, scale), shield_textures::kShieldTextWidth) << name;
        // Below the top size of 7, one step larger must overflow, which proves that the chosen
        // size is the largest that fits. At 7 there is no larger size to try.
        if (scale < 7) {
            EXPECT_GT(pixel_font::textWidth(initials, scale + 1), shield_textures::kShieldTextWidth) << name;
        }
    }
    EXPECT_EQ(shield_textures::shieldTextScale("AB"), 7);
    EXPECT_LT(shield_textures::shieldTextScale("GREEN"), shield_textures::shieldTextScale("BLUE"));
}

TEST(GameTextures, TheTwelveKitsHaveClearlyDifferentShirtsAndShorts) {
    // The shirt takes the rows left over by the shorts' share of 160, cut to a whole row. The
    // samples stay 4 rows above and 8 rows below this border, so neither colour is read from the
    // edge between the two.
    const int shirtRows = static_cast<int>(160 * (1.0f - rig_part_meshes::kShortsShare));
    std::vector<Rgba8> shirts;
    for (int n = 1; n <= kit_textures::kKitCount; ++n) {
        const Image kit = kit_textures::paintKit(n);
        shirts.push_back(dominantColour(kit, 10, shirtRows - 4));
        // The shorts are the shirt's colour, darker: the same team from head to knee.
        const Rgba8 shorts = dominantColour(kit, shirtRows + 8, kit.height());
        // The limit is a sum over three channels: shorts darker by 30 in each differ by 90 and
        // pass, while 40 in each gives 120 and fails.
        EXPECT_LT(colourDistance(shorts, shirts.back()), 120) << "kit " << n;
    }
    // Each pair is compared once, with b always after a, so no kit is measured against itself.
    for (std::size_t a = 0; a < shirts.size(); ++a)
        for (std::size_t b = a + 1; b < shirts.size(); ++b)
            EXPECT_GT(colourDistance(shirts[a], shirts[b]), 90) << "kits " << a + 1 << " and " << b + 1;
    // Numbers out of range fall back to kit 1 rather than reading past the table.
    EXPECT_EQ(kit_textures::paintKit(0), kit_textures::paintKit(1));
    EXPECT_EQ(kit_textures::paintKit(99), kit_textures::paintKit(1));
}

TEST(GameTextures, CourtLinesArePaintedWhereTheCourtsLinesAre) {
    const court_textures::CourtLayout layout;
    // Each area is given a single strong channel and the lines are white, so one pixel is enough
    // to tell where it was read: green surround, blue court, red paint.
    court_textures::FloorStyle style;
    style.surface = court_textures::Surface::Asphalt;
    style.surround = Rgba8(0, 120, 0, 255);
    style.court = Rgba8(0, 0, 160, 255);
    style.paint = Rgba8(160, 0, 0, 255);
    style.lines = Rgba8(255, 255, 255, 255);
    const Image floor = court_textures::paintCourtFloor(style, layout);
    ASSERT_EQ(floor.width(), static_cast<int>(std::lround(layout.floorWidth() * layout.pixelsPerMetre)));
    ASSERT_EQ(floor.height(), static_cast<int>(std::lround(layout.floorLength() * layout.pixelsPerMetre)));
    // Metres on the court (x across, z along; +z is the top row) to a pixel.
    auto at = [&](float x, float z) {
        // The court's middle maps to the image's middle, and a larger z gives a smaller row.
        // Points must lie inside the floor: x at exactly half the width would give a column one
        // past the last.
        const int px = static_cast<int>((x / layout.floorWidth() + 0.5f) * floor.width());
        const int py = static_cast<int>((0.5f - z / layout.floorLength()) * floor.height());
        return floor.pixel(px, py);
    };
    auto isLine = [](Rgba8 c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // The points cover both ends and both sides, so a floor painted for one half only would fail.
    // The arc's top is 6.75 m in from z = 12.8, at z = 6.05. The circle point lies about 1.13 m
    // from the centre, off the centre line.
    struct Case {
        const char* what;
        float x, z;
        bool line;
        char area;  // 's'urround, 'c'ourt, 'p'aint
    } cases[] = {
        {"centre line", 3.0f, 0.0f, true, 'c'},           {"side line", 7.5f, 5.0f, true, 'c'},
        {"base line at +z", 0.5f, 14.0f, true, 'c'},      {"base line at -z", -4.0f, -14.0f, true, 'c'},
        {"free-throw line", 1.0f, 8.2f, true, 'c'},       {"three-point arc top", 0.0f, 12.8f - 6.75f, true, 'c'},
        {"corner three", -6.6f, -13.0f, true, 'c'},       {"centre circle fill", 0.8f, 0.8f, false, 'p'},
        {"inside the key", 1.0f, 11.0f, false, 'p'},      {"open court", 4.0f, 4.0f, false, 'c'},
        {"beyond the side line", 9.0f, 0.0f, false, 's'}, {"beyond the base line", 0.0f, 16.0f, false, 's'},
    };
    for (const Case& c : cases) {
        const Rgba8 p = at(c.x, c.z);
        EXPECT_EQ(isLine(p), c.line) << c.what;
        // For a point on a line the area letter is not read; being white is the whole check.
        if (c.line) continue;
        // Picks the channel to test: "open court" has area 'c', so index 2 reads the blue that the
        // style set to 160. The limit of 60 leaves room for the surface to shade the flat colour.
        const int dominant = c.area == 's' ? 1 : c.area == 'c' ? 2 : 0;  // green, blue, red
        EXPECT_GT(p[dominant], 60) << c.what;
    }
}
