#pragma once
// Sphere: the ball. It knows who holds it, turns the human's controls into per-frame flags that
// the controlled player and the match controller read, picks which human-team player the human
// steers, and sends the computer team's nearest defender at the ball.
//
// The controls come from engine::InputState (stick axes "Horizontal" / "Vertical", keys
// Space / Z / X / C) and from the on-screen button latches below, which the HUD buttons set.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class Rigidbody;
class InputState;
struct Collision;
}  // namespace engine

class InGameState;
class Player;

class Sphere : public engine::Component {
public:
    // --- Possession ---
    engine::Ref<engine::GameObject> owner;                // court player holding the ball; empty when free
    engine::Ref<engine::GameObject> inputPlayer;          // human-team player under the human's control
    engine::Ref<engine::GameObject> lastInputPlayer;      // inputPlayer before the latest selection pass
    engine::Ref<engine::GameObject> lastCandidatePlayer;  // where the selection marker was last placed
    engine::Ref<engine::GameObject> firstInputPlayer;     // last non-empty owner
    engine::Ref<engine::GameObject> lastPlayer;           // previous lastTouched, to see possession change team

    // --- Shots ---
    float distThrowed = 0.0f;             // ball to target ring at the last shot or dunk release
    bool isdunkShoot = false;             // the current or last release is a dunk
    float goalDistanceFromPlayer = 0.0f;  // ball to the owner's target ring, kept by the owner

    // --- Scene ---
    std::vector<engine::Ref<engine::GameObject>> players;   // tagged "PlayerTeam"
    std::vector<engine::Ref<engine::GameObject>> oponents;  // tagged "OponentTeam"
    engine::Ref<engine::GameObject> blobPlayerSelected;     // ground marker, tagged "PlayerSelected"
    engine::Ref<engine::GameObject> joystick;               // on-screen stick, tagged "joystick" (optional)
    engine::Ref<InGameState> inGame;                        // on the object tagged "MainCamera"

    // --- Controls ---
    float timeToSelectAgain = 0.0f;  // since the controlled player was last re-chosen
    float fHorizontal = 0.0f;        // stick, -1..1
    float fVertical = 0.0f;
    bool bBlockButton = false;  // rebuilt every frame
    bool bPassButton = false;
    bool bShootButton = false;
    bool passButtonEnded = false;  // latched on-screen buttons
    bool shootButtonEnded = false;
    bool dunkButtonEnded = false;  // a dunk run-up is in progress; freezes the stick
    bool blockButtonEnded = false;

    float opponentPlayerWaitingTime = 5.0f;  // countdown before the guarding defender charges

    // --- Component callbacks ---
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // --- Operations ---
    void ActivateNearestPlayer();
    void ActivateNearestOponent();
    void setPlayerWaitingToStealBall(const engine::Ref<engine::GameObject>& candidate);
    void resetValues();  // isdunkShoot = false

    // The actions the keyboard shares with the on-screen buttons (C pressed / C released, and the
    // shoot button's own release one second later).
    void dunkButtonClicked();
    void shootButtonClicked();
    void throwButtonReleased();

    // --- Helpers other match code uses ---
    engine::Rigidbody* body() const;       // the ball's rigidbody, or nullptr
    void setKinematic(bool on);            // no-op without a rigidbody
    void setVelocity(const glm::vec3& v);  // no-op without a rigidbody
    glm::vec3 velocity() const;
    bool isFree() const { return !owner; }
    bool ownerIsHumanTeam() const;     // owner tagged "PlayerTeam"
    bool ownerIsComputerTeam() const;  // owner tagged "OponentTeam"
    Player* ownerPlayer() const;       // owner's Player component, or nullptr
    // Distance from the ball to `p`, measured in the ball's local frame (the ball keeps scale 1,
    // so this is metres).
    float localDistanceTo(const glm::vec3& p) const;

private:
    void readControls();
    bool isPlaying() const;
    void placeMarker(engine::GameObject& under, const glm::vec3& facing);
};
