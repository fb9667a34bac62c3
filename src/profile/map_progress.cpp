/*
 * Stores map, country, star and story progress as individual keys in the settings store. Absent
 * numbers read as 0, and an absent team reads as an empty string. The selected team also has an
 * in-memory copy, which Start fills from the store; the GameContext constructor calls Start once
 * its members exist.
 */
#include "profile/map_progress.h"

#include "profile/flags.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/team_catalogue.h"

namespace {
// teamsForContinent knows maps 0 to 5.
constexpr int kLastMap = 5;
}  // namespace

// Tests only that the key exists, so even an empty stored region counts as chosen.
bool hasChosenOwnTeam(const engine::SettingsStore& store) { return store.hasKey(keys::myRegion); }

void LevelSelectionManager::Start() { selectedOwnCountry = selectedOwnTeam(); }

std::string LevelSelectionManager::selectedOwnTeam() const { return ctx_.store.getString(keys::SELECTED_OWN_TEAM, ""); }

// Updates the store only; selectedOwnCountry keeps its old value until Start runs again.
void LevelSelectionManager::setSelectedOwnTeam(const std::string& teamName) {
    ctx_.store.setString(keys::SELECTED_OWN_TEAM, teamName);
    ctx_.store.save();
}

int LevelSelectionManager::highestUnlockedMap() const { return ctx_.store.getInt(keys::HIGHEST_UNLOCKED_MAP, 0); }

void LevelSelectionManager::setHighestUnlockedMap(int mapNumber) {
    ctx_.store.setInt(keys::HIGHEST_UNLOCKED_MAP, mapNumber);
    ctx_.store.save();
}

int LevelSelectionManager::highestUnlockedCountryForMap(int mapNumber) const {
    return ctx_.store.getInt(keys::HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_(mapNumber), 0);
}

void LevelSelectionManager::setHighestUnlockedCountryForMap(int mapNumber, int countryNumber) {
    ctx_.store.setInt(keys::HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_(mapNumber), countryNumber);
    ctx_.store.save();
}

int LevelSelectionManager::getStarsForCountry(const std::string& countryName) const {
    return ctx_.store.getInt(keys::STARS_(countryName), 0);
}

void LevelSelectionManager::setStarsForCountry(const std::string& countryName, int stars) {
    // A country never loses stars.
    if (stars > getStarsForCountry(countryName)) ctx_.store.setInt(keys::STARS_(countryName), stars);
}

std::vector<std::string> LevelSelectionManager::teamsForContinent(int continent) {
    return catalogue::teamsForContinent(continent);
}

// Deletes the keys because setStarsForCountry refuses to lower a count, so it could not write
// zeros. Story level flags are left alone.
void LevelSelectionManager::resetLevelData() {
    selectedOwnCountry.clear();
    selectedOponentCountry.clear();
    ctx_.store.deleteKey(keys::HIGHEST_UNLOCKED_MAP);
    ctx_.store.deleteKey(keys::SELECTED_OWN_TEAM);
    for (int m = 0; m <= kLastMap; ++m) {
        ctx_.store.deleteKey(keys::HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_(m));
        for (const std::string& code : teamsForContinent(m)) ctx_.store.deleteKey(keys::STARS_(code));
    }
}

void LevelSelectionManager::unlockAllItems() {
    setHighestUnlockedMap(kLastMap);
    for (int m = 0; m <= kLastMap; ++m) {
        const std::vector<std::string> codes = teamsForContinent(m);
        // Country numbers count from 0, so a map with 8 codes stores 7 as its highest.
        setHighestUnlockedCountryForMap(m, static_cast<int>(codes.size()) - 1);
        for (const std::string& code : codes) setStarsForCountry(code, kMaxStars);
    }
}

std::vector<std::string> StoryModeConstants::teamsOfStory(int story) {
    auto list = [](const auto& names) { return std::vector<std::string>(names.begin(), names.end()); };
    switch (story) {
        case 0: return list(region_0);
        case 1: return list(region_1);
        case 2: return list(region_2);
        case 3: return list(region_3);
        // Any number outside 0 to 3, negatives included, gets the last list.
        default: return list(region_4);
    }
}

// Set storyNumber first, since it selects the key: story 2 with level 3 writes "Story_2__Level_3".
void StoryModeConstants::unlockLevel(int key) {
    ctx_.store.setInt(keys::storyLevel(storyNumber, key), 1);
    ctx_.store.save();
}

// Unlocked and won are the same stored flag, so unlockLevel makes both true for that level of the
// current story.
bool StoryModeConstants::isLevelUnlocked(int key) const { return isLevelWon(storyNumber, key); }

bool StoryModeConstants::isLevelWon(int story, int level) const {
    return isFlagSet(ctx_.store, keys::storyLevel(story, level), 0);
}
