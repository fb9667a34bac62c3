#pragma once
// InGameState: the match controller on the main camera. It owns the match state machine, the
// two scores, the rounds with their clock-driven breaks and extra time, the throw-in sequence
// after a basket or a ball out of court, the human team's block, the exchange of ends between
// rounds and what the match records when it ends. Players, ball, rings and court zones are
// their own components and talk to it through the public fields below.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/render/material.h"
#include "engine/ui/label.h"

class Sphere;
class ScorerTimeHUD;

class InGameState : public engine::Component {
public:
    enum class GameState {
        PLAYING = 0,
        PREPARE_TO_KICK_OFF = 1,
        SCORED = 2,
        THROW_IN = 3,
        THROW_IN_CHASING = 4,
        THROW_IN_DOING = 5,
        THROW_IN_DONE = 6,
    };

    // --- Match state ---
    GameState state = GameState::PLAYING;
    int score_local = 0;               // human team
    int score_visiting = 0;            // computer team
    int currentRoundNumber = 0;        // clock minutes / 20
    int roundCount = 1;                // +1 at each resume after a round break
    float timeAfterRoundBreak = 0.0f;  // extra time played in the current break, 0..10
    float timeToKickOff = 4.0f;        // wait in SCORED (2 once the controller exists)
    float timeToSaqueOponent = 3.0f;   // countdown before the computer team throws in
    bool scoredbyPlayer = false;
    bool scoredbyOponent = true;
    bool hasGoal = false;  // the pending throw-in follows a basket
    std::string scoredBy;  // tag of the ring scored on: "PlayerRing" or "OponentRing"

    // --- Who touched, threw in, receives, blocks ---
    engine::Ref<engine::GameObject> lastTouched;
    engine::Ref<engine::GameObject> whoLastTouched;
    engine::Ref<engine::GameObject> candidateToThrowIn;
    engine::Ref<engine::GameObject> candidateToMove;
    engine::Ref<engine::GameObject> candidateToBlock;

    // --- Throw-in ---
    glm::vec3 positionSide{0.0f};  // where the thrower stands
    bool baseLine = false;         // from an end line rather than a side line
    glm::vec3 target_throw_in{0.0f};

    // --- Team allowances and shot switches ---
    int totalPlayerDunks = 3;
    int totalEnemyDunks = 3;
    bool canEnemyBlock = false;
    bool shouldPlayerAccuracyFactorAdded = false;

    // --- Scene (found at start or set by the scene) ---
    std::vector<engine::Ref<engine::GameObject>> players;   // tagged "PlayerTeam"
    std::vector<engine::Ref<engine::GameObject>> oponents;  // tagged "OponentTeam"
    engine::Ref<Sphere> sphere;
    engine::Ref<ScorerTimeHUD> scorerTime;               // on the object tagged "Timer"
    engine::Ref<engine::Label> roundCounterLabelObject;  // on the object tagged "RoundCounter"
    engine::Ref<engine::GameObject> extraTimeWidget;     // its first child's label shows the extra time
    engine::Ref<engine::GameObject> blockButton;         // tagged "blockButton"
    engine::Ref<engine::GameObject> leftArm;             // forearm bone of the blocking player
    engine::Ref<engine::GameObject> playerBucket;
    engine::Ref<engine::GameObject> opponentBucket;
    engine::Ref<engine::GameObject> playerParent;
    engine::Ref<engine::GameObject> opponentParent;
    engine::Ref<engine::GameObject> throwPlayer;  // inbound spots after a basket
    engine::Ref<engine::GameObject> throwOponent;
    engine::Ref<engine::GameObject> center;
    engine::Ref<engine::GameObject> trainingWall;
    engine::MaterialRef visitMaterial;
    engine::MaterialRef courtFloorMaterial;
    engine::Ref<engine::GameObject> enemyToBlock;

    // --- Component callbacks ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Operations ---
    void setMyPlayerAccuracy();  // re-rolls the human team's throw factors
    void setDifficultyStates();  // computer throw factors and dunk allowance
    void LoadTeams();            // visiting kit
    void SetGroundTexture();     // court floor
    bool HasOponents() const { return !oponents.empty(); }
    void startGamePlayRecording();
    void startRecording() {}  // hook for a gameplay recorder
    void disableArmCollider();
    void enemyBlockAnimation();
    // Nearest active member to the ball (ball's local frame); empty when none is within 1000.
    engine::Ref<engine::GameObject> SearchPlayerNearBall(const std::vector<engine::Ref<engine::GameObject>>& team);
    // Nearest active member within 200 other than the thrower; it is sent to the ball (MOVE_PLAYER).
    engine::Ref<engine::GameObject> SearchPlayerNearBallAndMove(
        const std::vector<engine::Ref<engine::GameObject>>& team);
    void notifyRoundUpInHUD(int roundNumber);
    void swapPositions();
    void exchangeCourts();
    void resetMyPlayerPositions();
    void gamefinished();
    void displayMatchEndMenu();
    void shareOnFacebook();
    void roundUpNotificationAnimatinoCompleted();

    // Frame steps, in the order Update runs them.
    void blockRequestStep();
    void roundBreakStep();
    void stateMachineStep();

private:
    void stepPlaying();
    void stepPrepareToKickOff();
    void stepScored();
    void stepThrowIn();
    void stepThrowInChasing();
    void stepThrowInDoing();
    void stepThrowInDone();
    void setUpThrowIn();  // may throw; stepThrowIn logs and retries
    void waitForComputerReceiver();
    // Ball on the centre spot, free and dynamic (ready for the jump ball).
    void placeBallOnCentre();
    bool cameraIsBehind() const;
    void playWhistle();
    bool isTraining() const;
    bool isQuickMatch() const;

    // Longest wait of a quick-match computer throw-in for its receiver, seconds; walking from
    // the far end of the court takes about seven.
    static constexpr float kLongestReceiverWait = 8.0f;
    float receiverWaitSeconds_ = 0.0f;
};
