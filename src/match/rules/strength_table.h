#pragma once
// The opponent-strength table of the match set-up: one row per strength index 0..13, all six
// values written together into TeamManagementScript.
#include <optional>

class TeamManagementScript;

struct OpponentStrength {
    float ENEMY_DEFENCE_VALUE;
    float ENEMY_ACCURACY_VALUE;
    float ENEMY_QUICKNESS_VALUE;
    int MAP_DUNKS;
    float NUMBER_OF_ROUNDS;
    float NUMBER_OF_PLAYERS;
};

constexpr int kOpponentStrengthRows = 14;

// The row for `index`; nullopt outside 0..13.
std::optional<OpponentStrength> opponentStrengthRow(int index);

// Writes the row into `teams`. An index outside 0..13 writes nothing (the previous opponent's
// values stay in force) and answers false.
bool applyOpponentStrength(TeamManagementScript& teams, int index);
