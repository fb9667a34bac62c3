#pragma once
// The result screen "SubMenus/MatchEndMenu_Quick" of the quick match (also of the world-map and
// story modes): both teams and the final score, the win bonus counting up, restart and back to
// the main menu. MatchEndMenuManager on its root pays the bonus when the screen opens, then
// announces the achievements the match earned with the achievement pop-up.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kMatchEndMenuQuickPath = "SubMenus/MatchEndMenu_Quick";

class MatchEndMenuManager : public engine::Component {
public:
    engine::Ref<engine::Label> goalsLabel, team1Label, team2Label, coinsEarn;
    engine::Ref<engine::Sprite> team1Sprite, team2Sprite;
    bool isPlayerWonMatch = false;
    engine::Ref<engine::GameObject> mapStars;  // the stars a map match earned, hidden otherwise

    void Start() override;

    void restartButtonClicked();
    void QuitMatchButtonClicked();
    void PlayButtonClicked();
    void tellFriendButtonClicked();

private:
    void payWinBonus();
    void announceAchievements();
    void leaveToMainMenu();
};

engine::GameObject& buildMatchEndMenuQuick(engine::World& world);
void registerMatchEndMenuQuick(engine::World& world);
