#pragma once
// The knockout series' rules, without a screen: eight America teams one after another, a loss
// ends the run, a win or a draw goes on. The
// series screen, its result screen and `opencourt simulate` play through these.
#include <string>

#include "competitions/results/match_outcome.h"

class GameContext;

namespace knockout {

inline constexpr const char* kSubstituteTeam = "Venezuela";

// The team of series slot i (0..7, opponent i + 1): America index 8 - i, or the substitute when
// that team is the player's.
std::string slotTeam(const GameContext& ctx, int slot);
// "ABC": the first three characters of a name (all when shorter), upper-cased.
std::string shortName(const std::string& name);

// The ladder's set-up after the series number is read: the current opponent into team2Name and
// team2; isSuddenMatchWinner from its key.
void prepareSeries(GameContext& ctx);
// The series is won: all eight beaten while the run is alive.
bool seriesWon(const GameContext& ctx);
// The next match can be played.
bool runGoesOn(const GameContext& ctx);
// The ladder's message for the current state.
std::string ladderMessage(const GameContext& ctx);

// A draw counts as a win in the series.
bool countsAsWon(const MatchOutcome& outcome);

struct ResultEffect {
    bool won = false;
    int coins = 0;
    bool seriesComplete = false;  // the eighth opponent is beaten
};

// The whole result of a series match, once, as its result screen's set-up applies it: coins,
// the series number and the run flag, saved together; after the eighth win the prize is armed,
// the three-step ladder reset and WINKNOCKOUT earned.
ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome);

// A replay of the match just won, bought for coinsToRestartSuddenDeathMatch: the series number
// goes back to the match replayed. False (nothing changed) when the balance is short.
bool buyReplay(GameContext& ctx);

// The series back to opponent 1 with the run alive; the knockout mode is locked.
void resetSeries(GameContext& ctx);

}  // namespace knockout
