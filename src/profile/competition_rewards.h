#pragma once
// Coins a competition pays, each exactly once: a match's coins once per match played, a
// competition's prize once per competition won, however often a result screen opens.
//
// Match coins are added to the balance without a flush: the competition's save that follows
// writes them together with the result they pay for, so a game killed in between loses both or
// neither. A prize is "due" from the moment the competition is won (kept in the store with the
// competition's end) until the victory screen pays it.
#include "profile/game_mode.h"

class GameContext;

namespace rewards {

// The steps of one match's result that must happen once.
enum class ResultStep { Pay, Score };

// True the first time `step` is asked for the match just played (matches are told apart by the
// count of matches played); false on every later call for the same match.
bool firstTimeForThisMatch(GameContext& ctx, ResultStep step);

// Adds `coins` to the balance in the store, unflushed (the caller's save flushes it).
void addCoinsUnflushed(GameContext& ctx, int coins);

// Marks the prize of `mode`'s competition as due (unflushed).
void armVictoryPrize(GameContext& ctx, GameMode mode);
// True when the prize of `mode` was due; it is no longer due afterwards.
bool takeVictoryPrize(GameContext& ctx, GameMode mode);

// The world cup's runner-up prize, due from a lost final until its dialog pays it.
void armRunnerUpPrize(GameContext& ctx);
bool takeRunnerUpPrize(GameContext& ctx);

inline constexpr const char* kPrizeDueKey = "CompetitionPrizeDue";

}  // namespace rewards

// The run's record of which match each step was done for.
struct ResultLedger {
    int paidForMatch = -1;
    int scoredForMatch = -1;
};
