#pragma once
// The substitutes panel of the line-up screen: the bench (squad players 5 to 9) to pick from.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "squad/squad_entry_widget.h"

class PlayerLineUpManager;
class PlayerSkillsManager;

class SubstitutePlayersList : public engine::Component {
public:
    std::vector<engine::Ref<SquadEntryWidget>> subPlayers;  // entry k shows squad player k + 5
    engine::Ref<PlayerLineUpManager> lineUp;
    engine::Ref<PlayerSkillsManager> skills;
    // Squad index of the player chosen on the list (kept with the screen, like the starter's).
    int subPlayerClicked = 5;

    void Start() override;
    void OnGameRefresh();
    void selectedSubPlayer(engine::GameObject& playerName);
};
