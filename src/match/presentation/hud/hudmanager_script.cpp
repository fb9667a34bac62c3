/*
 * Runs the match HUD's buttons and labels. The first Update finds the ball and the match
 * controller and sets the opening camera view; from then on LateUpdate reads those two to decide
 * which buttons are visible. The button handlers go the other way, writing flags on the ball or
 * calling it, so the ball's script acts on the input. Training hides the scores, leaves block and
 * pass visibility alone and holds the dunk button back until the tutorial is finished.
 */
#include "match/presentation/hud/hudmanager_script.h"

#include <string>

#include "ads/ad_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/presentation/camera/camera_game.h"
#include "match/presentation/replay/replay_director.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/ring.h"
#include "match/rules/sphere.h"
#include "match/rules/training_hooks.h"
#include "profile/game_context.h"

namespace {

// Accepts an unset reference, and calls SetActive only on a real change because LateUpdate repeats
// these requests every frame.
void setActive(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void setText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.get()) l->text = text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start and frame

// The start runs on the first frame's Update rather than in Start: by then the camera and the
// controller have started too, so the HUD's camera view wins over the camera's own choice and
// the dunks shown are the ones the controller settled on, whatever order the objects were made in.
void HudmanagerScript::Update() {
    if (!started_) startHud();
}

void HudmanagerScript::startHud() {
    // Set before the lookups, so they run once even when they fail: a ball or controller missing
    // now is not searched for again, and LateUpdate then does nothing.
    started_ = true;
    engine::World& w = world();
    if (isTraining()) HideHudScoresInTrainingMode();

    const bool quick = GameContext::of(w).modes.mode == GameMode::QUICK_MATCH;
    if (Camera_Game* cam = Camera_Game::of(w)) {
        // This sets the view but not the count, so the label numbers button presses rather than
        // views. A quick match starts at 1 with LOW_CAMERA, and the first press gives 2 with
        // BEHIND.
        cam->setCameraState(quick ? Camera_Game::CameraState::LOW_CAMERA : Camera_Game::CameraState::NORMAL);
    }
    showCameraCount();

    // References that are already set are kept; the tag lookups only fill the empty ones.
    if (!sphere) sphere = w.findWithTag("Ball");
    if (!ballComponent && sphere) ballComponent = sphere->getComponent<Sphere>();
    if (!inGame) {
        if (engine::GameObject* cam = w.findWithTag("MainCamera")) inGame = cam->getComponent<InGameState>();
    }
    if (!ballComponent) engine::logWarning("HudmanagerScript: no ball tagged Ball; the buttons do nothing");
    if (!inGame) engine::logWarning("HudmanagerScript: no match controller on an object tagged MainCamera");
    if (const InGameState* game = inGame.get()) setText(dunkNo, std::to_string(game->totalPlayerDunks));
}

void HudmanagerScript::LateUpdate() {
    Sphere* ball = ballComponent.get();
    InGameState* game = inGame.get();
    if (!started_ || !ball || !game) return;
    hideStickHintOnceMoved(*ball);
    if (!isTraining()) showBlockOrPass(*ball, *game);
    showDunkIndicator(*ball, *game);
    // The indicator above is updated during the tutorial too; only the dunk button and its count
    // wait for the end.
    if (isTraining() && !tutorialFinished()) return;
    showDunkButton(*ball, *game);
}

// The hint over the stick is for the first steps of a match: once the player has moved it has
// done its job. Training keeps it, as it teaches the controls.
void HudmanagerScript::hideStickHintOnceMoved(const Sphere& ball) {
    if (isTraining() || (ball.fHorizontal == 0.0f && ball.fVertical == 0.0f)) return;
    setActive(joystickDummyButton, false);
}

void HudmanagerScript::showBlockOrPass(Sphere& ball, InGameState& game) {
    // A loose ball counts as defending, so block is offered until the human team holds it.
    if (ball.isFree() || ball.ownerIsComputerTeam()) {
        setActive(game.blockButton, true);
        setActive(passButton, false);
        // Clearing the flag of the button being hidden keeps a press held across a change of
        // possession from lasting into the next one.
        ball.passButtonEnded = false;
    } else {
        setActive(passButton, true);
        setActive(game.blockButton, false);
        ball.blockButtonEnded = false;
    }
}

// Shown only at normal speed: not while the game is frozen or slowed down.
void HudmanagerScript::showDunkIndicator(const Sphere& ball, const InGameState& game) {
    if (ball.goalDistanceFromPlayer < 12.0f && ball.dunkButtonEnded && world().timeScale() == 1.0f) {
        // The round's parity picks the picture: round 3 uses index 1, round 4 index 0.
        setActive(playerDunkTexture[game.roundCount % 2 != 0 ? 1 : 0], true);
    } else {
        setActive(playerDunkTexture[0], false);
        setActive(playerDunkTexture[1], false);
    }
}

void HudmanagerScript::showDunkButton(const Sphere& ball, const InGameState& game) {
    const bool possible = dunkPossible(ball, game);
    setActive(dunkAvailabilty, possible);
    setActive(dunkButton, possible);
    if (possible) setText(dunkNo, std::to_string(game.totalPlayerDunks));
}

bool HudmanagerScript::dunkPossible(const Sphere& ball, const InGameState& game) const {
    // The limit here is tighter than the indicator's 12, so on the way to the ring the indicator
    // can appear first: at 10 only it can show, at 8.9 the button can too, at exactly 9 not yet.
    if (ball.goalDistanceFromPlayer >= 9.0f || !ball.ownerIsHumanTeam() || game.totalPlayerDunks <= 0) return false;
    // The carrier can be null, and a player taking a throw-in may not dunk even when close enough.
    const Player* carrier = ball.ownerPlayer();
    return carrier && carrier->state != Player::Player_State::THROW_IN;
}

// ---------------------------------------------------------------------------------------------
// Button handlers

void HudmanagerScript::blockButtonClicked() {
    // The flag is true while the button is held and goes false on release; the pass pair below
    // works the same way.
    if (Sphere* b = ballComponent.get()) b->blockButtonEnded = true;
}

void HudmanagerScript::blockButtonReleased() {
    if (Sphere* b = ballComponent.get()) b->blockButtonEnded = false;
}

void HudmanagerScript::passButtonClicked() {
    if (Sphere* b = ballComponent.get()) b->passButtonEnded = true;
}

void HudmanagerScript::passButtonReleased() {
    if (Sphere* b = ballComponent.get()) b->passButtonEnded = false;
}

void HudmanagerScript::throwButtonClicked() {
    // The press only raises a flag; the release is handed to the ball's own method.
    if (Sphere* b = ballComponent.get()) b->shootButtonEnded = true;
}

void HudmanagerScript::throwButtonReleased() {
    if (Sphere* b = ballComponent.get()) b->throwButtonReleased();
}

void HudmanagerScript::dunkButtonClicked() {
    if (Sphere* b = ballComponent.get()) b->dunkButtonClicked();
}

void HudmanagerScript::shootButtonClicked() {
    if (Sphere* b = ballComponent.get()) b->shootButtonClicked();
}

void HudmanagerScript::joystickDummyButtonClicked() { setActive(joystickDummyButton, false); }

void HudmanagerScript::replayButtonClicked() {
    engine::GameObject* ring = world().findWithTag("PlayerRing");
    Ring* r = ring ? ring->getComponent<Ring>() : nullptr;
    if (r)
        r->hideReplayButton();
    else
        engine::logWarning("HudmanagerScript: no ring tagged PlayerRing to hide the replay button");
    // The replay is requested even when no ring was found to hide the button.
    if (ReplayDirector* replays = ReplayDirector::of(world())) replays->playLastBasket();
}

void HudmanagerScript::changeCameraAngle() {
    ADManager::ShowAD(world(), ADManager::ADName::SwitchCameraAD);
    // Steps 1, 2, 3 and back to 1. In training the two upward steps count for the tutorial, the
    // wrap does not.
    if (cameraCount > 2) {
        cameraCount = 1;
    } else {
        ++cameraCount;
        if (isTraining()) TrainingHooks::of(world()).cameraBtnCount += 1;
    }
    showCameraCount();
    if (Camera_Game* cam = Camera_Game::of(world())) {
        // cycleCameraView also steps the camera's own count, so the HUD's number must be copied
        // after the call for the two to agree.
        cam->cycleCameraView();
        cam->cameraCount = cameraCount;  // the camera keeps the same number for whoever reads it there
    }
}

void HudmanagerScript::HideHudScoresInTrainingMode() {
    if (engine::GameObject* scores = world().findWithTag("HudScores")) scores->SetActive(false);
}

void HudmanagerScript::showCameraCount() { setText(cameraName, std::to_string(cameraCount)); }

bool HudmanagerScript::tutorialFinished() const { return TrainingHooks::of(world()).state == TutorialState::FINISHED; }

bool HudmanagerScript::isTraining() const { return GameContext::of(world()).modes.mode == GameMode::TRAINING; }
