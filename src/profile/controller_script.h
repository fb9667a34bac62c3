#pragma once
// ControllerScript: the settings operations, the match hand-over fields (teams, last result,
// throw factors) and the team tables as the rest of the game knows them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/team_catalogue.h"

namespace engine {
class World;
}
class GameContext;

class ControllerScript {
public:
    enum class DifficultyState : std::int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

    explicit ControllerScript(GameContext& ctx) : ctx_(ctx) {}

    // --- Shared fields ---
    int team1 = 0;  // index of the player's team in its region list
    int team2 = 0;  // index of the next opponent in the list of selectedContinent
    std::optional<std::string> myRegion;
    std::string team1Name = "Team1";
    std::string team2Name = "Team2";
    std::optional<std::string> winningTeam;  // null before any match, "" after a draw
    bool matchDraw = false;
    // The last match went to the player's side. Who won is decided by side, never by comparing
    // winningTeam with the player's team name: an opponent may carry the same name.
    bool winnerIsPlayer = false;
    bool isTorunament = false;
    // Throw factors of the player's team per shot distance band.
    float smallDist = 0.0f;
    float mediumDist = 0.0f;
    float largeDist = 0.0f;
    float xlargeDist = 0.0f;
    bool isTeamTired = false;
    DifficultyState difficultyState = DifficultyState::EASY;
    int timeFactor = 1;

    // Team tables (fixed; the catalogue owns them).
    static constexpr const auto& getArrayOfPlayers = catalogue::getArrayOfPlayers;
    static constexpr const auto& getNumberOfPlayers = catalogue::getNumberOfPlayers;
    static constexpr const auto& AmericanTeams = catalogue::AmericanTeams;
    static constexpr const auto& OceanicTeams = catalogue::OceanicTeams;
    static constexpr const auto& AfricanTeams = catalogue::AfricanTeams;
    static constexpr const auto& EuropianTeams = catalogue::EuropianTeams;
    static constexpr const auto& LeagueTeams = catalogue::LeagueTeams;
    static constexpr const auto& League2Teams = catalogue::League2Teams;
    static constexpr const auto& AsianTeams = catalogue::AsianTeams;

    static std::vector<std::string> getArrayOfTeams() { return catalogue::getArrayOfTeams(); }
    static std::vector<std::string> getArrayOfClubTeams() { return catalogue::getArrayOfClubTeams(); }
    // Entry `TeamNumber` of the region list named by GameConstants::selectedContinent; "" for an
    // unknown region or an index outside the list.
    std::string getTeamNameInt(int TeamNumber) const;

    // --- Settings ---
    bool isSoundOn() const;
    void toggleSoundOnOff(bool shouldSoundEnabled);
    bool isFacebookSharingEnabled() const;
    void toggleFacebookSharingOnOff(int flag);
    bool isEveryPlayOnOffEnabled() const;
    bool isEveryPlayOn() const;
    void EveryPlayOnOff(int flag);
    bool isAutoReplayEnabled() const;
    void AutoReplayOnOff(int flag);
    void userHasRatedApp();
    bool hasUserRatedApp() const;
    void userHasViewedTutorial();
    int totalNumberOfMatchesPlayed() const;
    void recordAMatchComplete();
    int totalNumberOfMatchesWon() const;
    void recordAMatchWon();
    // Carries the run of wins on by one finished match; the run's length after it.
    int recordWinRun(bool won);
    void setGamePlayTimeFactor(int factor);
    int getGamePlayTimeFactor() const;
    // The first-time path was retired: the main menu is always the one that opens.
    bool isPlayingFirstTime() const { return true; }

    // Scene flow: the menu scene replaces the current one at once; the match loads behind the
    // loading overlay, one frame later. Callers set the menu state and mode first.
    static void LoadMenuScene(engine::World& world);
    static void LoadGamePlayScene(engine::World& world);
    void playedFirstTime();
    // The end of a match hands over to the line-up screen: the team is tired, the manager's
    // advice follows the result, and the header bar and "Menus/PlayerLineUpMenu" open.
    static void lineUpMenuCalled(engine::World& world);

private:
    GameContext& ctx_;
};
