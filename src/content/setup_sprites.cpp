/*
 * Draws team flags and the bar fill and registers them as sprites. A flag starts as a hash of the
 * team's name, which flagBandsFor turns into three palette colours and a direction, and flagImage
 * paints those. registerSetupSprites and teamFlagImage both go through these two steps, so a team
 * looks the same by either route.
 */
#include "content/setup_sprites.h"

#include <array>
#include <vector>

#include "engine/image/image.h"
#include "engine/ui/sprite_atlas.h"
#include "profile/team_catalogue.h"

namespace {

using engine::Image;
using engine::Rgba8;

constexpr std::array<unsigned, 10> kPalette{0xD62828, 0xF7F7F7, 0x1D3557, 0x2A9D8F, 0xF4A261,
                                            0x111111, 0xFFD000, 0x3A86FF, 0x8338EC, 0x06A77D};

Rgba8 rgb(unsigned c) {
    return Rgba8(static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c),
                 255);
}

// FNV-1a: stable across runs and platforms.
std::uint32_t nameHash(const std::string& s) {
    std::uint32_t h = 2166136261u;
    // The unsigned char matters for names outside ASCII: a signed char would be sign-extended and
    // change the hash on some platforms.
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Image flagImage(const FlagBands& b) {
    constexpr int w = 96, h = 60, border = 2;
    Image img(w, h, Rgba8(20, 20, 20, 255));
    const std::array<Rgba8, 3> bands{rgb(b.top), rgb(b.middle), rgb(b.bottom)};
    for (int y = border; y < h - border; ++y) {
        for (int x = border; x < w - border; ++x) {
            // Maps the area inside the border to band 0, 1 or 2. Across 92 columns the last offset
            // is 91, and 91 * 3 / 92 is 2, so the index stays in range.
            const int along = b.vertical ? (x - border) * 3 / (w - 2 * border) : (y - border) * 3 / (h - 2 * border);
            img.setPixel(x, y, bands[static_cast<size_t>(along)]);
        }
    }
    return img;
}

Image barImage() { return Image(16, 16, Rgba8(255, 255, 255, 255)); }

std::vector<std::string> flagNames() {
    std::vector<std::string> names{"MyTeam", "我方队", "Team1", "Team2"};
    for (const char* region : {"America", "Africa", "Asia", "Europe", "Oceania", "League", "League2"}) {
        if (const auto teams = catalogue::regionTeams(region)) {
            for (std::string_view t : *teams) names.emplace_back(t);
        }
    }
    for (const std::string& code : catalogue::getArrayOfTeams()) names.push_back(code);
    for (const std::string& code : catalogue::getArrayOfClubTeams()) names.push_back(code);
    return names;
}

}  // namespace

FlagBands flagBandsFor(const std::string& team) {
    const std::uint32_t h = nameHash(team);
    const unsigned top = kPalette[h % kPalette.size()];
    unsigned middle = kPalette[(h / 10) % kPalette.size()];
    if (middle == top) middle = kPalette[(h / 10 + 1) % kPalette.size()];
    unsigned bottom = kPalette[(h / 100) % kPalette.size()];
    // Neighbouring bands always differ, though bottom may equal top. A hash ending in 877 gives
    // entries 7, 7 and 8; middle moves on to 8, then bottom clashes and becomes (8 + 3) % 10 = 1.
    if (bottom == middle) bottom = kPalette[(h / 100 + 3) % kPalette.size()];
    return {top, middle, bottom, ((h >> 20) & 1u) != 0};
}

engine::Image teamFlagImage(const std::string& team) { return flagImage(flagBandsFor(team)); }

void registerSetupSprites(engine::SpriteAtlas& atlas) {
    atlas.registerSprite(kSetupBarSprite, barImage);
    for (const std::string& name : flagNames()) {
        if (atlas.has(name)) continue;  // the same code in two lists
        const FlagBands bands = flagBandsFor(name);
        // The bands are captured by value because the painter outlives this loop iteration.
        atlas.registerSprite(name, [bands] { return flagImage(bands); });
    }
}
