#pragma once
// The world cup's result screen "SubMenus/MatchEndMenu_WorldCup", opened after every cup match:
// both teams, the score and the coins. wcEndMatchSummary pays the coins and counts a knockout
// round once when the screen opens; a group match is scored when the player leaves it (next
// or quit), so a replay of it counts instead. After the final both ways out lead to its prize:
// the victory screen for the cup, the final dialog for the runner-up prize.
#include "competitions/results/result_screen_layout.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kMatchEndMenuWorldCupPath = "SubMenus/MatchEndMenu_WorldCup";

class wcEndMatchSummary : public engine::Component, public result_screen::Fields {
public:
    engine::Ref<engine::GameObject> nextMatchButton, restartButton;
    bool isPlayerWonMatch = false;

    void Start() override;

    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void QuitTournament() { QuitMatchButtonClicked(); }
    void restartButtonClicked();
    void tellFriendButtonClicked() {}

    // The group match into the tables, once: the player's result, the match number, the others.
    void assigntournamentPoints();

private:
    // After the final: the prize screen of its result.
    void openFinalPrize();
};

engine::GameObject& buildMatchEndMenuWorldCup(engine::World& world);
void registerMatchEndMenuWorldCup(engine::World& world);
