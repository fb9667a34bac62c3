#pragma once
// The tournament's rules, without a screen: the ten-team field, the next opponent, a match's
// points and coins, the other teams' results, the order of the table and the winners. The
// standings screen, the result screen and `opencourt simulate` all play through these.
#include <string>
#include <vector>

#include "competitions/results/match_outcome.h"
#include "profile/tournament_team.h"

namespace engine {
class Random;
}
class GameContext;

namespace tournament {

inline constexpr int kPlayerSlot = 10;  // matchNumber of the player's row

// Swaps each position with one drawn from it to the end (inclusive).
void reshuffle(std::vector<std::string>& names, engine::Random& random);

// A new field into tournamentPlayingTeams: the player's team first, then the first nine
// shuffled club codes that are not the player's team, numbered 0..8.
void tournamentRandomTeamSelection(GameContext& ctx, engine::Random& random);

// The standings screen's set-up after the load: a new field when there is none, and the current
// opponent marked as playing.
void prepareStandings(GameContext& ctx, engine::Random& random);

// Marks and names the next opponent: the first row in table order that is not the player's and
// has not met the player yet (the previous opponent again when none is left). Sets
// tournamentOppenentTeam and team2Name. Answers the opponent.
std::string chooseNextOpponent(GameContext& ctx);

// Coins the player's match pays: 20 won, 10 drawn, 0 lost.
int coinsFor(const MatchOutcome& outcome);

// The player's match into the table (assigntournamentPoints).
void assigntournamentPoints(GameContext& ctx, const MatchOutcome& outcome);
// The other eight teams, paired by table order: the first of a pair loses or draws, never wins.
void assigntournamentPointsToOtherTeams(GameContext& ctx, engine::Random& random);
// Ascending points (sortPlayerStatsSpeed); teams level on points keep their order.
void sortStandings(std::vector<tournamentTeam>& teams);

// Every team on the most points.
std::vector<tournamentTeam> TournamentWinners(const std::vector<tournamentTeam>& teams);
bool playerWins(const GameContext& ctx);

// What one result did, for the result screen and the headless report.
struct ResultEffect {
    int coins = 0;
    bool lastMatch = false;                      // the ninth match: the tournament is over
    bool playerWon = false;                      // with lastMatch: the player is among the winners
    std::vector<tournamentTeam> finalStandings;  // with lastMatch: the table before the reset
};

// The whole result of the player's match, as the result screen's set-up applies it: coins (into
// the store, unflushed), points, the other results, the sort; then either the end of the
// tournament (winner decided, prize armed when the player won, the tournament reset and the mode
// locked) or the next match number saved with the coins.
ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome, engine::Random& random);

}  // namespace tournament
