/*
 * Drives one basketball player each frame and settles its contacts with the ball, team-mates and
 * opponents. Update cuts short a dunk whose ball the other team now holds, places a carried ball,
 * then runs the movement state machine; LateUpdate afterwards picks the spot that MOVE_AUTOMATIC
 * walks to. Contacts write the shared ball's owner and the match's lastTouched, which other
 * players' steps read on later frames. Start has to find the ball and record the home position
 * first, since the frame steps return early without a ball and the returning states walk to that
 * position.
 */
#include "match/rules/player.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "match/rules/in_game_state.h"
#include "match/rules/match_cues.h"
#include "match/rules/player_internal.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "match/rules/training_hooks.h"
#include "profile/game_context.h"

using engine::GameObject;
using engine::Ref;
using S = Player::Player_State;

namespace player_detail {

// Wraps raw pointers in handles so that the stored team lists can be tested for destroyed objects
// before use. Order is kept, which restingStep depends on.
std::vector<Ref<GameObject>> refsOf(const std::vector<GameObject*>& objects) {
    std::vector<Ref<GameObject>> out;
    out.reserve(objects.size());
    for (GameObject* o : objects) out.emplace_back(o);
    return out;
}

float angleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    // A zero-length vector has no direction, so the angle is taken as 0 and the division below is
    // avoided.
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of two parallel vectors slightly past 1, where acos would
    // return NaN.
    const float c = std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

}  // namespace player_detail

using namespace player_detail;

// ---------------------------------------------------------------------------------------------
// Lifecycle

void Player::Awake() {
    // Message names the clips fire (and that the scene's buttons may send).
    onMessage("_EventThrow", [this](const engine::MessageArg&) { _EventThrow(); });
    onMessage("_EventDunkThrow", [this](const engine::MessageArg&) { _EventDunkThrow(); });
    onMessage("_EventPass", [this](const engine::MessageArg&) { _EventPass(); });
    onMessage("_EventEndPass", [this](const engine::MessageArg&) { _EventEndPass(); });
    onMessage("_EventBallGroundedSound", [this](const engine::MessageArg&) { _EventBallGroundedSound(); });
    onMessage("timeReset", [this](const engine::MessageArg&) { timeReset(); });
    setUpClips();
}

// Runs its body once. Without an Animation the flag stays false, so the call in Start can still do
// what the one in Awake could not.
void Player::setUpClips() {
    engine::Animation* a = animation();
    if (!a || clipsSetUp_) return;
    clipsSetUp_ = true;
    play("idle");
    setClipSpeed("walk", 1.0f);
    setClipSpeed("walk_control_ball", 1.0f);
    setClipSpeed("idle_ball", 1.5f);
    setClipSpeed("pass", 0.9f);
    setClipSpeed("shoot", 1.0f);
    setClipSpeed("dunk", 0.8f);
    setClipSpeed("dunk2_", 0.8f);
    setClipSpeed("dunk3_", 0.8f);
    setClipSpeed("jump_with_ball", 1.0f);
    setClipSpeed("block", 1.0f);
    // The block plays over whatever the body is doing.
    if (a->hasClip("block")) a->state("block")->layer = 2;
}

void Player::Start() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    setUpClips();

    // References that are already filled in are kept; the tag lookups serve only the empty ones.
    if (!sphere) {
        if (GameObject* ball = w.findWithTag("Ball")) sphere = ball->getComponent<Sphere>();
    }
    if (!inGame) {
        if (GameObject* cam = w.findWithTag("MainCamera")) inGame = cam->getComponent<InGameState>();
    }
    if (ctx.modes.mode != GameMode::TRAINING && inGame && inGame->blockButton) inGame->blockButton->SetActive(true);
    invoke("resetCapsuleColliders", 0.01f, [this] { resetCapsuleColliders(); });
    // (The body's first mesh is hidden by the renderer's set-up; there is no renderer headless.)

    auto team = w.findGameObjectsWithTag("PlayerTeam");
    // An empty search leaves the current list alone instead of clearing it.
    if (!team.empty()) players = refsOf(team);
    auto others = w.findGameObjectsWithTag("OponentTeam");
    if (!others.empty()) oponents = refsOf(others);

    // The pose at start becomes home. GO_ORIGIN and BACK_TO_INITIAL return to resetPosition, and
    // the sign of forwardReset.z later tells LateUpdate which way the team attacks, so this has to
    // be read before anything moves or turns the player.
    engine::Transform& t = transform();
    resetPosition = t.position();
    forwardReset = t.forward();
    initialTransform = t.position();

    if (engine::Transform* head = SearchHierarchyForBone(t, "Bip001 Head")) headTransform = &head->gameObject();
    // The radius is kept in the collider's local units; worldCapsuleRadius applies the scale when
    // a contact needs it.
    if (auto cap = gameObject().getComponent<engine::CapsuleCollider>()) {
        capsuleCollider = cap;
        radiusCapsule = cap->radius;
    }
    // Each team has its own dunk target, and LateUpdate measures the ball's goal distance to it.
    if (!dunkTransformation) {
        if (GameObject* target = w.findWithTag(isHumanTeam() ? "dunkPlayer" : "dunkOpponent")) {
            dunkTransformation = target;
        }
    }
    if (!nodeAnimationBall) {
        if (engine::Transform* node = SearchHierarchyForBone(t, "nodeAnimationBall")) {
            nodeAnimationBall = &node->gameObject();
        } else {
            // Every player needs a hand node to carry the ball; make one if the rig has none.
            nodeAnimationBall = &w.createObject("nodeAnimationBall", &t);
        }
    }
    placeBallNode();
}

// ---------------------------------------------------------------------------------------------
// Per-frame step

void Player::Update() {
    if (!sphere) return;
    dunkInterruptedStep();
    carryBall();
    stateStep();
    timeToBeSelectable -= dt();
    temporallyUnselectable = timeToBeSelectable >= 0.0f;
}

void Player::dunkInterruptedStep() {
    if (!(isPlaying("dunk") || isPlaying("dunk2_") || isPlaying("dunk3_"))) return;
    // A free ball does not interrupt the dunk, nor does one held by this player or a team-mate.
    if (!sphere->owner || sphere->owner->tag() == gameObject().tag()) return;
    engine::logInfo("ball snatched while dunking process");
    // All three dunk clips are sent to their end, whichever is playing; setClipTime ignores those
    // the rig lacks.
    setClipTime("dunk", 1.0f);
    setClipTime("dunk2_", 1.0f);
    setClipTime("dunk3_", 1.0f);
    crossFade("idle");
}

// Ownership and physics are separate here. During a carrying clip the ball is kinematic and pinned
// to the hand node; during other clips it is still owned but dynamic, so physics moves it while
// the node waits in front of the chest.
void Player::carryBall() {
    if (!ownsBall()) return;
    static const char* const kCarryClips[] = {
        "idle_ball", "idle_ball_2", "walk_control_ball", "pass", "pass_sideline", "Shoot_rotate", "shoot", "dunk",
        "dunk2_",    "dunk3_",      "jump_with_ball"};
    // More than one clip can be playing during a cross-fade, so a single match is enough to count
    // as carrying.
    bool carrying = false;
    for (const char* c : kCarryClips) carrying = carrying || isPlaying(c);
    if (carrying) {
        holdBallAt(nodeAnimationBall ? nodeAnimationBall->transform().position() : transform().position());
    } else {
        placeBallNode();
        sphere->setKinematic(false);
    }
    // Shoot_rotate is also in the list above, so this block overrides the position just set. Up to
    // 0.7 of the clip the finger bone wins; after that, or when the rig has no such bone, the hand
    // node does.
    if (isPlaying("Shoot_rotate")) {
        // The ball rolls off the fingers first, then sits in the hand node for the release.
        engine::Transform* finger = SearchHierarchyForBone(transform(), "Bip001 R Finger0");
        if (finger && clipTime("Shoot_rotate") < 0.7f)
            holdBallAt(finger->position());
        else if (nodeAnimationBall)
            holdBallAt(nodeAnimationBall->transform().position());
    }
}

// Kinematic comes first, so that physics does not pull the ball away from the position written
// next.
void Player::holdBallAt(const glm::vec3& p) {
    sphere->setKinematic(true);
    sphere->transform().setPosition(p);
}

void Player::stateStep() {
    const float t = dt();
    engine::Transform& tr = transform();
    switch (state) {
        case S::MOVE_AUTOMATIC:
            // currentPosition is the spot LateUpdate chose. The tolerance lets the player stand
            // and watch the ball instead of stepping back and forth over an exact point.
            if (glm::distance(tr.position(), currentPosition) > maxDistanceFromPosition) {
                TurnControlPlayer(currentPosition);
                walk(4.5f);
            } else {
                faceBall();
                play("idle");
            }
            break;
        case S::MOVE_PLAYER:
            faceBall();
            // Stops 5 units short of the ball; arrive then puts the player to rest.
            if (glm::distance(tr.position(), ballPosition()) > 5.0f)
                walk(4.0f);
            else
                arrive();
            break;
        case S::MOVE_PLAYER_TO_BALL:
            faceBall();
            // Both conditions must hold to stop: the ball is within 2 units and its owner equals
            // this player's own playerToMove. Being close is not enough, so the run goes on past
            // the 2-unit mark while the owner differs.
            if (glm::distance(tr.position(), ballPosition()) > 2.0f || !(sphere->owner == playerToMove))
                walk(8.0f);
            else
                arrive();
            break;
        case S::BACK_TO_INITIAL:
            faceHorizontally(resetPosition);
            // Facing is set in one go here, unlike GO_ORIGIN, which turns a little on each frame
            // while walking.
            if (glm::distance(tr.position(), resetPosition) > 2.0f) {
                walk(4.5f);
            } else {
                state = S::RESTING;
                faceBall();
                play("idle");
            }
            break;
        case S::RESTING: restingStep(); break;
        case S::GO_ORIGIN: {
            crossFade("walk");
            TurnControlPlayer(resetPosition);
            // Measured before this frame's step, so the player takes one more step after coming
            // within 0.5. The distance is in the player's local space, so its scale counts.
            const bool home = glm::length(tr.InverseTransformPoint(resetPosition)) <= 0.5f;
            tr.setPosition(tr.position() + tr.forward() * 4.5f * Speed * t);
            if (home) state = S::RESTING;
            break;
        }
        case S::CONTROLLING:
            if (isHumanTeam()) Case_Controlling();
            break;
        case S::SHOOTING:
            // The state lasts as long as a shooting clip or the jump is playing; the first frame
            // with neither ends it, which makes the cue below go out once per shot.
            if (!isPlayingShootBallAnimation() && !isPlaying("jump_with_ball")) {
                // The shot is in the air: the behind view follows the ball.
                MatchCues::of(world()).send(MatchCue::ShotTaken);
                sphere->shootButtonEnded = false;
                state = S::MOVE_AUTOMATIC;
                playTackleSound();
            }
            // Ownership may outlast the clip. While anybody owns the ball, it is held at this
            // player's hand node.
            if (sphere->owner && nodeAnimationBall) holdBallAt(nodeAnimationBall->transform().position());
            break;
        case S::ONE_STEP_BACK:
            if (!isPlaying("jump_backwards_bucle")) state = S::MOVE_AUTOMATIC;
            tr.setPosition(tr.position() - tr.forward() * 4.0f * t);
            break;
        case S::STOLE_BALL: {
            TurnControlPlayer(ballPosition());
            // A loose ball is chased at a fixed 4.5, a carried one at the computer team's base
            // quickness without enemySpeedFactor.
            if (sphere->isFree()) {
                tr.setPosition(tr.position() + tr.forward() * 4.5f * Speed * t);
                setClipSpeed("walk", 0.9f);
            } else {
                const float q = enemyQuicknessBase();
                tr.setPosition(tr.position() + tr.forward() * q * Speed * t);
                // The walk clip's rate scales with the chase speed: a quickness of 6 gives 6 * 1.5
                // / 10 = 0.9, the same rate as in the loose-ball branch.
                setClipSpeed("walk", q * 1.5f / 10.0f);
            }
            if (!isPlaying("walk")) play("walk");
            break;
        }
        case S::OPONENT_ATTACK:
            if (isComputerTeam()) Case_Oponent_Attack();
            break;
        case S::PICK_BALL:
            // Slides forward at 5 units a second, unaffected by Speed, until the fight clip ends.
            // The computer player then attacks, while the human one goes back to automatic
            // movement.
            tr.setPosition(tr.position() + tr.forward() * 5.0f * t);
            if (!isPlaying("fight")) state = isComputerTeam() ? S::OPONENT_ATTACK : S::MOVE_AUTOMATIC;
            break;
        case S::WAIT_FOR_PASS:
            temporallyUnselectable = false;
            timeToWaitPass += t;
            play("idle");
            faceBall();
            // A pass that never comes must not freeze the receiver, so the wait ends in RESTING.
            // The timer is cleared for the next wait.
            if (timeToWaitPass > periodTimeToWaitPass) {
                timeToWaitPass = 0.0f;
                state = S::RESTING;
            }
            break;
        case S::WAITING_TO_STOLE_BALL:
            if (sphere->owner) {
                const glm::vec3 d = sphere->owner->transform().position() - tr.position();
                // This compares a squared distance, so the player backs off when the owner is
                // within about 2.24 units (the square root of 5), not within 5.
                if (glm::dot(d, d) <= 5.0f)
                    tr.setPosition(tr.position() - tr.forward() * 4.0f * t);
                else
                    play("guard");
            } else {
                TurnControlPlayer(ballPosition());
            }
            break;
        // The switch leaves the body alone in these states; whoever set the state has to end it.
        case S::PREPARE_TO_KICK_OFF:
        case S::PASSING:
        case S::THROW_IN:
        case S::THROW_INIT: break;
    }
}

void Player::arrive() {
    state = S::RESTING;
    // A computer team-mate reaching the ball releases a pending computer throw-in.
    if (isComputerTeam() && isQuickMatchMode() && inGame) inGame->timeToSaqueOponent = -0.01f;
}

void Player::restingStep() {
    faceBall();
    play("idle");
    timeResting += dt();
    // Nothing beyond facing the ball happens until the rest period is over. The next period is
    // drawn anew between 1 and 4 seconds, which keeps resting players from acting in step.
    if (timeResting <= periodTimeResting) return;
    timeResting = 0.0f;
    periodTimeResting = world().random().Range(1.0f, 4.0f);
    if (!isQuickMatchMode() || !sphere->ownerIsHumanTeam()) return;
    // Quick match: send every human player nearer the ball than all those sent before it.
    float best = 30.0f;
    // The result depends on list order. With distances of 20, 25 and 10 the first and third
    // players are sent and the second stays; in the order 10, 20, 25 only the first goes. Nobody
    // at 30 or farther is sent, since best starts at 30.
    for (const auto& o : players) {
        if (!o || o == sphere->owner) continue;
        Player* pl = o->getComponent<Player>();
        if (!pl) continue;
        const float d = sphere->localDistanceTo(o->transform().position());
        if (d < best) {
            best = d;
            pl->state = S::MOVE_PLAYER;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Late step

void Player::LateUpdate() {
    if (!sphere) return;
    // Done ahead of the PLAYING check, so the distance also stays current in the other match
    // states. It is measured from the ball, not from the body.
    if (ownsBall() && dunkTransformation) {
        sphere->goalDistanceFromPlayer = glm::distance(dunkTransformation->transform().position(), ballPosition());
    }
    if (!inGame || inGame->state != InGameState::GameState::PLAYING || temporallyUnselectable) return;

    const std::string& myTag = gameObject().tag();
    const Ref<GameObject>& last = inGame->lastTouched;
    // Either test is enough: a team counts as attacking while it holds the ball, and also while it
    // was the last to touch it, for instance with a shot or pass in the air.
    const bool attacking = (sphere->owner && sphere->owner->tag() == myTag) || (last && last->tag() == myTag);
    if (!attacking) {
        // The defending team falls back to its home spots. The reposition timer keeps its value
        // meanwhile.
        currentPosition = resetPosition;
        return;
    }
    timeToRePos += dt();
    if (timeToRePos <= periodTimeToRepos) return;
    engine::Random& rng = world().random();
    periodTimeToRepos = rng.Range(1.0f, 2.0f);
    timeToRePos = 0.0f;
    // Spread ahead of the team, in the direction it attacks.
    const float spread = rng.Range(1.0f, 5.0f);
    // The team may be attacking through ownership alone, with no last toucher recorded. The timer
    // has already restarted, so the next attempt comes a full period later.
    if (!last) return;
    const float fz = last->transform().forward().z;
    // The clamp keeps the target ahead of the last toucher even if that player faces sideways or
    // backwards. For a team attacking towards negative z, a forward z of 0.2 becomes -0.5, and a
    // spread of 4 puts the target 2 units further that way.
    const float f = forwardReset.z < 0.0f ? std::clamp(fz, -1.0f, -0.5f) : std::clamp(fz, 0.5f, 1.0f);
    // Only z moves; x stays as it was, so each player keeps its lane across the court.
    currentPosition.z = last->transform().position().z + f * spread;
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Player::OnCollisionEnter(const engine::Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || !sphere) return;
    engine::Transform& tr = transform();

    if (other->name() == "1") {
        // Training boundary: the tutorial says so, everyone goes back and the ball to the centre.
        TrainingHooks::of(world()).playerOutOfBounds();
        // Recovery happens at once, but the tutorial's error state is cleared only 2 seconds
        // later.
        if (inGame) inGame->resetMyPlayerPositions();
        invoke("resetTrainingErrors", 2.0f, [this] { resetTrainingErrors(); });
    }

    // Team-mates bumping into each other hand the ball over, when one of them holds it. A ball
    // lying elsewhere must not become theirs: nobody would go for it, and it would stay dead.
    if (other->tag() == gameObject().tag() && sphere->owner == engine::Ref<GameObject>(other)) {
        sphere->owner = &gameObject();
    }

    if (&sphere->gameObject() == other && !temporallyUnselectable) {
        if (inGame && inGame->state == InGameState::GameState::PLAYING) {
            // The previous toucher has to be saved before it is overwritten. Recording starts only
            // when the two are on different teams, so a second touch by the same player or a
            // team-mate does not trigger it.
            sphere->lastPlayer = inGame->lastTouched;
            inGame->lastTouched = &gameObject();
            if (sphere->lastPlayer && sphere->lastPlayer->tag() != gameObject().tag()) {
                inGame->startGamePlayRecording();
            }
        }
        const glm::vec3 p = tr.InverseTransformPoint(ballPosition());
        // The catch zone is in the player's local space: not more than 5 behind, with a height
        // between -2.5 and 4.5 and no limit sideways. A ball at local height 5 is not taken and
        // keeps its former owner, yet the lines below still stop it.
        if (p.z > -5.0f && p.y > -2.5f && p.y < 4.5f) {
            sphere->owner = &gameObject();
            // The identity rotation clears any spin orientation the ball arrived with.
            sphere->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            if (isComputerTeam())
                state = S::OPONENT_ATTACK;
            else if (isHumanTeam())
                state = S::CONTROLLING;
        }
        // Stops the ball whether or not it was taken, so that its old speed does not carry it off
        // the hand position set below.
        sphere->setVelocity(glm::vec3(0.0f));
        // A shot clip leaves the hand node overhead; a ball put there by a player who did not
        // take it would land on the head, be put back up and never come down.
        if (!ownsBall()) placeBallNode();
        if (nodeAnimationBall) sphere->transform().setPosition(nodeAnimationBall->transform().position());
        resetCapsuleColliders();
    }

    const bool otherTeam =
        (isHumanTeam() && other->compareTag("OponentTeam")) || (isComputerTeam() && other->compareTag("PlayerTeam"));
    if (otherTeam) {
        // Push the two bodies apart along the contact normal, in the ground plane.
        const glm::vec3 centre = capsuleCollider ? tr.TransformPoint(capsuleCollider->center) : tr.position();
        // The contact point's distance from the capsule's centre, in the ground plane, shows how
        // deep the bodies overlap.
        const glm::vec2 offset(collision.point.x - centre.x, collision.point.z - centre.z);
        const float r = glm::length(offset);
        const glm::vec3 n(collision.normal.x, 0.0f, collision.normal.z);
        // Moves out by the missing part of the radius plus a 0.05 gap. With a world radius of 0.5
        // and a contact 0.4 from the centre, that is 0.15 along the normal. Dropping the normal's
        // y above keeps the player from being lifted.
        tr.setPosition(tr.position() + n * (worldCapsuleRadius() - r + 0.05f));
    }
}

void Player::OnCollisionExit(const engine::Collision& collision) {
    if (!sphere || collision.gameObject != &sphere->gameObject()) return;
    // A ball leaving a player without a pass drops dead.
    if (!isPlaying("pass")) sphere->setVelocity(glm::vec3(0.0f));
}

// ---------------------------------------------------------------------------------------------
// Operations

engine::Transform* Player::SearchHierarchyForBone(engine::Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (engine::Transform* c : root.children()) {
        if (engine::Transform* found = SearchHierarchyForBone(*c, name)) return found;
    }
    return nullptr;
}

// Go by the return value: true means that some other listed player has a positive local z, that
// is, stands ahead of this one. An empty list gives false.
bool Player::NoOneInFront(const std::vector<Ref<GameObject>>& team) const {
    for (const auto& o : team) {
        // The carrier itself is in its own team's list; it is never ahead of itself.
        if (!o || o.get() == &gameObject()) continue;
        if (transform().InverseTransformPoint(o->transform().position()).z > 0.0f) return true;
    }
    return false;
}

// Turns by a ninth of the remaining angle on each call, so the turn slows as it nears the target:
// 90 degrees off gives 10 now, then 80 / 9, about 8.9. The step does not depend on frame time. The
// sign of the target's local x picks the side, and a target straight behind turns the player left.
void Player::TurnControlPlayer(const glm::vec3& target) {
    engine::Transform& tr = transform();
    const float a = angleDegrees(tr.forward(), target - tr.position());
    const float localX = tr.InverseTransformPoint(target).x;
    if (localX > 0.01f)
        tr.Rotate(glm::vec3(0.0f, a / 9.0f, 0.0f));
    else if (localX < 0.01f)
        tr.Rotate(glm::vec3(0.0f, -a / 9.0f, 0.0f));
}

// Restores the position recorded in Start; rotation and state are left as they are.
void Player::resetToInitialPosition() { transform().setPosition(initialTransform); }

void Player::resetCapsuleColliders() {
    if (capsuleCollider) capsuleCollider->height = 4.86f;
}

// Changes the state of the player held in playerToMove, not of this one; its own stateStep then
// does the walking.
void Player::movePlayerToBall() {
    if (!playerToMove) return;
    if (Player* pl = playerToMove->getComponent<Player>()) pl->state = S::MOVE_PLAYER_TO_BALL;
}

void Player::specialblockEffects() {
    Ref<GameObject> burst = world().instantiate("Prefabs/BlockExplosion");
    if (burst) burst->transform().setPosition(transform().position());
}

void Player::resetTrainingErrors() { TrainingHooks::of(world()).resetTrainingErrors(); }

void Player::resetCameraPosition() { MatchCues::of(world()).send(MatchCue::ShotReset); }

// A second after a pass in the tutorial's pass step: it counts only if somebody caught the ball.
void Player::callPassTutorialPerformed() {
    if (sphere && !sphere->isFree()) TrainingHooks::of(world()).passPerformed();
}

// Puts the whole world back to normal speed, not just this player; it can also be triggered by
// message, as registered in Awake.
void Player::timeReset() { world().setTimeScale(1.0f); }

// ---------------------------------------------------------------------------------------------
// Helpers

bool Player::isHumanTeam() const { return gameObject().compareTag("PlayerTeam"); }

bool Player::isComputerTeam() const { return gameObject().compareTag("OponentTeam"); }

bool Player::ownsBall() const { return sphere && sphere->owner && sphere->owner.get() == &gameObject(); }

engine::Animation* Player::animation() const {
    // The handle is cached, but an empty one is looked up again on each call, so an Animation that
    // appears later or replaces a destroyed one is still found.
    if (engine::Animation* a = animation_.get()) return a;
    engine::Animation* a = gameObject().getComponentInChildren<engine::Animation>();
    animation_ = a;
    return a;
}

bool Player::isPlaying(std::string_view clip) const {
    engine::Animation* a = animation();
    return a && a->IsPlaying(clip);
}

// A clip the rig lacks is skipped without error here and in the clip helpers below, so callers can
// name clips that only some rigs have.
void Player::play(const std::string& clip) {
    if (engine::Animation* a = animation(); a && a->hasClip(clip)) a->Play(clip);
}

void Player::crossFade(const std::string& clip) {
    if (engine::Animation* a = animation(); a && a->hasClip(clip)) a->CrossFade(clip);
}

void Player::setClipSpeed(const std::string& clip, float speed) {
    if (engine::Animation* a = animation(); a && a->hasClip(clip)) a->state(clip)->speed = speed;
}

void Player::setClipTime(const std::string& clip, float normalizedTime) {
    if (engine::Animation* a = animation(); a && a->hasClip(clip)) a->state(clip)->setNormalizedTime(normalizedTime);
}

float Player::clipTime(const std::string& clip) const {
    engine::Animation* a = animation();
    // A missing clip reads as 0, the same as a clip at its start.
    return a && a->hasClip(clip) ? a->state(clip)->normalizedTime() : 0.0f;
}

// Moves along the current forward, so callers turn the player first. The distance is factor *
// Speed * dt: with a factor of 4.5, a Speed of 2 and a 0.02 second frame, it is 0.18 units.
void Player::walk(float factor) {
    crossFade("walk");
    engine::Transform& tr = transform();
    tr.setPosition(tr.position() + tr.forward() * factor * Speed * dt());
}

void Player::faceHorizontally(const glm::vec3& target) {
    engine::Transform& tr = transform();
    const glm::vec3 p = tr.position();
    // The target is taken at the player's own height, so looking at a high or low ball does not
    // tilt the body.
    const glm::vec3 flat(target.x, p.y, target.z);
    // A target right above or below leaves no horizontal direction to look in, so the facing is
    // kept.
    if (glm::length(flat - p) > 1e-5f) tr.LookAt(flat);
}

void Player::faceBall() { faceHorizontally(ballPosition()); }

void Player::placeBallNode() {
    if (!nodeAnimationBall) return;
    engine::Transform& tr = transform();
    // Chest position: 1 up and half a unit ahead, in world units. It is set once per call, so a
    // later turn needs another call unless the node's parent carries it along.
    nodeAnimationBall->transform().setPosition(tr.position() + glm::vec3(0.0f, 1.0f, 0.0f) + 0.5f * tr.forward());
}

bool Player::isTrainingMode() const { return GameContext::of(world()).modes.mode == GameMode::TRAINING; }

bool Player::isQuickMatchMode() const { return GameContext::of(world()).modes.mode == GameMode::QUICK_MATCH; }

// Team value plus this player's own factor; enemyQuickness does the same for the computer side,
// while enemyQuicknessBase leaves the factor out.
float Player::playerQuickness() const {
    return TeamManagementScript::of(world()).PLAYER_QUICKNESS_VALUE + playerSpeedFactor;
}

float Player::enemyQuickness() const {
    return TeamManagementScript::of(world()).ENEMY_QUICKNESS_VALUE + enemySpeedFactor;
}

float Player::enemyQuicknessBase() const { return TeamManagementScript::of(world()).ENEMY_QUICKNESS_VALUE; }

// Without a ball this gives the world origin, so callers that need a real position check sphere
// first.
glm::vec3 Player::ballPosition() const { return sphere ? sphere->transform().position() : glm::vec3(0.0f); }

float Player::dt() const { return world().time().deltaTime; }

float Player::worldCapsuleRadius() const {
    if (!capsuleCollider) return radiusCapsule;
    const glm::vec3 s = capsuleCollider->gameObject().transform().lossyScale();
    // The larger horizontal scale wins and the sign is ignored, so a mirrored or unevenly scaled
    // body still gets a positive radius: 0.5 with scales of 2 and -1 gives 1.0. Height scale plays
    // no part.
    return radiusCapsule * std::max(std::fabs(s.x), std::fabs(s.z));
}

// The SHOOTING state sends this cue as well when a shot ends, so listeners hear it for more than
// steals.
void Player::playTackleSound() { MatchCues::of(world()).send(MatchCue::Tackle); }
