#pragma once
// The friendly match "Menus/FriendlyMatchMenu", reached from the team screen: the two-sided
// picker chooses both teams, a shield picker per side chooses the shields, and the play button
// (tagged "playbutton") stores the shields and loads the match scene directly.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "squad/team_selection/choose_team.h"

namespace engine {
class World;
}

inline constexpr const char* kFriendlyMatchMenuPath = "Menus/FriendlyMatchMenu";

class FriendlyMatchMenuListener : public engine::Component {
public:
    engine::Ref<ChooseTeam> localSide;
    engine::Ref<ChooseTeam> visitingSide;

    void Start() override;
    void Update() override;
    void playButtonClicked();
    void backButtonClicked();
};

engine::GameObject& buildFriendlyMatchMenu(engine::World& world);
void registerFriendlyMatchMenu(engine::World& world);
