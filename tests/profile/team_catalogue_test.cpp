// The team tables, the lookup by region and index, and loading the player's stored team.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "profile/keys.h"
#include "profile/team_catalogue.h"
#include "profile_world.h"

namespace {

TEST(ProfileCatalogue, TeamNameByRegionAndIndex) {
    struct Case {
        const char* region;
        int index;
        const char* expected;
    };
    // First and last entry of every region, so a shifted or swapped list shows up.
    const std::vector<Case> cases = {
        {"America", 0, "A队"},
        {"America", 8, "I队"},
        {"Africa", 0, "N队"},
        {"Africa", 6, "T队"},
        {"Asia", 0, "AR队"},
        {"Asia", 11, "HG队"},
        {"Oceania", 0, "J队"},
        {"Oceania", 3, "PNG队"},
        {"Oceania", 4, "M队"},
        {"Europe", 0, "U队"},
        {"Europe", 2, "我方队"},
        {"Europe", 11, "AS队"},
        {"League", 0, "RCK队"},
        {"League", 11, "6ERS队"},
        {"League2", 0, "CLT队"},
        {"League2", 3, "WLV队"},
        {"League2", 6, "LOS队"},
        // Unknown regions: the names are compared exactly.
        {"Atlantis", 0, ""},
        {"america", 0, ""},
        {"League3", 3, ""},
        {"", 0, ""},
        // Outside the list: nothing, rather than a read past its end.
        {"Oceania", 5, ""},
        {"America", -1, ""},
        {"Europe", 12, ""},
    };
    for (const Case& tc : cases) {
        ProfileWorld w;
        // The lookup takes only the index as an argument; the region comes from this shared field,
        // so it must be set before the call.
        w.ctx.constants.selectedContinent = tc.region;
        EXPECT_EQ(w.ctx.controller.getTeamNameInt(tc.index), tc.expected) << tc.region << " " << tc.index;
    }
}

TEST(ProfileCatalogue, OutOfRangeTeamNumberIsLogged) {
    ProfileWorld w;
    w.ctx.constants.selectedContinent = "Oceania";
    engine::LogCapture log;
    // Oceania's last index is 4, so 5 is the first one past the end. It gives an empty name and a
    // single log line, not an exception.
    EXPECT_EQ(w.ctx.controller.getTeamNameInt(5), "");
    EXPECT_EQ(log.count("out of range"), 1);
}

TEST(ProfileCatalogue, CodeListsAreFreshCopies) {
    std::vector<std::string> teams = ControllerScript::getArrayOfTeams();
    ASSERT_EQ(teams.size(), 12u);
    EXPECT_EQ(teams.front(), "RCK");
    EXPECT_EQ(teams[8], "SUN");
    EXPECT_EQ(teams.back(), "6ERS");
    // Changes the returned vector in both content and length; the calls after it must still see
    // the original list, which means callers may edit what they receive.
    teams[0] = "XXX";
    teams.pop_back();
    EXPECT_EQ(ControllerScript::getArrayOfTeams().front(), "RCK");
    EXPECT_EQ(ControllerScript::getArrayOfTeams().size(), 12u);

    std::vector<std::string> clubs = ControllerScript::getArrayOfClubTeams();
    ASSERT_EQ(clubs.size(), 15u);
    EXPECT_EQ(clubs[6], "RAP");
    EXPECT_EQ(clubs.back(), "KNC");
    clubs.clear();
    EXPECT_EQ(ControllerScript::getArrayOfClubTeams().size(), 15u);
}

TEST(ProfileCatalogue, RosterTemplateHasFifteenNamedOddShirts) {
    for (std::size_t k = 0; k < 15; ++k) {
        EXPECT_FALSE(ControllerScript::getArrayOfPlayers[k].empty()) << k;
        const std::string shirt(ControllerScript::getNumberOfPlayers[k]);
        // Stops the test before stoi, which would throw on an empty string. The two characters
        // include a leading zero: k = 0 is "01", k = 4 is "09" and k = 14 is "29".
        ASSERT_EQ(shirt.size(), 2u) << k;
        EXPECT_EQ(std::stoi(shirt), static_cast<int>(2 * k + 1)) << k;
    }
}

TEST(ProfileCatalogue, WorldMapCountriesByContinent) {
    using V = std::vector<std::string>;
    EXPECT_EQ(catalogue::teamsForContinent(0), (V{"USA", "MEX"}));
    EXPECT_EQ(catalogue::teamsForContinent(3), (V{"AUS"}));
    EXPECT_EQ(catalogue::teamsForContinent(4), (V{"IRN", "JPN", "KOR"}));
    const V europe = catalogue::teamsForContinent(5);
    ASSERT_EQ(europe.size(), 13u);
    EXPECT_EQ(europe.front(), "RUS");
    EXPECT_EQ(europe.back(), "GRE");
    EXPECT_EQ(catalogue::teamsForContinent(1).back(), "ARG");
    EXPECT_EQ(catalogue::teamsForContinent(2).size(), 5u);
    // An unknown continent yields two empty strings, not an empty list, so a caller cannot detect
    // it with empty().
    for (int other : {6, -1, 100}) EXPECT_EQ(catalogue::teamsForContinent(other), (V{"", ""})) << other;
}

// loadMySelectedTeam from what the store holds.
TEST(ProfileCatalogue, LoadMySelectedTeam) {
    // Region and index are optional separately, since the store may hold one without the other. A
    // missing region is read as America and a missing index as 7, which is how a fresh install
    // arrives at "H队".
    struct Case {
        const char* label;
        std::optional<std::string> region;  // nullopt: nothing stored
        std::optional<int> index;
        int expectedTeam1;
        const char* expectedTeam1Name;
        // Only a known region with a bad index logs a range warning; an unknown region such as
        // Atlantis fails the lookup without one.
        bool expectRangeWarning;
    };
    const std::vector<Case> cases = {
        {"fresh install", std::nullopt, std::nullopt, 7, "H队", false},
        {"league 2", "League2", 3, 3, "WLV队", false},
        {"europe", "Europe", 2, 2, "我方队", false},
        {"region only", "Asia", std::nullopt, 7, "CD队", false},
        {"unknown region", "Atlantis", 0, 0, "Team1", false},
        {"index past the end", "Oceania", 5, 5, "Team1", true},
        {"negative index", "Asia", -1, -1, "Team1", true},
    };
    for (const Case& tc : cases) {
        ProfileWorld w;
        // Absent values are left out of the store altogether, so the defaults inside
        // loadMySelectedTeam are what gets tested.
        if (tc.region) w.store.setString(keys::myRegion, *tc.region);
        if (tc.index) w.store.setInt(keys::mySelectedTeam, *tc.index);
        engine::LogCapture log;

        w.ctx.constants.loadMySelectedTeam();

        const ControllerScript& c = w.ctx.controller;
        EXPECT_EQ(c.myRegion, tc.region.value_or("America")) << tc.label;
        // The stored index is copied even when it is out of range: for Oceania with 5, team1
        // becomes 5 while team1Name keeps its initial "Team1".
        EXPECT_EQ(c.team1, tc.expectedTeam1) << tc.label;
        EXPECT_EQ(c.team1Name, tc.expectedTeam1Name) << tc.label;
        // Holds for all the cases, whatever region and index were stored.
        EXPECT_EQ(w.ctx.constants.mySelectedTeam, "我方队") << tc.label;
        EXPECT_EQ(log.count("ControllerScript.team1Name==" + std::string(tc.expectedTeam1Name)), 1) << tc.label;
        EXPECT_EQ(log.count("out of range"), tc.expectRangeWarning ? 1 : 0) << tc.label;
    }
}

TEST(ProfileCatalogue, SavedTeamIsLoadedBackAndOverridesAnEarlierChoice) {
    ProfileWorld w;
    w.ctx.constants.mySelectedTeam = "RCK";  // picked on the team-selection screen
    w.ctx.controller.team1Name = "Q队";

    // Africa's list starts with "N队" at index 0, so index 1 is the "O队" expected after loading.
    // Both names set above are overwritten by the load.
    w.ctx.constants.saveMySelectedTeam("Africa", 1);
    w.ctx.constants.loadMySelectedTeam();

    EXPECT_EQ(w.ctx.controller.team1Name, "O队");
    EXPECT_EQ(w.ctx.constants.mySelectedTeam, "我方队");

    // A bad index later leaves the good name in place.
    w.store.setInt(keys::mySelectedTeam, 99);
    // The region is still Africa, whose last index is 6, so 99 finds no name and team1Name is not
    // reassigned.
    w.ctx.constants.loadMySelectedTeam();
    EXPECT_EQ(w.ctx.controller.team1Name, "O队");
}

}  // namespace
