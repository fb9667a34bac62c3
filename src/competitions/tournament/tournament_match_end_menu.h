#pragma once
// The tournament's result screen "SubMenus/MatchEndMenu_Tournament", opened after each
// tournament match: both teams, the score, the match coins. TournamentMatchEndMenuManager on its
// root applies the result once when the screen opens (points, the other results, the coins,
// the save) and, after the ninth match, ends the tournament with the victory or lost screen.
//
// The restart button replays the match for coinsToRestartKnockoutMatch coins: the result just
// recorded is taken back first, so the replay counts instead.
#include <vector>

#include "competitions/results/result_screen_layout.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "profile/tournament_team.h"

namespace engine {
class World;
}

inline constexpr const char* kMatchEndMenuTournamentPath = "SubMenus/MatchEndMenu_Tournament";

class TournamentMatchEndMenuManager : public engine::Component, public result_screen::Fields {
public:
    engine::Ref<engine::GameObject> nextMatchButton, restartButton;
    bool isPlayerWonMatch = false;

    void Start() override;
    void OnDestroy() override;

    void nextMatchButtonClicked();
    void restartButtonClicked();
    void QuitMatchButtonClicked();
    void tellFriendButtonClicked() {}
    // The restart dialog's confirm.
    void restartMatchForCoins();

private:
    void endTournament(bool playerWon);
    void removeButtons();
    // The standings and match number before this result, for a bought replay.
    std::vector<tournamentTeam> before_;
    int matchNumberBefore_ = -1;
};

engine::GameObject& buildMatchEndMenuTournament(engine::World& world);
void registerMatchEndMenuTournament(engine::World& world);
