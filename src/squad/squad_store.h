#pragma once
// The squad as the line-up screens load and keep it: the saved squad, or ten new players on a
// first visit, always at least ten records so that every entry widget has a player to show.
#include <vector>

#include "profile/team_management.h"

class GameContext;

namespace squad {

// Loads GameConstants::teamPlayerList from the squad file. With no usable file the list becomes
// ten newly drawn players; a saved squad shorter than ten (an old or hand-edited file) keeps its
// players and gets the missing slots drawn, with a log line.
void loadPlayerList(GameContext& ctx);
// Entries 0 to 9 of the squad list (the view the screens show).
std::vector<TeamManagement> squadView(const GameContext& ctx);
// Puts `player` at `index` of the squad list and saves the squad. False for an index outside it.
bool replacePlayer(GameContext& ctx, int index, const TeamManagement& player);
// Saves the squad list.
bool saveSquad(GameContext& ctx);

}  // namespace squad
