// The ball leaving the hand: the shot, dunk and pass clip events. Each gives the ball a velocity
// from the distance to the target and the team's throw factors; physics flies it from there.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/match_cues.h"
#include "match/rules/player.h"
#include "match/rules/player_internal.h"
#include "match/rules/ring.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "match/rules/training_hooks.h"
#include "profile/game_context.h"

using engine::GameObject;
using engine::Ref;
using S = Player::Player_State;

namespace {

// Whether the computer team's random inaccuracy is on; the ring the computer attacks keeps it.
bool enemyAccuracyFactorAdded(engine::World& w) {
    // A missing ring or Ring component counts as off, so the throw gets no random error.
    GameObject* ring = w.findWithTag("PlayerRing");
    Ring* r = ring ? ring->getComponent<Ring>() : nullptr;
    return r && r->isAccuracyFactorAdded;
}

}  // namespace

void Player::_EventThrow() { releaseShot(false); }

void Player::_EventDunkThrow() { releaseShot(true); }

// Shared by both clip events. Ownership is given up first, then the error and the throw factor are
// chosen, and the velocity is set last. If the ball is not owned or the match is not PLAYING, the
// ball is still made non-kinematic but gets no velocity.
void Player::releaseShot(bool dunk) {
    engine::World& w = world();
    if (!sphere) return;
    MatchCues::of(w).send(MatchCue::PassEnded);
    if (isHumanTeam() && inGame) inGame->setMyPlayerAccuracy();
    // A held ball is kinematic, and physics would not carry it along the velocity set below.
    sphere->setKinematic(false);

    // Stored before the owner is reset, because ownsBall() would be false by the time the velocity
    // is set.
    const bool release = ownsBall() && inGame && inGame->state == InGameState::GameState::PLAYING;
    glm::vec3 u(0.0f);
    float d = 0.0f;
    if (release) {
        sphere->owner.reset();
        const glm::vec3 to =
            (dunkTransformation ? dunkTransformation->transform().position() : ballPosition()) - ballPosition();
        d = glm::length(to);
        // Without a ring the target is the ball itself, so the distance is 0. The direction then
        // stays zero and the ball only goes up, with no division by zero.
        if (d > 1e-5f) u = to / d;
        sphere->distThrowed = d;
    }

    // The computer team's shots are sometimes off by a little.
    TeamManagementScript& tms = TeamManagementScript::of(w);
    float e = 0.0f;
    if (isComputerTeam()) {
        if (!dunk && !isTrainingMode() && inGame && inGame->blockButton) inGame->blockButton->SetActive(true);
        if (enemyAccuracyFactorAdded(w)) {
            // The lower the team's accuracy value, the more draws reach it and the more often an
            // error applies. A second draw of 2 gives e = 0.1, and a draw of -1 gives -0.05.
            const int k = w.random().Range(4, 9);
            if (tms.ENEMY_ACCURACY_VALUE <= static_cast<float>(k))
                e = static_cast<float>(w.random().Range(-1, 4)) * 0.05f;
        }
    }

    if (release) {
        const ControllerScript& cs = GameContext::of(w).controller;
        const bool human = isHumanTeam();
        // f scales the level offset to the ring into horizontal speed, while vy comes from the
        // distance band. With level offsets of 3 and 4 and the ring 2 higher, d is about 5.4, the
        // medium band; a factor of 0.8 would give speeds of 2.4 and 3.2, with vy 6 outside the
        // area.
        float f = 0.0f;
        float vy = 0.0f;
        if (dunk) {
            f = human ? cs.smallDist : tms.enemySmallThrow + e;
            vy = inArea ? 0.5f : 1.0f;
        } else if (d < 4.5f) {
            f = human ? cs.smallDist : tms.enemySmallThrow + e;
            vy = inArea ? (human ? 3.5f : 5.0f) : 5.0f;
        } else if (d < 7.0f) {
            f = human ? cs.mediumDist : tms.enemyMediumThrow + e;
            vy = inArea ? 4.0f : 6.0f;
        } else if (d < 9.0f) {
            f = human ? cs.largeDist : tms.enemyLargeThrow + e;
            vy = inArea ? 5.0f : 8.0f;
        } else {
            f = human ? cs.xlargeDist : tms.enemyxLargeThrow + e;
            vy = inArea ? 5.0f : 8.0f;
        }
        // u times d is the offset to the ring again, so an error in f grows with distance: 0.1
        // adds 0.6 of speed over a level offset of 6.
        sphere->setVelocity(glm::vec3(u.x * d * f, vy, u.z * d * f));
        // The human's own shot gives the defence a fresh guard countdown.
        if (human) sphere->opponentPlayerWaitingTime = 5.0f;
    }
    invoke("resetCapsuleColliders", 1.0f, [this] { resetCapsuleColliders(); });
}

// Picks a receiver by team, then throws to it or straight ahead. The capsule reset at the end is
// scheduled even when the passer no longer owns the ball.
void Player::_EventPass() {
    if (!sphere) return;
    if (isTrainingMode() && TrainingHooks::of(world()).state == TutorialState::PASS) {
        invoke("callPassTutorialPerformed", 1.0f, [this] { callPassTutorialPerformed(); });
    }
    sphere->setKinematic(false);
    MatchCues::of(world()).send(MatchCue::PassReleased);
    if (ownsBall()) {
        sphere->owner.reset();
        engine::Transform& tr = transform();
        Ref<GameObject> receiver;
        if (isHumanTeam()) {
            // The passer looks at each team-mate in turn; the one most straight ahead wins.
            float best = 1000.0f;
            for (const auto& o : players) {
                // Team-mates taken off the court (training) never receive.
                if (!o || o.get() == &gameObject() || !o->activeInHierarchy()) continue;
                faceHorizontally(o->transform().position());
                const glm::vec3 p = tr.InverseTransformPoint(o->transform().position());
                if (p.z > 0.0f && glm::length(p) < 50.0f && std::fabs(p.x) < best) {
                    best = std::fabs(p.x);
                    receiver = o;
                    playerToMove = o;
                    // The call is delayed, so it runs after the loop has settled on the final
                    // playerToMove.
                    invoke("movePlayerToBall", 0.01f, [this] { movePlayerToBall(); });
                }
            }
        } else {
            // The computer passer does not turn to look. It wants someone ahead, within 30, and
            // between 2 and 20 to the side, nearest to its line first: a team-mate at x 1 is
            // skipped, and one at x 3 beats one at x -6.
            float best = 20.0f;
            for (const auto& o : oponents) {
                if (!o || o.get() == &gameObject() || !o->activeInHierarchy()) continue;
                const glm::vec3 p = tr.InverseTransformPoint(o->transform().position());
                const float ax = std::fabs(p.x);
                if (ax > 2.0f && ax < best && p.z > 0.0f && glm::length(p) < 30.0f) {
                    best = ax;
                    receiver = o;
                }
            }
        }

        auto lobTo = [&](const GameObject& to, float minSpeed) {
            glm::vec3 dir = to.transform().position() - ballPosition();
            dir.y = 0.0f;
            const float dist = glm::length(to.transform().position() - ballPosition());
            const glm::vec3 u = glm::length(dir) > 1e-5f ? glm::normalize(dir) : glm::vec3(0.0f);
            // Speed is 1.5 times the distance within the limits, with a fifth of it added upwards.
            // A distance of 10 gives 15 and a lift of 3; a distance of 2 with a minimum of 7 gives
            // 7 and a lift of 1.4.
            const float s = std::clamp(dist * 1.5f, minSpeed, 40.0f);
            sphere->setVelocity(glm::vec3(u.x * s, s / 5.0f, u.z * s));
        };

        // During a throw-in the receiver is not put into WAIT_FOR_PASS. The human team then lobs
        // with the lower minimum of 5, and the computer team throws straight ahead even if it
        // found a receiver.
        if (receiver && state != S::THROW_IN) {
            if (Player* r = receiver->getComponent<Player>()) r->state = S::WAIT_FOR_PASS;
            if (isHumanTeam()) sphere->inputPlayer = receiver;
            lobTo(*receiver, 7.0f);
        } else if (isHumanTeam()) {
            // With no receiver this clears the selection, so no player is steered by the input
            // until another is selected.
            sphere->inputPlayer = receiver;
            if (receiver)
                lobTo(*receiver, 5.0f);
            else
                sphere->setVelocity(tr.forward() * 7.0f);
        } else {
            sphere->setVelocity(tr.forward() * 10.0f);
        }
    }
    invoke("resetCapsuleColliders", 1.0f, [this] { resetCapsuleColliders(); });
}

void Player::_EventEndPass() { state = S::RESTING; }
