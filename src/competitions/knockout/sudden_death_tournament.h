#pragma once
// The knockout series' ladder "Menus/SuddenDeathTournament": eight flags, one per opponent, the
// beaten ones and the current one uncovered, the run's message, the count of teams beaten and
// the button to the next match (or, once the run is over, to start again).
// SuddenDeathTournamentScript reads the series from the store when the screen opens.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kSuddenDeathTournamentPath = "Menus/SuddenDeathTournament";

class SuddenDeathTournamentScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::Sprite>> flags;       // flag i: opponent i + 1
    std::vector<engine::Ref<engine::GameObject>> locked;  // the covers
    std::vector<engine::Ref<engine::Label>> playerNames;
    engine::Ref<engine::Label> message, totalKOTeamsLabel;
    engine::Ref<engine::GameObject> cup;
    std::string f3Name;

    void Start() override;
    void OnDestroy() override;
    // The back key goes back.
    void Update() override;

    void nextButtonClicked();
    void backButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void restartSuddenDeathTournament();
};

engine::GameObject& buildSuddenDeathTournament(engine::World& world);
void registerSuddenDeathTournament(engine::World& world);
