/*
 * Stores the player's team and brings the screen elements that show it up to date. The order
 * matters: the choice is saved, then loaded into the shared fields, and only then are the flag and
 * header drawn again.
 */
#include "squad/team_selection/team_choice.h"

#include "content/map_sprites.h"
#include "engine/core/world.h"
#include "menus/screens/header_menu.h"
#include "profile/game_context.h"
#include "profile/level_map_progress.h"

namespace team_choice {

void storeChoice(engine::World& world, const std::string& region, int index) {
    GameContext& ctx = GameContext::of(world);
    ctx.constants.saveMySelectedTeam(region, index);
    ctx.store.save();  // the player's choice survives a crash
    ctx.constants.loadMySelectedTeam();
    map_sprites::refreshOwnTeamFlag(world);
    refreshHeader(world);
}

void refreshHeader(engine::World& world) {
    if (engine::GameObject* header = world.findWithTag("HeaderMenu"))
        if (auto* bar = header->getComponent<HeaderBarListener>()) bar->updateTeam();
}

// Completing level 1 of the level map ends the introduction for good.
bool introPending(const engine::SettingsStore& store) { return !level_map::isCompleted(store, 1); }

}  // namespace team_choice
