#include "match/rules/side.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"
#include "match/rules/zone_contacts.h"

namespace {
InGameState* controllerFor(Sphere* ball, engine::World& world) {
    if (ball && ball->inGame) return ball->inGame.get();
    return zones::controllerOf(world);
}
}  // namespace

void Side::Start() {
    if (!sphere) sphere = zones::findBall(world());
}

void Side::OnTriggerEnter(engine::Collider& other) {
    Sphere* ball = sphere.get();
    InGameState* game = controllerFor(ball, world());
    if (!game) return;
    engine::GameObject& object = other.gameObject();

    engine::GameObject* courtPlayer = zones::courtPlayerOf(object);
    const bool enteredByBall = zones::isBall(object, ball);

    // A player without the ball who steps out walks home and sits out of selection briefly.
    if (courtPlayer && game->state == InGameState::GameState::PLAYING && !(ball && ball->owner.get() == courtPlayer)) {
        if (Player* p = courtPlayer->getComponent<Player>()) {
            p->temporallyUnselectable = true;
            p->timeToBeSelectable = 0.5f;
            p->state = Player::Player_State::GO_ORIGIN;
        }
    }
    // Anything crossing during the throw itself spoils it; the ball crossing in play is out.
    if ((game->state == InGameState::GameState::THROW_IN_DOING && (courtPlayer || enteredByBall)) ||
        (enteredByBall && game->state == InGameState::GameState::PLAYING)) {
        restartThrowIn();
    }
}

void Side::OnCollisionEnter(const engine::Collision& collision) {
    Sphere* ball = sphere.get();
    if (!ball || !collision.gameObject || !zones::isBall(*collision.gameObject, ball)) return;
    InGameState* game = controllerFor(ball, world());
    if (!game) return;
    // Whatever is going on: the ball hit the line itself. The throw-in set-up clears the owner.
    game->state = InGameState::GameState::THROW_IN;
    game->positionSide = ball->transform().position();
    game->baseLine = baseLine;
}

void Side::restartThrowIn() {
    Sphere* ball = sphere.get();
    InGameState* game = controllerFor(ball, world());
    if (!ball || !game) return;
    ball->owner.reset();
    game->state = InGameState::GameState::THROW_IN;
    game->positionSide = ball->transform().position();
    game->baseLine = baseLine;
}
