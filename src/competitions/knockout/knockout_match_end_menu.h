#pragma once
// The knockout series' result screen "SubMenus/MatchEndMenu_Knockout": both teams, the score and
// the coins. KnockoutMatchEndMenuManager records the result once when the screen opens: a win
// (or a draw) pays 20 coins and moves the series on, a loss ends the run with the toast
// "Oops.. Knocked Out."; beating the eighth opponent opens the victory screen. A won match can
// be replayed for coinsToRestartSuddenDeathMatch coins.
#include "competitions/results/result_screen_layout.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kMatchEndMenuKnockoutPath = "SubMenus/MatchEndMenu_Knockout";

class KnockoutMatchEndMenuManager : public engine::Component, public result_screen::Fields {
public:
    engine::Ref<engine::GameObject> nextMatchButton, restartMatchButton;
    bool isRestartButtonClicked = false;
    bool isPlayerWonMatch = false;

    void Start() override;
    void OnDestroy() override;

    void nextMatchButtonClicked();
    void QuitMatchButtonClicked();
    void restartButtonClicked();
    void tellFriendButtonClicked() {}
    void AlertDialogConfirmButtonClicked();
    void restartMatchForCoins();

private:
    void removeButtons();
    void backToLadder();
};

engine::GameObject& buildMatchEndMenuKnockout(engine::World& world);
void registerMatchEndMenuKnockout(engine::World& world);
