/*
 * Holds one side's choice of team and writes it to the store under that side's key. Start sets a
 * default name without colouring a shield; a press recolours the row and replaces the name.
 */
#include "squad/team_selection/choose_team.h"

#include "engine/core/world.h"
#include "profile/game_context.h"

void ChooseTeam::Start() { Selected = localOrVisit == "Local" ? "Blue" : "Green"; }

void ChooseTeam::shieldPressed(size_t index) {
    if (index >= shields.size()) return;
    for (Shield& s : shields)
        if (engine::Sprite* sprite = s.sprite.get()) sprite->color = normalMaterial;
    if (engine::Sprite* hit = shields[index].sprite.get()) hit->color = selectMaterial;
    Selected = shields[index].nameTeam;
}

void ChooseTeam::storeSelected() {
    GameContext& ctx = GameContext::of(world());
    ctx.store.setString(localOrVisit, Selected);
    ctx.store.save();
}
