#pragma once
// Every key of the settings store, written once. Keys are compared exactly: case and spaces
// count (see initialMaximumLevelPlayed, which really ends in a space).
#include <string>
#include <string_view>

namespace keys {

// Settings.
inline constexpr const char* soundEnabled = "soundEnabled";
inline constexpr const char* FacebookSharing = "FacebookSharing";
inline constexpr const char* EveryPlay = "EveryPlay";
inline constexpr const char* AutoReplay = "AutoReplay";
inline constexpr const char* isRatesUS = "isRatesUS";
inline constexpr const char* ViewedTutorial = "ViewedTutorial";
inline constexpr const char* MatchedPlayed = "MatchedPlayed";
inline constexpr const char* MatchedWon = "MatchedWon";
// Matches won one after another up to the last one finished (a draw or a loss ends the run).
inline constexpr const char* ConsecutiveWins = "ConsecutiveWins";
inline constexpr const char* GamePlayTimeCounter = "GamePlayTimeCounter";
inline constexpr const char* FirstMatch = "FirstMatch";

// Profile and economy.
inline constexpr const char* COINS_KEY = "COINS_KEY";
inline constexpr const char* playerName = "playerName";
inline constexpr const char* playerAge = "playerAge";
inline constexpr const char* Performance = "Performance";
inline constexpr const char* MyUniform = "MyUniform";
inline constexpr const char* SelectedStadium = "SelectedStadium";  // the court of the matches, 0..2
inline constexpr const char* myRegion = "myRegion";
inline constexpr const char* mySelectedTeam = "mySelectedTeam";
inline constexpr const char* Accuracy = "Accuracy";
inline constexpr const char* Quickness = "Quickness";
inline constexpr const char* MyDunks = "MyDunks";

// Unlock flags.
inline constexpr const char* TOURNAMENT = "TOURNAMENT";
inline constexpr const char* KNOCKOUT = "KNOCKOUT";
inline constexpr const char* WORLDCUP = "WORLDCUP";
inline constexpr const char* TutorialGuide = "TutorialGuide";
inline constexpr const char* HowToPlay = "HowToPlay";
// The continent flags of the world map are the region names themselves.
inline constexpr const char* America = "America";
inline constexpr const char* Africa = "Africa";
inline constexpr const char* Oceania = "Oceania";
inline constexpr const char* Asia = "Asia";
inline constexpr const char* Europe = "Europe";

// Competition progress.
inline constexpr const char* tournamentSave = "tournamentSave";
inline constexpr const char* tournamentMatchNumber = "tournamentMatchNumber";
inline constexpr const char* knockoutSave = "knockoutSave";
inline constexpr const char* knockoutMatchNumber = "knockoutMatchNumber";
inline constexpr const char* wcSave = "wcSave";
inline constexpr const char* wcMatchNumber = "wcMatchNumber";
inline constexpr const char* wcKOMatchNumber = "wcKOMatchNumber";
inline constexpr const char* WinningTeam = "WinningTeam";
inline constexpr const char* SuddenDeathMatchNumber = "SuddenDeathMatchNumber";
inline constexpr const char* isSuddenMatchWinner = "isSuddenMatchWinner";

// Achievements and levels (each achievement's key is its enumerator name).
inline constexpr const char* UNLOCKKNOCKOUT = "UNLOCKKNOCKOUT";
inline constexpr const char* UNLOCKTOURNAMENT = "UNLOCKTOURNAMENT";
inline constexpr const char* DRAWAMATCH = "DRAWAMATCH";
inline constexpr const char* MAKE7GOALS = "MAKE7GOALS";
inline constexpr const char* MAKE10GOALS = "MAKE10GOALS";
inline constexpr const char* WIN10MATCHES = "WIN10MATCHES";
inline constexpr const char* WIN5CONTINOUSMATHCES = "WIN5CONTINOUSMATHCES";
inline constexpr const char* WINKNOCKOUT = "WINKNOCKOUT";
inline constexpr const char* WINTOURNAMENT = "WINTOURNAMENT";
inline constexpr const char* EARN1000COINS = "EARN1000COINS";
inline constexpr const char* playerLevel = "playerLevel";
inline constexpr const char* NumberOfUnlockedAchievements = "NumberOfUnlockedAchievements";

// Map and story progress.
inline constexpr const char* SELECTED_OWN_TEAM = "SELECTED_OWN_TEAM";
inline constexpr const char* HIGHEST_UNLOCKED_MAP = "HIGHEST_UNLOCKED_MAP";

// Analytics, rating and match visuals.
inline constexpr const char* MaximumLevelPlayed = "MaximumLevelPlayed";
inline constexpr const char* initialMaximumLevelPlayed = "initialMaximumLevelPlayed ";  // trailing space
inline constexpr const char* isUserPlayingMatchFirstTime = "isUserPlayingMatchFirstTime";
inline constexpr const char* isUserCompleteingMatchFirstTime = "isUserCompleteingMatchFirstTime";
inline constexpr const char* isAppRate = "isAppRate";
inline constexpr const char* Local = "Local";  // shield of the player's side

// Keys built from a prefix and a number (decimal, no padding) or a name.
inline std::string Players(int k) { return "Players" + std::to_string(k); }
inline std::string knockoutPlayingTeams(int i) { return "knockoutPlayingTeams" + std::to_string(i); }
inline std::string continentCountry(std::string_view continent, int n) {
    return std::string(continent) + "_" + std::to_string(n);
}
inline std::string HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_(int map) {
    return "HIGHEST_UNLOCKED_COUNTRY_FOR_MAP_" + std::to_string(map);
}
inline std::string STARS_(std::string_view country) { return "STARS_" + std::string(country); }
inline std::string storyLevel(int story, int level) {
    return "Story_" + std::to_string(story) + "__Level_" + std::to_string(level);
}

}  // namespace keys
