/*
 * Turns a touch on an out-of-court zone into a throw-in request. Start collects the ball and the
 * rings; the trigger then picks the ring to throw in from, takes the ball from its owner and hands
 * position and line type to InGameState, whose own Update carries the throw-in out.
 */
#include "match/rules/ball_detection.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "match/rules/in_game_state.h"
#include "match/rules/sphere.h"
#include "match/rules/zone_contacts.h"

void BallDetection::Start() {
    if (!sphere) sphere = zones::findBall(world());
    goalRing.clear();
    for (engine::GameObject* r : world().findGameObjectsWithTag("GoalRings")) goalRing.emplace_back(r);
}

void BallDetection::OnTriggerEnter(engine::Collider&) {
    engine::logInfo("check: ball detected outside, resetting player and ball position to baseline");
    const glm::vec3 here = transform().position();
    for (const auto& ref : goalRing) {
        engine::GameObject* ring = ref.get();
        if (!ring) continue;
        const glm::vec3 p = ring->transform().position();
        if (glm::length(p - here) < 12.0f) {
            nearestRing = ref;
            char text[96];
            std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
            engine::logInfo(text);
        }
    }

    Sphere* ball = sphere.get();
    // The ball's own controller link comes first; the scene lookup is the fallback.
    InGameState* game = ball && ball->inGame ? ball->inGame.get() : zones::controllerOf(world());
    if (!ball || !game) return;
    ball->owner.reset();
    game->state = InGameState::GameState::THROW_IN;
    const glm::vec3 b = ball->transform().position();
    if (engine::GameObject* ring = nearestRing.get()) {
        const glm::vec3 r = ring->transform().position();
        // Ring position on the ground plane, with the ball's height kept.
        game->positionSide = glm::vec3(r.x, b.y, r.z);
    } else {
        // No ring within reach of this zone (a scene without "GoalRings" nearby): throw in
        // from where the ball is rather than from a ring that is not there.
        engine::logWarning("BallDetection '" + gameObject().name() +
                           "': no goal ring within 12; throwing in where the ball is");
        game->positionSide = b;
    }
    // Decides which axis the thrower's aim moves along: x on a base line, z on a side line.
    game->baseLine = baseLine;
}
