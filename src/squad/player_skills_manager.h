#pragma once
// The player card of the line-up screen: one player's skills, with the swap, unlock and skill
// pack buttons.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "profile/team_management.h"
#include "squad/squad_entry_widget.h"

class PlayerLineUpManager;
class SubstitutePlayersList;

class PlayerSkillsManager : public engine::Component {
public:
    engine::Ref<SquadEntryWidget> subPlayers;  // the card
    engine::Ref<engine::GameObject> lockButton;
    engine::Ref<engine::GameObject> buyButton;  // the swap button, once the player is unlocked
    engine::Ref<engine::GameObject> upgradeButton;
    engine::Ref<engine::GameObject> pointer;  // "train me" hint
    engine::Ref<engine::Label> price;
    engine::Ref<engine::GameObject> logo;
    engine::Ref<engine::Slider> agression;
    engine::Ref<engine::Slider> dribling;
    engine::Ref<engine::Slider> physical;
    engine::Ref<engine::Slider> ballControl;
    std::vector<TeamManagement> someList;
    engine::Ref<PlayerLineUpManager> lineUp;
    engine::Ref<SubstitutePlayersList> substitutes;

    void SetupValues();
    void substitutePlayer();
    std::vector<TeamManagement> SwapPlayers(std::vector<TeamManagement> names, int i, int j);
    void unlockPlayerNow();
    void upgradePack();
    void showAlertBox();

private:
    int chosenIndex() const;
    const TeamManagement* chosenPlayer() const;
    void cashExplode(const engine::Ref<engine::GameObject>& spentBy);
    engine::Routine callMainLineUp();
    engine::Routine upgradedPlayerValues();
};
