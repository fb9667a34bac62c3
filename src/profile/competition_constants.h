#pragma once
// Shared fields and coin constants of the world cup (wc) and of the eight-match knockout series
// (ko). Their save, load and reset operations come with the competition progress files
// (competition_progress.cpp).
#include <array>
#include <vector>

#include "profile/competition_save.h"

#include "profile/tournament_team.h"

namespace engine {
class World;
}
class GameContext;

class wcGameConstants {
public:
    explicit wcGameConstants(GameContext& ctx) : ctx_(ctx) {}

    static constexpr int coinsEarnWCMatchWin = 30;
    static constexpr int coinsEarnWCMatchLose = 0;
    static constexpr int coinsEarnWCMatchDraw = 5;
    static constexpr int coinsToRestartwcMatch = 120;
    static constexpr int coinsToWinCup = 250;
    static constexpr int coinsToLooseCup = 50;  // runner-up prize

    std::vector<tournamentTeam> wcPlayingTeams;  // group stage
    std::vector<tournamentTeam> wcKOTeams;       // super 8
    std::vector<tournamentTeam> wcSFTeams;       // super 4
    std::vector<tournamentTeam> wcFinalTeams;
    int wcMatchNumber = 0;  // next group-stage match
    static constexpr int wcTotalMatches = 3;
    int wcknockoutMatch = 0;  // knockout stage reached
    int wctournamentSave = 0;
    int wcMatchWinPoints = 2;
    int wcMatchLosePoints = 0;
    int wcMatchDrawPoints = 1;

    // --- Save, load and reset of the world cup in progress ---
    // Needs at least two group-stage rows: the keys, the four files, the winner, then a flush.
    void wcSavetournamentStaticVariablesValue();
    // Only when "wcSave" is 1: the stage numbers first, then the four files, the winner last.
    void wcLoadtournamentStaticVariablesValue();
    void wcSaveWinningTeam();
    void wcLoadWinningTeam();
    // Clears the lists, numbers and keys, locks the mode again and goes back to the main menu.
    void wcQuitAndResetStaticVariables(engine::World& world);

private:
    // The four files of one cup save, in the order group stage, super 8, super 4, final.
    std::array<competition_save::ListFile, 4> files();

    GameContext& ctx_;
};

class koGameConstants {
public:
    explicit koGameConstants(GameContext& ctx) : ctx_(ctx) {}

    static constexpr int coinsToWinSuddenDeathMatch = 20;
    static constexpr int coinsToRestartSuddenDeathMatch = 100;
    static constexpr int coinsToWinSuddenDeathTournament = 150;

    int suddenDeathMatchNumber = 1;  // 1 to 8
    int suddenDeathTotalMatches = 8;
    int isSuddenMatchWinner = 0;

    // --- Save, load and reset of the series in progress ---
    void saveSuddenDeathTournament();
    void LoadSuddenDeathTournament();
    // The stored match number goes back to 1; the field keeps its value until the next load.
    void SuddenDeathQuitAndResetStaticVariables();

private:
    GameContext& ctx_;
};
