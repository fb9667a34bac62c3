#pragma once
// TrainingPopUps: the training tutorial. Over the training match it tells the player, one step at
// a time, to pass, shoot, watch the replay of that basket, dunk and switch the camera, showing
// the HUD button each step needs and pulsing it; a player who drops the ball is nagged to pick it
// up, and the step's instruction comes back when they do. After the camera step it closes,
// remembers that the tutorial was played ("HowToPlay") and returns to the menus.
//
// The rules tell it what happened through TrainingHooks; it keeps its step there too.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"
#include "match/rules/training_hooks.h"

class Sphere;
class InGameState;

class TrainingPopUps : public engine::Component, public TrainingListener {
public:
    // --- Scene (set by the builder; found at start when left empty) ---
    engine::Ref<engine::GameObject> sphere;
    engine::Ref<Sphere> ballComponent;
    engine::Ref<engine::GameObject> passBtn;
    engine::Ref<engine::GameObject> shootBtn;
    engine::Ref<engine::GameObject> dunkBtn;
    engine::Ref<engine::GameObject> cameraBtn;
    engine::Ref<engine::GameObject> dunkArea;  // floor marking of the dunk zone
    engine::Ref<engine::Label> message;
    engine::Ref<engine::Label> errors;

    bool callMethod = false;  // the step's instruction is due again once the ball is picked up
    float ballTimeWithoutPlayer = 0.0f;
    bool isballOwned = false;  // not used

    // How long the ball may lie free in each step before the player is nagged.
    static constexpr float kNoOwnerNag = 0.0f;
    static constexpr float kPassNag = 1.0f;
    static constexpr float kShootNag = 3.0f;
    static constexpr float kDunkNag = 2.0f;
    static constexpr float kCameraNag = 2.0f;

    // --- Component callbacks ---
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    // --- Steps ---
    void passTutorial();
    void passPerformed() override;
    void shotTutorial();
    void shootPerformed() override;
    void replayTutorial();
    void replayTutorialPerformed();
    void dunkTutorial();
    void dunkPerformed() override;
    void cameraTutorial();
    void cameraTutorialPerformed();
    void callPassMethod();
    void disablePopUpMenu();

    // --- Errors (the rules' training boundary) ---
    void playerOutOfBounds() override;
    void resetTrainingErrors() override;

private:
    TrainingHooks& hooks() const { return TrainingHooks::of(world()); }
    void setState(TutorialState s);
    void say(const std::string& text);
    void nagStep();
    void reShowStep();
    void dunkGuidanceStep();
    engine::Routine closingSequence();
    InGameState* controller() const;
    bool active_ = false;  // a training match is running under this pop-up
    // The step was done and the next one is on its way: no nagging, no dunk guidance meanwhile
    // (they would cover the praise, or show the dunk zone again after the dunk).
    bool stepDone_ = false;
};

// Scale pulse of a HUD button: to 1.2 and back, bouncing, for as long as the step waits for it.
void pulseButton(engine::GameObject& button);
void stopPulse(engine::GameObject& button);
