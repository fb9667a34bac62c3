#pragma once
// The pause menu "SubMenus/PauseMenu": a dimmed overlay over the frozen match with Resume,
// Restart (quick match only), the sound and auto-replay toggles and End match. PauseMenuListener
// on its root freezes the match when it opens and answers the buttons.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

class PauseMenuListener : public engine::Component {
public:
    engine::Ref<engine::GameObject> mobileJoystick;  // tagged "MobileJoystick", found at start
    engine::Ref<engine::Sprite> musicStatus;         // "BtnOn" / "BtnOff"
    engine::Ref<engine::Sprite> autoReplayStatus;    // "BtnOn" / "BtnOff"
    engine::Ref<engine::GameObject> restartButton;

    void Start() override;
    void Update() override;  // the back key resumes, as the resume button does
    void OnDestroy() override;

    void ResumeButtonClicked();
    void MusicStatus();
    void AutoEveryPlayReplayStatus();
    void RestartButtonClicked();
    void EndMatchButtonClicked();
    void AlertDialogConfirmButtonClicked();
    void AlertDialogtournamentConfirmButtonClicked();
    void AlertDialogCancelButtonClicked();
    void AlertDialogtournamentCancelButtonClicked();

private:
    void showStick(bool on);
    // Menu state back to the main menu and the menu scene loaded, with the game running again.
    void leaveToMenu();
};

// Builds the menu (the resource builder of "SubMenus/PauseMenu").
engine::GameObject& buildPauseMenu(engine::World& world);
// Registers "SubMenus/PauseMenu" (replacing any stand-in registered under that path).
void registerPauseMenu(engine::World& world);
