/*
 * Fills, shows and saves the squad list held in the game context. Loading tops the list up to ten,
 * and replacePlayer changes one record and then writes the whole list. squadView returns a copy,
 * so changes to a view do not reach the list, and a view taken earlier does not follow later
 * changes.
 */
#include "squad/squad_store.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "profile/game_context.h"
#include "profile/save_files.h"
#include "profile/team_catalogue.h"
#include "squad/squad_rules.h"

namespace squad {

namespace {

void topUpShortSquad(GameContext& ctx) {
    std::vector<TeamManagement>& list = ctx.constants.teamPlayerList;
    if (list.size() >= static_cast<size_t>(kSquadSize)) return;
    engine::logWarning("Squad: the saved squad holds " + std::to_string(list.size()) +
                       " players; drawing the missing ones");
    // Starts at the first free slot: a list of 7 gets players 7, 8 and 9, with the names, numbers
    // and skill ranges of those slots.
    for (int i = static_cast<int>(list.size()); i < kSquadSize; ++i) {
        const auto k = static_cast<size_t>(i);
        list.push_back(drawPlayer(ctx.random, i, std::string(catalogue::getArrayOfPlayers[k]),
                                  std::string(catalogue::getNumberOfPlayers[k])));
    }
}

}  // namespace

void loadPlayerList(GameContext& ctx) {
    // A new squad replaces whatever the list held, so a failed load never leaves twenty players.
    PlayerListStorage::loadOrDraw(ctx, [](GameContext& c) { c.constants.teamPlayerList = drawNewSquad(c.random); });
    topUpShortSquad(ctx);
}

std::vector<TeamManagement> squadView(const GameContext& ctx) {
    const std::vector<TeamManagement>& list = ctx.constants.teamPlayerList;
    // Entries past the tenth are left out of the view but stay in the list and are saved with it.
    const size_t n = std::min(list.size(), static_cast<size_t>(kSquadSize));
    return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n)};
}

bool replacePlayer(GameContext& ctx, int index, const TeamManagement& player) {
    std::vector<TeamManagement>& list = ctx.constants.teamPlayerList;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        engine::logWarning("Squad: no player at index " + std::to_string(index));
        return false;
    }
    // The list changes before the save, so it keeps the new record whatever the save returns.
    list[static_cast<size_t>(index)] = player;
    return saveSquad(ctx);
}

bool saveSquad(GameContext& ctx) { return PlayerListStorage::plistSave(ctx, ctx.constants.teamPlayerList); }

}  // namespace squad
