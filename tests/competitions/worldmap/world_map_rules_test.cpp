// The world map's unlock order and stars: countries open one by one, a continent's last country
// opens the next continent and its first country, the last European country opens nothing, and
// a country's stars are kept at their best.
#include <gtest/gtest.h>

#include <algorithm>

#include "competitions/worldmap/world_map_rules.h"
#include "profile/keys.h"
#include "profile/profile_world.h"

namespace {

using world_map::advanceWorldMap;
using world_map::countryKey;

TEST(WorldMapRules, EachWinOpensTheNextCountryOrTheNextContinent) {
    struct Case {
        const char* continent;
        int selectedCountry;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"America", 1, {"America_1"}},
        {"America", 8, {"America_8"}},
        {"America", 9, {"Africa", "Africa_0"}},
        {"Africa", 7, {"Oceania", "Oceania_0"}},
        {"Oceania", 5, {"Asia", "Asia_0"}},
        {"Asia", 12, {"Europe", "Europe_0"}},
        {"Asia", 11, {"Asia_11"}},
        {"Europe", 12, {}},
        {"League", 1, {}},
        {"America", 10, {}},
        {"America", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.continent) + " " + std::to_string(c.selectedCountry));
        ProfileWorld p;
        advanceWorldMap(p.ctx.constants, c.continent, c.selectedCountry);
        std::vector<std::string> opened;
        for (const auto& [key, value] : p.store.values()) opened.push_back(key);
        std::sort(opened.begin(), opened.end());
        std::vector<std::string> expected = c.opened;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(opened, expected);
    }
}

// Beating every country in order walks the whole map: a continent is open exactly when every
// country before it has been beaten.
TEST(WorldMapRules, AWalkThroughTheWholeMapOpensTheContinentsInOrder) {
    ProfileWorld p;
    GameConstants& c = p.ctx.constants;
    world_map::openFirstCountry(c);
    for (size_t k = 0; k < world_map::kContinents.size(); ++k) {
        const std::string continent(world_map::kContinents[k]);
        ASSERT_TRUE(c.isItemUnlocked(continent)) << continent;
        for (size_t later = k + 1; later < world_map::kContinents.size(); ++later)
            EXPECT_FALSE(c.isItemUnlocked(std::string(world_map::kContinents[later]))) << "before " << continent;
        const int count = world_map::countryCount(continent);
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(c.isItemUnlocked(countryKey(continent, i))) << continent << " " << i;
            EXPECT_FALSE(c.isItemUnlocked(countryKey(continent, i + 1))) << continent << " " << i + 1;
            advanceWorldMap(c, continent, i + 1);
        }
    }
    EXPECT_EQ(world_map::countryCount("Europe"), 12);
    EXPECT_FALSE(c.isItemUnlocked("Europe_12"));
}

TEST(WorldMapRules, StarsForAResult) {
    EXPECT_EQ(world_map::starsForScore(3, 5), 0);
    EXPECT_EQ(world_map::starsForScore(10, 10), 1);
    EXPECT_EQ(world_map::starsForScore(12, 10), 2);
    EXPECT_EQ(world_map::starsForScore(20, 10), 3);
    EXPECT_EQ(world_map::starsForScore(19, 10), 2);
}

TEST(WorldMapRules, TheResultRecordsItsStarsAtTheirBestAndALossNothing) {
    ProfileWorld p;
    p.ctx.constants.selectedContinent = "America";
    p.ctx.constants.selectedCountry = 1;
    world_map::recordWorldMapResult(p.ctx, 3, 9);
    EXPECT_EQ(world_map::starsOf(p.ctx, "America", 0), 0);
    EXPECT_FALSE(p.ctx.constants.isItemUnlocked("America_1")) << "a loss opens nothing";

    world_map::recordWorldMapResult(p.ctx, 30, 4);
    world_map::recordWorldMapResult(p.ctx, 6, 6);  // a draw later: still advances, keeps 3 stars
    EXPECT_EQ(world_map::starsOf(p.ctx, "America", 0), 3);
    EXPECT_TRUE(p.ctx.constants.isItemUnlocked("America_1"));
    EXPECT_EQ(world_map::starsOf(p.ctx, "America", 1), 0);
}

// "AR队" plays in Asia and in Europe: stars earned in one continent do not show in the other.
TEST(WorldMapRules, StarsBelongToTheSlotNotTheTeamName) {
    ProfileWorld p;
    p.ctx.constants.selectedContinent = "Asia";
    p.ctx.constants.selectedCountry = 1;  // Asia's first country is "AR队"
    world_map::recordWorldMapResult(p.ctx, 20, 2);
    EXPECT_EQ(world_map::starsOf(p.ctx, "Asia", 0), 3);
    EXPECT_EQ(world_map::starsOf(p.ctx, "Europe", 10), 0);  // Europe's "AR队"
}

}  // namespace
