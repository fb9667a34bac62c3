#pragma once
// The world cup's rules, without a screen: sixteen teams in groups A-D (the player always in
// A), three group matches with the other results drawn, the top two of each group through to a
// fixed knockout table, then quarter-final, semi-final and final. The cup's screens and
// `opencourt simulate` play through these.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "competitions/results/match_outcome.h"
#include "profile/tournament_team.h"

namespace engine {
class Random;
}
class GameContext;

namespace worldcup {

inline constexpr int kGroups = 4;
inline constexpr int kGroupSize = 4;
inline constexpr int kTeams = kGroups * kGroupSize;
inline constexpr int kKnockoutRounds = 3;

// The sixteen codes in draw order (teamLineUp): the player's team first.
std::vector<std::string> teamLineUp(const GameContext& ctx);

// The group stage's set-up after the load: the sixteen records when there are none.
void prepareGroupStage(GameContext& ctx);

// Positions in wcPlayingTeams of group g (0 = A), in table order: by points, most first, once a
// match was played (level teams keep their draw order); in draw order before.
std::array<int, kGroupSize> groupOrder(const GameContext& ctx, int group);

// a1, b1, c1, d1, a2, b2, c2, d2: each group's first and second row. In group A the player's
// team comes first whenever it is in the top two.
std::vector<std::string> qualifierNames(const GameContext& ctx);
// The player finished in the top two of group A.
bool playerQualified(const GameContext& ctx);

// Marks and names the next group opponent (first of group A's other three, in draw order, not
// met yet); answers it. Should every one be marked already (a match left from the pause menu
// leaves its opponent marked without a result), the one with the fewest results is met again.
std::string nextGroupOpponent(GameContext& ctx);

// Coins a cup match pays: 30 won, 5 drawn (a drawn knockout match counts as won), 0 lost.
int coinsFor(const MatchOutcome& outcome, bool knockoutRound);
// A drawn knockout match counts as won.
bool countsAsWon(const MatchOutcome& outcome, bool knockoutRound);

// The player's group match, then the other results, and the match number on by one.
void scoreGroupMatch(GameContext& ctx, const MatchOutcome& outcome, engine::Random& random);

// The knockout tables, fixed the first time each round is built: the quarter-finalists, then
// (from the first knockout result on) the semi-finalists, then the finalists.
void buildKnockoutTables(GameContext& ctx);

// The next knockout opponent, or nullopt when the player is out (the recorded winner of the
// last round is not the player's team).
std::optional<std::string> nextKnockoutOpponent(const GameContext& ctx);

enum class Stage { Group, Knockout, Finished };
Stage stageOf(const GameContext& ctx);

struct ResultEffect {
    bool won = false;
    int coins = 0;
    bool finalPlayed = false;
};

// The result screen's set-up, once per match: coins, the recorded winner, a knockout round
// counted (won or lost), the prize of a final armed, and the cup saved with the coins.
ResultEffect applyMatchResult(GameContext& ctx, const MatchOutcome& outcome);

// The prize the final pays: the cup or the runner-up prize.
int finalPrize(const GameContext& ctx);
bool finalWon(const GameContext& ctx);

// A lost match replayed for coinsToRestartwcMatch: a knockout round played goes back by one.
// False (nothing changed) when the balance is short.
bool buyReplay(GameContext& ctx);

}  // namespace worldcup
