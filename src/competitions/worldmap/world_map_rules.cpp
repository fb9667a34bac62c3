/*
 * Turns a finished match into progress on the world map. recordWorldMapResult rates the score,
 * stores the stars under the country's slot, lets advanceWorldMap set the unlock flags and then
 * saves the store. The chosen country is counted from 1 while slots in the keys are counted from
 * 0, so the number of the beaten country is also the slot of the next one.
 */
#include "competitions/worldmap/world_map_rules.h"

#include <algorithm>

#include "engine/core/log.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/team_catalogue.h"

namespace world_map {

int countryCount(std::string_view continent) {
    const auto teams = catalogue::regionTeams(continent);
    return teams ? static_cast<int>(teams->size()) : 0;
}

std::optional<std::string_view> nextContinent(std::string_view continent) {
    const auto it = std::find(kContinents.begin(), kContinents.end(), continent);
    // The end test must come first: `it + 1` is only valid once the name has been found.
    if (it == kContinents.end() || it + 1 == kContinents.end()) return std::nullopt;
    return *(it + 1);
}

std::string countryKey(std::string_view continent, int index) { return keys::continentCountry(continent, index); }

void openFirstCountry(GameConstants& constants) {
    constants.unlockItem(std::string(kContinents.front()));
    constants.unlockItem(countryKey(kContinents.front(), 0));
}

std::optional<std::string> advanceWorldMap(GameConstants& constants, std::string_view continent, int selectedCountry) {
    const int count = countryCount(continent);
    const bool onMap = std::find(kContinents.begin(), kContinents.end(), continent) != kContinents.end();
    // With an unknown name the count is 0, so no country number could pass the range test either.
    if (!onMap || selectedCountry < 1 || selectedCountry > count) {
        engine::logWarning("World map: country " + std::to_string(selectedCountry) + " of \"" + std::string(continent) +
                           "\" is not on the map; nothing opens");
        return std::nullopt;
    }
    if (selectedCountry < count) {
        // No + 1 is needed here: beating country 3 means slot 2 was played, and slot 3 is the next
        // to open.
        std::string key = countryKey(continent, selectedCountry);
        constants.unlockItem(key);
        return key;
    }
    const std::optional<std::string_view> next = nextContinent(continent);
    if (!next) return std::nullopt;  // the last country of the last continent: the map is complete
    // A new continent takes two flags, its own name and its slot 0. After America's last country
    // these are "Africa" and "Africa_0", and the answer is "Africa".
    constants.unlockItem(std::string(*next));
    std::string key = countryKey(*next, 0);
    constants.unlockItem(key);
    return std::string(*next);
}

int starsForScore(int ownScore, int otherScore) {
    if (ownScore < otherScore) return 0;
    if (ownScore == otherScore) return 1;
    // A score of 21 to 11 is a margin of 10 and earns three stars; 21 to 12 earns two.
    return ownScore - otherScore >= kThreeStarMargin ? 3 : 2;
}

std::string starsCountryName(std::string_view continent, int index) { return countryKey(continent, index); }

int starsOf(const GameContext& ctx, std::string_view continent, int index) {
    return ctx.levelSelection.getStarsForCountry(starsCountryName(continent, index));
}

void recordWorldMapResult(GameContext& ctx, int ownScore, int otherScore) {
    const int stars = starsForScore(ownScore, otherScore);
    if (stars == 0) return;
    const std::string& continent = ctx.constants.selectedContinent;
    const int country = ctx.constants.selectedCountry;
    ctx.levelSelection.setStarsForCountry(starsCountryName(continent, country - 1), stars);
    const std::optional<std::string> opened = advanceWorldMap(ctx.constants, continent, country);
    if (opened) ctx.constants.lastCountryUnlocked = country;
    ctx.store.save();  // the stars are written without a flush
    engine::logInfo("World map: " + std::to_string(stars) + " stars against " + countryKey(continent, country - 1) +
                    (opened ? "; opened " + *opened : "; nothing more to open"));
}

}  // namespace world_map
