/*
 * Runs the ball's side of play: who touched it last, what the controls ask for, and which player
 * on either team should go for it. Update first rescues a ball outside the allowed height, then
 * records the owner, reads the input and only after that picks players, because the marker and the
 * defender's choice use the fresh stick values. Button handlers set latches that readControls
 * merges with the keys, and a timed call lets them go again. The ring steers the ball through the
 * small body and velocity helpers.
 */
#include "match/rules/sphere.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/physics/physics.h"
#include "match/rules/game_difficulty_parameters.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/team_management_script.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Order is kept, which matters because ActivateNearestOponent falls back on the first entry.
std::vector<Ref<GameObject>> refsOf(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> out;
    out.reserve(objects.size());
    for (GameObject* o : objects) out.emplace_back(o);
    return out;
}

std::string formatPosition(const glm::vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}

// The engine's input state: normally a frame system, but a tool may register it as a service.
engine::InputState* inputOf(engine::World& w) {
    if (auto s = w.system<engine::InputState>()) return s;
    return w.service<engine::InputState>();
}

Player* playerOf(const Ref<GameObject>& o) { return o ? o->getComponent<Player>() : nullptr; }

}  // namespace

void Sphere::Start() {
    engine::World& w = world();
    auto team = w.findGameObjectsWithTag("PlayerTeam");
    // A search that finds nobody leaves a list filled beforehand as it was.
    if (!team.empty()) players = refsOf(team);
    auto others = w.findGameObjectsWithTag("OponentTeam");
    if (!others.empty()) oponents = refsOf(others);
    if (GameObject* stick = w.findWithTag("joystick")) joystick = stick;
    if (!inGame) {
        if (GameObject* cam = w.findWithTag("MainCamera")) inGame = cam->getComponent<InGameState>();
    }
    if (!inGame) engine::logWarning("Sphere: no match controller on an object tagged MainCamera");
    if (GameObject* marker = w.findWithTag("PlayerSelected")) blobPlayerSelected = marker;
    opponentPlayerWaitingTime = 5.0f;
}

void Sphere::Update() {
    engine::Transform& t = transform();

    // A ball that escaped the court vertically comes back to a playable height where it was.
    glm::vec3 p = t.position();
    // Heights from 0 to 5.5 are left alone; a ball at 6.1 stops dead and goes to 3.0 with x and z
    // unchanged.
    if (p.y < 0.0f || p.y > 5.5f) {
        engine::logInfo("Ball Gone Outside : " + formatPosition(p));
        setVelocity(glm::vec3(0.0f));
        p.y = 3.0f;
        if (auto rb = body())
            rb->movePosition(p);
        else
            t.setPosition(p);
    }

    // Both records outlast the hold, so after a throw they still name the last player who had the
    // ball.
    if (owner) {
        firstInputPlayer = owner;
        if (inGame) inGame->lastTouched = owner;
    }

    readControls();

    // A held ball does not spin in the hand.
    if (owner) {
        const bool stickAtRest = fHorizontal == 0.0f && fVertical == 0.0f;
        if ((stickAtRest && ownerIsHumanTeam()) || ownerIsComputerTeam()) {
            if (auto rb = body(); rb && !rb->isKinematic()) rb->setAngularVelocity(glm::vec3(0.0f));
        }
    }

    if (!inGame) return;
    if (isPlaying()) {
        ActivateNearestPlayer();
        // Skipped unless the ball is free or with the human team, since it sends a computer player
        // after the ball.
        if (isFree() || ownerIsHumanTeam()) ActivateNearestOponent();
    }
    if (inGame->state == InGameState::GameState::THROW_IN_CHASING && ownerIsHumanTeam()) {
        // Facing the owner's own position gives no horizontal direction, so the marker follows him
        // but keeps its heading.
        placeMarker(*owner, owner->transform().position());
    }
}

void Sphere::readControls() {
    engine::InputState* in = inputOf(world());
    using engine::Key;
    auto held = [&](Key k) { return in && in->getKey(k); };
    auto pressed = [&](Key k) { return in && in->getKeyDown(k); };
    auto released = [&](Key k) { return in && in->getKeyUp(k); };

    // The stick is frozen during a dunk run-up so the run-up keeps its line.
    if (!dunkButtonEnded) {
        fVertical = in ? in->getAxis("Vertical") : 0.0f;
        fHorizontal = in ? in->getAxis("Horizontal") : 0.0f;
    }

    bBlockButton = released(Key::Space) || blockButtonEnded;
    bPassButton = held(Key::Z) || passButtonEnded;
    // Pressing C starts the run-up and letting go turns it into a shot. The release clears
    // dunkButtonEnded at once, so bShootButton is set in that same frame, while isdunkShoot stays
    // true from the run-up and marks the shot as a dunk.
    if (pressed(Key::C))
        dunkButtonClicked();
    else if (released(Key::C))
        shootButtonClicked();
    if (dunkButtonEnded)
        isdunkShoot = true;
    else
        bShootButton = held(Key::X) || shootButtonEnded;
}

void Sphere::ActivateNearestPlayer() {
    lastInputPlayer = inputPlayer;

    Ref<GameObject> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& o : players) {
        Player* pl = playerOf(o);
        // A player taken off the court (training plays with two) can never be controlled.
        if (!pl || pl->temporallyUnselectable || !o->activeInHierarchy()) continue;
        const float d = localDistanceTo(o->transform().position());
        if (d < best) {
            best = d;
            nearest = o;
        }
    }

    Ref<GameObject> candidate;
    timeToSelectAgain += world().time().deltaTime;
    // The nearest player is worked out every frame but adopted only once more than 0.5 s has built
    // up, so control does not flicker between two players at similar distances. If nobody is
    // eligible at that moment, inputPlayer stays empty until a later pick.
    if (timeToSelectAgain > 0.5f) {
        inputPlayer = nearest;
        timeToSelectAgain = 0.0f;
        candidate = nearest;
    } else {
        candidate = lastCandidatePlayer;
    }
    lastCandidatePlayer = candidate;

    if (inputPlayer && candidate) {
        const glm::vec3 at = candidate->transform().position();
        placeMarker(*candidate, at + glm::vec3(fHorizontal, 0.0f, fVertical));
        if (Player* pl = playerOf(inputPlayer)) {
            using S = Player::Player_State;
            // A player in another state, such as walking home after stepping over a line, is not
            // pulled out of it here.
            if (pl->state == S::MOVE_AUTOMATIC || pl->state == S::RESTING || pl->state == S::CONTROLLING) {
                pl->state = S::CONTROLLING;
            }
        }
    }
}

void Sphere::ActivateNearestOponent() {
    Ref<GameObject> candidate;
    float best = 5.0f;  // only a defender this close is picked; else the first one goes
    for (const auto& o : oponents) {
        Player* pl = playerOf(o);
        if (!pl || pl->temporallyUnselectable || !o->activeInHierarchy()) continue;
        // Eligible players go back to automatic movement first, which calls off the last frame's
        // defender. setPlayerWaitingToStealBall then overrides this for the chosen one, so it must
        // run after the loop.
        pl->state = Player::Player_State::MOVE_AUTOMATIC;
        const float d = localDistanceTo(o->transform().position());
        if (d < best) {
            best = d;
            candidate = o;
        }
    }
    if (!candidate) {
        if (oponents.empty() || !oponents[0]) return;
        candidate = oponents[0];
    }
    setPlayerWaitingToStealBall(candidate);
}

void Sphere::setPlayerWaitingToStealBall(const Ref<GameObject>& candidate) {
    Player* pl = playerOf(candidate);
    if (!pl) return;
    const float dt = world().time().deltaTime;
    using S = Player::Player_State;

    const bool stickAtRest = fHorizontal == 0.0f && fVertical == 0.0f;
    if (GameDifficultyParameters::oppenentPlayerWaitingToStoleBall && ownerIsHumanTeam() && stickAtRest) {
        // A carrier standing still is guarded for a while before the defender charges.
        opponentPlayerWaitingTime -= 2.0f * dt;
        pl->state = opponentPlayerWaitingTime <= 0.0f ? S::STOLE_BALL : S::WAITING_TO_STOLE_BALL;
    } else if (inGame && inGame->lastTouched) {
        pl->state = S::STOLE_BALL;
        opponentPlayerWaitingTime = TeamManagementScript::of(world()).ENEMY_DEFENCE_VALUE;
    } else {
        opponentPlayerWaitingTime -= 2.0f * dt;
        if (opponentPlayerWaitingTime <= 0.0f) pl->state = S::STOLE_BALL;
    }
}

void Sphere::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (collision.gameObject->name() == "Plane" && isdunkShoot) {
        // The delay matters to Ring::addPoints, which reads the flag about a second after the
        // basket; clearing it on contact would score a dunk that lands sooner as an ordinary shot.
        invoke("resetValues", 1.5f, [this] { resetValues(); });
    }
}

void Sphere::resetValues() { isdunkShoot = false; }

void Sphere::dunkButtonClicked() {
    if (!ownerIsHumanTeam()) return;
    // The on-screen button shows only while dunks are left; the keys and the pad obey the same
    // allowance, or a team out of dunks could still dunk.
    if (InGameState* g = inGame.get(); g && g->totalPlayerDunks <= 0) return;
    Player::playerSpeedFactor = 3.0f;
    dunkButtonEnded = true;
}

void Sphere::shootButtonClicked() {
    shootButtonEnded = true;
    dunkButtonEnded = false;
    Player::playerSpeedFactor = 0.0f;
    // A tap latches the shot for one second at most.
    invoke("throwButtonReleased", 1.0f, [this] { throwButtonReleased(); });
}

void Sphere::throwButtonReleased() {
    shootButtonEnded = false;
    dunkButtonEnded = false;
    Player::playerSpeedFactor = 0.0f;
}

engine::Rigidbody* Sphere::body() const { return gameObject().getComponent<engine::Rigidbody>(); }

void Sphere::setKinematic(bool on) {
    if (auto rb = body()) rb->setKinematic(on);
}

void Sphere::setVelocity(const glm::vec3& v) {
    if (auto rb = body()) rb->setVelocity(v);
}

// Without a rigidbody this reads as zero and the setters do nothing, so callers need no check of
// their own.
glm::vec3 Sphere::velocity() const {
    auto rb = body();
    return rb ? rb->velocity() : glm::vec3(0.0f);
}

bool Sphere::ownerIsHumanTeam() const { return owner && owner->compareTag("PlayerTeam"); }

bool Sphere::ownerIsComputerTeam() const { return owner && owner->compareTag("OponentTeam"); }

Player* Sphere::ownerPlayer() const { return playerOf(owner); }

// The length is taken in the ball's own space, so its scale counts: at scale 0.5 a player 2 units
// away measures 4. The limit of 5 in ActivateNearestOponent is compared with this value.
float Sphere::localDistanceTo(const glm::vec3& p) const { return glm::length(transform().InverseTransformPoint(p)); }

bool Sphere::isPlaying() const { return inGame && inGame->state == InGameState::GameState::PLAYING; }

void Sphere::placeMarker(GameObject& under, const glm::vec3& facing) {
    if (!blobPlayerSelected) return;
    engine::Transform& m = blobPlayerSelected->transform();
    const glm::vec3 at = under.transform().position();
    m.setPosition(glm::vec3(at.x, 0.3f, at.z));
    // Looking straight up or at itself has no defined heading; keep the last one then.
    const glm::vec3 d = facing - m.position();
    const float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    if (horizontal > 1e-4f) m.LookAt(facing);
}
