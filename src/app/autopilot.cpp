#include "app/autopilot.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"

namespace {

using State = InGameState::GameState;
using PState = Player::Player_State;

glm::vec3 flat(const glm::vec3& v) { return glm::vec3(v.x, 0.0f, v.z); }

}  // namespace

void Autopilot::input(engine::World& world) {
    engine::InputState* in = world.system<engine::InputState>();
    if (!in) return;

    bool wantZ = false;
    bool wantC = false;
    bool wantSpace = false;
    in->setAxis("Horizontal", 0.0f);
    in->setAxis("Vertical", 0.0f);

    engine::GameObject* ballObject = world.findWithTag("Ball");
    engine::GameObject* camera = world.findWithTag("MainCamera");
    Sphere* ball = ballObject ? ballObject->getComponent<Sphere>() : nullptr;
    InGameState* game = camera ? camera->getComponent<InGameState>() : nullptr;
    const float dt = world.time().deltaTime;

    // Hands off while the game is frozen (round summary) or there is no match.
    if (ball && game && world.timeScale() > 0.0f) {
        blockCooldown_ -= dt;
        const bool humanThrowIn = game->state == State::THROW_IN_CHASING && game->candidateToThrowIn &&
                                  game->candidateToThrowIn->compareTag("PlayerTeam");
        if (humanThrowIn) {
            throwIn(*in, *game, dt);
        } else {
            throwInWait_ = 0.0f;
            if (game->state == State::PLAYING || game->state == State::THROW_IN_DOING ||
                game->state == State::THROW_IN_DONE) {
                playLive(world, *in, *game, *ball);
            }
        }
    } else {
        dunkHeld_ = false;
        passFrames_ = shootFrames_ = blockFrames_ = 0;
    }

    // Key timelines: a pass holds Z for a couple of frames; a shot is C down then up; a block is
    // Space down then up (the release is what blocks).
    if (passFrames_ > 0) {
        wantZ = true;
        --passFrames_;
    }
    if (shootFrames_ > 0) {
        wantC = true;
        --shootFrames_;
    }
    if (dunkHeld_) wantC = true;
    if (blockFrames_ > 0) {
        wantSpace = true;
        --blockFrames_;
    }
    in->setKey(engine::Key::Z, wantZ);
    in->setKey(engine::Key::C, wantC);
    in->setKey(engine::Key::Space, wantSpace);
}

void Autopilot::throwIn(engine::InputState&, InGameState&, float dt) {
    // Look up, pick the team-mate, throw: a short pause, then the pass control.
    if (throwInWait_ == 0.0f) throwInDelay_ = random_.Range(0.3f, 1.0f);
    throwInWait_ += dt;
    if (throwInWait_ > throwInDelay_ && passFrames_ == 0) tapKey(passFrames_, 3);
}

void Autopilot::playLive(engine::World& world, engine::InputState& in, InGameState& game, Sphere& ball) {
    engine::GameObject* controlled = ball.inputPlayer.get();
    if (!controlled) return;
    Player* me = controlled->getComponent<Player>();
    if (!me) return;

    engine::GameObject* owner = ball.owner.get();
    if (owner && owner->compareTag("PlayerTeam")) {
        if (Player* carrier = owner->getComponent<Player>(); carrier && owner == controlled) {
            attack(world, in, game, ball, *carrier);
            return;
        }
        // A team-mate has it (a pass on its way to the one we steer): run for the ring.
        if (me->dunkTransformation) {
            steer(world, in, me->dunkTransformation->transform().position() - controlled->transform().position());
        }
        return;
    }

    // Free ball or the computer has it: go and get it.
    dunkHeld_ = false;
    planFor_.reset();
    const glm::vec3 toBall = ball.transform().position() - controlled->transform().position();
    steer(world, in, toBall);
    if (owner && owner->compareTag("OponentTeam") && blockCooldown_ <= 0.0f && glm::length(flat(toBall)) < 2.5f) {
        tapKey(blockFrames_, 1);
        blockCooldown_ = 2.0f;
    }
}

void Autopilot::choosePlan(InGameState& game) {
    const int r = random_.Range(0, 100);
    if (r < 15) {
        plan_ = Plan::Pass;
        passAfter_ = random_.Range(0.3f, 1.5f);
    } else if (r < 32 && game.totalPlayerDunks > 0) {
        plan_ = Plan::Dunk;
    } else if (r < 55) {
        plan_ = Plan::Three;
        planRange_ = random_.Range(8.4f, 9.6f);
    } else {
        plan_ = Plan::Shoot;
        planRange_ = random_.Range(3.5f, 6.5f);
    }
}

void Autopilot::attack(engine::World& world, engine::InputState& in, InGameState& game, Sphere& ball, Player& carrier) {
    engine::GameObject& me = carrier.gameObject();
    if (!(planFor_ == engine::Ref<engine::GameObject>(&me))) {
        planFor_ = &me;
        holdTime_ = 0.0f;
        dunkHeld_ = false;
        choosePlan(game);
    }
    holdTime_ += world.time().deltaTime;
    if (carrier.state != PState::CONTROLLING) return;  // busy passing, shooting, ...

    engine::GameObject* target = carrier.dunkTransformation.get();
    if (!target) return;
    const glm::vec3 ring = target->transform().position();
    const float d = glm::length(ring - ball.transform().position());
    const glm::vec3 toRing = ring - me.transform().position();

    switch (plan_) {
        case Plan::Pass:
            steer(world, in, toRing);
            if (holdTime_ > passAfter_) {
                tapKey(passFrames_, 2);
                plan_ = Plan::None;
            }
            break;
        case Plan::Dunk:
            if (game.totalPlayerDunks <= 0) {
                plan_ = Plan::Shoot;
                planRange_ = 5.0f;
                break;
            }
            if (dunkHeld_) break;  // the run-up steers itself
            steer(world, in, toRing);
            if (d < 8.5f) dunkHeld_ = true;
            break;
        case Plan::Shoot:
        case Plan::Three:
            if (d > planRange_) {
                steer(world, in, toRing);
            } else if (shootFrames_ == 0) {
                tapKey(shootFrames_, 1);
                plan_ = Plan::None;
            }
            break;
        case Plan::None:
            // Still holding it well after acting (the action did not happen): think again.
            if (holdTime_ > 3.0f) {
                holdTime_ = 0.0f;
                choosePlan(game);
            } else {
                steer(world, in, toRing);
            }
            break;
    }
}

void Autopilot::steer(engine::World& world, engine::InputState& in, const glm::vec3& direction) {
    glm::vec3 d = flat(direction);
    if (glm::length(d) < 1e-4f) return;
    d = glm::normalize(d);

    // The controlled player heads for position + h * camera right + v * camera forward (flat),
    // so solve for the stick that makes that sum point along d.
    glm::vec3 right(1.0f, 0.0f, 0.0f);
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (engine::GameObject* cam = world.findWithTag("MainCamera")) {
        right = flat(cam->transform().right());
        forward = flat(cam->transform().forward());
    }
    const float det = right.x * forward.z - forward.x * right.z;
    float h = 0.0f;
    float v = 0.0f;
    if (std::fabs(det) > 1e-6f) {
        h = (d.x * forward.z - forward.x * d.z) / det;
        v = (right.x * d.z - d.x * right.z) / det;
    } else {
        h = d.x;
        v = d.z;
    }
    const float m = std::max(std::fabs(h), std::fabs(v));
    if (m > 1e-6f) {
        h /= m;
        v /= m;
    }
    in.setAxis("Horizontal", h);
    in.setAxis("Vertical", v);
}
