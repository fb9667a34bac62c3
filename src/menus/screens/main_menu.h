#pragma once
// The main menu "Menus/MainMenu", the hub: quick match, the competition selection, story and
// world-map modes, training, kits, stadiums, achievements and settings. MainMenuListener on its
// root (tagged "MainMenu") answers the buttons; each switch writes the menu state and mode first.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kMainMenuPath = "Menus/MainMenu";

class MainMenuListener : public engine::Component {
public:
    engine::Ref<engine::GameObject> moreGamesButton;
    engine::Ref<engine::GameObject> mainButtons;    // carries a fade tween
    engine::Ref<engine::GameObject> settingButton;  // carries a pulsing scale tween
    engine::Ref<engine::GameObject> hand;           // a pointer graphic

    // On creation: the selected team, the first-match record, the game back to speed.
    void Awake() override;
    void Start() override;
    // The back key quits the game.
    void Update() override;

    void OpenQuickGame();
    void OpenCareerModeClicked();
    void StoryModeButtonClicked();
    void MapModeButtonClicked();
    void OpenTraningMatch();
    void kitSelectionMenu();
    void openPlayersAchievementMenu();
    void openStadiumSelectionMenu();
    void SettingsButtonClicked();
    void RateUsButtonClicked();
    void youtubeChannelButtonClicked();
    void FacebookButtonClicked();
    void LeaderboardButtonClicked();
    void RateUsDialog();
    void deleteTutorialKey();
    void clearPlayerPrefs();

protected:
    // Opens `path` in place of this screen.
    void switchTo(const char* path);
    // True when the player has a team; otherwise opens the team choice and answers false.
    bool teamChosenOrAsked();
};

engine::GameObject& buildMainMenu(engine::World& world);
void registerMainMenu(engine::World& world);
