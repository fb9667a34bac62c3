#pragma once
// The line-up screen "Menus/PlayerLineUpMenu": the starting five and the bench with their skill
// bars and fatigue, the team bar (the performance value), and the three panels (line-up,
// substitutes, player card) of which one shows at a time.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "profile/team_management.h"
#include "squad/squad_entry_widget.h"

// The screen's view of the squad: entries 0 to 9, refreshed with the screen.
class SubstitutePlayersList;

struct wcTournament {
    std::vector<TeamManagement> listPlayers;
};

class PlayerLineUpManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> lineUpManager;       // line-up panel
    engine::Ref<engine::GameObject> PlayerSwapManager;   // substitutes panel
    engine::Ref<engine::GameObject> PlayerSkillManager;  // player card panel
    engine::Ref<engine::GameObject> TeamManager;         // the advice panel
    engine::Ref<engine::Label> managerAdvice;
    engine::Ref<engine::Slider> AverageTeamSkills;
    engine::Ref<engine::Label> averageTeamSkillsLabel;   // the team bar's own label
    std::vector<engine::Ref<SquadEntryWidget>> players;  // entry i shows squad player i
    engine::Ref<engine::GameObject> teamPrefab;          // tagged "Teams", hidden meanwhile
    std::array<std::string, 10> playerListTeamArray;
    std::array<std::string, 10> playerListTeamNumArray;
    float skillAverage = 0.0f;
    int avalaibleSubs = 0;
    wcTournament tournament1;
    engine::Ref<SubstitutePlayersList> substitutes;
    // Squad index of the starter chosen for substitution. Kept with the screen rather than for
    // the whole run: nothing outside the screen reads it.
    int playerToSubstitute = 0;

    // The line-up component of the open screen, if any.
    static PlayerLineUpManager* of(engine::World& world);

    void Start() override;

    void OnGameRefresh();
    void teamLineUp();
    void loadPlayerList();
    void selectedSubPlayer(engine::GameObject& playerName);
    void BackButtonClicked();
    void ResponseToTeamManager();
    void DowngradeTiredPack();
    // Sets the advice label (also its localisation key) and shows the advice panel.
    void showAdvice(const std::string& text);

private:
    void showEntries();
    void showTeamBar();
    void refreshSubstitutes();
    void closeScreen();
    void leaveFromLineUp();
    engine::Routine upgradedPlayerValues();
};

// Shows or hides a panel that may already be gone.
void setPanelShown(const engine::Ref<engine::GameObject>& panel, bool on);
bool panelShown(const engine::Ref<engine::GameObject>& panel);
