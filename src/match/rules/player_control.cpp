// The human-controlled player and the clip choices shared with the computer carrier.
#include <cmath>

#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/player_internal.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"

using engine::GameObject;
using S = Player::Player_State;

namespace player_detail {

// Null is a valid result here, so each caller has to test it; Case_Controlling then reads both
// axes as zero.
engine::InputState* inputOf(engine::World& w) {
    if (auto s = w.system<engine::InputState>()) return s;
    return w.service<engine::InputState>();
}

}  // namespace player_detail

using namespace player_detail;

// Runs in a fixed order: movement, then the pass button, then the shot, then the dunk run-up. A
// shot returns early, so the dunk step at the end never runs in the frame a shot starts.
void Player::Case_Controlling() {
    // Control lasts only while the ball names this object as inputPlayer, so a player that loses
    // the selection goes back to MOVE_AUTOMATIC before any input is read.
    if (!(sphere->inputPlayer.get() == &gameObject())) {
        state = S::MOVE_AUTOMATIC;
        return;
    }
    engine::Transform& tr = transform();
    engine::InputState* in = inputOf(world());
    const float h = in ? in->getAxis("Horizontal") : 0.0f;
    const float v = in ? in->getAxis("Vertical") : 0.0f;
    const bool owner = ownsBall();
    // Taken once at the top because the dunk step below can clear the flag. During a run-up the
    // stick and the idle clips are ignored, since playDunkBallAnimation moves the player itself.
    const bool runUp = sphere->dunkButtonEnded;

    if (h != 0.0f || v != 0.0f) {
        const float q = playerQuickness();
        if (!owner) {
            // Clip speed follows quickness so the steps match the ground covered: a quickness of 5
            // plays the clip at 1.0, and 7 at 1.4.
            setClipSpeed("walk", q * 2.0f / 10.0f);
            crossFade("walk");
        } else if (!runUp) {
            playRunWithBallAnimation();
        }
        if (!runUp) {
            // The stick is read relative to the match camera.
            glm::vec3 right(1.0f, 0.0f, 0.0f);
            glm::vec3 forward(0.0f, 0.0f, 1.0f);
            if (inGame) {
                right = inGame->transform().right();
                forward = inGame->transform().forward();
            }
            faceHorizontally(tr.position() + h * right + v * forward);
            // Holds this frame's displacement, not a speed per second. The stick sets only the
            // facing, so a half-pushed stick moves the player as far as a full one.
            actualVelocityPlayer = tr.forward() * q * dt() * Speed;
            tr.setPosition(tr.position() + actualVelocityPlayer);
        }
    } else if (!runUp) {
        if (owner)
            playIdleWithBallAnimation();
        else
            play("idle");
    }

    // Only the clip starts here; the ball stays in hand until the clip fires _EventPass. Clearing
    // the button makes one press start one pass.
    if (sphere->bPassButton && owner) {
        state = S::PASSING;
        play("pass");
        timeToBeSelectable = 1.0f;
        if (!isQuickMatchMode() && !isTrainingMode()) temporallyUnselectable = true;
        sphere->bPassButton = false;
    }

    if (sphere->bShootButton && ownsBall() && !sphere->dunkButtonEnded && sphere->shootButtonEnded) {
        const glm::vec3 target = dunkTransformation ? dunkTransformation->transform().position() : tr.position();
        glm::vec3 toTarget = target - tr.position();
        // Flattened so the height of the ring does not widen the angle. Without a ring the vector
        // is zero, angleDegrees gives 0 and the shot counts as facing.
        toTarget.y = 0.0f;
        if (angleDegrees(tr.forward(), toTarget) < 45.0f) {
            if (inArea) {
                // A jump shot, not a dunk: the dunk key's press before this shot's release must
                // not count it against the allowance.
                play("jump_with_ball");
                sphere->isdunkShoot = false;
            } else {
                playShootBallAnimation();
            }
            timeToBeSelectable = 2.0f;
            temporallyUnselectable = true;
        } else {
            faceHorizontally(target);
            playShootBallAnimation();
            timeToBeSelectable = 2.0f;
        }
        state = S::SHOOTING;
        sphere->bShootButton = false;
        return;
    }

    if (sphere->ownerIsHumanTeam() && sphere->dunkButtonEnded) {
        if (dunkTransformation) faceHorizontally(dunkTransformation->transform().position());
        playDunkBallAnimation();
    } else {
        // With no run-up in progress the team-wide bonus is zeroed, so it cannot leak into
        // ordinary running.
        sphere->dunkButtonEnded = false;
        playerSpeedFactor = 0.0f;
    }
}

void Player::playRunWithBallAnimation() {
    setClipSpeed("walk_control_ball", playerQuickness() * 2.0f / 10.0f);
    if (!isPlaying("walk_control_ball")) play("walk_control_ball");
}

void Player::OpponentRunWithBallAnimation() {
    setClipSpeed("walk_control_ball", enemyQuickness() * 2.0f / 10.0f);
    if (!isPlaying("walk_control_ball")) crossFade("walk_control_ball");
}

// Returning while either clip plays keeps the random choice from being drawn again each frame,
// which would make the player flicker between the two.
void Player::playIdleWithBallAnimation() {
    if (isPlayingIdleWithBallAnimation()) return;
    play(world().random().Range(0, 2) == 0 ? "idle_ball" : "idle_ball_2");
}

bool Player::isPlayingIdleWithBallAnimation() const { return isPlaying("idle_ball") || isPlaying("idle_ball_2"); }

// Guards against restarting a shot or dunk that is under way. The jump shot clip, jump_with_ball,
// is not counted.
bool Player::isPlayingShootBallAnimation() const {
    return isPlaying("Shoot_rotate") || isPlaying("shoot") || isPlaying("dunk") || isPlaying("dunk2_") ||
           isPlaying("dunk3_");
}

// The default branch takes every draw other than 0 and 1, so the three clips are not equally
// likely.
void Player::playDunkClipOn(Player& who) {
    switch (world().random().Range(0, 4)) {
        case 0: who.crossFade("dunk"); break;
        case 1: who.crossFade("dunk2_"); break;
        default: who.crossFade("dunk3_"); break;
    }
}

// Measured from the ball rather than the player, height included. Without a ring it gives 0, which
// both callers treat as too close for a dunk.
float Player::distanceTargetToBall() const {
    if (!dunkTransformation) return 0.0f;
    return glm::distance(dunkTransformation->transform().position(), ballPosition());
}

// Sets isdunkShoot to match the clip it picks. A dunk needs the decision made in
// Case_Oponent_Attack and a ball at least 2.7 from the ring; otherwise it is a plain shot, which
// also opens the chance to block.
void Player::playShootBallAnimation() {
    if (isPlayingShootBallAnimation()) return;
    if (distanceTargetToBall() >= 2.7f && isEnemyDunk) {
        Player* owner = sphere->ownerPlayer();
        playDunkClipOn(owner ? *owner : *this);
        sphere->isdunkShoot = true;
    } else {
        play("shoot");
        if (inGame) inGame->canEnemyBlock = true;
        sphere->isdunkShoot = false;
    }
}

// Called each frame of a run-up. At a distance of 8 it steps towards the ring and leaves the state
// alone, so Case_Controlling calls it again; at 3.1 it starts the dunk clip; at 2.5 or 14 it falls
// back to a plain shot.
void Player::playDunkBallAnimation() {
    if (isPlayingShootBallAnimation() || !sphere->ownerIsHumanTeam() || !sphere->isdunkShoot) return;
    Player* owner = sphere->ownerPlayer();
    Player& dunker = owner ? *owner : *this;
    const float d = distanceTargetToBall();
    engine::Transform& tr = transform();
    if (d >= 2.8f && d <= 3.3f) {
        playDunkClipOn(dunker);
        timeToBeSelectable = 2.0f;
        state = S::SHOOTING;
        // Ends the run-up, so the next frame does not continue it while the clip plays.
        sphere->dunkButtonEnded = false;
        playerSpeedFactor = 0.0f;
    } else if (d > 3.3f && d <= 12.0f) {
        // Run at the ring until the take-off distance.
        if (dunkTransformation) faceHorizontally(dunkTransformation->transform().position());
        tr.setPosition(tr.position() + tr.forward() * playerQuickness() * Speed * dt());
        playRunWithBallAnimation();
    } else {
        // Too close or too far to take off: it becomes a plain shot.
        if (dunkTransformation) faceHorizontally(dunkTransformation->transform().position());
        if (!dunker.isPlaying("shoot")) dunker.play("shoot");
        sphere->isdunkShoot = false;
        sphere->dunkButtonEnded = false;
        playerSpeedFactor = 0.0f;
        timeToBeSelectable = 2.0f;
        state = S::SHOOTING;
        sphere->bShootButton = false;
    }
}
