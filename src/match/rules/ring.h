#pragma once
// Ring: one hoop. When the ball first touches the ring's collider it decides whether the shot
// counts (harder the farther it was thrown), how a miss bounces out, and switches the shooters'
// random inaccuracy on and off by streaks. A basket then runs the scoring sequence: points, the
// floating praise text, dunk effects, the replay button and the hand-over to the controller.
//
// The ring tagged "PlayerRing" is the one the computer team attacks; "OponentRing" the one the
// human team attacks. The controller exchanges the tags between rounds, so every rule below reads
// the tag at the moment it runs.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/label.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class Sphere;
class InGameState;
class HudmanagerScript;

class Ring : public engine::Component {
public:
    engine::Ref<engine::Collider> meshCollider;             // the ring's own collider (found at start when unset)
    engine::Ref<Sphere> sphere;                             // the ball
    engine::Ref<InGameState> inGame;                        // match controller
    engine::Ref<engine::Label> scoreStatus;                 // floating praise text (set in the scene)
    engine::Ref<engine::GameObject> replayButton;           // tagged "replayButton"
    engine::Ref<HudmanagerScript> hudScript;                // from "HUDManager"; the ring itself never reads it
    std::vector<engine::Ref<engine::GameObject>> goalRing;  // all objects tagged "GoalRings"

    // Enables the computer team's random inaccuracy; read on the ring tagged "PlayerRing".
    bool isAccuracyFactorAdded = false;
    int playerShootCount = 0;  // missed touches of the human team since its last basket
    int aiShootCount = 0;      // missed touches of the computer team since its last basket
    int count = 0;             // missed touches since the last bounce-out

    std::array<std::string, 4> bigShoot{"厉害", "三分", "太强了", "可怕"};     // three-point praise
    std::array<std::string, 4> smallShoot{"真棒", "经典", "太棒了", "2分球"};  // two-point praise

    // --- Component callbacks ---
    void Start() override;
    // The ring contact handler: the scoring decision.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    // Knocks off a ball that has come to rest on the rim.
    void Update() override;

    // --- Operations ---
    // The scoring sequence after a basket (timed steps on scaled time).
    engine::Routine SetRingColliderAgain();
    // Spawns "Prefabs/ExplosionBolt" at the ring (0.3 s after a scored dunk).
    void specialDunkEffects();
    // Hides the replay button if there is one.
    void hideReplayButton();

    // The decision for one touch of the ball, as the contact handler applies it. Public so that a
    // touch can be replayed without a physics world.
    void ballTouched(engine::GameObject& ball);

private:
    bool isPlayerRing() const;  // tagged "PlayerRing": the computer team shoots here
    void basket();
    void miss();
    void addPoints();
    void tellTutorialOfBasket();
    void setRingColliderEnabled(bool on);
    void showPraise(const std::string& text);
    size_t praiseIndex();

    // A ball wedged between rim and board can rest there for good, out of every player's reach.
    // After this long on the ring, nearly still, it is knocked off as a bounce-out would.
    static constexpr float kLodgedSeconds = 1.5f;
    static constexpr float kLodgedSpeed = 0.5f;
    static constexpr float kLodgedReach = 0.8f;  // from the ring's centre: on the rim or against the board
    bool ballOnRing_ = false;
    float ballOnRingSeconds_ = 0.0f;
};
