/*
 * Fills the bench entries from the line-up manager's view and passes a tap on one of them to the
 * player card. A refresh has the manager update itself before its list is read; without a manager
 * nothing is drawn.
 */
#include "squad/substitute_players_list.h"

#include "profile/game_context.h"
#include "squad/player_line_up_manager.h"
#include "squad/player_skills_manager.h"
#include "squad/squad_rules.h"

void SubstitutePlayersList::Start() { OnGameRefresh(); }

void SubstitutePlayersList::OnGameRefresh() {
    PlayerLineUpManager* manager = lineUp.get();
    if (!manager) return;
    manager->teamLineUp();
    manager->loadPlayerList();
    GameContext& ctx = GameContext::of(world());
    ctx.constants.loadMySelectedTeam();
    // The line-up's view, as the line-up last showed it.
    const std::vector<TeamManagement>& view = manager->tournament1.listPlayers;
    for (size_t k = 0; k < subPlayers.size(); ++k) {
        const size_t index = k + static_cast<size_t>(squad::kStarters);
        SquadEntryWidget* entry = subPlayers[k].get();
        // When the view is too short, the entry keeps what it showed before.
        if (entry && index < view.size()) entry->show(view[index], ctx.constants.mySelectedTeam);
    }
}

void SubstitutePlayersList::selectedSubPlayer(engine::GameObject& playerName) {
    const int index = squadIndexOf(playerName);
    if (index < 0) return;
    // Set before the panels switch and SetupValues runs, so code reached from there already finds
    // the new choice.
    subPlayerClicked = index;
    if (PlayerLineUpManager* manager = lineUp.get()) {
        setPanelShown(manager->lineUpManager, false);
        setPanelShown(manager->PlayerSwapManager, false);
        setPanelShown(manager->PlayerSkillManager, true);
    }
    if (PlayerSkillsManager* card = skills.get()) card->SetupValues();
}
