/*
 * Answers lookups over the fixed team tables and turns the player's stored region and index into
 * the fields other code reads. loadMySelectedTeam reads the store, resolves the name through
 * regionTeams and teamNameAt, and writes the result into the shared context.
 */
#include "profile/team_catalogue.h"

#include "engine/core/log.h"
#include "profile/game_context.h"
#include "profile/keys.h"

namespace catalogue {

std::vector<std::string> getArrayOfTeams() {
    return {"RCK", "BUL", "WAR", "KNC", "CAV", "GRZ", "CLP", "SPR", "SUN", "PAC", "MVK", "6ERS"};
}

std::vector<std::string> getArrayOfClubTeams() {
    return {"RCK", "BUL", "WAR", "CAV", "GRZ", "CLP", "RAP", "SUN", "MVK", "CLT", "LAK", "THD", "HWK", "PAC", "KNC"};
}

// The spans view constexpr arrays that last for the whole program, so they stay valid after the
// call. Lengths differ by region, from 5 to 12, so an index valid in one may not be in another.
std::optional<std::span<const std::string_view>> regionTeams(std::string_view region) {
    // Compared in this order; the first exact match wins.
    if (region == "America") return std::span<const std::string_view>(AmericanTeams);
    if (region == "Africa") return std::span<const std::string_view>(AfricanTeams);
    if (region == "Asia") return std::span<const std::string_view>(AsianTeams);
    if (region == "Oceania") return std::span<const std::string_view>(OceanicTeams);
    if (region == "Europe") return std::span<const std::string_view>(EuropianTeams);
    if (region == "League") return std::span<const std::string_view>(LeagueTeams);
    if (region == "League2") return std::span<const std::string_view>(League2Teams);
    return std::nullopt;
}

std::vector<std::string> teamsForContinent(int continent) {
    switch (continent) {
        case 0: return {"USA", "MEX"};
        case 1: return {"HON", "CRC", "COL", "ECU", "BRA", "CHI", "URU", "ARG"};
        case 2: return {"ALG", "GHA", "NGA", "CIV", "CMR"};
        case 3: return {"AUS"};
        case 4: return {"IRN", "JPN", "KOR"};
        case 5: return {"RUS", "ENG", "NED", "GER", "BEL", "FRA", "SUI", "CRO", "BIH", "ESP", "POR", "ITA", "GRE"};
        // The result is never an empty vector, so an unknown continent shows only in its blank
        // codes.
        default: return {"", ""};
    }
}

std::optional<std::string> teamNameAt(std::string_view region, int index) {
    const auto teams = regionTeams(region);
    // The region is tested first because teams->size() needs a value. "League2" has 7 names: index
    // 6 gives "LOS队", 7 gives nullopt.
    if (!teams || index < 0 || static_cast<std::size_t>(index) >= teams->size()) return std::nullopt;
    return std::string((*teams)[static_cast<std::size_t>(index)]);
}

// With nothing stored, the defaults "America" and 7 give "H队".
void loadMySelectedTeam(GameContext& ctx) {
    ControllerScript& controller = ctx.controller;
    const std::string region = ctx.store.getString(keys::myRegion, "America");
    controller.myRegion = region;
    controller.team1 = ctx.store.getInt(keys::mySelectedTeam, 7);

    // An unknown region skips this block without a warning. Only team1Name is held back on bad
    // data; myRegion and team1 already carry the stored values.
    if (auto teams = regionTeams(region)) {
        const int index = controller.team1;
        if (std::optional<std::string> name = teamNameAt(region, index)) {
            controller.team1Name = *name;
        } else {
            // A damaged store must not take the player's team name with it: keep the old one.
            engine::logWarning("loadMySelectedTeam: stored team index " + std::to_string(index) +
                               " is out of range for region \"" + region + "\" (" + std::to_string(teams->size()) +
                               " teams); team1Name stays \"" + controller.team1Name + "\"");
        }
    }
    engine::logInfo("ControllerScript.team1Name==" + controller.team1Name);

    // Every screen and every result comparison names the player's side this way.
    ctx.constants.mySelectedTeam = std::string(ownTeamName);
}

}  // namespace catalogue
