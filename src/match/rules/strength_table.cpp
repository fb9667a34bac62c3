/*
 * Looks up a strength row by index and copies its six values into the shared team settings, so
 * either the whole row applies or nothing changes.
 */
#include "match/rules/strength_table.h"

#include <array>

#include "match/rules/team_management_script.h"

namespace {
// Fields are positional in OpponentStrength's order: row 6 means defence 5, accuracy 5, quickness
// 5.2, 2 dunks, 4 rounds, 1 player. A row left out would compile as trailing zeros.
constexpr std::array<OpponentStrength, kOpponentStrengthRows> kRows{{
    {2.0f, 4.0f, 7.0f, 4, 2.0f, 2.0f},
    {2.0f, 4.0f, 5.0f, 4, 2.0f, 2.0f},
    {2.0f, 4.0f, 6.0f, 4, 2.0f, 2.0f},
    {6.0f, 3.5f, 5.0f, 4, 4.0f, 2.0f},
    {5.0f, 3.0f, 5.0f, 2, 4.0f, 2.0f},
    {5.0f, 4.0f, 5.0f, 1, 2.0f, 4.0f},
    {5.0f, 5.0f, 5.2f, 2, 4.0f, 1.0f},
    {5.0f, 7.0f, 5.4f, 5, 4.0f, 1.0f},
    {4.0f, 8.0f, 5.7f, 5, 4.0f, 1.0f},
    {4.0f, 7.0f, 6.0f, 5, 4.0f, 1.0f},
    {3.0f, 8.0f, 6.2f, 5, 4.0f, 1.0f},
    {3.0f, 9.0f, 6.5f, 6, 4.0f, 1.0f},
    {2.0f, 9.0f, 6.7f, 6, 4.0f, 1.0f},
    {2.0f, 9.0f, 7.0f, 6, 4.0f, 1.0f},
}};
}  // namespace

std::optional<OpponentStrength> opponentStrengthRow(int index) {
    // Checked before the cast, because a negative index would turn into a huge size_t.
    if (index < 0 || index >= kOpponentStrengthRows) return std::nullopt;
    return kRows[static_cast<size_t>(index)];
}

bool applyOpponentStrength(TeamManagementScript& teams, int index) {
    const auto row = opponentStrengthRow(index);
    if (!row) return false;
    teams.ENEMY_DEFENCE_VALUE = row->ENEMY_DEFENCE_VALUE;
    teams.ENEMY_ACCURACY_VALUE = row->ENEMY_ACCURACY_VALUE;
    teams.ENEMY_QUICKNESS_VALUE = row->ENEMY_QUICKNESS_VALUE;
    teams.MAP_DUNKS = row->MAP_DUNKS;
    teams.NUMBER_OF_ROUNDS = row->NUMBER_OF_ROUNDS;
    teams.NUMBER_OF_PLAYERS = row->NUMBER_OF_PLAYERS;
    return true;
}
