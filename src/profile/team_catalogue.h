#pragma once
// The fixed team tables: competition codes, region lists of display names, the roster template
// and the world-map country codes, with the lookups over them.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GameContext;

namespace catalogue {

// The fixed display name of the player's own team after loadMySelectedTeam.
inline constexpr std::string_view ownTeamName = "我方队";

// Region lists. Every display name ends in "队" (team). "我方队" ("our team") is also the fixed
// name of the player's own side; "AR队" and "AD队" appear in two regions each.
inline constexpr std::array<std::string_view, 9> AmericanTeams{"A队", "B队", "C队", "D队", "E队",
                                                               "F队", "G队", "H队", "I队"};
inline constexpr std::array<std::string_view, 5> OceanicTeams{"J队", "K队", "L队", "PNG队", "M队"};
inline constexpr std::array<std::string_view, 7> AfricanTeams{"N队", "O队", "P队", "Q队", "R队", "S队", "T队"};
inline constexpr std::array<std::string_view, 12> EuropianTeams{"U队", "V队",  "我方队", "W队",  "Z队",  "YY队",
                                                                "X队", "AA队", "AC队",   "AD队", "AR队", "AS队"};
inline constexpr std::array<std::string_view, 12> LeagueTeams{"RCK队", "BUL队", "WAR队", "KNC队", "CAV队", "GRZ队",
                                                              "CLP队", "SPR队", "SUN队", "PAC队", "MVK队", "6ERS队"};
inline constexpr std::array<std::string_view, 7> League2Teams{"CLT队", "LAK队", "THD队", "WLV队",
                                                              "RAP队", "HOR队", "LOS队"};
inline constexpr std::array<std::string_view, 12> AsianTeams{"AR队", "AE队", "AQ队", "ASD队", "AFC队", "ACF队",
                                                             "RC队", "CD队", "FV队", "AD队",  "EX队",  "HG队"};

// Roster template: slot k has name getArrayOfPlayers[k] and shirt getNumberOfPlayers[k].
inline constexpr std::array<std::string_view, 15> getArrayOfPlayers{"李明", "王强", "张伟", "刘洋", "陈杰",
                                                                    "杨帆", "赵磊", "黄斌", "周涛", "吴昊",
                                                                    "徐超", "孙凯", "马俊", "朱峰", "胡亮"};
inline constexpr std::array<std::string_view, 15> getNumberOfPlayers{"01", "03", "05", "07", "09", "11", "13", "15",
                                                                     "17", "19", "21", "23", "25", "27", "29"};

// Competition code lists; a new vector on every call, so callers may keep or change it.
std::vector<std::string> getArrayOfTeams();
std::vector<std::string> getArrayOfClubTeams();

// The region list named `region` ("America", "Africa", "Asia", "Oceania", "Europe", "League",
// "League2", exact match), or nullopt for any other name.
std::optional<std::span<const std::string_view>> regionTeams(std::string_view region);

// The name at `index` of region list `region`, or nullopt for an unknown region or an index outside it.
std::optional<std::string> teamNameAt(std::string_view region, int index);

// Country codes of a world-map continent (0 to 5); any other number gives two empty strings.
std::vector<std::string> teamsForContinent(int continent);

// Turns the stored choice of the player's team into the shared fields: myRegion, team1,
// team1Name (when the region and index are valid) and mySelectedTeam = "我方队".
void loadMySelectedTeam(GameContext& ctx);

}  // namespace catalogue
