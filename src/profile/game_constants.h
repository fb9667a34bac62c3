#pragma once
// GameConstants: the profile and coin operations over the settings store, the coin constants,
// and the shared fields of the player's profile and of the tournament and knockout ladder.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "profile/team_management.h"
#include "profile/tournament_team.h"

class GameContext;

class GameConstants {
public:
    enum class Winner : std::int32_t { PLAYER = 0, AI = 1, DRAW = 2 };
    // Which screen asked for the pending rewarded video.
    enum class AdRewardStates : std::int32_t { Pause = 0, MatchEnd = 1, Insufficient = 2, MapLevel = 3, Header = 4 };

    explicit GameConstants(GameContext& ctx) : ctx_(ctx) {}

    // --- Coin economy (the balance itself lives only in the store) ---
    static constexpr int CoinsEarnQuickMatchWin = 20;
    static constexpr int coinsToUnlockTournament = 120;
    static constexpr int coinsToUnlockWorldCup = 150;
    static constexpr int coinsEarnKnockoutLose = 0;
    static constexpr int coinsToRestartKnockoutMatch = 100;
    static constexpr int coinsEarntournamentMatchWin = 20;
    static constexpr int coinsEarntournamentMatchLose = 0;
    static constexpr int coinsEarntournamentMatchDraw = 10;
    static constexpr int coinsEarntournamentWin = 200;

    // --- Profile fields ---
    bool isEveryPlayVideoSupported = false;
    int MapLevelNo = 0;
    int neededCoins = 0;
    int totalConsecutiveLoses = 0;
    std::string selectedContinent = "America";
    int selectedCountry = 0;
    int lastCountryUnlocked = 0;
    std::optional<std::string> managerAdvice;
    std::vector<TeamManagement> teamPlayerList;
    std::array<int, 16> PlayerPrice{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100, 200, 300, 400, 500, 600};
    AdRewardStates rewardCurrentState = AdRewardStates::Pause;
    Winner winner = Winner::PLAYER;
    float PLAYER_PERFORMANCE_VALUE = 0.0f;
    int CURRENT_ROUND_NUMBER = 0;
    bool isfirstTime = true;
    int matchesNeedToUpgradeLevel = 5;
    std::string mySelectedTeam = "MyTeam";

    // --- Tournament and knockout ladder ---
    std::vector<tournamentTeam> tournamentPlayingTeams;
    int tournamentSave = 0;
    int tournamentMatchNumber = 0;
    static constexpr int tournamentTotalMatches = 9;
    std::optional<std::string> tournamentOppenentTeam;
    int tournamentMatchWinPoints = 2;
    int tournamentMatchLosePoints = 0;
    int tournamentMatchDrawPoints = 1;
    // May be absent; the knockout draw creates it when it is.
    std::optional<std::vector<std::string>> knockoutPlayingTeams = std::vector<std::string>{};
    int knockoutSave = 0;
    int knockoutMatchNumber = 0;
    int knockoutTotalMatches = 3;

    // --- Profile operations ---
    int getCoins() const;
    // New absolute balance; no range check, spenders test the balance first.
    void updateCoins(int coins);
    void AddCoins(int coins);
    std::string getPlayerName() const;
    int getPlayerAge() const;
    void setPerformance();
    void getPerformance();
    void unlockPlayers();
    void unlockItem(const std::string& key);
    bool isItemUnlocked(const std::string& key) const;
    void setMyUniformTexture(int index);
    int getMyUniform() const;
    bool isTournamentUnlock() const;
    void unLockTournament();
    void LockTournament();
    void unlockKnockout();
    void lockKnockout();
    bool isWorldcupUnlocked() const;
    void unlockWorldCup();
    void lockWorldCup();
    void unlockTutorial(const std::string& tutorialType);
    void saveMySelectedTeam(const std::string& region, int teamIndex);
    void loadMySelectedTeam();

    // --- Tournament and knockout progress (competition_progress.cpp) ---
    // Saves only a tournament of at least two rows: flag, match number, "/playerInfo.dat", flush.
    void SavetournamentStaticVariablesValue();
    // Only when "tournamentSave" is 1: empties the standings, restores the match number and
    // reads the standings file.
    void LoadtournamentStaticVariablesValue();
    void tournamentQuitAndResetStaticVariables();
    // Saves only a ladder of at least two opponents: flag, one key per opponent, match number.
    void SaveKnockoutStaticVariablesValue();
    void LoadKnockoutStaticVariablesValue();
    // knockoutMatchNumber itself keeps its value until the next load.
    void KnockoutQuitAndResetStaticVariables();

private:
    GameContext& ctx_;
};
