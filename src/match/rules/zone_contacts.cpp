/*
 * Answers who or what touched a court zone by tags and the transform hierarchy, and finds the ball
 * and controller by tag on each call, caching nothing.
 */
#include "match/rules/zone_contacts.h"

#include "engine/core/world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/sphere.h"

namespace zones {

engine::GameObject* courtPlayerOf(engine::GameObject& object) {
    // Starts at the object itself and climbs, so the nearest tagged ancestor wins; running out of
    // parents means no court player.
    for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
        engine::GameObject& o = t->gameObject();
        if (o.compareTag("PlayerTeam") || o.compareTag("OponentTeam")) return &o;
    }
    return nullptr;
}

bool isBall(engine::GameObject& object, const Sphere* ball) {
    // The tag test comes first, so a tagged ball is recognised even when `ball` is null.
    if (object.compareTag("Ball")) return true;
    return ball && object.transform().isChildOf(ball->transform());
}

InGameState* controllerOf(engine::World& world) {
    engine::GameObject* camera = world.findWithTag("MainCamera");
    return camera ? camera->getComponent<InGameState>() : nullptr;
}

Sphere* findBall(engine::World& world) {
    engine::GameObject* ball = world.findWithTag("Ball");
    return ball ? ball->getComponent<Sphere>() : nullptr;
}

}  // namespace zones
