#pragma once
// Player: one court player of either team. Each runs its own state machine every frame, moves by
// setting its position along its facing (physics only resolves contacts), picks its clips and
// carries the ball when it owns it. The human steers the one human-team player the ball selects
// (Sphere::inputPlayer); a computer player holding the ball attacks on its own
// (Case_Oponent_Attack, in player_attack.cpp).
//
// The ball leaves the hand in the clip events _EventThrow, _EventDunkThrow and _EventPass, which
// the clips fire as messages on this object (implemented in player_release.cpp).
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Animation;
class CapsuleCollider;
class Transform;
struct Collision;
}  // namespace engine

class Sphere;
class InGameState;

class Player : public engine::Component {
public:
    enum class TypePlayer {
        POINTGUARD = 0,
        SHOOTINGGUARD = 1,
        SMALLFORWARD = 2,
        POWERFORWARD = 3,
        CENTER = 4,
    };

    enum class Player_State {
        MOVE_AUTOMATIC = 0,
        MOVE_PLAYER = 1,
        MOVE_PLAYER_TO_BALL = 2,
        BACK_TO_INITIAL = 3,
        PREPARE_TO_KICK_OFF = 4,
        RESTING = 5,
        GO_ORIGIN = 6,
        CONTROLLING = 7,
        PASSING = 8,
        SHOOTING = 9,
        ONE_STEP_BACK = 10,
        STOLE_BALL = 11,
        OPONENT_ATTACK = 12,
        PICK_BALL = 13,
        THROW_IN = 14,
        THROW_INIT = 15,
        WAIT_FOR_PASS = 16,
        WAITING_TO_STOLE_BALL = 17,
    };

    // --- Identity (behaviour does not depend on these) ---
    TypePlayer type = TypePlayer::CENTER;
    float Strong = 1.0f;
    float Control = 1.0f;

    // --- State and movement ---
    Player_State state = Player_State::MOVE_AUTOMATIC;
    float Speed = 1.0f;
    // Shared by every player of a team: the human team's extra quickness during a dunk run-up and
    // the computer team's after a dunk decision. The match controller zeroes both each round.
    static inline float playerSpeedFactor = 0.0f;
    static inline float enemySpeedFactor = 0.0f;
    glm::vec3 actualVelocityPlayer{0.0f};

    // --- Scene ---
    engine::Ref<Sphere> sphere;
    engine::Ref<InGameState> inGame;
    std::vector<engine::Ref<engine::GameObject>> players;   // tagged "PlayerTeam"
    std::vector<engine::Ref<engine::GameObject>> oponents;  // tagged "OponentTeam"

    glm::vec3 resetPosition{0.0f};  // home, taken at start; z negated each new round
    glm::vec3 forwardReset{0.0f, 0.0f, 1.0f};
    glm::vec3 initialTransform{0.0f};  // start position
    glm::vec3 currentPosition{0.0f};   // where MOVE_AUTOMATIC keeps the player
    float maxDistanceFromPosition = 20.0f;

    engine::Ref<engine::GameObject> dunkTransformation;  // target point of the ring attacked
    engine::Ref<engine::GameObject> nodeAnimationBall;   // hand node where a held ball sits
    engine::Ref<engine::GameObject> headTransform;       // bone "Bip001 Head"

    // --- Selection ---
    bool temporallyUnselectable = true;  // out of selection and cannot take the ball
    float timeToBeSelectable = 1.0f;     // countdown that clears temporallyUnselectable
    bool inArea = false;                 // inside the key area near a ring
    float timeToRemove = 3.0f;           // kept for the scene; not read

    // --- Timers ---
    float timeResting = 0.0f;
    float periodTimeResting = 2.0f;
    float timeToWaitPass = 0.0f;
    float periodTimeToWaitPass = 2.0f;
    float timeToRePos = 0.0f;
    float periodTimeToRepos = 1.0f;

    // --- Computer attack ---
    float timeToPass = 1.0f;  // countdown to the next pass attempt
    float timeToPause = 0.0f;
    float periodTimeToPause = 1.0f;
    float timeToResume = 0.0f;  // accumulated pause time; never reset
    float periodTimeToResume = 2.0f;
    float randomEnemyShoots = 2.5f;  // shooting range unit: shoots within 4x this of the ring
    bool isEnemyDunk = false;

    // --- Body ---
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    float radiusCapsule = 0.0f;
    engine::Ref<engine::GameObject> playerToMove;  // team-mate this player last aimed a pass at
    engine::Ref<engine::GameObject> blockButton;   // on-screen block button

    // --- Component callbacks ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    // --- Operations ---
    // Depth first: the node itself, then its children in order; nullptr when absent.
    static engine::Transform* SearchHierarchyForBone(engine::Transform& root, const std::string& name);
    // True when at least one member of `team` lies in front of this player (local z > 0).
    bool NoOneInFront(const std::vector<engine::Ref<engine::GameObject>>& team) const;
    // Closes a ninth of the angle to `target` about the vertical axis (call once a frame).
    void TurnControlPlayer(const glm::vec3& target);
    void resetToInitialPosition();
    void resetCapsuleColliders();
    void movePlayerToBall();
    void playRunWithBallAnimation();
    void OpponentRunWithBallAnimation();
    void playIdleWithBallAnimation();
    bool isPlayingIdleWithBallAnimation() const;
    void playShootBallAnimation();
    bool isPlayingShootBallAnimation() const;
    void playDunkBallAnimation();
    void Case_Controlling();
    void Case_Oponent_Attack();
    void specialblockEffects();
    void resetTrainingErrors();
    void resetCameraPosition();

    // --- Clip events ---
    void _EventThrow();
    void _EventDunkThrow();
    void _EventPass();
    void _EventEndPass();  // state = RESTING
    void _EventBallGroundedSound() {}
    void callPassTutorialPerformed();
    void timeReset();  // global time scale back to 1

    // --- Helpers ---
    bool isHumanTeam() const;     // tagged "PlayerTeam"
    bool isComputerTeam() const;  // tagged "OponentTeam"
    bool ownsBall() const;
    engine::Animation* animation() const;  // on this object or below; nullptr when none
    bool isPlaying(std::string_view clip) const;

private:
    void setUpClips();
    void stateStep();
    void carryBall();
    void holdBallAt(const glm::vec3& p);  // kinematic ball placed at p
    void dunkInterruptedStep();
    void walk(float factor);
    void faceBall();
    void faceHorizontally(const glm::vec3& target);
    void arrive();
    void restingStep();
    void play(const std::string& clip);
    void crossFade(const std::string& clip);
    void setClipSpeed(const std::string& clip, float speed);
    void setClipTime(const std::string& clip, float normalizedTime);
    float clipTime(const std::string& clip) const;
    void playDunkClipOn(Player& who);
    void placeBallNode();
    void playTackleSound();
    void releaseShot(bool dunk);
    float distanceTargetToBall() const;
    bool isTrainingMode() const;
    bool isQuickMatchMode() const;
    float playerQuickness() const;     // PLAYER_QUICKNESS_VALUE + playerSpeedFactor
    float enemyQuickness() const;      // ENEMY_QUICKNESS_VALUE + enemySpeedFactor
    float enemyQuicknessBase() const;  // ENEMY_QUICKNESS_VALUE
    float worldCapsuleRadius() const;
    float dt() const;
    glm::vec3 ballPosition() const;

    bool clipsSetUp_ = false;
    mutable engine::Ref<engine::Animation> animation_;  // found once: asked for many times a frame
};
