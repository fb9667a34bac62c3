#pragma once
// The world map's rules: five continents of the catalogue in a fixed order, their countries
// beaten one by one, the next continent opened by beating the last country of the one before,
// and the stars a won match earns against a country. Progress is only unlock flags in the store.
#include <array>
#include <optional>
#include <string>
#include <string_view>

class GameConstants;
class GameContext;

namespace world_map {

inline constexpr std::array<std::string_view, 5> kContinents{"America", "Africa", "Oceania", "Asia", "Europe"};

// Countries of a continent (the length of its catalogue list); 0 for a name that is none.
int countryCount(std::string_view continent);
// The continent after `continent` in the map's order; nullopt after the last or for an unknown name.
std::optional<std::string_view> nextContinent(std::string_view continent);
// "Africa_0": country `index` of `continent`.
std::string countryKey(std::string_view continent, int index);

// The map always has its first continent and first country open.
void openFirstCountry(GameConstants& constants);
// A won (or drawn) match against country `selectedCountry` - 1 of `continent`: opens the next
// country, or after a continent's last country the next continent and its first country. The
// last country of the last continent opens nothing. Answers the key it opened first, if any.
std::optional<std::string> advanceWorldMap(GameConstants& constants, std::string_view continent, int selectedCountry);

// Stars for a won or drawn match: 1 for a draw, 2 for a win, 3 for a win by at least
// kThreeStarMargin points. A lost match earns none.
inline constexpr int kThreeStarMargin = 10;
int starsForScore(int ownScore, int otherScore);
// "STARS_America_3" holds the best stars against that country slot (a team name may appear on
// two continents, a slot only once).
std::string starsCountryName(std::string_view continent, int index);
int starsOf(const GameContext& ctx, std::string_view continent, int index);

// The result screen's part in the world map: after a won or drawn match against the chosen
// country, record its stars and advance the map.
void recordWorldMapResult(GameContext& ctx, int ownScore, int otherScore);

}  // namespace world_map
