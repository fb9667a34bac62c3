#pragma once
// Progress through the map-style modes: LevelSelectionManager keeps the own team chosen for the
// map, the highest map and country opened and the stars earned per country; StoryModeConstants
// keeps the story and level in play, the opponents of the five stories and which levels are won.
// Both keep their values in the settings store.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class GameContext;
namespace engine {
class SettingsStore;
}

// The player has chosen a team (its region is stored); a fresh or cleared profile has not.
bool hasChosenOwnTeam(const engine::SettingsStore& store);

class LevelSelectionManager {
public:
    static constexpr int kMaxStars = 3;

    explicit LevelSelectionManager(GameContext& ctx) : ctx_(ctx) {}

    std::string selectedOponentCountry;  // country code tapped on the country screen
    std::string selectedOwnCountry;      // own team for the map, from "SELECTED_OWN_TEAM"
    int selectedMapNumber = 0;           // continent of teamsForContinent the country screen lists
    int totalNumberOfMaps = 5;
    // Where the coming match in story mode was chosen: the story's levels, the level map or the
    // country screen (each records its own progress on the result screen).
    enum class StoryMatchFrom { StoryLevels, LevelMap, CountryScreen };
    StoryMatchFrom storyMatchFrom = StoryMatchFrom::StoryLevels;

    // Reads selectedOwnCountry from the store (the manager's start).
    void Start();

    std::string selectedOwnTeam() const;
    void setSelectedOwnTeam(const std::string& teamName);
    int highestUnlockedMap() const;
    void setHighestUnlockedMap(int mapNumber);
    int highestUnlockedCountryForMap(int mapNumber) const;
    void setHighestUnlockedCountryForMap(int mapNumber, int countryNumber);
    int getStarsForCountry(const std::string& countryName) const;
    // Keeps the best: writes only more stars than are stored (no flush).
    void setStarsForCountry(const std::string& countryName, int stars);
    static std::vector<std::string> teamsForContinent(int continent);

    void resetLevelData();
    void unlockAllItems();

private:
    GameContext& ctx_;
};

class StoryModeConstants {
public:
    static constexpr int kStoryCount = 5;

    explicit StoryModeConstants(GameContext& ctx) : ctx_(ctx) {}

    int storyNumber = 0;
    int levelNumber = 0;

    static constexpr std::array<std::string_view, 5> region_0{"Angola", "Ivory Coast", "Senegal", "Egypt",
                                                              "South Africa"};
    static constexpr std::array<std::string_view, 4> region_1{"Turkey", "Germany", "France", "Spain"};
    static constexpr std::array<std::string_view, 4> region_2{"Fiji", "PNG", "Newzealand", "Austrailia"};
    static constexpr std::array<std::string_view, 5> region_3{"South Korea", "India", "Pakistan", "Russia", "China"};
    static constexpr std::array<std::string_view, 5> region_4{"Jamaica", "Canada", "Argentina", "Mexico", "USA"};
    static constexpr std::array<int, 5> region_teamCounts{
        static_cast<int>(region_0.size()), static_cast<int>(region_1.size()), static_cast<int>(region_2.size()),
        static_cast<int>(region_3.size()), static_cast<int>(region_4.size())};

    // The opponents of `story`; story 4's for any number outside 0..3 (as the level list picks).
    static std::vector<std::string> teamsOfStory(int story);

    // Level `key` of the story in play is won (stored 1, flushed) / was won.
    void unlockLevel(int key);
    bool isLevelUnlocked(int key) const;
    bool isLevelWon(int story, int level) const;

private:
    GameContext& ctx_;
};
