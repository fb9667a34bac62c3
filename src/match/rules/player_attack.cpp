// The computer ball carrier: drive at the ring, pause, pass ahead, shoot or dunk.
#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/player_internal.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"

using S = Player::Player_State;
using namespace player_detail;

void Player::Case_Oponent_Attack() {
    const float t = dt();
    engine::Random& rng = world().random();
    engine::Transform& tr = transform();

    // 1. Pause with the ball. timeToResume is never reset, so only the first pause lasts.
    timeToPause += t;
    if (timeToPause > periodTimeToPause) {
        timeToResume += t;
        if (timeToResume > periodTimeToResume) {
            timeToPause = 0.0f;
            periodTimeToPause = rng.Range(0.5f, 1.0f);
        }
        if (!isPlaying("walk_control_ball")) playIdleWithBallAnimation();
        sphere->setKinematic(true);
        return;
    }

    // 2. Drive at the ring.
    const glm::vec3 target = dunkTransformation ? dunkTransformation->transform().position() : tr.position();
    if (dunkTransformation) TurnControlPlayer(target);
    actualVelocityPlayer = tr.forward() * t * enemyQuickness() * Speed;
    tr.setPosition(tr.position() + actualVelocityPlayer);

    // 3. Pass to a team-mate ahead now and then; the receiver is picked when the ball leaves.
    timeToPass -= t;
    if (timeToPass < 0.0f && NoOneInFront(oponents)) {
        sphere->setKinematic(false);
        timeToPass = rng.Range(1.0f, 5.0f);
        state = S::PASSING;
        play("pass");
        timeToBeSelectable = 2.0f;
        temporallyUnselectable = true;
    } else {
        OpponentRunWithBallAnimation();
        sphere->setKinematic(true);
    }

    // 4. Dunk decision: only a carrier with the shortest range takes a dunk, while dunks remain.
    if (!isEnemyDunk) {
        float c = 0.0f;
        if (randomEnemyShoots * 4.0f < 5.0f) {
            const int d = rng.Range(1, 6);
            const int dunksLeft = inGame ? inGame->totalEnemyDunks : 0;
            if (enemyQuicknessBase() >= static_cast<float>(d) && dunksLeft > 0) {
                isEnemyDunk = true;
                c = 3.0f;
            }
        }
        enemySpeedFactor = c;
    }

    // 5. Shot decision: in range, ahead, and facing the ring within 45 degrees.
    if (!dunkTransformation) return;
    const glm::vec3 local = tr.InverseTransformPoint(target);
    glm::vec3 flat = target - tr.position();
    flat.y = 0.0f;
    const bool facing = angleDegrees(tr.forward(), flat) < 45.0f;
    if (local.z > 0.0f && glm::distance(tr.position(), target) <= randomEnemyShoots * 4.0f && facing) {
        sphere->setKinematic(false);
        state = S::SHOOTING;
        if (inArea) {
            play("jump_with_ball");
        } else {
            randomEnemyShoots = static_cast<float>(rng.Range(1, 4));
            playShootBallAnimation();
            isEnemyDunk = false;
        }
        timeToBeSelectable = 2.0f;
        temporallyUnselectable = true;
    }
}
