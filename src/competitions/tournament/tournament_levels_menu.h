#pragma once
// The tournament's standings screen "Menus/TournamentLevelsMenu": the ten-team table, the match
// number, the button to the next match and back to the competition selection.
// TournamentLevelsMenuManager loads (or draws) the field when the screen opens; like the main
// menu's handler, the back key quits the game while it is shown.
#include <vector>

#include "competitions/results/standings_table.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "menus/screens/main_menu.h"

namespace engine {
class World;
}

inline constexpr const char* kTournamentLevelsMenuPath = "Menus/TournamentLevelsMenu";

class TournamentLevelsMenuManager : public MainMenuListener {
public:
    engine::Ref<engine::Label> matchTitleLabel, matchSubTitleLabel;
    std::vector<StandingsRow> tournamentTeamsRankingArray;
    engine::Ref<engine::GameObject> menuItemsWidget;

    // None of the main menu's start-up.
    void Awake() override {}
    void Start() override;

    void nextButtonClicked();
    void backButtonClicked();

    // The table as the standings stand now.
    void showStandings();
};

engine::GameObject& buildTournamentLevelsMenu(engine::World& world);
void registerTournamentLevelsMenu(engine::World& world);
