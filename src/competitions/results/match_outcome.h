#pragma once
// The result of the match just played, as the competitions' result screens and the headless
// runner hand it to the competition rules.
#include <string>

namespace engine {
class World;
}
class GameContext;

struct MatchOutcome {
    bool won = false;   // winningTeam is the player's team
    bool draw = false;  // matchDraw
    int scoreLocal = 0;
    int scoreVisiting = 0;
};

// The outcome the match left: winningTeam and matchDraw of the shared state, the score of the
// match controller (0-0, with a log line, when no match is loaded).
MatchOutcome lastMatchOutcome(engine::World& world, const GameContext& ctx);

// "3-1", the score as the result screens show it.
std::string scoreText(const MatchOutcome& outcome);
