#pragma once
// HudmanagerScript: on the object tagged "HUDManager". It owns the match's action buttons: their
// handlers set the ball's latched button flags (the controlled player reads them), and after each
// frame's play it shows the buttons that fit the moment (block or pass, the dunk button near the
// ring), the dunk run-up indicator and the camera button's number. (The game pad's action buttons
// need nothing here: the input layer reports each as the key it stands in for, Z / X / C / Space,
// which the ball reads like the keyboard.)
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

class InGameState;
class Sphere;

class HudmanagerScript : public engine::Component {
public:
    // --- Scene ---
    engine::Ref<engine::GameObject> sphere;                            // the ball
    engine::Ref<Sphere> ballComponent;                                 // its Sphere
    engine::Ref<InGameState> inGame;                                   // the controller on the main camera
    engine::Ref<engine::GameObject> joystickDummyButton;               // hint over the stick
    engine::Ref<engine::Label> cameraName;                             // shows cameraCount
    int cameraCount = 1;                                               // 1..3
    engine::Ref<engine::Label> dunkNo;                                 // dunks left
    std::array<engine::Ref<engine::GameObject>, 2> playerDunkTexture;  // run-up indicator per court end
    engine::Ref<engine::GameObject> dunkAvailabilty;                   // marker shown while a dunk is possible
    engine::Ref<engine::GameObject> dunkButton;
    engine::Ref<engine::GameObject> passButton;
    // (the block button is the controller's blockButton)

    // --- Component callbacks ---
    void Update() override;
    void LateUpdate() override;

    // --- Button handlers ---
    void blockButtonClicked();
    void blockButtonReleased();
    void passButtonClicked();
    void passButtonReleased();
    void throwButtonClicked();
    void throwButtonReleased();
    void dunkButtonClicked();  // only while a human-team player holds the ball: starts the run-up
    void dunkButtonReleased() {}
    void shootButtonClicked();  // latches the shot; it releases itself after 1 s
    void joystickDummyButtonClicked();
    void replayButtonClicked();
    void changeCameraAngle();
    void HideHudScoresInTrainingMode();

    // The HUD's start (done on the first frame, after every component's Start; see Update).
    void startHud();
    bool hudStarted() const { return started_; }

private:
    void hideStickHintOnceMoved(const Sphere& ball);
    void showBlockOrPass(Sphere& ball, InGameState& game);
    void showDunkIndicator(const Sphere& ball, const InGameState& game);
    void showDunkButton(const Sphere& ball, const InGameState& game);
    bool dunkPossible(const Sphere& ball, const InGameState& game) const;
    void showCameraCount();
    bool isTraining() const;
    // In training the tutorial shows the buttons step by step; the HUD takes the dunk button
    // over only once the tutorial is done.
    bool tutorialFinished() const;
    bool started_ = false;
};
